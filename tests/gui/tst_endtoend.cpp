// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One whole donation as a new donor makes it: the program started as main()
// starts it, from an empty settings folder, against the reference service,
// and driven only through the windows with keys and the mouse, up to the
// finished checkout and what it leaves behind.

#include "browsercatcher.h"
#include "controls.h"
#include "outbox.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include "catalogue/donornames.h"
#include "catalogue/organizationmodel.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "profile/contactinfo.h"
#include "profile/donorprofile.h"
#include "records/gui/payoptwindow.h"
#include "records/history.h"
#include "session/gui/wizardwindow.h"
#include "shell/gui/alvoraapp.h"
#include "shell/gui/splashwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QUrl>

#include <optional>

using Col = OrganizationModel::Column;

// Takes the addresses the program hands to the donor's browser.
class TestEndToEnd final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstDonationFromStartToCheckout();
    void checkoutWaitsForThePaymentMethod();
    void pastedNamesCannotForgeRecords();
    void rememberedNamesThatBreakTheRuleAreLeftOut();

private:
    // The reference service with its outbox, the shipped data files, the
    // application object made as main() makes it; a returning donor has the
    // settings of an earlier run and the contact details stored.
    void prepareProgram(bool returningDonor);
    // The organization after the selected row, by the Down key.
    int pickOrganizationByKeys(MainWindow &window);
    // A home of the test's own, so the first run's launcher copy stays in here.
    void prepareHome();
    // Keys go where a donor's would: to the window in front and its focus.
    static void typeInto(QWidget *box, const QString &text);
    static void press(QWidget *widget, Qt::Key key);
    template<class T>
    static T *topLevel(const char *name);

    // Listed in the order they depend on each other: the service writes its outbox inside the
    // sandbox, and the application uses both. cleanup() empties them in reverse.
    std::optional<TestSandbox> m_sandbox;
    std::optional<ServiceFixture> m_service;
    std::optional<AlvoraApp> m_app;
    BrowserCatcher m_browser;
    QString m_outbox;
};

void TestEndToEnd::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so a missing service is reported once
    // and not by each test.
    if (!ServiceFixture::available())
        QFAIL("the reference service was not built");
    // The tests close the splash and dialogs along the way; by default Qt would ask the
    // application to quit when the last visible window closes.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestEndToEnd::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    // The outbox lies inside the new sandbox, so the counts of notices and ledger lines start from
    // nothing in each test.
    m_outbox = m_sandbox->filePath(QStringLiteral("outbox"));
    // Unlike the optional members, the catcher lives through all the tests, so addresses left by
    // an earlier one would spoil the count of opened pages.
    m_browser.opened.clear();
    prepareHome();
}

void TestEndToEnd::cleanup()
{
    // The application goes first, while the service and the folders it uses still exist, and the
    // sandbox last, since it holds the outbox. reset() on an empty optional does nothing, so this
    // also works when prepareProgram() stopped halfway.
    m_app.reset();
    m_service.reset();
    m_sandbox.reset();
}

void TestEndToEnd::prepareHome()
{
    const QString home = m_sandbox->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/Desktop")));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/config")));
    // Desktop lookups that follow the XDG rules read this file from XDG_CONFIG_HOME. The absolute
    // path in it leads them to the Desktop folder made above.
    QVERIFY(TextFile::writeLines(home + QStringLiteral("/config/user-dirs.dirs"),
                                 {QStringLiteral("XDG_DESKTOP_DIR=\"%1/Desktop\"").arg(home)}));
    // The environment belongs to the whole process and is not put back afterwards; each init()
    // points it at the current sandbox again.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/share")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (home + QStringLiteral("/system")).toLocal8Bit());
    // Takes away the variable that names the session bus of the desktop the tests run on.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void TestEndToEnd::typeInto(QWidget *box, const QString &text)
{
    // The window is made active first, because a widget gets the keyboard focus only in an active
    // window.
    QApplication::setActiveWindow(box->window());
    // A line edit that gains focus by Tab selects its contents, so the typed text replaces what
    // the box held.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, text);
}

void TestEndToEnd::press(QWidget *widget, Qt::Key key)
{
    // Same order as in typeInto(): active window, then focus, then the key. The call returns only
    // when the key has been handled, including any dialog loop the key starts.
    QApplication::setActiveWindow(widget->window());
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, key);
}

// Hidden windows are searched too, so a dialog can be found before it is shown and after it is
// closed. The first widget with the name decides: the result is null if it is not a T, or if no
// widget has the name.
template<class T>
T *TestEndToEnd::topLevel(const char *name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name))
            return qobject_cast<T *>(widget);
    }
    return nullptr;
}

// A failed QVERIFY in here returns from this helper only, so each caller must check
// currentTestFailed() before going on with a half-made program.
void TestEndToEnd::prepareProgram(bool returningDonor)
{
    m_service.emplace(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"),
                      QStringList{QStringLiteral("--outbox"), m_outbox});
    // The service has to be started first, since the configuration below takes its addresses from
    // it.
    QVERIFY2(m_service->start(), qPrintable(m_service->errorText()));

    AppConfig config = m_sandbox->configWithData(QStringLiteral("Resources"));
    config.serviceUrl = m_service->baseUrl();
    config.paymentPageUrl = m_service->url(QStringLiteral("pay/"));
    // Must come before the application is made, as the last line of this method reads the service
    // address back through Config().
    m_sandbox->useConfig(config);
    QVERIFY(QDir().mkpath(m_sandbox->dataPaths().donorFolder()));
    const QDir shipped(QStringLiteral(ALVORA_SOURCE_DIR "/Resources"));
    // Copies the plain files of the folder only; subfolders are not listed by QDir::Files.
    for (const QString &file : shipped.entryList(QDir::Files))
        QVERIFY(m_sandbox->copyToData(shipped.filePath(file)));
    if (returningDonor) {
        // The same value that start() writes on a first run, as firstDonationFromStartToCheckout()
        // checks; having it here already marks an earlier run.
        Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
        Setting::write(m_sandbox->settings(), "ShowWiz", QStringLiteral("False"));
        // The seven fields stand in the order of the contact dialog's boxes, Text1_0 to Text1_6,
        // with the name first.
        SaveContactRecord(m_sandbox->settings(), {QStringLiteral("Ann Donor"), QStringLiteral("1 Main St"), QStringLiteral("Springfield"),
                           QStringLiteral("OH"), QStringLiteral("45501"), QStringLiteral("USA"),
                           QStringLiteral("ann@example.org")});
    }
    m_app.emplace(m_sandbox->options(), Config().serviceUrl);
}

int TestEndToEnd::pickOrganizationByKeys(MainWindow &window)
{
    // Starts from whatever row is selected and leaves the found one selected, so the boxes used
    // next act on it. The returned row stays the index for reading the model later.
    OrganizationView *list = control<OrganizationView>(window, "ListView1");
    const OrganizationModel &model = *window.organizations();
    QApplication::setActiveWindow(&window);
    list->setFocus(Qt::TabFocusReason);
    // Country headings pass by.
    for (int step = 0; step < 20; ++step) {
        QTest::keyClick(list, Qt::Key_Down);
        // A row without an identifier is a heading. If the first Down lands on a heading and the
        // second on an organization, the second row is returned.
        if (!model.cell(list->selectedRow(), Col::ColId).isEmpty())
            return list->selectedRow();
    }
    // Reached after twenty steps without an organization; callers check for a row of at least 0
    // before using it as an index.
    return -1;
}

void TestEndToEnd::firstDonationFromStartToCheckout()
{
    // Nothing in the settings: a first run.
    prepareProgram(false);
    if (QTest::currentTestFailed())
        return;
    // Proves the starting point: without this check, the value seen after start() could have been
    // there before.
    QVERIFY(UserSetting(m_sandbox->settings(), "ALVDB").isEmpty());

    QVERIFY(m_app->start());
    QCOMPARE(UserSetting(m_sandbox->settings(), "ALVDB"), QStringLiteral("1.0000"));

    // The splash: Enter on its Continue.
    QPointer<SplashWindow> splash = &m_app->splash();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    press(control<QWidget>(*splash, "Image2_0"), Qt::Key_Return);
    // The splash may be hidden or destroyed once it is dismissed. The QPointer turns null in the
    // second case, so both count as gone.
    QTRY_VERIFY(!splash || !splash->isVisible());
    MainWindow &window = m_app->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(m_app->server().serverOk());

    // A first run starts with the wizard: fees added, amounts in currency.
    auto *wizard = topLevel<WizardWindow>("frmWizard");
    QVERIFY(wizard);
    QVERIFY(wizard->isVisible());
    QPushButton *wizardContinue = control<QPushButton>(*wizard, "Command1");
    // This click leaves the opening page; the two pages with a choice follow in the loop.
    QTest::mouseClick(wizardContinue, Qt::LeftButton);
    // Both pages name their first choice Option1_0, so the button is looked up anew on each.
    // Continue is expected to be enabled once the choice is made, and the second round closes the
    // wizard.
    for (int page = 0; page < 2; ++page) {
        QRadioButton *first = control<QRadioButton>(*wizard, "Option1_0");
        QVERIFY(first->isVisible());
        press(first, Qt::Key_Space);
        QVERIFY(first->isChecked());
        QVERIFY(wizardContinue->isEnabled());
        press(wizardContinue, Qt::Key_Return);
    }
    QVERIFY(!wizard->isVisible());
    // The two first choices show up as checked menu entries: the first adds the fees, the second
    // sets amounts in currency.
    QVERIFY(control<QAction>(window, "mnuAddFees")->isChecked());
    QVERIFY(control<QAction>(window, "mnuDirectCurr")->isChecked());

    // Its last page brings the payment options: Funds Transfer by the
    // arrows and Space, then Continue by Enter.
    auto *payment = topLevel<PayOptWindow>("frmPayOpt");
    QVERIFY(payment);
    // Retried while events are processed, as the window need not be visible the moment the wizard
    // closes.
    QTRY_VERIFY(payment->isVisible());
    QPushButton *paymentContinue = control<QPushButton>(*payment, "Command1_0");
    QVERIFY(!paymentContinue->isEnabled());
    QRadioButton *card = control<QRadioButton>(*payment, "Option1_0");
    press(card, Qt::Key_Space);
    QVERIFY(card->isChecked());
    // In a group of radio buttons an arrow key moves both the focus and the check mark, so Down on
    // the card button selects the transfer.
    QTest::keyClick(card, Qt::Key_Down);
    QRadioButton *transfer = control<QRadioButton>(*payment, "Option1_1");
    QVERIFY(transfer->isChecked());
    // The method is already set by the selection, before Continue is pressed.
    QCOMPARE(m_app->paymentOptions().method(), PaymentMethod::FundsTransfer);
    QVERIFY(paymentContinue->isEnabled());
    press(paymentContinue, Qt::Key_Return);
    QVERIFY(!payment->isVisible());
    QVERIFY(window.isEnabled());

    // The budget, typed and entered.
    QLineEdit *budget = control<QLineEdit>(window, "Text1_0");
    typeInto(budget, QStringLiteral("50"));
    QTest::keyClick(budget, Qt::Key_Return);
    // The sandbox collects the program's messages in this list; empty means the budget was
    // accepted without complaint.
    QVERIFY(m_sandbox->messages.isEmpty());

    // An organization picked with the arrow keys.
    const OrganizationModel &model = *window.organizations();
    const int row = pickOrganizationByKeys(window);
    QVERIFY(row >= 0);

    // "My name" with no details known asks for them; the dialog waits in a
    // loop of its own, so it is filled in from inside that loop.
    const QStringList donor{QStringLiteral("Ann Donor"), QStringLiteral("1 Main St"), QStringLiteral("Springfield"),
                            QStringLiteral("OH"), QStringLiteral("45501"), QStringLiteral("USA"),
                            QStringLiteral("ann@example.org")};
    // Separators of the stored record never get into a box.
    QStringList typed = donor;
    // The comma and the caret must be dropped on the way in: "1, Main St^" has to end as "1 Main
    // St", which is why the results below are compared with donor and not with typed.
    typed[1] = QStringLiteral("1, Main St^");
    bool asked = false;
    bool okEnabled = false;
    // Queued before the click, because the click does not return until the dialog closes. The
    // captured locals stay alive, since the nested loop runs inside this function. Results go into
    // flags checked afterwards: a failing QVERIFY here would leave only the lambda, with the
    // dialog still open.
    QTimer::singleShot(0, this, [&] {
        auto *contact = topLevel<QWidget>("frmPersInfo");
        asked = contact && contact->isVisible();
        if (!asked)
            return;
        // Box names are built from the index, so typed must hold ContactFieldCount entries in the
        // order of the boxes.
        for (int i = 0; i < ContactFieldCount; ++i)
            typeInto(control<QLineEdit>(*contact, QStringLiteral("Text1_%1").arg(i)), typed.at(i));
        // Ok, or Cancel when Ok is refused, so the wait always ends.
        QPushButton *ok = control<QPushButton>(*contact, "Command1_1");
        okEnabled = ok->isEnabled();
        QTest::mouseClick(okEnabled ? ok : control<QPushButton>(*contact, "Command1_0"), Qt::LeftButton);
    });
    QRadioButton *ownName = control<QRadioButton>(window, "Option1_0");
    // Clicks 8 pixels from the left edge at half height, on the button's mark. A radio button
    // reacts only over its mark and label, and the centre of a wide one can lie beyond them.
    QTest::mouseClick(ownName, Qt::LeftButton, {}, QPoint(8, ownName->height() / 2));
    QVERIFY(asked);
    QVERIFY(okEnabled);
    // The closed dialog is hidden and not destroyed, so it can still be found by name.
    QVERIFY(!topLevel<QWidget>("frmPersInfo")->isVisible());
    // The profile in memory and the stored record must agree, both without the separators that
    // were typed.
    QCOMPARE(m_app->donorProfile().contactFields(), donor);
    QCOMPARE(LoadContactRecord(m_sandbox->settings()), donor);
    QVERIFY(ownName->isChecked());
    QCOMPARE(control<QComboBox>(window, "Combo1")->currentText(), donor.first());

    // The gift, typed and entered.
    QLineEdit *donation = control<QLineEdit>(window, "Text1_2");
    QVERIFY(donation->isEnabled());
    typeInto(donation, QStringLiteral("50"));
    QTest::keyClick(donation, Qt::Key_Return);
    // Entering the gift fills the record cell of the selected row. The text is kept here because
    // the ledger line and LastSession must repeat it exactly.
    const QString record = model.cell(row, Col::ColRecord);
    QVERIFY(!record.isEmpty());
    QCOMPARE(model.cell(row, Col::ColFrom), donor.first());

    // Continue: the notice, the payment page, the records.
    QPushButton *continueButton = control<QPushButton>(window, "Command1_1");
    QVERIFY(continueButton->isEnabled());
    QAction *printSession = control<QAction>(window, "mnuPrntSession");
    QVERIFY(!printSession->isEnabled());
    QTest::mouseClick(continueButton, Qt::LeftButton);
    // value(0) gives an empty message when there is none, so building the failure text never reads
    // past the list.
    QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));
    QVERIFY(m_sandbox->quitRequests.isEmpty());

    // The summary is separated by commas: field 0 is the transaction identity, field 1 the total
    // that is checked further down.
    const QString id = m_app->sessionSummary().section(QLatin1Char(','), 0, 0);
    QVERIFY(!id.isEmpty());
    QCOMPARE(m_browser.opened.size(), 1);
    QVERIFY(m_browser.opened.first().toString().contains(id));

    // One notice at the relay, under the transaction identity, and its
    // ledger line read back with the donor's name and the gift.
    const QStringList notices = OutboxNotices(m_outbox);
    QCOMPARE(notices.size(), 1);
    // The outbox lists bare file names, so the folder is put in front again.
    QFile notice(QDir(m_outbox).filePath(notices.first()));
    QVERIFY(notice.open(QIODevice::ReadOnly));
    const QString noticeText = QString::fromUtf8(notice.readAll());
    // The whole notice is searched; the cut to 400 characters only keeps the failure output short.
    QVERIFY2(noticeText.contains(QStringLiteral("Subject: ") + id), qPrintable(noticeText.left(400)));
    const QStringList ledger = OutboxLedgerLines(m_outbox);
    QCOMPARE(ledger.size(), 1);
    QVERIFY2(ledger.first().contains(id), qPrintable(ledger.first()));
    QVERIFY2(ledger.first().contains(QStringLiteral("name=\"Ann Donor\"")), qPrintable(ledger.first()));
    // The quotes around the record make sure the field holds exactly this text and not a longer
    // one that contains it.
    QVERIFY(ledger.first().contains(QLatin1Char('"') + record + QLatin1Char('"')));

    // LastSession and the history hold the gift; the window says what next.
    QCOMPARE(UserSetting(m_sandbox->settings(), "LastSession"),
             QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(',') + record);
    // A missing file becomes an empty list, which the size check then reports before at() is used.
    const QStringList history = TextFile::readLines(HistoryFilePath(m_sandbox->dataPaths())).value_or(QStringList());
    // One gift makes five lines; the first four are checked below: the heading, the transaction,
    // the organization and the payment.
    QCOMPARE(history.size(), 5);
    QVERIFY(history.at(0).startsWith(QStringLiteral("-- ")));
    QCOMPARE(history.at(1), QStringLiteral("             Transaction ID: %1 - Budget: $50").arg(id));
    QVERIFY2(history.at(2).contains(QStringLiteral("Organization: %1 -  Amount: $50.00 -  From: Ann Donor")
                                        .arg(model.cell(row, Col::ColOrganization))),
             qPrintable(history.at(2)));
    // The wizard's choice: the fees come on top of the gift.
    QCOMPARE(history.at(3), QStringLiteral("             Payment: $52.00 - ALV Fee: $ 2. - CC Fee: $."));
    // The gift of 50.00 and the fee of 2 make 52.00, the same total as on the history's payment
    // line.
    QCOMPARE(m_app->sessionSummary().section(QLatin1Char(','), 1, 1), QStringLiteral("52.00"));
    QCOMPARE(control<QLabel>(window, "Label6")->text(),
             QStringLiteral("To start over select New Session from the File menu or press Continue to repeat "
                            "this session"));
    // Was disabled just before Continue, so it is the finished checkout that turns it on.
    QVERIFY(printSession->isEnabled());
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
}

void TestEndToEnd::checkoutWaitsForThePaymentMethod()
{
    // The stored settings switch the wizard off, so the program comes up with no payment method
    // chosen, which this test relies on.
    prepareProgram(true);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_app->start());
    QPointer<SplashWindow> splash = &m_app->splash();
    QTest::mouseClick(control<QWidget>(*splash, "Image2_0"), Qt::LeftButton);
    MainWindow &window = m_app->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *payment = topLevel<PayOptWindow>("frmPayOpt");
    QVERIFY(payment);

    // The budget asks for a method and waits; the donor closes the dialog
    // without one.
    bool asked = false;
    // Queued before Enter is sent, because the key press returns only after the dialog has closed.
    // The main window must be disabled meanwhile, which shows that the dialog blocks it.
    QTimer::singleShot(0, this, [&] {
        asked = payment->isVisible() && !window.isEnabled();
        payment->close();
    });
    QLineEdit *budget = control<QLineEdit>(window, "Text1_0");
    typeInto(budget, QStringLiteral("20"));
    QTest::keyClick(budget, Qt::Key_Return);
    QVERIFY(asked);
    QVERIFY(!payment->isVisible());
    QVERIFY(window.isEnabled());
    // Closing the dialog must not pick a method by default, and the budget entry still ends with a
    // usable window.
    QCOMPARE(m_app->paymentOptions().method(), PaymentMethod::None);

    const int row = pickOrganizationByKeys(window);
    QVERIFY(row >= 0);
    QRadioButton *anonymous = control<QRadioButton>(window, "Option1_2");
    QTest::mouseClick(anonymous, Qt::LeftButton, {}, QPoint(8, anonymous->height() / 2));
    QLineEdit *donation = control<QLineEdit>(window, "Text1_2");
    typeInto(donation, QStringLiteral("20"));
    QTest::keyClick(donation, Qt::Key_Return);
    // Read before the checkout and compared with LastSession after it, so the gift must come
    // through the wait unchanged.
    const QString record = window.organizations()->cell(row, Col::ColRecord);
    QVERIFY(!record.isEmpty());

    // Continue with no method: nothing goes out, the dialog comes back.
    QPushButton *continueButton = control<QPushButton>(window, "Command1_1");
    QVERIFY(continueButton->isEnabled());
    QTest::mouseClick(continueButton, Qt::LeftButton);
    QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));
    // Here the click returns with the dialog still open, unlike the budget's Enter, so no timer is
    // needed and the state in between can be examined.
    QVERIFY(payment->isVisible());
    QVERIFY(OutboxNotices(m_outbox).isEmpty());
    QVERIFY(m_browser.opened.isEmpty());
    QVERIFY(m_app->sessionSummary().isEmpty());
    // No trace may exist yet: notice, browser page, summary and history would each record a
    // payment that has no method.
    QVERIFY(!QFileInfo::exists(HistoryFilePath(m_sandbox->dataPaths())));
    QVERIFY(!control<QAction>(window, "mnuPrntSession")->isEnabled());
    // The checkout waits in the logic; the button holds no mark of it.
    QVERIFY(m_app->pendingCheckout().isWaiting());
    QVERIFY(!continueButton->property("tag").isValid());

    // The method chosen by keys finishes the checkout that waited.
    QRadioButton *transfer = control<QRadioButton>(*payment, "Option1_1");
    press(transfer, Qt::Key_Space);
    QCOMPARE(m_app->paymentOptions().method(), PaymentMethod::FundsTransfer);
    // Choosing the method does not send anything yet; closing the dialog with Continue does. The
    // checkout runs within this key press, so the results are checked without waiting.
    press(control<QPushButton>(*payment, "Command1_0"), Qt::Key_Return);
    QVERIFY(!payment->isVisible());
    QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));
    const QString id = m_app->sessionSummary().section(QLatin1Char(','), 0, 0);
    QVERIFY(!id.isEmpty());
    // Exactly one, although Continue was pressed before the method was known: the waiting checkout
    // is finished once and not repeated.
    QCOMPARE(OutboxNotices(m_outbox).size(), 1);
    QCOMPARE(OutboxLedgerLines(m_outbox).size(), 1);
    QVERIFY(OutboxLedgerLines(m_outbox).first().contains(id));
    QCOMPARE(m_browser.opened.size(), 1);
    QCOMPARE(UserSetting(m_sandbox->settings(), "LastSession"),
             QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(',') + record);
    const QStringList history = TextFile::readLines(HistoryFilePath(m_sandbox->dataPaths())).value_or(QStringList());
    // value(1) gives an empty string for a short list, so a missing line fails the comparison and
    // does not read out of range.
    QCOMPARE(history.value(1), QStringLiteral("             Transaction ID: %1 - Budget: $20").arg(id));
    QVERIFY(control<QAction>(window, "mnuPrntSession")->isEnabled());
    QVERIFY(!m_app->pendingCheckout().isWaiting());
}

void TestEndToEnd::pastedNamesCannotForgeRecords()
{
    prepareProgram(true);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_app->start());
    QPointer<SplashWindow> splash = &m_app->splash();
    QTest::mouseClick(control<QWidget>(*splash, "Image2_0"), Qt::LeftButton);
    MainWindow &window = m_app->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The budget; the payment method is asked for on the way.
    auto *payment = topLevel<PayOptWindow>("frmPayOpt");
    QVERIFY(payment);
    // Answers the payment dialog that Enter in the budget box opens; it has to be queued first,
    // because that key press waits for the dialog to close.
    QTimer::singleShot(0, this, [&] {
        press(control<QRadioButton>(*payment, "Option1_1"), Qt::Key_Space);
        press(control<QPushButton>(*payment, "Command1_0"), Qt::Key_Return);
    });
    QLineEdit *budget = control<QLineEdit>(window, "Text1_0");
    typeInto(budget, QStringLiteral("50"));
    QTest::keyClick(budget, Qt::Key_Return);
    QCOMPARE(m_app->paymentOptions().method(), PaymentMethod::FundsTransfer);
    const int row = pickOrganizationByKeys(window);
    QVERIFY(row >= 0);
    QRadioButton *otherName = control<QRadioButton>(window, "Option1_1");
    QTest::mouseClick(otherName, Qt::LeftButton, {}, QPoint(8, otherName->height() / 2));
    QComboBox *from = control<QComboBox>(window, "Combo1");
    QVERIFY(from->isEnabled());

    // Pasted into the name box: a name with the records' separator, and one
    // that carries a whole record of its own.
    const QString forged = QStringLiteral("Jane\r\n-- 01-01-2030 @ 10:00\r\n             Transaction ID: FORGED - "
                                          "Budget: $5000\r\n             Payment: $5000.00");
    // In the order of the texts in the loop. Each text breaks one rule only: "Smith, John" has a
    // comma and no line break, the forged record has line breaks and no comma.
    const QStringList refusals{QStringLiteral("A name cannot hold a comma. Please type it without one."),
                               QStringLiteral("This text cannot hold a line break. Please type it on one line.")};
    int pasted = 0;
    for (const QString &clip : {QStringLiteral("Smith, John"), forged}) {
        QGuiApplication::clipboard()->setText(clip);
        QApplication::setActiveWindow(&window);
        // The paste has to reach the combo box's inner line edit, which takes the keys.
        from->lineEdit()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(from->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(m_sandbox->messages.size(), 1);
        QCOMPARE(m_sandbox->messages.first().title, QStringLiteral("Alvora - Input Error"));
        QCOMPARE(m_sandbox->messages.first().text, refusals.at(pasted++));
        // A refused paste is dropped whole, not shortened to its acceptable part, so the next one
        // starts from an empty box.
        QCOMPARE(from->currentText(), QString());
        // Emptied so that the next round again expects exactly one message, and so that the check
        // after the checkout sees new messages only.
        m_sandbox->messages.clear();
    }
    QTest::keyClicks(from->lineEdit(), QStringLiteral("Jane Roe"));

    QLineEdit *donation = control<QLineEdit>(window, "Text1_2");
    typeInto(donation, QStringLiteral("50"));
    QTest::keyClick(donation, Qt::Key_Return);
    const OrganizationModel &model = *window.organizations();
    QCOMPARE(model.cell(row, Col::ColFrom), QStringLiteral("Jane Roe"));
    const QString record = model.cell(row, Col::ColRecord);
    QTest::mouseClick(control<QPushButton>(window, "Command1_1"), Qt::LeftButton);
    QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));

    // One record of one gift, and nothing of the pasted texts anywhere.
    const QString id = m_app->sessionSummary().section(QLatin1Char(','), 0, 0);
    QVERIFY(!id.isEmpty());
    const QStringList history = TextFile::readLines(HistoryFilePath(m_sandbox->dataPaths())).value_or(QStringList());
    // The same five lines as for any single gift; a pasted record that got through would add lines
    // of its own.
    QCOMPARE(history.size(), 5);
    QCOMPARE(history.at(1), QStringLiteral("             Transaction ID: %1 - Budget: $50").arg(id));
    // The text includes the start of the next field, so nothing can stand between the name and
    // "Method".
    QVERIFY2(history.at(2).contains(QStringLiteral("From: Jane Roe -  Method: ")), qPrintable(history.at(2)));
    QVERIFY(history.at(3).startsWith(QStringLiteral("             Payment: $")));
    QCOMPARE(UserSetting(m_sandbox->settings(), "LastSession"),
             QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(',') + record);
    const QStringList ledger = OutboxLedgerLines(m_outbox);
    QCOMPARE(ledger.size(), 1);
    QVERIFY2(ledger.first().contains(QLatin1Char('"') + record + QLatin1Char('"')), qPrintable(ledger.first()));
    // Searches history, ledger and LastSession together, so a leak into any of the three fails and
    // prints the line concerned.
    for (const QString &text : history + ledger + QStringList{UserSetting(m_sandbox->settings(), "LastSession")}) {
        QVERIFY2(!text.contains(QLatin1String("FORGED")) && !text.contains(QLatin1String("Smith")), qPrintable(text));
    }
    // Only the name used for the gift is remembered; the refused texts never reach the file.
    QCOMPARE(TextFile::readLines(m_sandbox->dataPaths().donorFile(QString::fromLatin1(OtherNamesFileName))).value_or(QStringList()),
             QStringList{QStringLiteral("Jane Roe")});
}

void TestEndToEnd::rememberedNamesThatBreakTheRuleAreLeftOut()
{
    prepareProgram(true);
    if (QTest::currentTestFailed())
        return;
    const QString names = m_sandbox->dataPaths().donorFile(QString::fromLatin1(OtherNamesFileName));
    // Four names, two of them unusable: one holds a comma, one a tab. The good ones stand first
    // and last, so names after a bad line must still be read.
    const QByteArray stored("Jane Roe\r\nSmith, John\r\nBob\tRay\r\nACME Corp\r\n");
    // Comes after prepareProgram(), which creates the donor folder, and before start(), so the
    // program finds the names when it comes up.
    QVERIFY(TextFile::writeBytes(names, stored));
    QVERIFY(m_app->start());
    QPointer<SplashWindow> splash = &m_app->splash();
    QTest::mouseClick(control<QWidget>(*splash, "Image2_0"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->mainWindow()));
    // One message covers both bad names; there is not one for each.
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().title, QStringLiteral("Alvora - Input Error"));
    QVERIFY2(m_sandbox->messages.first().text.startsWith(
                 QStringLiteral("2 remembered donor names could not be used and were left out of the list")),
             qPrintable(m_sandbox->messages.first().text));
    QComboBox *from = control<QComboBox>(m_app->mainWindow(), "Combo1");
    QStringList items;
    for (int i = 0; i < from->count(); ++i)
        items.append(from->itemText(i));
    // The own name leads, and the usable names keep the order they have in the file.
    QCOMPARE(items, (QStringList{QStringLiteral("Ann Donor"), QStringLiteral("Jane Roe"), QStringLiteral("ACME Corp")}));
    // Compared byte for byte: the bad names are left out of the list only, and the donor's file
    // stays as it was.
    QCOMPARE(*TextFile::readBytes(names), stored);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
