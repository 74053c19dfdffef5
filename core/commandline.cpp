// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/commandline.h"

#include "core/config.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>

namespace {

// Turns the program's arguments into one outcome: run with options, show help, show the version,
// or refuse with a reason. A single option table feeds both the parser and the help text, so an
// option added there is accepted and listed alike, but its value still has to be read in
// ReadCommandLine. That function parses first, then handles help and version, then checks values
// one by one and stops at the first problem. PrintCommandLineOutcome writes the result and gives
// the exit code.
struct OptionText
{
    // Names are kept without dashes; the help text puts one dash before a single letter and two
    // before a longer name.
    QStringList names;
    QString valueName;   // empty for a switch
    QString description;
};

// The program's options in the order --help lists them.
QList<OptionText> programOptions()
{
    return {
        {{QStringLiteral("service-url")}, QStringLiteral("URL"),
         QStringLiteral("Use the service's web server at URL (http or https) instead of the built-in one.")},
        {{QStringLiteral("data-dir")}, QStringLiteral("DIR"),
         QStringLiteral("Keep the data files (catalogue, history, names) in DIR.")},
        {{QStringLiteral("settings-dir")}, QStringLiteral("DIR"),
         QStringLiteral("Keep the settings in DIR instead of the platform's settings store.")},
        {{QStringLiteral("today")}, QStringLiteral("YYYY-MM-DD"),
         QStringLiteral("Start the program's clock on that day (to try due dates).")},
        {{QStringLiteral("check-plans")}, QString(),
         QStringLiteral("Show a desktop notification for each giving plan that is due, then exit.")},
        {{QStringLiteral("start-plan")}, QStringLiteral("ID"),
         QStringLiteral("Start the giving plan with that id in a new session.")},
        {{QStringLiteral("quit-after-load")}, QString(),
         QStringLiteral("End as soon as the main window has loaded (for checks).")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QString(), QStringLiteral("Show this help and exit.")},
        {{QStringLiteral("v"), QStringLiteral("version")}, QString(), QStringLiteral("Show the version and exit.")},
    };
}

// The toolkit reads these from the same command line; they are accepted here
// and left to it.
const char *const toolkitValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "name",
    "title", "visual", "ncols", "cmap", "im", "inputstyle",
};
// These are registered without a value. In the list above, an entry such as reverse would swallow
// the argument after it.
const char *const toolkitSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

// Returns the reason for a refusal, or an empty string when the value will do. A path that does
// not exist yet is accepted; only an existing path that is no folder is refused.
QString checkFolderValue(const QString &option, const QString &value)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("--%1 needs a folder").arg(option);
    if (QFileInfo::exists(value) && !QFileInfo(value).isDir())
        return QStringLiteral("--%1: %2 is not a folder").arg(option, value);
    return QString();
}

CommandLineOutcome refuse(const QString &reason)
{
    CommandLineOutcome outcome;
    outcome.request = CommandLineRequest::Refuse;
    outcome.text = reason;
    return outcome;
}

} // namespace

int CommandLineOutcome::exitCode() const
{
    return request == CommandLineRequest::Refuse ? 2 : 0;
}

CommandLineOutcome ReadCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Single-dash words are the toolkit's long options (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText &o : programOptions())
        parser.addOption(QCommandLineOption(o.names, o.description, o.valueName));
    for (const char *name : toolkitValueOptions) {
        // The value name makes the parser take the next word along: in "-style fusion", fusion
        // would otherwise count as a positional argument and be refused below.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : toolkitSwitches) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // The parser needs the program's path in front; an empty list has none.
    QStringList withProgram = arguments;
    if (withProgram.isEmpty())
        withProgram << QStringLiteral("alvora");
    // parse() only reports failure, whereas process() would print the error and end the program
    // itself. Unknown options and missing values are caught here, even when --help is also given.
    if (!parser.parse(withProgram))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));

    CommandLineOutcome outcome;
    // Help comes before version, and both before the value checks, so "--help --today x" shows the
    // help instead of complaining about the date.
    if (parser.isSet(QStringLiteral("help"))) {
        outcome.request = CommandLineRequest::ShowHelp;
        outcome.text = CommandLineHelpText();
        return outcome;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        outcome.request = CommandLineRequest::ShowVersion;
        outcome.text = CommandLineVersionText();
        return outcome;
    }

    // Options are filled in place as they are checked. A refusal returns a fresh outcome, so
    // half-read options never reach the caller.
    CommandLineOptions &o = outcome.options;
    if (parser.isSet(QStringLiteral("service-url"))) {
        o.serviceUrl = parser.value(QStringLiteral("service-url"));
        if (!isWebAddress(o.serviceUrl))
            return refuse(QStringLiteral("--service-url needs an http or https address: %1").arg(o.serviceUrl));
    }
    if (parser.isSet(QStringLiteral("data-dir"))) {
        o.dataDir = parser.value(QStringLiteral("data-dir"));
        const QString problem = checkFolderValue(QStringLiteral("data-dir"), o.dataDir);
        if (!problem.isEmpty())
            return refuse(problem);
    }
    if (parser.isSet(QStringLiteral("settings-dir"))) {
        o.settingsDir = parser.value(QStringLiteral("settings-dir"));
        const QString problem = checkFolderValue(QStringLiteral("settings-dir"), o.settingsDir);
        if (!problem.isEmpty())
            return refuse(problem);
    }
    if (parser.isSet(QStringLiteral("today"))) {
        const QString text = parser.value(QStringLiteral("today"));
        o.today = QDate::fromString(text, Qt::ISODate);
        // ISO parsing can accept a date with more text behind it, such as 2026-03-01T09:30; the
        // length test holds the value to the ten characters of YYYY-MM-DD.
        if (!o.today.isValid() || text.size() != 10)
            return refuse(QStringLiteral("--today needs a date as YYYY-MM-DD: %1").arg(text));
    }
    if (parser.isSet(QStringLiteral("start-plan"))) {
        // Only ever compared with the stored plans' ids; the form keeps it
        // printable and short.
        static const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
        o.startPlan = parser.value(QStringLiteral("start-plan"));
        if (!idForm.match(o.startPlan).hasMatch())
            return refuse(QStringLiteral("--start-plan needs a plan id (letters, digits and '-')"));
    }
    o.checkPlans = parser.isSet(QStringLiteral("check-plans"));
    // The form check above demands at least one character, so a non-empty startPlan means that the
    // option was given.
    if (o.checkPlans && !o.startPlan.isEmpty())
        return refuse(QStringLiteral("--check-plans and --start-plan cannot go together"));
    o.quitAfterLoad = parser.isSet(QStringLiteral("quit-after-load"));
    return outcome;
}

QString CommandLineHelpText()
{
    QStringList lines;
    lines << QStringLiteral("Usage: alvora [options]")
          << QStringLiteral("Spread a donation budget over charitable organizations.") << QString()
          << QStringLiteral("Options:");
    // Two passes are needed: the first builds the left column and finds its widest entry, the
    // second pads every row to it.
    QList<QPair<QString, QString>> rows;
    qsizetype width = 0;
    for (const OptionText &o : programOptions()) {
        QStringList forms;
        for (const QString &name : o.names)
            forms << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = QStringLiteral("  ") + forms.join(QStringLiteral(", "));
        if (!o.valueName.isEmpty())
            left += QLatin1Char(' ') + o.valueName;
        // The widest entries, such as "  --settings-dir DIR", have 20 characters, so with the gap
        // of two each description starts after 22.
        width = qMax(width, left.size());
        rows.append({left, o.description});
    }
    for (const auto &row : rows)
        lines << row.first.leftJustified(width + 2) + row.second;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString CommandLineVersionText()
{
    return ProductName() + QLatin1Char(' ') + VersionText() + QLatin1Char('\n');
}

int PrintCommandLineOutcome(const CommandLineOutcome &outcome)
{
    switch (outcome.request) {
    // Nothing is printed for Run; the caller gets 0 and goes on to start the program.
    case CommandLineRequest::Run:
        break;
    case CommandLineRequest::ShowHelp:
    case CommandLineRequest::ShowVersion:
        // A text that could not be written is no success (e.g. a full disk).
        if (std::fputs(outcome.text.toLocal8Bit().constData(), stdout) < 0 || std::fflush(stdout) != 0)
            return 1;
        break;
    case CommandLineRequest::Refuse:
    {
        QString line = outcome.text;
        // Some reasons already end in a full stop and others do not. Adding only a missing one
        // keeps the hint a separate sentence: "--data-dir needs a folder" becomes "alvora:
        // --data-dir needs a folder. Try 'alvora --help'."
        if (!line.endsWith(QLatin1Char('.')))
            line += QLatin1Char('.');
        // The reason is passed as an argument, not as the format, so a percent sign typed by the
        // user prints as it is.
        std::fprintf(stderr, "alvora: %s Try 'alvora --help'.\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        break;
    }
    }
    return outcome.exitCode();
}

QStringList ArgumentsFromMain(int argc, char *argv[])
{
    // The program's path stays in front, where ReadCommandLine expects it. With argc 0 the list is
    // empty, and ReadCommandLine puts a name in its place.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
