// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/help.h"

#include "core/config.h"
#include "core/datapaths.h"
#include "core/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Help pages are a few hundred kilobytes; the limit only keeps a damaged or
// foreign file from filling the memory.
constexpr qint64 HelpPageReadLimit = 64 * 1024 * 1024;

} // namespace

TopicLine QuickHelpTopicOfLine(const QString &line, QString *name)
{
    static const QString marker = QStringLiteral("<A NAME=");
    const qsizetype p = line.indexOf(marker);   // case-sensitive on purpose
    if (p < 0)
        return TopicLine::None;
    const qsizetype q = line.indexOf(QLatin1Char('>'), p);
    // The name starts one character after the "=" (past the opening quote)
    // and ends one before the ">" (before the closing quote).
    const qsizetype start = p + marker.size() + 1;
    const qsizetype length = q - start - 1;
    if (q < 0 || length < 0)
        return TopicLine::Malformed;
    if (name)
        *name = ReplacePercentEscapes(start < line.size() ? line.mid(start, length) : QString());
    return TopicLine::Topic;
}

QString ReplacePercentEscapes(QString text)
{
    // The blank put in is never a "%", so a search from the start would find
    // the next escape after the previous one: one pass gives the same text,
    // where a replace per escape moved the rest of the line every time.
    const qsizetype first = text.indexOf(QLatin1Char('%'));
    if (first < 0)
        return text;
    const QChar *in = text.constData();
    const qsizetype n = text.size();
    QString out;
    out.reserve(n);
    out.append(in, first);
    for (qsizetype i = first; i < n; ++i) {
        if (in[i] == QLatin1Char('%')) {
            out.append(QLatin1Char(' '));
            i += 2;   // the two characters after it go with it
        } else {
            out.append(in[i]);
        }
    }
    return out;
}

QStringList ReadQuickHelpTopics(const QString &path)
{
    QStringList topics;
    const std::optional<QStringList> lines = TextFile::readLines(path, HelpPageReadLimit);
    if (!lines)
        return topics;
    for (const QString &line : *lines) {
        QString name;
        const TopicLine kind = QuickHelpTopicOfLine(line, &name);
        if (kind == TopicLine::Malformed)
            break;
        if (kind == TopicLine::Topic)
            topics << name;
    }
    return topics;
}

QString HelpPagePath(const DataPaths &paths, const QString &page)
{
    return paths.shippedFile(page);
}

QString HelpCaption()
{
    return QLatin1Char(' ') + ProductName() + QCoreApplication::translate("Help", " Help");
}

QString HelpAnchorCaption()
{
    return ProductName() + QCoreApplication::translate("Help", " Help");
}

HelpTarget HelpTargetFor(HelpCommand command)
{
    switch (command) {
    case HelpCommand::SubmitToList:
        return {QStringLiteral("help.html"), QStringLiteral("Adding"), HelpAnchorCaption()};
    case HelpCommand::WhatIsButton:
        return {QStringLiteral("help.html"), QStringLiteral("Btni"), HelpAnchorCaption()};
    case HelpCommand::Manual:
        break;
    }
    return {QStringLiteral("help.html"), QString(), HelpCaption()};
}

HelpTarget QuickHelpTarget(const QString &topic)
{
    return {QStringLiteral("qhelp.html"), topic, std::nullopt};
}
