// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/alvoraapp.h"

#include "catalogue/catalogue.h"
#include "catalogue/donornames.h"
#include "catalogue/gui/donornames_gui.h"
#include "catalogue/organizationmodel.h"
#include "core/commandline.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "core/settingstable.h"
#include "records/gui/payoptwindow.h"
#include "server/gui/infowindow.h"
#include "core/gui/messagebox.h"
#include "core/appmessage.h"
#include "server/programupdate.h"
#include "shell/gui/cataloguecommands.h"
#include "shell/gui/checkoutbinding.h"
#include "shell/gui/contactdialogbinding.h"
#include "shell/gui/favoritesbinding.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/newsbinding.h"
#include "shell/gui/orgcontactcommands.h"
#include "shell/gui/orginfocommands.h"
#include "shell/gui/plansbinding.h"
#include "shell/gui/recordsbinding.h"
#include "shell/gui/resourcecommands.h"
#include "shell/gui/splashwindow.h"
#include "shell/gui/help.h"
#include "shell/gui/marqueebinding.h"
#include "shell/gui/sessioncontroller.h"
#include "shell/gui/windowsessionprompts.h"
#include "shell/gui/yeargivingbinding.h"
#include "shell/gui/ytdbinding.h"
#include "shell/shortcut.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <utility>

namespace {

// Asked for when it is shown, so that it comes in the donor's language.
QString fatalLoadError()
{
    return QCoreApplication::translate("AlvoraApp", "Unrecoverable Error. Quiting");
}

} // namespace

AlvoraApp::AlvoraApp(const CommandLineOptions &options, QString serviceUrl, Clock clock)
    : m_settings(options.settingsDir)
    , m_dataPaths(DataPaths::choose(CurrentDataFolderPlaces(options.dataDir)))
    , m_clock(clock)
    , m_server(m_fetch, std::move(serviceUrl))
    , m_profile(m_settings)
    , m_contact(std::make_unique<ContactDialogBinding>(m_profile, m_end, m_settings, m_dataPaths))
    , m_ytd(std::make_unique<YearToDate>(m_dataPaths.donorFolder()))
{
}

AlvoraApp::~AlvoraApp()
{
    // The dialogs first: they may still name the main window as their owner.
    // The composer and the tell-a-friend window go with the binding that
    // made them; the year-to-date tag, which has no owner, with the window.
    delete m_orgContact.data();
    m_contact.reset();
    delete m_payment.data();
    delete m_info.data();
    delete m_splash.data();
    // The controller is the main window's child and goes with it.
    delete m_main.data();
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
        m_payment = new PayOptWindow(m_paymentOptions, m_dataPaths);
        QObject::connect(m_payment, &PayOptWindow::helpRequested, m_payment, [this](const QUrl &page) {
            ShowLocalPage(infoWindow(), page.toLocalFile(), page.fragment());
        });
        if (m_main)
            m_payment->setOwner(m_main);
    }
    return *m_payment;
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
        m_main = new MainWindow(m_settings);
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
        m_contact->setOwner(m_main);
        m_contact->open();
    };
    InstallMarquee(window, m_paymentOptions);
    m_contact->setOwner(&window);
    m_prompts = std::make_unique<WindowSessionPrompts>(window, &payment, m_contact.get(), &m_profile, &m_dataPaths);
    m_controller = new SessionController(window, m_rates, m_prompts.get());
    m_controller->session().reloadCatalogue = [this](OrganizationModel &model) { LoadCatalogue(m_dataPaths, model); };
    // Checkout and records, contacting organizations, year-to-date light and
    // news: children of the window too.
    m_checkout = new CheckoutBinding(window, {*m_controller, m_rates, m_paymentOptions, m_profile, m_server,
                                              m_pendingCheckout, payment, infoWindow(), m_end, m_settings,
                                              m_dataPaths});
    m_records = new RecordsBinding(window, *m_controller, infoWindow(), m_wait, m_settings, m_dataPaths,
                                   [this] { return sessionSummary(); });
    new YearGivingBinding(window, m_settings, m_dataPaths, m_clock);
    m_orgContact = new OrgContactCommands(window, *m_controller, m_server, m_wait, m_profile, *m_contact,
                                          infoWindow(), m_settings);
    m_ytdBinding = new YtdBinding(window, *m_ytd);
    m_newsBinding = new NewsBinding(window, m_news, m_server, m_wait, infoWindow(), m_end);
    // Catalogue update and country jump, favourites, organization
    // information, Find and the wizard: children of the window.
    m_catalogueCommands = new CatalogueCommands(window, *m_controller, m_server, m_wait, m_dataPaths);
    m_favorites = new FavoritesBinding(window, *m_controller, m_settings);
    m_orgInfo = new OrgInfoCommands(window, *m_controller, m_server, infoWindow(), m_settings, m_dataPaths);
    m_resources = new ResourceCommands(window, *m_controller, infoWindow(), m_dataPaths,
                                       [this] { paymentDialog().open(); });
    m_plans = new PlansBinding(window, {*m_controller, m_paymentOptions, m_dataPaths, m_clock,
                                        QCoreApplication::applicationFilePath(), m_reminderArguments});
}

void AlvoraApp::setPlanStart(const QString &planId, const QStringList &reminderArguments)
{
    m_planToStart = planId;
    m_reminderArguments = reminderArguments;
}

PlansBinding *AlvoraApp::plans() const
{
    return m_plans;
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

CheckoutBinding *AlvoraApp::checkout() const
{
    return m_checkout;
}

RecordsBinding *AlvoraApp::records() const
{
    return m_records;
}

OrgContactCommands *AlvoraApp::orgContact() const
{
    return m_orgContact;
}

NewsBinding *AlvoraApp::newsBinding() const
{
    return m_newsBinding;
}

YtdBinding *AlvoraApp::ytd() const
{
    return m_ytdBinding;
}

UpdaterOutcome AlvoraApp::runProgramUpdate()
{
    mainWindow();
    return m_newsBinding->runProgramUpdate();
}

void AlvoraApp::newsClicked()
{
    if (m_newsBinding)
        m_newsBinding->newsClicked();
}

void AlvoraApp::finishSession()
{
    if (m_checkout)
        m_checkout->finishSession();
}

QString AlvoraApp::sessionSummary() const
{
    return m_checkout ? m_checkout->sessionSummary() : QString();
}

MailWindow &AlvoraApp::mailWindow()
{
    mainWindow();
    return m_orgContact->mailWindow();
}

TellAFriendWindow &AlvoraApp::tellAFriendWindow()
{
    mainWindow();
    return m_orgContact->tellAFriendWindow();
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
    const auto fail = [this] {
        m_end.quitWithFatalError(fatalLoadError());
        return false;
    };

    window.onUnload = [this] { unloadMainWindow(); };
    QObject::connect(window.mnuExit, &QAction::triggered, &window, [this] { exitProgram(); });
    ConnectHelpCommands(m_dataPaths, window, infoWindow(), m_server);
    infoWindow().setOwner(&window);

    // 1. The icon is the splash window's.
    window.setWindowIcon(splash().windowIcon());
    // 2. From here on a failing step ends the program, and the load with it.
    // 3. The colours of the fee options.
    window.applyLoadColours();
    // 4. Proxy and time-out for the transfer channels.
    m_server.applyConnectionSettings(m_settings);
    // 5. The server steps only when the server reports itself ready. The
    // donor may give up waiting for it and go on as without a server.
    std::optional<CancellableWait> wait(std::in_place, m_wait, m_fetch, m_server.serviceUrl());
    // A wait given up ends the server steps as a failed status check does.
    const auto serverStepGoesOn = [this, &wait] {
        if (wait->cancelled())
            m_server.setServerOk(false);
        return m_server.serverOk();
    };
    m_server.checkServerStatus();
    if (serverStepGoesOn()) {
        // The contact dialog, which reads the country names, is made only
        // at step 7; the details are the profile's.
        if (!CheckUserRights(m_server, m_profile.contactFields())) {
            QString none;
            ShowAppMessage(AppMessageCode::RightsRefused, AppMessageTitleKind::Plain, none);
            m_end.quit(0);
            return false;
        }
    }
    if (serverStepGoesOn())
        LoadRates(m_server, m_rates);
    if (serverStepGoesOn())
        m_ytd->FetchYtdTotals(m_server);
    if (serverStepGoesOn()) {
        ReadCatalogueVersion(m_dataPaths, m_settings);
        // A newer catalogue is installed silently; step 6 loads it.
        RunStartupCatalogueStep(m_dataPaths, m_server, m_wait);
        if (m_end.ended())
            return false;
    }
    wait.reset();
    // 6. The list, from the local file whatever the server said.
    if (!window.organizations())
        return fail();
    LoadCatalogue(m_dataPaths, *window.organizations());
    if (m_end.ended())
        return false;
    // 7. The own name on top of the donor-name box, then the other names.
    // This makes the contact dialog, whose country names may end the program.
    m_contact->dialog();
    if (m_end.ended())
        return false;
    LoadOwnName(window.Combo1, m_profile.ownName());
    if (const int skipped = LoadOtherNames(m_dataPaths, window.Combo1))
        ShowInputError(SkippedOtherNamesText(skipped));
    if (m_end.ended())
        return false;
    // 8. - 11. The platform, the marquee at the right edge, the caption
    // and, on the older platforms, their look.
    const int platformCode = GetPlatformCode();
    window.placeMarqueeAtRightEdge();
    window.setWindowTitle(ProductName());
    if (platformCode == 3 || platformCode == 9)
        window.applyLegacyPlatformLook(platformCode);
    // 12. The quick-help menu.
    BuildQuickHelpMenu(m_dataPaths, window, infoWindow());
    // 13. "Start with the Wizard" follows ShowWiz; unreadable text is fatal.
    const std::optional<bool> startWithWizard = ReadShowWizard(m_settings);
    if (!startWithWizard)
        return fail();
    window.mnuWiz->setChecked(*startWithWizard);
    // 14. The favourites menu.
    if (m_favorites)
        m_favorites->load();
    // 15. The country menu.
    if (m_catalogueCommands)
        m_catalogueCommands->buildCountryMenu();
    return !m_end.ended();
}

bool AlvoraApp::writeFirstRunDefaults()
{
    WriteFirstRunSettings(m_settings);
    // The desktop copy asks for the main window, which loads it: on a first
    // run the whole load happens here, before the splash is shown.
    if (!loadedMainWindow())
        return false;
    if (Config().copyLauncherToDesktop)
        CopyShortcutToDesktop();
    return true;
}

bool AlvoraApp::start()
{
    if (NeedsFirstRun(m_settings) && !writeFirstRunDefaults())
        return false;
    UpdateExeNameAndVersion(m_settings);
    ProgramUpdate(m_server, ExecutableFolder(), Config().updaterPublicKey).cleanUpUpdater(m_settings);
    SplashWindow &window = splash();
    window.placeOnScreen();
    window.show();
    if (Config().quitAfterLoad) {
        // Benchmarks and smoke tests: past the splash by itself, and out as
        // soon as the main window stands.
        QTimer::singleShot(0, m_splash, [this] {
            if (continueFromSplash())
                QTimer::singleShot(0, QCoreApplication::instance(), [this] { m_end.quit(0); });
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
    m_newsBinding->fetchNews();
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
    // A due plan's hint, or the plan a notification's click asked for.
    if (m_plans) {
        m_plans->showDueHint();
        if (!m_planToStart.isEmpty())
            m_plans->startPlan(std::exchange(m_planToStart, QString()));
    }
    m_continuing = false;
    return true;
}

void AlvoraApp::unloadMainWindow()
{
    m_ytd->DeleteYtdFile();
    m_end.quit(0);
}

void AlvoraApp::exitProgram()
{
    m_end.quit(0);
}
