// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The checkout and the records in the real main window, against the
// reference service on a loopback port: Continue, the relay's outbox and
// ledger, LastSession, the history, the recall and the year-to-date light.

#include "browsercatcher.h"
#include "controls.h"
#include "outbox.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include "core/datapaths.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "catalogue/organizationmodel.h"
#include "profile/contactinfo.h"
#include "profile/donorprofile.h"
#include "records/history.h"
#include "records/paymentoptions.h"
#include "records/printing.h"
#include "records/sessioncheckout.h"
#include "shell/gui/sessioncontroller.h"
#include "server/gui/infowindow.h"
#include "server/gui/mailwindow.h"
#include "server/gui/tellafriendwindow.h"
#include "shell/gui/alvoraapp.h"
#include "shell/gui/mainwindow_colours.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <optional>

using Col = OrganizationModel::Column;

// Takes the addresses the program hands to the donor's browser.
class TestCheckoutWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each data row, so that each one starts with its own settings, outbox and data
    // folder.
    void init();
    void cleanup();
    void checkoutTwiceInTheWindow();
    void contactDialogOkOrCancel_data();
    void contactDialogOkOrCancel();
    void checkoutFailures_data();
    void checkoutFailures();
    void rightsRefusedEndsTheProgram_data();
    void rightsRefusedEndsTheProgram();
    void historyThatCannotBeWrittenIsTold();
    void recallPutsTheLastSessionBack();
    void recallAsTheDonorSeesIt_data();
    void recallAsTheDonorSeesIt();
    void historyMenu();
    void contactThisOrganization();
    void tellAFriendGivesTheWindowBack();
    void yearToDateLightFollowsTheClick();
    void newsIndicatorBlinksUntilClicked();
    void updateOfferAsksFirst();

private:
    // The service on a copy of its site (without the files named), the
    // program started against it and past the splash.
    void startProgram(const QStringList &withoutFiles = {});
    // The same up to the application object, not started yet; replaced
    // holds site files with other contents.
    void prepareProgram(const QStringList &withoutFiles, const QStringList &contact,
                        const QMap<QString, QByteArray> &replaced = {});
    static QStringList donor();
    static QStringList barredDonor();
    // Valid only once prepareProgram has made m_app; the helpers below that use the window or the
    // model share this condition.
    MainWindow &window() { return m_app->mainWindow(); }
    QLineEdit *box(int index) { return control<QLineEdit>(window(), QStringLiteral("Text1_%1").arg(index)); }
    OrganizationModel &model() { return *window().organizations(); }
    int firstOrganizationRow();
    void clickRow(int row);
    void enter(int boxIndex, const QString &text);
    // Budget, one anonymous gift on row, by mouse and keys as the donor would.
    void giveOnce(const QString &budget, int row, const QString &amount);

    // The program talks to the service, and both use files in the sandbox. cleanup therefore ends
    // the three in the reverse of this order.
    std::optional<TestSandbox> m_sandbox;
    std::optional<ServiceFixture> m_service;
    std::optional<AlvoraApp> m_app;
    // Lives through the whole run, unlike the three above, so init has to clear what it caught.
    BrowserCatcher m_browser;
    QString m_outbox;
};

void TestCheckoutWindow::initTestCase()
{
    // Fails the run at the start if there is no service to start; the tests are then skipped.
    if (!ServiceFixture::available())
        QFAIL("the reference service was not built");
    // A test closes the main window. That must not end the application while other tests are still
    // to come.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestCheckoutWindow::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    // Lies inside the sandbox, so the counts of notices and ledger lines start at zero in each
    // row.
    m_outbox = m_sandbox->filePath(QStringLiteral("outbox"));
    m_browser.opened.clear();
}

void TestCheckoutWindow::cleanup()
{
    // The program goes first, while its service and its settings still exist; the sandbox with the
    // files goes last.
    m_app.reset();
    m_service.reset();
    m_sandbox.reset();
}

QStringList TestCheckoutWindow::donor()
{
    // The fields are in the order of the contact record, with the name first and the e-mail
    // address last. barredDonor relies on those two places.
    return {QStringLiteral("Ann Donor"), QStringLiteral("1 Main St"), QStringLiteral("Springfield"),
            QStringLiteral("OH"), QStringLiteral("45501"), QStringLiteral("U.S.A."), QStringLiteral("ann@example.org")};
}

// The first entry of the demo site's rights list.
QStringList TestCheckoutWindow::barredDonor()
{
    QStringList fields = donor();
    fields.first() = QStringLiteral("Barred Example Donor");
    fields.last() = QStringLiteral("barred.donor@example.invalid");
    return fields;
}

void TestCheckoutWindow::startProgram(const QStringList &withoutFiles)
{
    prepareProgram(withoutFiles, donor());
    // A failed QVERIFY leaves only the function it stands in. Without this test the lines below
    // would go on with an m_app that may not have been made.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_app->start());
    // False here means that the program ended at the splash, as it does for a barred donor.
    QVERIFY(m_app->continueFromSplash());
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QVERIFY(m_app->server().serverOk());
    // The method is chosen beforehand: no dialog comes up on the first gift.
    m_app->paymentOptions().select(PaymentMethod::FundsTransfer);
    m_app->mainWindow().showPaymentMethod(PaymentMethod::FundsTransfer);
}

// The order matters: the site has to be complete before the service starts, the service has to run
// before its address goes into the configuration, and the data files and settings have to be in
// place before the application object is made.
void TestCheckoutWindow::prepareProgram(const QStringList &withoutFiles, const QStringList &contact,
                                        const QMap<QString, QByteArray> &replaced)
{
    // The site is copied so that a test may take a file away.
    const QString site = m_sandbox->filePath(QStringLiteral("site"));
    QVERIFY(QDir().mkpath(site + QStringLiteral("/53rv3r")));
    const QDir shippedSite(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"));
    // The empty name stands for the top folder of the site. Folders other than these three are not
    // copied.
    for (const QString &sub : {QString(), QStringLiteral("53rv3r"), QStringLiteral("infoDB")}) {
        QDir().mkpath(site + QLatin1Char('/') + sub);
        const QDir from(shippedSite.filePath(sub));
        for (const QString &file : from.entryList(QDir::Files)) {
            // The path from the top of the site, such as "53rv3r/ctact.dat". withoutFiles has to
            // name files in this form.
            const QString relative = sub.isEmpty() ? file : sub + QLatin1Char('/') + file;
            if (!withoutFiles.contains(relative))
                QVERIFY(QFile::copy(from.filePath(file), site + QLatin1Char('/') + relative));
        }
    }
    // Comes after the copying, so these contents win over the shipped ones. A short write fails
    // the test too.
    for (auto it = replaced.cbegin(); it != replaced.cend(); ++it) {
        QFile file(site + QLatin1Char('/') + it.key());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(it.value()) == it.value().size());
    }
    m_service.emplace(site, QStringList{QStringLiteral("--outbox"), m_outbox});
    QVERIFY2(m_service->start(), qPrintable(m_service->errorText()));

    // The service's addresses are asked for once it is running, and the configuration is put to
    // use before dataPaths() is asked for the donor's folder.
    AppConfig config = m_sandbox->configWithData(QStringLiteral("Resources"));
    config.serviceUrl = m_service->baseUrl();
    config.paymentPageUrl = m_service->url(QStringLiteral("pay/"));
    m_sandbox->useConfig(config);
    QDir().mkpath(m_sandbox->dataPaths().donorFolder());
    const QDir shipped(QStringLiteral(ALVORA_SOURCE_DIR "/Resources"));
    for (const QString &file : shipped.entryList(QDir::Files))
        QVERIFY(m_sandbox->copyToData(shipped.filePath(file)));
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    Setting::write(m_sandbox->settings(), "ShowWiz", QStringLiteral("False"));
    // A donor whose details are known: no contact dialog on the way.
    SaveContactRecord(m_sandbox->settings(), contact);
    // Only constructed here; the test calls start() itself, so it can also check a start that goes
    // wrong.
    m_app.emplace(m_sandbox->options(), config.serviceUrl);
}

int TestCheckoutWindow::firstOrganizationRow()
{
    for (int row = 0; row < model().rowCount(); ++row) {
        // Country headings have no id, so the first row with one is an organization. The result is
        // -1 when there is none, as with a list that was not loaded.
        if (!model().cell(row, Col::ColId).isEmpty())
            return row;
    }
    return -1;
}

void TestCheckoutWindow::clickRow(int row)
{
    clickListRow(window(), row);
}

void TestCheckoutWindow::enter(int boxIndex, const QString &text)
{
    typeAndEnter(window(), boxIndex, text);
}

// The steps follow the donor's order: the budget, the row that the gift is for, the name option,
// then the amount, which completes the gift. The Enter after the amount is what fills the row's
// record.
void TestCheckoutWindow::giveOnce(const QString &budget, int row, const QString &amount)
{
    enter(0, budget);
    clickRow(row);
    QRadioButton *anonymous = control<QRadioButton>(window(), "Option1_2");
    // Aims near the left edge, where the round indicator is. The middle of a wide radio button can
    // lie outside the part that reacts to clicks.
    QTest::mouseClick(anonymous, Qt::LeftButton, {}, QPoint(8, anonymous->height() / 2));
    enter(2, amount);
    // A record in the row shows that the gift was accepted.
    QVERIFY(!model().cell(row, Col::ColRecord).isEmpty());
}

// Presses Continue twice on the same session. The second run shows that a checkout can be
// repeated: it gets a new identity, and the outbox, the history and the year's total grow by one
// gift.
void TestCheckoutWindow::checkoutTwiceInTheWindow()
{
    startProgram();
    const int row = firstOrganizationRow();
    QVERIFY(row >= 0);
    giveOnce(QStringLiteral("40"), row, QStringLiteral("40"));
    QPushButton *continueButton = control<QPushButton>(window(), "Command1_1");
    QAction *printSession = control<QAction>(window(), "mnuPrntSession");
    // Nothing has been checked out yet, so there is nothing to print.
    QVERIFY(!printSession->isEnabled());

    QStringList identities;
    for (int run = 1; run <= 2; ++run) {
        QVERIFY(continueButton->isEnabled());
        QTest::mouseClick(continueButton, Qt::LeftButton);
        // value(0) gives an empty message when the list is empty, so the failure text can be built
        // in both cases.
        QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));

        // The payment page went to the donor's browser, with the identity.
        QCOMPARE(m_browser.opened.size(), run);
        const QUrl page = m_browser.opened.last();
        QVERIFY(page.toString().startsWith(m_service->url(QStringLiteral("pay/xclick/"))));
        const QString summary = m_app->sessionSummary();
        // The summary is a list with commas: the identity comes first, the total second.
        const QString id = summary.section(QLatin1Char(','), 0, 0);
        QVERIFY(!id.isEmpty() && id.endsWith(QLatin1Char('A')));
        QCOMPARE(page.toString().count(id), 2);
        // The gift of 40 plus the fee of 2, the same two amounts that the history record shows
        // below.
        QCOMPARE(summary.section(QLatin1Char(','), 1, 1), QStringLiteral("42.00"));
        QCOMPARE(m_app->infoWindow().windowTitle(), QStringLiteral(" Secure Funds Transfer"));
        // Repeating a session must not reuse the identity of the one before.
        QVERIFY(!identities.contains(id));
        identities.append(id);

        // The notice reached the relay and its ledger.
        QCOMPARE(OutboxNotices(m_outbox).size(), run);
        QCOMPARE(OutboxLedgerLines(m_outbox).size(), run);
        QVERIFY2(OutboxLedgerLines(m_outbox).last().contains(id), qPrintable(OutboxLedgerLines(m_outbox).last()));
        // Read back with the transmission key: the contact details and the gift.
        QVERIFY(OutboxLedgerLines(m_outbox).last().contains(QStringLiteral("name=\"Ann Donor\"")));
        // The quotes on both sides make sure that the record arrived whole and not as part of a
        // longer field.
        QVERIFY(OutboxLedgerLines(m_outbox).last().contains(QLatin1Char('"') + model().cell(row, Col::ColRecord) + QLatin1Char('"')));

        // LastSession, the history record, the print command and the hint.
        const QString record = model().cell(row, Col::ColRecord);
        // The date and the row's record, joined by a comma. The second run replaces the line and
        // does not add to it, as the exact comparison shows.
        QCOMPARE(UserSetting(m_sandbox->settings(), "LastSession"), QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"))
                                             + QLatin1Char(',') + record);
        const QStringList history = TextFile::readLines(HistoryFilePath(m_sandbox->dataPaths())).value_or(QStringList());
        // Each checkout appends five lines, so there are 5 after the first run and 10 after the
        // second.
        QCOMPARE(history.size(), 5 * run);
        // The second line of the newest record: index 1 in the first run and 6 in the second.
        QCOMPARE(history.at(5 * run - 4),
                 QStringLiteral("             Transaction ID: %1 - Budget: $40").arg(id));
        // The fourth line of the newest record: index 3, then 8.
        QCOMPARE(history.at(5 * run - 2),
                 QStringLiteral("             Payment: $42.00 - ALV Fee: $ 2. - CC Fee: $."));
        // The status area counts the year's gifts, this checkout's included.
        QCOMPARE(control<QLabel>(window(), "lblYearGoal")->text(),
                 QStringLiteral("Given this year: $%1.00").arg(40 * run));
        QVERIFY(printSession->isEnabled());
        // What "Print this session" prints is this checkout's summary.
        QVERIFY(m_app->sessionSummary().startsWith(id + QLatin1Char(',')));
        // Builds the document as the print command would, but sends it to no printer. The result
        // is empty if there is nothing to print, hence the check before its lines are read.
        const auto printed = BuildSessionDocument(
            SessionPrintFromSession(m_app->sessionController()->session(), m_app->sessionSummary()),
            PrintContext::current());
        QVERIFY(printed);
        bool idPrinted = false;
        for (const PrintLine &line : printed->lines)
            idPrinted = idPrinted || line.text.contains(id);
        QVERIFY(idPrinted);
        QCOMPARE(control<QLabel>(window(), "Label6")->text(),
                 QStringLiteral("To start over select New Session from the File menu or press Continue to "
                                "repeat this session"));
        // The checkout is finished and no longer waits for another press of Continue.
        QVERIFY(!m_app->pendingCheckout().isWaiting());
        QCOMPARE(window().cursor().shape(), Qt::ArrowCursor);
    }
}

void TestCheckoutWindow::contactDialogOkOrCancel_data()
{
    QTest::addColumn<QString>("button");   // of the contact dialog
    QTest::addColumn<QString>("expected");   // the full name that reaches the records
    QTest::newRow("Cancel drops the edit") << QStringLiteral("Command1_0") << QStringLiteral("Ann Donor");
    QTest::newRow("Ok keeps it") << QStringLiteral("Command1_1") << QStringLiteral("Bea Other");
}

void TestCheckoutWindow::contactDialogOkOrCancel()
{
    QFETCH(QString, button);
    QFETCH(QString, expected);
    startProgram();
    const int row = firstOrganizationRow();
    enter(0, QStringLiteral("40"));

    // The donor changes the name in the contact dialog, then Ok or Cancel.
    control<QAction>(window(), "mnuSettings")->trigger();
    // The dialog is looked up among the visible top-level widgets by its object name. This works
    // because trigger() returns while the dialog is still open.
    QWidget *dialog = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("frmPersInfo") && top->isVisible())
            dialog = top;
    }
    QVERIFY(dialog);
    QLineEdit *name = control<QLineEdit>(*dialog, "Text1_0");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Bea Other"));
    // Makes sure that the typing replaced the old name, before either button is tried.
    QCOMPARE(name->text(), QStringLiteral("Bea Other"));
    QTest::mouseClick(control<QPushButton>(*dialog, button), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());

    // A gift under the donor's own name, then Continue.
    clickRow(row);
    QRadioButton *myName = control<QRadioButton>(window(), "Option1_0");
    QTest::mouseClick(myName, Qt::LeftButton, {}, QPoint(8, myName->height() / 2));
    enter(2, QStringLiteral("40"));
    const QString record = model().cell(row, Col::ColRecord);
    // Field 3, counted from 0, is the From name, after the id, the amount and the delivery.
    QCOMPARE(record.section(QLatin1Char(','), 3, 3), expected);
    QTest::mouseClick(control<QPushButton>(window(), "Command1_1"), Qt::LeftButton);
    QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));

    // The notice, the history record and the stored record agree.
    const QString other = expected == QLatin1String("Bea Other") ? QStringLiteral("Ann Donor")
                                                                   : QStringLiteral("Bea Other");
    QCOMPARE(OutboxLedgerLines(m_outbox).size(), 1);
    const QString ledger = OutboxLedgerLines(m_outbox).first();
    QVERIFY2(ledger.contains(QStringLiteral("name=\"%1\"").arg(expected)), qPrintable(ledger));
    // The name that was not kept must not appear either; a notice with both names would pass the
    // check before this one.
    QVERIFY2(!ledger.contains(other), qPrintable(ledger));
    const QString history = TextFile::readLines(HistoryFilePath(m_sandbox->dataPaths())).value_or(QStringList()).join(QLatin1Char('\n'));
    QVERIFY2(history.contains(expected), qPrintable(history));
    QVERIFY2(!history.contains(other), qPrintable(history));
    // The settings have to agree as well: a cancelled edit must not have been saved.
    QCOMPARE(LoadContactRecord(m_sandbox->settings()).value(FullNameField), expected);
    // The dialog shows what is held when it opens again.
    control<QAction>(window(), "mnuSettings")->trigger();
    // The pointers from before are still good, since the dialog was hidden and not deleted.
    QVERIFY(dialog->isVisible());
    QCOMPARE(name->text(), expected);
}

void TestCheckoutWindow::checkoutFailures_data()
{
    QTest::addColumn<QStringList>("withoutFiles");
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<QString>("message");
    // Tells how far the checkout got. With the server down it stops before LastSession is written;
    // in the other two rows it fails after that.
    QTest::addColumn<bool>("lastSessionWritten");
    QTest::addColumn<QString>("requestLimit");   // MaxRequestLength; "" as shipped

    // The service is stopped by the test itself, after a normal start-up.
    QTest::newRow("server down") << QStringList() << true
                                 << "The server may be busy or no Internet connection is present. Please try again "
                                    "later"
                                 << false << "";
    QTest::newRow("relay address missing") << QStringList{QStringLiteral("53rv3r/ctact.dat")} << false
                                           << "This service is unavailable at this time. Please try again later"
                                           << true << "";
    // A limit that one gift already passes stands for a session of hundreds.
    QTest::newRow("notice longer than a request may be")
        << QStringList() << false
        << "This session is too large to be sent at once. Please split it into two sessions" << true << "300";
}

void TestCheckoutWindow::checkoutFailures()
{
    QFETCH(QStringList, withoutFiles);
    QFETCH(bool, serverDown);
    QFETCH(QString, message);
    QFETCH(bool, lastSessionWritten);
    QFETCH(QString, requestLimit);

    startProgram(withoutFiles);
    // Written while the program runs, so the limit has to be read after start-up to have an
    // effect.
    if (!requestLimit.isEmpty())
        QVERIFY(Setting::write(m_sandbox->settings(), "MaxRequestLength", requestLimit));
    const int row = firstOrganizationRow();
    giveOnce(QStringLiteral("20"), row, QStringLiteral("20"));
    // Stopped only after the gift is in the list, so that Continue is the first to meet the
    // failure.
    if (serverDown)
        m_service->stop();
    QPushButton *continueButton = control<QPushButton>(window(), "Command1_1");
    QTest::mouseClick(continueButton, Qt::LeftButton);

    // Exactly one message: a failed step must not lead to further ones.
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, message);
    // Nothing was sent, paid or recorded; Continue still waits.
    QVERIFY(m_browser.opened.isEmpty());
    QVERIFY(OutboxNotices(m_outbox).isEmpty());
    QVERIFY(!QFileInfo::exists(HistoryFilePath(m_sandbox->dataPaths())));
    // An empty LastSession is expected just when the row says that it was not written.
    QCOMPARE(UserSetting(m_sandbox->settings(), "LastSession").isEmpty(), !lastSessionWritten);
    QVERIFY(!control<QAction>(window(), "mnuPrntSession")->isEnabled());
    // The session is kept as pending, so the donor can press Continue again.
    QVERIFY(m_app->pendingCheckout().isWaiting());
    // The pointer must not be left as a busy one after a failure.
    QCOMPARE(window().cursor().shape(), Qt::ArrowCursor);
    QVERIFY(m_sandbox->quitRequests.isEmpty());
}

void TestCheckoutWindow::rightsRefusedEndsTheProgram_data()
{
    QTest::addColumn<bool>("atContinue");
    QTest::newRow("at start-up") << false;
    QTest::newRow("at Continue") << true;
}

void TestCheckoutWindow::rightsRefusedEndsTheProgram()
{
    QFETCH(bool, atContinue);
    if (!atContinue) {
        // startProgram cannot be used here, because it expects the splash to lead on to the main
        // window.
        prepareProgram({}, barredDonor());
        QVERIFY(m_app->start());
        // start() still succeeds; the refusal comes when the program tries to leave the splash.
        QVERIFY(!m_app->continueFromSplash());
        // Ended at once: message 55, and the list was never loaded.
        QCOMPARE(m_sandbox->messages.size(), 1);
        QVERIFY(m_sandbox->messages.first().text.isEmpty());
        // A single request to quit, with exit code 0. The sandbox records it, so the test goes on.
        QCOMPARE(m_sandbox->quitRequests, QList<int> {0});
        QCOMPARE(model().rowCount(), 0);
        return;
    }
    startProgram();
    giveOnce(QStringLiteral("20"), firstOrganizationRow(), QStringLiteral("20"));
    // The donor's details change to barred ones during the run.
    const QStringList barred = barredDonor();
    // Changes the details in the running program without the dialog. The check at start-up has
    // passed by then, so the one at Continue has to notice.
    m_app->donorProfile().confirmContact(ContactDetails::fromFields(barred));
    QTest::mouseClick(control<QPushButton>(window(), "Command1_1"), Qt::LeftButton);
    QCOMPARE(m_sandbox->messages.size(), 1);
    QVERIFY(m_sandbox->messages.first().text.isEmpty());
    QCOMPARE(m_sandbox->quitRequests, QList<int> {0});
    QVERIFY(m_browser.opened.isEmpty());
    QVERIFY(OutboxNotices(m_outbox).isEmpty());
    // The refusal comes before LastSession is written, so nothing of the session is kept.
    QVERIFY(UserSetting(m_sandbox->settings(), "LastSession").isEmpty());
}

void TestCheckoutWindow::historyThatCannotBeWrittenIsTold()
{
    startProgram();
    // A folder where the history file should be: no record can be appended.
    QVERIFY(QDir().mkpath(HistoryFilePath(m_sandbox->dataPaths())));
    // The folder stands in the way before the gift is made, and the gift itself still has to work.
    giveOnce(QStringLiteral("20"), firstOrganizationRow(), QStringLiteral("20"));
    QTest::mouseClick(control<QPushButton>(window(), "Command1_1"), Qt::LeftButton);
    // The notice went and the payment page opened; the donor hears of the
    // history, with the identity to keep.
    QCOMPARE(m_browser.opened.size(), 1);
    QCOMPARE(OutboxNotices(m_outbox).size(), 1);
    QCOMPARE(m_sandbox->messages.size(), 1);
    // A warning and not a failure of the checkout: by now the notice is on its way, and the donor
    // should not send it again.
    QCOMPARE(m_sandbox->messages.first().icon, QMessageBox::Warning);
    const QString id = m_app->sessionSummary().section(QLatin1Char(','), 0, 0);
    QVERIFY(!id.isEmpty());
    QVERIFY2(m_sandbox->messages.first().text.contains(id), qPrintable(m_sandbox->messages.first().text));
    // The session can still be printed.
    QVERIFY(control<QAction>(window(), "mnuPrntSession")->isEnabled());
}

void TestCheckoutWindow::recallPutsTheLastSessionBack()
{
    startProgram();
    const int row = firstOrganizationRow();
    const QString id = model().cell(row, Col::ColId);
    // The stored form is the date, then for each gift the id, the amount, the delivery, the From
    // name and two numbers. The id is a real one from the loaded list, so the recall can find its
    // row.
    Setting::write(m_sandbox->settings(), "LastSession", QStringLiteral("08-17-2003,%1,25.00,Stand-alone,Smith Family,1,0").arg(id));
    control<QAction>(window(), "mnuRecallSession")->trigger();

    QCOMPARE(window().windowTitle(), QStringLiteral("Alvora - Last Session: 08-17-2003"));
    QCOMPARE(model().cell(row, Col::ColAmount), QStringLiteral("25.00"));
    QCOMPARE(model().cell(row, Col::ColPool), QStringLiteral("Stand-alone"));
    QCOMPARE(model().cell(row, Col::ColFrom), QStringLiteral("Smith Family"));
    // The row's record is the stored line without the date, so a recalled session can be checked
    // out like a new one.
    QCOMPARE(model().cell(row, Col::ColRecord), id + QStringLiteral(",25.00,Stand-alone,Smith Family,1,0"));
    // The budget becomes the total of the gifts put back, 25.00 for this single one, and the
    // second box shows 0.00.
    QCOMPARE(box(0)->text(), QStringLiteral("25.00"));
    QCOMPARE(box(1)->text(), QStringLiteral("0.00"));
    QCOMPARE(Colours::foreground(box(1)), QColor(255, 0, 0));
    // Fees are added from now on, as after a first gift.
    QVERIFY(!control<QAction>(window(), "mnuAddFees")->isEnabled());
    QVERIFY(!control<QAction>(window(), "mnuDeductFees")->isEnabled());
    QVERIFY(control<QRadioButton>(window(), "Option3_0")->isChecked());
    QVERIFY(!control<QRadioButton>(window(), "Option3_1")->isEnabled());

    // An id the catalogue does not have puts nothing back.
    control<QAction>(window(), "mnuNew")->trigger();
    // The session is cleared first, so a record found in the row afterwards could only come from
    // this second recall.
    Setting::write(m_sandbox->settings(), "LastSession", QStringLiteral("08-17-2003,999999999,25.00,Pool,Anonymous,0,0"));
    control<QAction>(window(), "mnuRecallSession")->trigger();
    QVERIFY(model().cell(row, Col::ColRecord).isEmpty());
    // The budget box keeps the text of a new session, since no gift was added to it.
    QCOMPARE(box(0)->text(), QStringLiteral(".00"));
}

// What the window shows after a recall: names beyond Latin-1 as stored, the
// Fee cell with the delivery's fee (the row had none) and the CC Fee cell as
// it was (empty), the caption also for a screen reader, and a word when a
// record could not be read.
void TestCheckoutWindow::recallAsTheDonorSeesIt_data()
{
    QTest::addColumn<QString>("before");   // records ahead of the gift, %1 the id of the second row
    QTest::addColumn<int>("unreadable");
    QTest::newRow("one gift") << QString() << 0;
    // The comma in "Smith, John" makes seven fields out of six. That record cannot be read, but
    // the gift after it has to come back all the same.
    QTest::newRow("after a From with a comma") << QStringLiteral("%1,5.00,Pool,Smith, John,0,0,") << 1;
}

void TestCheckoutWindow::recallAsTheDonorSeesIt()
{
    QFETCH(QString, before);
    QFETCH(int, unreadable);
    startProgram();
    const int row = firstOrganizationRow();
    int second = row + 1;
    // Steps over country headings to the next row with an id.
    while (second < model().rowCount() && model().cell(second, Col::ColId).isEmpty())
        ++second;
    const QString id = model().cell(row, Col::ColId);
    const QString from = QStringLiteral("Łódź 日本");
    // The id is filled in only when there is a placeholder for it; the first row has no text ahead
    // of the gift.
    const QString ahead = before.isEmpty() ? QString() : before.arg(model().cell(second, Col::ColId));
    Setting::write(m_sandbox->settings(), "LastSession", QStringLiteral("08-17-2003,") + ahead + id
                                      + QStringLiteral(",25.00,Stand-alone,") + from + QStringLiteral(",1,0"));
    control<QAction>(window(), "mnuRecallSession")->trigger();

    QCOMPARE(model().cell(row, Col::ColFrom), from);
    QCOMPARE(model().cell(row, Col::ColAmount), QStringLiteral("25.00"));
    // The fee comes from the rates in use and not from the stored line, which does not hold one.
    QCOMPARE(model().cell(row, Col::ColFee), QString::number(m_app->rates().StandAloneFee));
    QCOMPARE(model().cell(row, Col::ColCardFee), QString());
    // The unreadable record leaves its row untouched instead of putting back a part of the gift.
    QVERIFY(model().cell(second, Col::ColRecord).isEmpty());
    // Only the gift that was read counts: 25.00, without the 5.00 of the unreadable record.
    QCOMPARE(box(0)->text(), QStringLiteral("25.00"));
    const QString caption = QStringLiteral("Alvora - Last Session: 08-17-2003");
    QCOMPARE(window().windowTitle(), caption);
    QCOMPARE(window().accessibleName(), caption);
    QCOMPARE(m_sandbox->messages.size(), unreadable > 0 ? 1 : 0);
    if (unreadable > 0)
        QCOMPARE(m_sandbox->messages.first().text, RecallUnreadableText(unreadable));
}

void TestCheckoutWindow::historyMenu()
{
    startProgram();
    QAction *history = control<QAction>(window(), "mnuHistory");
    history->trigger();
    // Without a history file the command opens no window.
    QVERIFY(!m_app->infoWindow().isVisible());

    QVERIFY(TextFile::writeLines(HistoryFilePath(m_sandbox->dataPaths()), {QStringLiteral("-- 08-17-2003 @ 14:05"),
                                                     QStringLiteral("             Payment: $40.00"), QString()}));
    // A page with a link came before (the payment notice): its format must
    // not colour the text.
    m_app->infoWindow().wb1->setHtml(QStringLiteral("<p><a href=\"http://127.0.0.1/pay/\">page</a></p>"));
    // With the cursor at the end of the link, text inserted there would take on the link's format.
    // This sets up the case that the anchor check below looks for.
    m_app->infoWindow().wb1->moveCursor(QTextCursor::End);
    history->trigger();
    InfoWindow &info = m_app->infoWindow();
    QVERIFY(info.isVisible());
    // Looks at the first piece of text in the first block, which would be an anchor if the old
    // format had carried over.
    QVERIFY(!info.wb1->document()->begin().begin().fragment().charFormat().isAnchor());
    QCOMPARE(info.windowTitle(), QStringLiteral("Donation History"));
    QVERIFY(info.wb1->isVisible());
    // The leading spaces belong to the record and have to survive being shown.
    QVERIFY(info.wb1->toPlainText().contains(QStringLiteral("             Payment: $40.00")));
}

void TestCheckoutWindow::contactThisOrganization()
{
    startProgram();
    const int row = firstOrganizationRow();
    clickRow(row);
    control<QAction>(window(), "mnuContactThem")->trigger();
    MailWindow &mail = m_app->mailWindow();
    QVERIFY(mail.isVisible());
    // The main window is blocked while the mail window is open.
    QVERIFY(!window().isEnabled());
    QCOMPARE(mail.Label1[3]->text(), QStringLiteral("ann@example.org"));
    // The mail goes to the organization of the clicked row, so a row has to be selected before the
    // menu command is used.
    QCOMPARE(mail.Label1[4]->text(), model().cell(row, Col::ColOrganization));
    QVERIFY(mail.recipient().contains(QLatin1Char('@')));

    mail.Text1_0->setText(QStringLiteral("Visits & volunteers"));
    // The line break and the "=", like the "&" in the subject, have a meaning in an encoded
    // request. They must reach the message unchanged.
    mail.Text1_1->setPlainText(QStringLiteral("Hello,\nmay we visit = soon?"));
    mail.sendClick();
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("Notice sent. Thank you"));
    const QStringList files = OutboxNotices(m_outbox);
    QCOMPARE(files.size(), 1);
    QFile message(QDir(m_outbox).filePath(files.first()));
    QVERIFY(message.open(QIODevice::ReadOnly));
    // RFC 5322 lines end in CR LF.
    const QString text = QString::fromUtf8(message.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QVERIFY2(text.contains(QStringLiteral("Subject: Visits & volunteers")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("To: ") + mail.recipient()), qPrintable(text));
    // The message ends with a full stop that the donor did not type, hence "soon?." here.
    QVERIFY2(text.contains(QStringLiteral("Hello,\nmay we visit = soon?.")), qPrintable(text));
    QVERIFY(mail.Command1[2]->isEnabled());
    // The mail window stays open after sending; it is closing it that enables the main window
    // again.
    mail.closeClick();
    QVERIFY(window().isEnabled());
}

void TestCheckoutWindow::tellAFriendGivesTheWindowBack()
{
    startProgram();
    control<QAction>(window(), "mnuSendCopy")->trigger();
    TellAFriendWindow &tell = m_app->tellAFriendWindow();
    QVERIFY(tell.isVisible());
    QVERIFY(!window().isEnabled());
    // The donor's own name is filled in from the stored contact details.
    QCOMPARE(tell.Text1[TellAFriendWindow::YourNameBox]->text(), QStringLiteral("Ann Donor"));
    tell.Text1[TellAFriendWindow::FriendNameBox]->setText(QStringLiteral("Bob"));
    tell.Text1[TellAFriendWindow::FriendEmailBox]->setText(QStringLiteral("bob@example.net"));
    tell.sendClick();
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("Notice sent. Thank you"));
    QCOMPARE(OutboxNotices(m_outbox).size(), 1);
    // Unlike the mail window, this one closes by itself once the notice has been sent.
    QVERIFY(!tell.isVisible());
    QVERIFY(window().isEnabled());
}

void TestCheckoutWindow::yearToDateLightFollowsTheClick()
{
    startProgram();
    // The figures have to be there before a click can light the label.
    QVERIFY(m_app->yearToDate().isDownloaded());
    QLabel *light = control<QLabel>(window(), "iLbl");
    // The service publishes figures for the first organization of the list.
    const int row = firstOrganizationRow();
    clickRow(row);
    // Black is the lit state. The grey that the heading gives below is the unlit one.
    QCOMPARE(Colours::foreground(light), QColor(Qt::black));
    QVERIFY(m_app->yearToDate().values().at(0).startsWith(QStringLiteral("$ ")));
    // A country heading has no figures.
    clickRow(0);
    QVERIFY(model().cell(0, Col::ColId).isEmpty());
    QCOMPARE(Colours::foreground(light), Colours::system(Colours::ButtonShadow));
    // A row picked with the keys lights it as well.
    QTest::keyClick(control<OrganizationView>(window(), "ListView1"), Qt::Key_Down);
    QCOMPARE(control<OrganizationView>(window(), "ListView1")->selectedRow(), row);
    QCOMPARE(Colours::foreground(light), QColor(Qt::black));
    // Closing the window removes the downloaded file.
    const QString ytd = m_sandbox->dataPaths().donorFile(QStringLiteral("ytd.dat"));
    // Checked before closing, so that its absence afterwards proves the removal.
    QVERIFY(QFileInfo::exists(ytd));
    window().close();
    QVERIFY(!QFileInfo::exists(ytd));
}

void TestCheckoutWindow::newsIndicatorBlinksUntilClicked()
{
    // The service's notice is of kind 1: a message for every user.
    startProgram();
    QTimer *blink = window().findChild<QTimer *>(QStringLiteral("Timer2"));
    // The blinking starts without any action by the donor, as soon as the start-up has found a
    // notice.
    QVERIFY(blink && blink->isActive());
    HoverLabel *label = control<HoverLabel>(window(), "Label12");
    QVERIFY(m_app->news().notice().startsWith(QStringLiteral("1,Welcome")));
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(m_sandbox->messages.size(), 1);
    // The message box shows the text without the kind and comma that stand before it in the
    // notice.
    QVERIFY(m_sandbox->messages.first().text.startsWith(QStringLiteral("Welcome to the Alvora demonstration")));
    QCOMPARE(m_sandbox->messages.first().title, QStringLiteral("Alvora"));
    // Read: the blinking stops, the notice is kept for another click.
    QVERIFY(!blink->isActive());
    QCOMPARE(Colours::foreground(label), Colours::system(Colours::InactiveBorder));
    QTest::mouseClick(label, Qt::LeftButton);
    // The second click shows the message again, which makes two in all.
    QCOMPARE(m_sandbox->messages.size(), 2);
}

void TestCheckoutWindow::updateOfferAsksFirst()
{
    // A newer version on offer: the click asks, and No fetches nothing.
    prepareProgram({}, donor(), {{QStringLiteral("53rv3r/news.txt"), "2,A new version is ready=9.9.9"}});
    QVERIFY(m_app->start());
    QVERIFY(m_app->continueFromSplash());
    HoverLabel *label = control<HoverLabel>(window(), "Label12");
    // The version after the "=" is not part of the notice that is kept, so the donor does not see
    // it in the question.
    QCOMPARE(m_app->news().notice(), QStringLiteral("2,A new version is ready"));
    // The answer has to be ready before the click, because the question is answered while the
    // click is handled.
    m_sandbox->answers = {QMessageBox::No};
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("A new version is ready"));
    // An offer asks with Yes and No.
    QCOMPARE(m_sandbox->messages.first().buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(m_sandbox->quitRequests.isEmpty());
    // Declining counts as having read the notice, so the blinking stops here too.
    QVERIFY(!window().findChild<QTimer *>(QStringLiteral("Timer2"))->isActive());
}

QTEST_MAIN(TestCheckoutWindow)
#include "tst_checkoutwindow.moc"
