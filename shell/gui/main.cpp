#include "server/gui/messagebox.h"
#include "core/commandline.h"
#include "core/config.h"
#include "shell/gui/application.h"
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
    const AppConfig config = ParseCommandLine(QApplication::arguments(), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "alvora: %s\n", qPrintable(error));
        return 2;
    }
    if (!config.settingsDir.isEmpty())
        SetSettingsDirectory(config.settingsDir);
    SetConfig(config);

    // A request to end may come before the event loop runs (a failed load
    // on a first run happens inside Main): remember it and never enter the
    // loop then.
    std::optional<int> endRequested;
    SetQuitHandler([&endRequested](int exitCode) {
        if (!endRequested)
            endRequested = exitCode;
        QCoreApplication::exit(exitCode);
    });

    AlvoraApp alvora(Config().serviceUrl);
    const bool started = alvora.start();
    // The splash window brought the program's icon; every window shares it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/splash/alvora.svg")));
    if (!started || endRequested)
        return endRequested.value_or(1);
    const int status = QApplication::exec();
    return endRequested.value_or(status);
}
