// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/messagebox.h"
#include "core/commandline.h"
#include "core/config.h"
#include "shell/gui/alvoraapp.h"
#include "shell/gui/languages.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/splashwindow.h"
#include "shell/singleinstance.h"
#include "core/settings.h"
#include "core/clock.h"
#include "core/datapaths.h"
#include "session/givingplan.h"
#include "shell/planreminders.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>

#include <cstdio>
#include <optional>

namespace {

// The options a later run started by this one (a reminder at login, a
// notification's click) keeps: the folders and the service, already
// checked; the day only for a click, which belongs to this run.
QStringList carriedOptions(const CommandLineOptions &options, bool withDay)
{
    QStringList arguments;
    if (!options.dataDir.isEmpty())
        arguments << QStringLiteral("--data-dir") << QDir(options.dataDir).absolutePath();
    if (!options.settingsDir.isEmpty())
        arguments << QStringLiteral("--settings-dir") << QDir(options.settingsDir).absolutePath();
    if (!options.serviceUrl.isEmpty())
        arguments << QStringLiteral("--service-url") << options.serviceUrl;
    if (withDay && options.today.isValid())
        arguments << QStringLiteral("--today") << options.today.toString(Qt::ISODate);
    return arguments;
}

Clock runClock(const CommandLineOptions &options)
{
    return options.today.isValid() ? Clock::startingOn(options.today) : Clock();
}

// --check-plans: no window and no display, only the session bus.
int checkPlans(int argc, char *argv[], const CommandLineOptions &options)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Varno"));
    QCoreApplication::setApplicationName(QStringLiteral("Alvora"));
    QString error;
    const AppConfig config =
        ParseCommandLine(QCoreApplication::arguments(), SettingsStore(options.settingsDir), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "alvora: %s\n", qPrintable(error));
        return 2;
    }
    SetConfig(config);
    const DataPaths paths = DataPaths::choose(CurrentDataFolderPlaces(options.dataDir));
    return RunPlanCheck(paths.donorFile(PlanFile::fileName()), runClock(options).today(),
                        QCoreApplication::applicationFilePath(), carriedOptions(options, true));
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before any window exists, so that --help, --version and a
    // refused option need no display.
    const CommandLineOutcome early = ReadCommandLine(ArgumentsFromMain(argc, argv));
    if (early.request != CommandLineRequest::Run)
        return PrintCommandLineOutcome(early);
    if (early.options.checkPlans)
        return checkPlans(argc, argv, early.options);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Varno"));
    QApplication::setApplicationName(QStringLiteral("Alvora"));
    QApplication::setApplicationVersion(VersionText());
    // The windows speak the donor's language (LANGUAGE, LC_MESSAGES, LANG).
    Languages::Install(app, QLocale::system().uiLanguages());

    QString error;
    const AppConfig config =
        ParseCommandLine(QApplication::arguments(), SettingsStore(early.options.settingsDir), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "alvora: %s\n", qPrintable(error));
        return 2;
    }
    SetConfig(config);

    // One session per settings store: a second start brings the running
    // window up and ends, rather than writing the same settings and history.
    SingleInstance instance(SettingsStore(early.options.settingsDir).identity());
    switch (instance.claim()) {
    case SingleInstance::Outcome::OtherRaised:
        return 0;
    case SingleInstance::Outcome::OtherSilent:
        std::fprintf(stderr, "alvora: the program already runs with these settings but does not answer\n");
        return 1;
    case SingleInstance::Outcome::First:
    case SingleInstance::Outcome::Unguarded:
        break;
    }

    // A request to end may come before the event loop runs (a failed load
    // on a first run happens inside Main): remember it and never enter the
    // loop then.
    std::optional<int> endRequested;
    SetQuitHandler([&endRequested](int exitCode) {
        if (!endRequested)
            endRequested = exitCode;
        QCoreApplication::exit(exitCode);
    });

    AlvoraApp alvora(early.options, Config().serviceUrl, runClock(early.options));
    alvora.setPlanStart(early.options.startPlan, carriedOptions(early.options, false));
    QObject::connect(&instance, &SingleInstance::raiseRequested, &app, [&alvora] {
        // The window the donor works in: an open dialog, else the main
        // window once it is shown, else the splash window.
        QWidget *window = QApplication::activeModalWidget();
        if (!window && alvora.mainWindowExists() && alvora.mainWindow().isVisible())
            window = &alvora.mainWindow();
        if (!window && alvora.splashExists() && alvora.splash().isVisible())
            window = &alvora.splash();
        if (!window)
            return;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    });
    const bool started = alvora.start();
    // The splash window brought the program's icon; every window shares it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/splash/alvora.svg")));
    if (!started || endRequested)
        return endRequested.value_or(1);
    const int status = QApplication::exec();
    return endRequested.value_or(status);
}
