#include "shell/gui/application.h"

#include "catalogue/catalogue.h"
#include "catalogue/donornames.h"
#include "catalogue/gui/donornames_gui.h"
#include "catalogue/organizationmodel.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "records/checkoutservices.h"
#include "records/gui/frmgivingstatement.h"
#include "records/gui/frmpayopt.h"
#include "records/gui/frmytdtag.h"
#include "records/gui/printer.h"
#include "records/history.h"
#include "records/recall.h"
#include "records/sessioncheckout.h"
#include "server/gui/frminfo.h"
#include "server/gui/frmmail.h"
#include "server/gui/frmtellafriend.h"
#include "server/gui/messagebox.h"
#include "server/appmessage.h"
#include "server/programupdate.h"
#include "server/relay.h"
#include "shell/gui/cataloguecommands.h"
#include "shell/gui/contactbinding.h"
#include "shell/gui/favoritesbinding.h"
#include "shell/gui/frmalv.h"
#include "shell/gui/orginfocommands.h"
#include "shell/gui/resourcecommands.h"
#include "shell/gui/frmsplash.h"
#include "shell/gui/help.h"
#include "core/gui/hoverlabel.h"
#include "core/gui/placement.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/mainwindow_shape.h"
#include "shell/gui/marqueebinding.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/sessionbinding.h"
#include "shell/gui/sessionprompts.h"
#include "shell/shortcut.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTimer>

namespace {

const QString FatalLoadError = QStringLiteral("Unrecoverable Error. Quiting");

} // namespace

AlvoraApp::AlvoraApp(QString serviceUrl)
    : m_server(m_fetch, std::move(serviceUrl))
    , m_contact(std::make_unique<ContactDialogBinding>(m_profile))
    , m_ytd(std::make_unique<YearToDate>(DataFolder()))
{
    m_contact->onAccepted = [this](const ContactOkAction &action) { contactAccepted(action); };
}

AlvoraApp::~AlvoraApp()
{
    // The dialogs first: they may still name the main window as their owner.
    delete m_mail.data();
    delete m_tell.data();
    delete m_ytdTag.data();
    m_contact.reset();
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
        m_contact->setOwner(m_main);
        m_contact->open();
    };
    InstallMarquee(window, m_paymentOptions);
    m_contact->setOwner(&window);
    m_prompts = std::make_unique<WindowSessionPrompts>(window, &payment, m_contact.get(), &m_profile);
    m_controller = new SessionController(window, m_rates, m_prompts.get());
    // New Session: no checkout waits any more.
    QObject::connect(&m_controller->session(), &DonationSession::restarted, &window,
                     [this] { m_pendingCheckout.clear(); });
    bindRecordCommands(window);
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
    if (m_pendingCheckout.take() && m_main->onFinishSession)
        m_main->onFinishSession();
}

void AlvoraApp::contactAccepted(const ContactOkAction &action)
{
    if (!m_controller)
        return;
    // The session puts the name first and makes the choices the Ok asks for.
    m_controller->session().applyContactAction(action);
    // Asked for by "Contact this Organization": the composer, once the
    // dialog has closed and given the main window back (the composer then
    // takes it away again).
    if (action.showComposer && m_main)
        QTimer::singleShot(0, m_main, [this] { openComposer(); });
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
    QObject::connect(window.mnuExit, &QAction::triggered, &window, [this] { exitProgram(); });
    ConnectHelpCommands(window, infoWindow(), m_server);
    infoWindow().setOwner(&window);

    // 1. The icon is the splash window's.
    window.setWindowIcon(splash().windowIcon());
    // 2. From here on a failing step ends the program, and the load with it.
    // 3. The colours of the fee options.
    window.applyLoadColours();
    // 4. Proxy and time-out for the transfer channels.
    m_server.applyConnectionSettings();
    // 5. The server steps only when the server reports itself ready. The
    // donor may give up waiting for it and go on as without a server.
    std::optional<CancellableWait> wait(std::in_place, m_wait, m_fetch, m_server.serviceUrl());
    m_server.checkServerStatus();
    if (m_server.serverOk()) {
        // The contact dialog, which reads the country names, is made only
        // at step 7; the details are the profile's.
        if (!CheckUserRights(m_server, m_profile.contactFields())) {
            QString none;
            ShowAppMessage(AppMessageCode::RightsRefused, AppMessageTitleKind::Plain, none);
            QuitProgram(0);
            return false;
        }
        LoadRates(m_server, m_rates);
        m_ytd->FetchYtdTotals(m_server);
        ReadCatalogueVersion();
        // A newer catalogue is installed silently; step 6 loads it.
        RunStartupCatalogueStep(m_server, m_wait);
        if (quitSince(quits))
            return false;
    }
    wait.reset();
    // 6. The list, from the local file whatever the server said.
    if (!window.organizations())
        return fail();
    LoadCatalogue(*window.organizations());
    if (quitSince(quits))
        return false;
    // 7. The own name on top of the donor-name box, then the other names.
    // This makes the contact dialog, whose country names may end the program.
    m_contact->dialog();
    if (quitSince(quits))
        return false;
    LoadOwnName(window.Combo1, m_profile.ownName());
    if (const int skipped = LoadOtherNames(window.Combo1))
        ShowInputError(SkippedOtherNamesText(skipped));
    if (quitSince(quits))
        return false;
    // 8. - 11. The platform, the marquee at the right edge, the caption
    // and, on the older platforms, their look.
    const int platformCode = GetPlatformCode();
    window.placeMarqueeAtRightEdge();
    window.setWindowTitle(ProductName());
    if (platformCode == 3 || platformCode == 9)
        window.applyLegacyPlatformLook(platformCode);
    // 12. The quick-help menu.
    BuildQuickHelpMenu(window, infoWindow());
    // 13. "Start with the Wizard" follows ShowWiz; unreadable text is fatal.
    const std::optional<bool> startWithWizard = ReadShowWizard();
    if (!startWithWizard)
        return fail();
    window.mnuWiz->setChecked(*startWithWizard);
    // 14. The favourites menu.
    if (m_favorites)
        m_favorites->load();
    // 15. The country menu.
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
    if (Config().copyLauncherToDesktop)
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
    {
        const CancellableWait wait(m_wait, m_fetch, m_server.serviceUrl());
        FetchNews(m_server, m_news, VersionText());
    }
    drawNewsIndicator();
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
    m_ytd->DeleteYtdFile();
    QuitProgram(0);
}

void AlvoraApp::exitProgram()
{
    QuitProgram(0);
}

// --- Checkout and records ---------------------------------------------------

MailWindow &AlvoraApp::mailWindow()
{
    if (!m_mail) {
        m_mail = new MailWindow(m_server);
        TieToOwner(m_mail, m_main, Qt::WindowModal);
        QObject::connect(m_mail, &MailWindow::opened, m_mail, [this] {
            if (m_main)
                m_main->setEnabled(false);
        });
        QObject::connect(m_mail, &MailWindow::closed, m_mail, [this] {
            if (m_main)
                m_main->setEnabled(true);
        });
        m_mail->onPrint = [this](const ComposedMessage &shown) {
            MessagePrint message;
            message.fromCaption = shown.fromCaption;
            message.sender = shown.sender;
            message.toCaption = shown.toCaption;
            message.organization = shown.organization;
            message.subjectCaption = shown.subjectCaption;
            message.subject = shown.subject;
            message.body = shown.body;
            PrintTarget target(m_mail, &m_wait);
            PrintMessage(message, target);
        };
    }
    return *m_mail;
}

TellAFriendWindow &AlvoraApp::tellAFriendWindow()
{
    if (!m_tell) {
        m_tell = new TellAFriendWindow(m_server);
        TieToOwner(m_tell, m_main, Qt::WindowModal);
        QObject::connect(m_tell, &TellAFriendWindow::closed, m_tell, [this] {
            if (m_main)
                m_main->setEnabled(true);
        });
        // What the sender typed fills the contact details that were missing.
        QObject::connect(m_tell, &TellAFriendWindow::contactDetailsLearned, m_tell,
                         [this](const QString &fullName, const QString &email) {
                             m_profile.fillMissingNameAndEmail(fullName, email);
                         });
    }
    return *m_tell;
}

YtdTagWindow &AlvoraApp::ytdTagWindow()
{
    if (!m_ytdTag) {
        m_ytdTag = new YtdTagWindow;
        TieToOwner(m_ytdTag, m_main);
    }
    return *m_ytdTag;
}

void AlvoraApp::bindRecordCommands(MainWindow &window)
{
    QObject::connect(window.Command1_1, &QPushButton::clicked, &window, [this] { finishSession(); });
    window.onFinishSession = [this] { finishSession(); };
    QObject::connect(window.mnuHistory, &QAction::triggered, &window, [this] { showHistory(); });
    QObject::connect(window.mnuPrntSession, &QAction::triggered, &window, [this] { printSession(); });
    QObject::connect(window.mnuPrtHistory, &QAction::triggered, &window, [this] { printHistory(); });
    QObject::connect(window.mnuStatement, &QAction::triggered, &window, [this] {
        if (m_main)
            ShowGivingStatement(HistoryFilePath(), m_main);
    });
    QObject::connect(window.mnuRecallSession, &QAction::triggered, &window, [this] { recallLastSession(); });
    QObject::connect(window.mnuContactThem, &QAction::triggered, &window, [this] { contactOrganization(); });
    QObject::connect(window.MMContactThem, &QAction::triggered, &window, [this] { contactOrganization(); });
    window.onShowTellAFriend = [this] { showTellAFriend(); };
    QObject::connect(window.Label12, &HoverLabel::clicked, &window, [this] { newsClicked(); });

    // The year-to-date light follows every left click in the list.
    QObject::connect(window.ListView1, &OrganizationView::mouseButtonReleased, &window,
                     [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &) {
                         if (button == Qt::LeftButton)
                             showYtdForSelection();
                     });
    // Rows picked with the keys light it as a click does.
    QObject::connect(window.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, &window,
                     [this] { showYtdForSelection(); });
    window.isYtdDownloaded = [this] { return m_ytd->isDownloaded(); };
    window.onShowYtdTag = [this](const QPoint &at) {
        YtdTagWindow &tag = ytdTagWindow();
        tag.setValues(m_ytd->values());
        tag.showAt(at);
    };
    window.onHideYtdTag = [this] {
        if (m_ytdTag)
            m_ytdTag->hideTag();
    };
}

void AlvoraApp::finishSession()
{
    if (!m_main || !m_controller)
        return;
    MainWindow &window = *m_main;
    DonationSession &session = m_controller->session();
    m_pendingCheckout.start();
    window.setCursor(Qt::WaitCursor);

    CheckoutChoices choices;
    choices.method = m_paymentOptions.method();
    choices.contactFields = m_profile.contactFields();
    choices.rankingChecked = m_profile.ranking();
    choices.rankOptSetting = ReadSetting(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey),
                                         QStringLiteral("RankOpt"));
    choices.roundTotals = session.roundTotals();
    const std::optional<CheckoutInput> input = CheckoutInputFromSession(session, choices);
    if (!input) {
        // The fee sums do not fit: nothing is sent, the donor may go on.
        window.unsetCursor();
        m_pendingCheckout.clear();
        QString stage = QStringLiteral(" 1");
        ShowAppMessage(AppMessageCode::NormalOperation, AppMessageTitleKind::RecoverableError, stage);
        return;
    }

    ProgramCheckoutServices services(m_server);
    const CheckoutOutcome outcome = FinishSession(services, *input);
    window.unsetCursor();
    if (outcome.rates)
        m_rates = *outcome.rates;
    if (outcome.paymentTotal)
        session.setPaymentTotal(*outcome.paymentTotal);
    m_pendingCheckout.apply(outcome);

    if (outcome.result == CheckoutResult::NeedsPaymentMethod) {
        paymentDialog().open();
        return;
    }
    if (outcome.result == CheckoutResult::TooLargeToSend)
        ShowMessageBox({ProductName(), SessionTooLargeText(), QMessageBox::Warning, QMessageBox::Ok});
    if (outcome.message) {
        if (outcome.result == CheckoutResult::ServiceUnavailable) {
            ShowServiceUnavailable();
        } else {
            QString extra = outcome.message->extra;
            ShowAppMessage(outcome.message->code, outcome.message->titleKind, extra);
        }
    }
    if (outcome.endProgram) {
        // Barred: the program ends at once, without the closing steps.
        QuitProgram(0);
        return;
    }
    if (outcome.result != CheckoutResult::Finished)
        return;

    InfoWindow &info = infoWindow();
    info.setOwner(&window);
    OpenWebAddress(info, QUrl(outcome.paymentAddress));
    info.setWindowTitle(outcome.infoCaption);
    m_sessionSummary = outcome.sessionSummary;
    session.checkoutFinished();
    if (!outcome.historyWritten) {
        const QString why = services.historyFailureText();
        ShowMessageBox({ProductName(), why.isEmpty() ? HistoryNotWrittenText() : why, QMessageBox::Warning,
                        QMessageBox::Ok});
    }
}

void AlvoraApp::showHistory()
{
    const std::optional<QString> path = ExistingHistoryFile();
    if (!path)
        return;
    InfoWindow &info = infoWindow();
    // A page shown before (the payment notice ends in a link) must not lend
    // its character format to the plain text.
    info.wb1->clear();
    info.wb1->setCurrentCharFormat(QTextCharFormat());
    ShowPlainTextFile(info, *path);
    info.setWindowTitle(QString::fromLatin1(HistoryWindowCaption));
}

void AlvoraApp::printSession()
{
    if (!m_controller)
        return;
    PrintTarget target(m_main, &m_wait);
    PrintSession(SessionPrintFromSession(m_controller->session(), m_sessionSummary), target);
}

void AlvoraApp::printHistory()
{
    PrintTarget target(m_main, &m_wait);
    PrintHistory(HistoryFilePath(), target);
}

void AlvoraApp::recallLastSession()
{
    if (!m_main || !m_controller || !m_main->organizations())
        return;
    const QString lastSession = ReadSetting(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey),
                                            QStringLiteral("LastSession"));
    if (lastSession.isEmpty())
        return;
    // Names come from the rows already loaded; an unreadable catalogue finds
    // no names for the others, and nothing of them is put back.
    const std::optional<RecallPlan> plan = PlanRecallOnList(lastSession, m_main->organizations()->store(),
                                                            DataFilePath(QStringLiteral("sharedb.dat")));
    if (!plan)
        return;
    DonationSession &session = m_controller->session();
    session.recallSession(plan->date, RecallGifts(*plan, session));
    if (plan->unreadable > 0)
        ShowMessageBox({ProductName(), RecallUnreadableText(plan->unreadable), QMessageBox::Warning, QMessageBox::Ok});
}

void AlvoraApp::contactOrganization()
{
    if (!m_main || !m_main->organizations())
        return;
    const int row = m_main->ListView1->selectedRow();
    if (row < 0)
        return;
    const OrganizationModel &model = *m_main->organizations();
    const QString id = model.cell(row, OrganizationModel::ColId);
    m_composerOrganization = model.cell(row, OrganizationModel::ColOrganization);
    const OrgContact contact = FetchOrgContactWithWait(m_server, m_wait, id);
    switch (DecideContactAction(contact.contact, m_profile.email(), m_profile.ownName())) {
    case ContactAction::ShowPage: {
        InfoWindow &info = infoWindow();
        info.setOwner(m_main);
        OpenWebAddress(info, QUrl(contact.contact));
        return;
    }
    case ContactAction::AskContactDetails:
        mailWindow().setRecipient(contact.contact);
        m_contact->setOwner(m_main);
        m_contact->open(quint8(ReasonContactOrganization));
        return;
    case ContactAction::OpenComposer:
        mailWindow().setRecipient(contact.contact);
        openComposer();
        return;
    }
}

void AlvoraApp::openComposer()
{
    // Where the donor is looking: over the main window.
    PlaceOverOwnerOnce(&mailWindow(), m_main);
    mailWindow().open(m_profile.email(), m_composerOrganization);
}

void AlvoraApp::showTellAFriend()
{
    PlaceOverOwnerOnce(&tellAFriendWindow(), m_main);
    tellAFriendWindow().open(m_profile.ownName(), m_profile.email());
}

void AlvoraApp::showYtdForSelection()
{
    if (!m_main || !m_main->organizations())
        return;
    const int row = m_main->ListView1->selectedRow();
    const QString id = row < 0 ? QString() : m_main->organizations()->cell(row, OrganizationModel::ColId);
    const YtdIndicatorColours look = YtdIndicatorLook(m_ytd->ShowYtdForSelection(id));
    m_main->Shape2->setFillColour(Colours::fromOle(look.fill));
    Colours::setForeground(m_main->iLbl, Colours::fromOle(look.label), m_main->Shape2->fillColour());
    if (m_ytdTag)
        m_ytdTag->setValues(m_ytd->values());
}

void AlvoraApp::drawNewsIndicator()
{
    if (!m_main)
        return;
    MainWindow &window = *m_main;
    if (m_news.state() == NewsIndicator::State::Off) {
        window.Timer2->stop();
        return;
    }
    window.Shape5->setFillColour(Colours::system(int(m_news.shape5Fill())));
    Colours::setForeground(window.Label12, Colours::system(int(m_news.labelColour())), window.Shape5->fillColour());
    if (m_news.state() == NewsIndicator::State::Read) {
        window.Shape5->setBorderColour(Colours::system(int(m_news.shape5Border())));
        window.Shape7->setBorderColour(Colours::system(int(m_news.shape7Border())));
        window.Shape7->setFillStyle(ShapeControl::Transparent);
    }
    if (m_news.timerEnabled())
        window.Timer2->start(NewsIndicator::BlinkIntervalMs);
    else
        window.Timer2->stop();
}

void AlvoraApp::newsClicked()
{
    if (!m_main)
        return;
    MainWindow &window = *m_main;
    const NewsClick click = m_news.click(Config().selfUpdate);
    switch (click.action) {
    case NewsAction::Nothing:
        return;
    case NewsAction::ResetOnly:
        break;
    case NewsAction::ShowMessage:
        ShowMessageBox({click.title, click.message, QMessageBox::NoIcon, QMessageBox::Ok});
        break;
    case NewsAction::OfferUpdate:
        if (AskYesNo(click.message, click.title)) {
            // Started, the updater takes over and the program has ended.
            const UpdaterOutcome result = runProgramUpdate();
            if (result == UpdaterOutcome::Started)
                return;
            ShowMessageBox({click.title, UpdaterFailureText(result), QMessageBox::Warning, QMessageBox::Ok});
        }
        break;
    case NewsAction::AnnounceVersion:
        // The package manager owns this copy's files: nothing is fetched.
        ShowMessageBox({click.title, NewVersionElsewhereText(m_server.serviceUrl()), QMessageBox::Information,
                        QMessageBox::Ok});
        break;
    case NewsAction::OfferNewsPage:
        if (AskYesNo(click.message, click.title)) {
            window.setEnabled(false);
            InfoWindow &info = infoWindow();
            info.setOwner(&window);
            OpenWebAddress(info, QUrl(NewsPageUrl(m_server.serviceUrl())));
            // The window comes back when the information window closes.
            QObject::connect(&info, &InfoWindow::closed, &window, [this] {
                if (m_main)
                    m_main->setEnabled(true);
            }, Qt::SingleShotConnection);
        }
        break;
    }
    drawNewsIndicator();
}
