#include "shell/gui/application.h"

#include "catalogue/catalogue.h"
#include "catalogue/gui/donornames_gui.h"
#include "catalogue/organizationmodel.h"
#include "core/config.h"
#include "profile/gui/frmpersinfo.h"
#include "records/gui/frmpayopt.h"
#include "records/ytdstate.h"
#include "server/gui/frminfo.h"
#include "server/gui/messagebox.h"
#include "shell/gui/cataloguecommands.h"
#include "shell/gui/favoritesbinding.h"
#include "shell/gui/frmalv.h"
#include "shell/gui/orginfocommands.h"
#include "shell/gui/resourcecommands.h"
#include "shell/gui/frmsplash.h"
#include "shell/gui/help.h"
#include "shell/gui/marqueebinding.h"
#include "shell/gui/sessionbinding.h"
#include "shell/gui/sessionprompts.h"
#include "shell/shortcut.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>

namespace {

const QString FatalLoadError = QStringLiteral("Unrecoverable Error. Quiting");

// --- Steps of other parts of the program, not built yet -----------------

// Filled in when the donor-rights check of the server notices exists.
bool CheckUserRightsStep(ServerConnection &)
{
    return true;
}

// Filled in when the year-to-date download exists.
void FetchYearToDateStep(ServerConnection &) {}

// Filled in when the server notices (news) exist.
void FetchNewsStep(MainWindow &, ServerConnection &) {}

// -------------------------------------------------------------------------

} // namespace

AlvoraApp::AlvoraApp(QString serviceUrl)
    : m_server(m_fetch, std::move(serviceUrl))
{
}

AlvoraApp::~AlvoraApp()
{
    // The dialogs first: they may still name the main window as their owner.
    delete m_contact.data();
    delete m_payment.data();
    delete m_info.data();
    delete m_splash.data();
    // The controller is the main window's child and goes with it.
    delete m_main.data();
}

bool AlvoraApp::quitSince(int quits) const
{
    return QuitRequests() != quits;
}

// --- Windows ----------------------------------------------------------------

SessionController *AlvoraApp::sessionController() const
{
    return m_controller;
}

InfoWindow &AlvoraApp::infoWindow()
{
    if (!m_info)
        m_info = new InfoWindow;
    return *m_info;
}

PayOptWindow &AlvoraApp::paymentDialog()
{
    if (!m_payment) {
        m_payment = new PayOptWindow(m_paymentOptions);
        QObject::connect(m_payment, &PayOptWindow::methodChosen, m_payment,
                         [this](PaymentMethod method) { paymentMethodChosen(method); });
        QObject::connect(m_payment, &PayOptWindow::helpRequested, m_payment, [this](const QUrl &page) {
            ShowLocalPage(infoWindow(), page.toLocalFile(), page.fragment());
        });
        if (m_main)
            m_payment->setOwner(m_main);
    }
    return *m_payment;
}

PersInfoWindow &AlvoraApp::contactDialog()
{
    if (!m_contact) {
        m_contact = new PersInfoWindow;
        QObject::connect(m_contact, &PersInfoWindow::accepted, m_contact,
                         [this](const ContactOkAction &action, const QString &fullName) {
                             contactAccepted(action, fullName);
                         });
        if (m_main)
            m_contact->setOwner(m_main);
    }
    return *m_contact;
}

SplashWindow &AlvoraApp::splash()
{
    if (!m_splash) {
        m_splash = new SplashWindow;
        m_splash->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(m_splash, &SplashWindow::continueClicked, m_splash, [this] { continueFromSplash(); });
    }
    return *m_splash;
}

MainWindow &AlvoraApp::mainWindow()
{
    if (!m_main) {
        m_main = new MainWindow;
        m_loaded = false;
        bindMainWindow(*m_main);
    }
    return *m_main;
}

void AlvoraApp::bindMainWindow(MainWindow &window)
{
    PayOptWindow &payment = paymentDialog();
    payment.setOwner(&window);
    window.onChangePaymentMethod = [this] { paymentDialog().open(); };
    window.onBackgroundClick = [this] {
        if (m_payment)
            m_payment->bringToFrontIfShown();
    };
    // The contact dialog is made when first needed: at the load's step 7,
    // or earlier when the donor asks for it.
    window.onShowContactInfo = [this] {
        PersInfoWindow &dialog = contactDialog();
        dialog.setOwner(m_main);
        dialog.open();
    };
    InstallMarquee(window, m_paymentOptions);
    m_prompts = std::make_unique<WindowSessionPrompts>(window, &payment, [this]() -> PersInfoWindow & {
        return contactDialog();
    });
    m_controller = new SessionController(window, m_rates, m_prompts.get());
    // Catalogue update and country jump, favourites, organization
    // information, Find and the wizard: children of the window.
    m_catalogueCommands = new CatalogueCommands(window, *m_controller, m_server, m_wait);
    m_favorites = new FavoritesBinding(window, *m_controller);
    m_orgInfo = new OrgInfoCommands(window, *m_controller, m_server, infoWindow());
    m_resources = new ResourceCommands(window, *m_controller, infoWindow(), [this] { paymentDialog().open(); });
}

CatalogueCommands *AlvoraApp::catalogueCommands() const
{
    return m_catalogueCommands;
}

FavoritesBinding *AlvoraApp::favorites() const
{
    return m_favorites;
}

OrgInfoCommands *AlvoraApp::orgInfoCommands() const
{
    return m_orgInfo;
}

ResourceCommands *AlvoraApp::resourceCommands() const
{
    return m_resources;
}

UpdaterOutcome AlvoraApp::runProgramUpdate()
{
    ProgramUpdate update(m_server, ExecutableFolder(), Config().updaterPublicKey);
    const UpdaterOutcome outcome = update.downloadAndRunUpdater();
    if (outcome == UpdaterOutcome::Started)
        QuitProgram(0);
    return outcome;
}

void AlvoraApp::paymentMethodChosen(PaymentMethod method)
{
    if (!m_main)
        return;
    m_main->showPaymentMethod(method);
    // A checkout that waited for the method goes on from its start.
    if (m_main->takeWaitingCheckout() && m_main->onFinishSession)
        m_main->onFinishSession();
}

void AlvoraApp::contactAccepted(const ContactOkAction &action, const QString &fullName)
{
    Q_UNUSED(fullName)
    if (!m_controller)
        return;
    // The session puts the name first and makes the choices the Ok asks for.
    m_controller->session().applyContactAction(action);
    // The message composer is not built yet; it opens here once it is.
}

// --- Start-up ---------------------------------------------------------------

MainWindow *AlvoraApp::loadedMainWindow()
{
    MainWindow &window = mainWindow();
    if (!m_loaded && !runMainWindowLoad())
        return nullptr;
    return &window;
}

bool AlvoraApp::runMainWindowLoad()
{
    MainWindow &window = mainWindow();
    if (m_loaded)
        return true;
    m_loaded = true;
    const int quits = QuitRequests();
    const auto fail = [] {
        ShowFatalErrorAndQuit(FatalLoadError);
        return false;
    };

    window.onUnload = [this] { unloadMainWindow(); };
    if (!window.isYtdDownloaded)
        window.isYtdDownloaded = [] { return YtdDownloaded(); };
    QObject::connect(window.mnuExit, &QAction::triggered, &window, [this] { exitProgram(); });
    ConnectHelpCommands(window, infoWindow(), m_server);
    infoWindow().setOwner(&window);

    // 1. The icon is the splash window's.
    window.setWindowIcon(splash().windowIcon());
    // 2. From here on a failing step ends the program, and the load with it.
    // 3.
    window.applyLoadColours();
    // 4.
    m_server.applyConnectionSettings();
    // 5. The server steps only when the server reports itself ready.
    m_server.checkServerStatus();
    if (m_server.serverOk()) {
        if (!CheckUserRightsStep(m_server)) {
            QString none;
            ShowAppMessage(55, 0, none);
            QuitProgram(0);
            return false;
        }
        LoadRates(m_server, m_rates);
        FetchYearToDateStep(m_server);
        ReadCatalogueVersion();
        // A newer catalogue is installed silently; step 6 loads it.
        RunStartupCatalogueStep(m_server, m_wait);
        if (quitSince(quits))
            return false;
    }
    // 6. The list, from the local file whatever the server said.
    if (!window.organizations())
        return fail();
    LoadCatalogue(*window.organizations());
    if (quitSince(quits))
        return false;
    // 7. The own name on top of the donor-name box, then the other names.
    // This makes the contact dialog, whose country names may end the program.
    const QString ownName = contactDialog().fields().value(FullNameField);
    if (quitSince(quits))
        return false;
    LoadOwnName(window.Combo1, ownName);
    LoadOtherNames(window.Combo1);
    if (quitSince(quits))
        return false;
    // 8. - 11.
    const int platformCode = GetPlatformCode();
    window.placeMarqueeAtRightEdge();
    window.setWindowTitle(ProductName());
    if (platformCode == 3 || platformCode == 9)
        window.applyLegacyPlatformLook(platformCode);
    // 12.
    BuildQuickHelpMenu(window, infoWindow());
    // 13. "Start with the Wizard" follows ShowWiz; unreadable text is fatal.
    const std::optional<bool> startWithWizard = ReadShowWizard();
    if (!startWithWizard)
        return fail();
    window.mnuWiz->setChecked(*startWithWizard);
    // 14.
    if (m_favorites)
        m_favorites->load();
    // 15.
    if (m_catalogueCommands)
        m_catalogueCommands->buildCountryMenu();
    return !quitSince(quits);
}

bool AlvoraApp::writeFirstRunDefaults()
{
    WriteFirstRunSettings();
    // The desktop copy asks for the main window, which loads it: on a first
    // run the whole load happens here, before the splash is shown.
    if (!loadedMainWindow())
        return false;
    CopyShortcutToDesktop();
    return true;
}

bool AlvoraApp::start()
{
    if (NeedsFirstRun() && !writeFirstRunDefaults())
        return false;
    UpdateExeNameAndVersion();
    ProgramUpdate(m_server, ExecutableFolder(), Config().updaterPublicKey).cleanUpUpdater();
    SplashWindow &window = splash();
    window.placeOnScreen();
    window.show();
    if (Config().quitAfterLoad) {
        // Benchmarks and smoke tests: past the splash by itself, and out as
        // soon as the main window stands.
        QTimer::singleShot(0, m_splash, [this] {
            if (continueFromSplash())
                QTimer::singleShot(0, [] { QuitProgram(0); });
        });
    }
    return true;
}

bool AlvoraApp::continueFromSplash()
{
    if (m_continuing)
        return false;
    m_continuing = true;
    QPointer<SplashWindow> splashWindow = m_splash;
    if (splashWindow)
        splashWindow->setCursor(Qt::WaitCursor);
    MainWindow *window = loadedMainWindow();
    if (!window) {
        m_continuing = false;
        return false;
    }
    window->show();
    FetchNewsStep(*window, m_server);
    if (window->mnuWiz->isChecked() && window->onShowWizard)
        window->onShowWizard();
    // The keys go to the main window once the splash, which had them, is
    // gone (a wizard or news window opened meanwhile keeps them).
    const QWidget *active = QApplication::activeWindow();
    const bool splashHadKeys = !active || active == splashWindow.data();
    if (splashWindow)
        splashWindow->close();
    if (splashHadKeys)
        window->activateWindow();
    m_continuing = false;
    return true;
}

void AlvoraApp::unloadMainWindow()
{
    RemoveDownloadedYearToDate();
    QuitProgram(0);
}

void AlvoraApp::exitProgram()
{
    QuitProgram(0);
}
