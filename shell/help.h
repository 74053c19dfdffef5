// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class DataPaths;

// The quick-help topics are the anchors of "qhelp.html": a line holding the
// exact characters "<A NAME=" names one topic (only its first anchor
// counts), the name being what lies between the character after the equals
// sign and the one before the next ">". Every "%" with the two characters
// after it becomes one blank.

enum class TopicLine {
    None,       // no anchor on the line
    Topic,      // the line names a topic
    Malformed   // an anchor without room for a name: reading stops here
};

// Topic of one line; name receives it for TopicLine::Topic.
TopicLine QuickHelpTopicOfLine(const QString &line, QString *name);

// "%" and the two characters after it become one blank, until no "%" is left.
QString ReplacePercentEscapes(QString text);

// Topics of the file in order. A missing or unreadable file gives none; a
// malformed anchor ends the list with the topics found before it.
QStringList ReadQuickHelpTopics(const QString &path);

// Where a help page lives: the data folder, or the Resources folder beside
// the program when the data folder has no copy of the page.
QString HelpPagePath(const DataPaths &paths, const QString &page);

// Window captions of the help commands.
QString HelpCaption();        // " Alvora Help"
QString HelpAnchorCaption();  // "Alvora Help"

// What a help command opens.
struct HelpTarget
{
    QString page;              // "help.html" or "qhelp.html"
    QString anchor;            // without "#"; empty for the top of the page
    std::optional<QString> caption;   // nullopt: the window keeps its caption
};

enum class HelpCommand {
    Manual,        // "&Help" label, Help > "&Help" (F1), pop-up "Help"
    SubmitToList,  // Help > "Submit to List"
    WhatIsButton   // "What is this button?"
};

HelpTarget HelpTargetFor(HelpCommand command);
HelpTarget QuickHelpTarget(const QString &topic);
