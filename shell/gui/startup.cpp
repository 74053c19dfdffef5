#include "shell/gui/startup.h"

#include "catalogue/catalogue.h"
#include "catalogue/gui/countrymenu.h"
#include "catalogue/gui/donornames_gui.h"
#include "catalogue/organizationmodel.h"
#include "profile/gui/frmpersinfo.h"
#include "records/gui/frmpayopt.h"
#include "shell/gui/marqueebinding.h"
#include "records/ytdstate.h"
#include "server/fetch.h"
#include "server/gui/frminfo.h"
#include "server/gui/messagebox.h"
#include "shell/gui/sessionbinding.h"
#include "session/rates.h"
#include "core/config.h"
#include "shell/gui/frmalv.h"
#include "shell/gui/frmsplash.h"
#include "shell/gui/help.h"
#include "shell/shortcut.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

QPointer<MainWindow> mainWindow;
QPointer<SplashWindow> splashWindow;
bool mainWindowLoaded = false;
bool continuing = false;

const QString FatalLoadError = QStringLiteral("Unrecoverable Error. Quiting");

bool fail()
{
    ShowFatalErrorAndQuit(FatalLoadError);
    return false;
}

// --- Steps of other parts of the program, not built yet -----------------

// Filled in when the donor-rights check of the server notices exists.
bool CheckUserRightsStep()
{
    return true;
}

// Filled in when the year-to-date download exists.
void FetchYearToDateStep() {}

// Filled in when the catalogue update exists; true when a new catalogue
// file was downloaded.
bool CheckCatalogueUpdateStep()
{
    return false;
}

// Filled in when the favourites exist.
void LoadFavoritesStep(MainWindow &) {}

// Filled in when the server notices (news) exist.
void FetchNewsStep(MainWindow &) {}

// -------------------------------------------------------------------------

void connectShellCommands(MainWindow &window)
{
    window.onUnload = [] { UnloadMainWindow(); };
    if (!window.isYtdDownloaded)
        window.isYtdDownloaded = [] { return YtdDownloaded(); };
    QObject::connect(window.mnuExit, &QAction::triggered, &window, [] { ExitProgram(); });
    ConnectHelpCommands(window);
    InfoWindowInstance().setOwner(&window);
}

bool isLoaded(const MainWindow &window)
{
    return window.property("alvoraLoaded").toBool();
}

} // namespace

MainWindow &MainWindowInstance()
{
    if (!mainWindow) {
        mainWindow = new MainWindow;
        mainWindowLoaded = false;
        // The dialogs first: the session binding relies on them being wired.
        InstallPaymentOptions(*mainWindow);
        InstallContactInfo(*mainWindow);
        InstallMarquee(*mainWindow);
        // The window owns its session controller (a child that goes first).
        new SessionController(*mainWindow, CurrentRates());
    }
    return *mainWindow;
}

bool MainWindowExists()
{
    return !mainWindow.isNull();
}

bool MainWindowLoaded()
{
    return mainWindow && mainWindowLoaded;
}

MainWindow *LoadedMainWindow()
{
    // Making the window makes the contact dialog, whose country names may
    // end the program; nothing goes on after that.
    const int quits = QuitRequests();
    MainWindow &window = MainWindowInstance();
    if (!mainWindowLoaded && !RunMainWindowLoad(window))
        return nullptr;
    if (QuitRequests() != quits)
        return nullptr;
    return &window;
}

SplashWindow &SplashInstance()
{
    if (!splashWindow) {
        splashWindow = new SplashWindow;
        splashWindow->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(splashWindow, &SplashWindow::continueClicked, splashWindow, [] { ContinueFromSplash(); });
    }
    return *splashWindow;
}

bool SplashExists()
{
    return !splashWindow.isNull();
}

bool RunMainWindowLoad(MainWindow &window)
{
    if (isLoaded(window))
        return true;
    window.setProperty("alvoraLoaded", true);
    if (&window == mainWindow.data())
        mainWindowLoaded = true;
    connectShellCommands(window);

    // 1. The icon is the splash window's.
    window.setWindowIcon(SplashInstance().windowIcon());
    // 2. From here on a failing step ends the program.
    // 3.
    window.applyLoadColours();
    // 4.
    ApplyConnectionSettings();
    // 5. The server steps only when the server reports itself ready.
    CheckServerStatus();
    if (ServerOk()) {
        if (!CheckUserRightsStep()) {
            QString none;
            ShowAppMessage(55, 0, none);
            QuitProgram(0);
            return false;
        }
        LoadRates();
        FetchYearToDateStep();
        ReadCatalogueVersion();
        if (CheckCatalogueUpdateStep()) {
            int installed = 0;
            InstallDownloadedCatalogue(installed);
        }
    }
    // 6. The list, from the local file whatever the server said.
    if (!window.organizations())
        return fail();
    LoadCatalogue(*window.organizations());
    // 7. The own name on top of the donor-name box, then the other names.
    // The contact dialog this loads may end the program (country names).
    const int quits = QuitRequests();
    const QString ownName = PersInfo().Text1[FullNameField]->text();
    if (QuitRequests() != quits)
        return false;
    LoadOwnName(window.Combo1, ownName);
    if (QuitRequests() != quits)
        return false;
    LoadOtherNames(window.Combo1);
    // 8. - 11.
    const int platformCode = GetPlatformCode();
    window.placeMarqueeAtRightEdge();
    window.setWindowTitle(ProductName());
    if (platformCode == 3 || platformCode == 9)
        window.applyLegacyPlatformLook(platformCode);
    // 12.
    BuildQuickHelpMenu(window);
    // 13. "Start with the Wizard" follows ShowWiz; unreadable text is fatal.
    const std::optional<bool> startWithWizard = ReadShowWizard();
    if (!startWithWizard)
        return fail();
    window.mnuWiz->setChecked(*startWithWizard);
    // 14.
    LoadFavoritesStep(window);
    // 15.
    BuildCountryMenu(window.mnuLocate, window.lclist.value(0), *window.organizations());
    return true;
}

bool WriteFirstRunDefaults()
{
    WriteFirstRunSettings();
    // The desktop copy asks for the main window, which loads it: on a first
    // run the whole load happens here, before the splash is shown.
    if (!LoadedMainWindow())
        return false;
    CopyShortcutToDesktop();
    return true;
}

bool Main()
{
    if (NeedsFirstRun() && !WriteFirstRunDefaults())
        return false;
    UpdateExeNameAndVersion();
    CleanUpUpdater();
    SplashWindow &splash = SplashInstance();
    splash.placeOnScreen();
    splash.show();
    if (Config().quitAfterLoad) {
        // Benchmarks and smoke tests: past the splash by itself, and out as
        // soon as the main window stands.
        QTimer::singleShot(0, [] {
            if (ContinueFromSplash())
                QTimer::singleShot(0, [] { QuitProgram(0); });
        });
    }
    return true;
}

bool ContinueFromSplash()
{
    if (continuing)
        return false;
    continuing = true;
    QPointer<SplashWindow> splash = splashWindow;
    if (splash)
        splash->setCursor(Qt::WaitCursor);
    MainWindow *window = LoadedMainWindow();
    if (!window) {
        continuing = false;
        return false;
    }
    window->show();
    FetchNewsStep(*window);
    if (window->mnuWiz->isChecked() && window->onShowWizard)
        window->onShowWizard();
    // The keys go to the main window once the splash, which had them, is
    // gone (a wizard or news window opened meanwhile keeps them).
    const QWidget *active = QApplication::activeWindow();
    const bool splashHadKeys = !active || active == splash.data();
    if (splash)
        splash->close();
    if (splashHadKeys)
        window->activateWindow();
    continuing = false;
    return true;
}

void UnloadMainWindow()
{
    RemoveDownloadedYearToDate();
    QuitProgram(0);
}

void ExitProgram()
{
    QuitProgram(0);
}

void DestroyStartupWindows()
{
    delete splashWindow.data();
    delete mainWindow.data();
    mainWindowLoaded = false;
    continuing = false;
    InfoWindow &info = InfoWindowInstance();
    delete &info;
}
