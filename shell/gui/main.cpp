#include "core/gui/messagebox.h"
#include "core/commandline.h"
#include "core/config.h"
#include "shell/gui/alvoraapp.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/splashwindow.h"
#include "shell/singleinstance.h"
#include "core/settings.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    // Answered before any window exists, so that --help, --version and a
    // refused option need no display.
    const CommandLineOutcome early = ReadCommandLine(ArgumentsFromMain(argc, argv));
    if (early.request != CommandLineRequest::Run)
        return PrintCommandLineOutcome(early);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Varno"));
    QApplication::setApplicationName(QStringLiteral("Alvora"));
    QApplication::setApplicationVersion(VersionText());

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

    AlvoraApp alvora(early.options, Config().serviceUrl);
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
