// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The program's own options, as typed; empty or false when not given.
struct CommandLineOptions
{
    QString serviceUrl;    // --service-url URL: an http or https address
    QString dataDir;       // --data-dir DIR
    QString settingsDir;   // --settings-dir DIR
    QDate today;           // --today YYYY-MM-DD: the clock starts on that day
    bool quitAfterLoad = false;
    bool checkPlans = false;   // --check-plans: notify of due plans, then exit
    QString startPlan;         // --start-plan ID: a plan id's form, not yet matched to a plan
};

enum class CommandLineRequest {
    Run,           // start the program with the options
    ShowHelp,      // --help: print the help text, exit 0
    ShowVersion,   // --version: print the version, exit 0
    Refuse,        // unknown option, missing or bad value: print why, exit 2
};

struct CommandLineOutcome
{
    CommandLineRequest request = CommandLineRequest::Run;
    CommandLineOptions options;
    QString text;   // help or version text; for Refuse the one-line reason

    int exitCode() const;   // 0 for Run, ShowHelp and ShowVersion, 2 for Refuse
};

// Reads the arguments (the program's path first). Needs no application
// object and no display, so it can run before the first window. The
// toolkit's own options (-platform, -style, ...) are accepted and left to it.
CommandLineOutcome ReadCommandLine(const QStringList &arguments);

// The text --help prints: usage and every option with its description.
QString CommandLineHelpText();
// "Alvora 1.0.0", what --version prints.
QString CommandLineVersionText();

// Prints the outcome's text (stdout for help and version, stderr with the
// program's name for a refusal) and returns its exit code.
int PrintCommandLineOutcome(const CommandLineOutcome &outcome);

// argv as text, before any application object exists.
QStringList ArgumentsFromMain(int argc, char *argv[]);
