// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/clock.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "profile/contactinfo.h"
#include "records/checkout.h"
#include "profile/donorprofile.h"
#include "records/paymentoptions.h"
#include "server/fetch.h"
#include "records/yeartodate.h"
#include "server/programupdate.h"
#include "server/gui/waitwindow.h"
#include "server/gui/programend.h"
#include "server/notices.h"
#include "server/serverconnection.h"
#include "session/rates.h"

#include <QPointer>
#include <QString>

#include <memory>

struct CommandLineOptions;
class InfoWindow;
class MailWindow;
class MainWindow;
class TellAFriendWindow;
class PayOptWindow;
class ContactDialogBinding;
class SessionController;
class SplashWindow;
class WindowSessionPrompts;
class CatalogueCommands;
class CheckoutBinding;
class FavoritesBinding;
class NewsBinding;
class OrgContactCommands;
class OrgInfoCommands;
class PlansBinding;
class RecordsBinding;
class ResourceCommands;
class YtdBinding;

// The program's one application object, made in main(): it owns the run's
// fee rates, payment method, transfer layer and server connection, the
// session controller and every window, and hands them by reference to what
// needs them; the features live in the bindings made with the main window.
// Windows are made on first use, as the program always did; the start-up
// sequence (Main, the splash click, the main window's load) and the shutdown
// are its methods, and the one who ends the program is its part.
class AlvoraApp final
{
public:
    // The settings store and the data folders are those the options name
    // (--settings-dir, --data-dir), this object's own. The clock is the
    // run's idea of today (--today starts it elsewhere).
    AlvoraApp(const CommandLineOptions &options, QString serviceUrl, Clock clock = Clock());
    ~AlvoraApp();
    Q_DISABLE_COPY_MOVE(AlvoraApp)

    Rates &rates() { return m_rates; }
    PaymentOptions &paymentOptions() { return m_paymentOptions; }
    Net::FetchService &fetchService() { return m_fetch; }
    // The donor's contact details and ranking wish, read by everything that
    // needs them; the contact dialog only edits a copy.
    DonorProfile &donorProfile() { return m_profile; }
    ServerConnection &server() { return m_server; }
    ProgramEnd &programEnd() { return m_end; }

    // The start-up procedure: first-run chores (which on a first run load
    // the main window invisibly, before the splash is shown), ExeName and
    // Version upkeep, the updater clean-up, then the splash window. False
    // when the program was ended on the way (a failed first-run load).
    bool start();
    // The settings defaults, the main window loaded (the desktop copy asks
    // for it), then the launcher copied to the desktop. False when the load
    // ended the program.
    bool writeFirstRunDefaults();

    // The main window, made on first use with its bindings but not loaded.
    MainWindow &mainWindow();
    bool mainWindowExists() const { return !m_main.isNull(); }
    // True once the load handler has run for the main window.
    bool mainWindowLoaded() const { return !m_main.isNull() && m_loaded; }
    // The main window, loaded if it is not yet (the load runs once); nullptr
    // when the load ended the program.
    MainWindow *loadedMainWindow();
    // The main window's load handler, in its fixed order. The first step
    // that ends the program ends the load there (returns false). Running it
    // again on a loaded window does nothing.
    bool runMainWindowLoad();

    // The splash window, made (not shown) on first use.
    SplashWindow &splash();
    bool splashExists() const { return !m_splash.isNull(); }
    // The continue click: hourglass, main window shown (loaded first when it
    // is not), news, the wizard when "Start with the Wizard" is checked,
    // splash gone. A click while one is being handled is ignored. False when
    // the load ended the program.
    bool continueFromSplash();

    // Closing the main window: a year-to-date file downloaded in this run is
    // removed, then the program ends. File > Exit ends at once.
    void unloadMainWindow();
    void exitProgram();

    // The other windows, each made on first use and kept.
    InfoWindow &infoWindow();
    PayOptWindow &paymentDialog();
    // The contact dialog and what becomes of its Ok. Making the dialog
    // reads the country names (a damaged file ends the program).
    ContactDialogBinding &contactInfo() { return *m_contact; }
    SessionController *sessionController() const;
    // The wait window shown while the program talks to the server or prints.
    WaitWindowSlot &waitWindow() { return m_wait; }
    // Made with the main window (which they make when it is not yet).
    MailWindow &mailWindow();
    TellAFriendWindow &tellAFriendWindow();

    // The run's year-to-date figures and the "System Message" indicator.
    YearToDate &yearToDate() { return *m_ytd; }
    // The shipped folder and the donor's folder of this run.
    const DataPaths &dataPaths() const { return m_dataPaths; }
    const Clock &clock() const { return m_clock; }
    // --start-plan: the plan started once the main window is shown; the
    // options a reminder at login or a notification runs the program with.
    void setPlanStart(const QString &planId, const QStringList &reminderArguments);
    // The settings store of this run.
    const SettingsStore &settings() const { return m_settings; }
    NewsIndicator &news() { return m_news; }

    // Continue: the checkout on the session as it stands (also resumed by
    // the payment dialog once a method is chosen).
    void finishSession();
    // Whether a checkout waits for the payment options dialog to resume it.
    PendingCheckout &pendingCheckout() { return m_pendingCheckout; }
    // What "Print this session" prints: the last finished checkout's
    // "id,amount,date @ time", empty before the first.
    QString sessionSummary() const;
    // A click on the System Message indicator.
    void newsClicked();

    // The main window's features (nullptr before the main window is made).
    CatalogueCommands *catalogueCommands() const;
    FavoritesBinding *favorites() const;
    OrgInfoCommands *orgInfoCommands() const;
    ResourceCommands *resourceCommands() const;
    CheckoutBinding *checkout() const;
    RecordsBinding *records() const;
    OrgContactCommands *orgContact() const;
    NewsBinding *newsBinding() const;
    YtdBinding *ytd() const;
    PlansBinding *plans() const;
    // The program update a kind-2 notice asks for: the updater downloaded,
    // checked against its signature and started, then the program ends at
    // once. Any other outcome leaves the program running.
    UpdaterOutcome runProgramUpdate();

private:
    void bindMainWindow(MainWindow &window);

    SettingsStore m_settings;
    DataPaths m_dataPaths;
    Clock m_clock;
    ProgramEnd m_end;
    Net::FetchService m_fetch;
    ServerConnection m_server;
    Rates m_rates;
    PaymentOptions m_paymentOptions;
    DonorProfile m_profile;
    std::unique_ptr<ContactDialogBinding> m_contact;
    WaitWindowSlot m_wait;
    std::unique_ptr<YearToDate> m_ytd;
    NewsIndicator m_news;
    PendingCheckout m_pendingCheckout;

    QPointer<MainWindow> m_main;
    QPointer<SplashWindow> m_splash;
    QPointer<InfoWindow> m_info;
    QPointer<PayOptWindow> m_payment;
    QPointer<SessionController> m_controller;
    std::unique_ptr<WindowSessionPrompts> m_prompts;
    QPointer<CatalogueCommands> m_catalogueCommands;
    QPointer<FavoritesBinding> m_favorites;
    QPointer<OrgInfoCommands> m_orgInfo;
    QPointer<ResourceCommands> m_resources;
    QPointer<CheckoutBinding> m_checkout;
    QPointer<RecordsBinding> m_records;
    QPointer<OrgContactCommands> m_orgContact;
    QPointer<NewsBinding> m_newsBinding;
    QPointer<YtdBinding> m_ytdBinding;
    QPointer<PlansBinding> m_plans;
    QString m_planToStart;
    QStringList m_reminderArguments;
    bool m_loaded = false;
    bool m_continuing = false;
};
