// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/mailwindow.h"
#include "server/gui/waitwindow.h"
#include "server/fetch.h"
#include "server/serverconnection.h"

#include "core/fieldtext.h"
#include "relayfill.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Creates missing folders first, so a path such as 53rv3r/status.txt works in an empty temporary
// directory. Returns false if the file cannot be opened or fewer bytes were taken than given.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives bare file names, not paths; callers join them with the outbox directory before reading.
QStringList outboxFiles(const QString &outbox)
{
    return QDir(outbox).entryList({QStringLiteral("*.eml")}, QDir::Files);
}

// A file that cannot be opened reads as empty, so the checks on its content fail instead of the
// helper.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Tests the mail composer window at two levels. Tests of its look, fields and keys build a window
// on a loopback address and start no service. Tests of sending and of the contact lookup start a
// real service through startService and read the outbox directory to see what was delivered.
// Message boxes are recorded in the sandbox's list, so a test checks their text and number without
// anyone answering them.
class TestFrmMail final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designState_data();
    void designState();
    void openShowsDetailsAndFocusesSubject();
    void send_data();
    void send();
    void sendKeepsToTheRequestLineLimit_data();
    void sendKeepsToTheRequestLineLimit();
    void closeClearsAndSignals_data();
    void closeClearsAndSignals();
    void printHandsOverWhatIsShown();
    void keyboard();
    void contactLookupWaitsAndReports();

private:
    // The demo site, or one without the relay address file; the outbox is
    // read back to see what the relay received.
    bool startService(bool withRelayAddress);

    // The fixtures are optionals so that each test can build them afresh, and so that tests
    // without a service leave the later ones empty.
    std::optional<TestSandbox> m_sandbox;
    std::optional<QTemporaryDir> m_outbox;
    std::optional<QTemporaryDir> m_site;
    std::optional<ServiceFixture> m_service;
    // The connection below is built from this one, so it has to be filled first.
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
};

// A failed check here keeps the test function itself from running, so the tests can take the
// sandbox and the outbox as usable.
void TestFrmMail::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_outbox.emplace();
    QVERIFY(m_outbox->isValid());
}

// Goes from the user to the used: first the connection, then the service it talks to, then the
// directories that service works with, and the sandbox last. Resetting an optional that was not
// filled does nothing. The fetch service stays until the next startService replaces it, by which
// time the connection built on it is gone.
void TestFrmMail::cleanup()
{
    m_server.reset();
    m_service.reset();
    m_site.reset();
    m_outbox.reset();
    m_sandbox.reset();
}

// Fills the service, the fetch service and the connection, in that order, and returns false as
// soon as a step fails. Callers wrap it in QVERIFY, because m_server is empty after a failure and
// must not be dereferenced.
bool TestFrmMail::startService(bool withRelayAddress)
{
    QString root = QStringLiteral(ALVORA_SOURCE_DIR "/service/site");
    if (!withRelayAddress) {
        m_site.emplace();
        root = m_site->path();
        // The bare site answers with its status text but has no relay address, so a test can tell
        // a missing relay from a server that is down.
        if (!writeFile(m_site->filePath(QStringLiteral("53rv3r/status.txt")), "server ok"))
            return false;
    }
    m_service.emplace(root, QStringList{QStringLiteral("--outbox"), m_outbox->path()});
    if (!m_service->start())
        return false;
    m_fetch.emplace();
    // Made only after the start succeeded, from the base address the service then reports.
    m_server.emplace(*m_fetch, m_service->baseUrl());
    return true;
}

void TestFrmMail::designState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("from") << "Label1_0" << "From:" << "";
    QTest::newRow("to") << "Label1_1" << "To:" << "";
    QTest::newRow("subject label") << "Label1_2" << "Subject:" << "";
    // The %1 and %2 are the literal text these labels hold until open puts in the sender and the
    // organization.
    QTest::newRow("sender") << "Label1_3" << "%1" << "";
    QTest::newRow("organization") << "Label1_4" << "%2" << "";
    QTest::newRow("message label") << "Label1_5" << "Message" << "";
    QTest::newRow("subject") << "Text1_0" << "" << "What the message is about";
    QTest::newRow("message") << "Text1_1" << "" << "The message";
    QTest::newRow("send") << "Command1_0" << "&Send" << "Deliver the message";
    QTest::newRow("close") << "Command1_1" << "&Close" << "Close this screen";
    QTest::newRow("print") << "Command1_2" << "&Print" << "Print a copy of this message";
}

void TestFrmMail::designState()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:9/"));
    MailWindow window(server, m_sandbox->settings());
    QCOMPARE(window.objectName(), QStringLiteral("frmMail"));
    QCOMPARE(window.windowTitle(), QStringLiteral(" ALV Messenger"));
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QWidget *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->toolTip(), toolTip);
    // The text column is compared for labels and buttons; the rows of the two input fields check
    // that the field exists and its tool tip.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    // Print stays disabled until a message has been acknowledged, as the send test shows.
    QCOMPARE(window.Command1[2]->isEnabled(), false);
    QVERIFY(!window.Text1_0->accessibleName().isEmpty());
    QVERIFY(!window.Text1_1->accessibleName().isEmpty());
}

void TestFrmMail::openShowsDetailsAndFocusesSubject()
{
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:9/"));
    MailWindow window(server, m_sandbox->settings());
    QSignalSpy opened(&window, &MailWindow::opened);
    // Stands for the subject of an earlier message, which open has to clear.
    window.Text1_0->setText(QStringLiteral("left over"));
    window.open(QStringLiteral("ann@x.org"), QStringLiteral("Andes Sisters Alliance"), QStringLiteral("info@a.org"));
    QCOMPARE(opened.size(), 1);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Alvora Mail "));
    QCOMPARE(window.Label1[3]->text(), QStringLiteral("ann@x.org"));
    QCOMPARE(window.Label1[4]->text(), QStringLiteral("Andes Sisters Alliance"));
    QCOMPARE(window.recipient(), QStringLiteral("info@a.org"));
    QCOMPARE(window.composer().recipient(), QStringLiteral("info@a.org"));
    // An invalid value means that the button has no property of this name at all, not that it is
    // empty.
    QVERIFY(!window.Command1[0]->property("tag").isValid());
    QVERIFY(window.Text1_0->text().isEmpty());
    // Asks the window for its own focus child, which also holds when the window is not the active
    // one.
    QCOMPARE(window.focusWidget(), window.Text1_0);
    // A recipient put in before the contact details were asked for.
    window.closeClick();
    // Set after closing because closing clears the recipient. The open that follows passes no
    // recipient and must keep this one.
    window.setRecipient(QStringLiteral("later@a.org"));
    window.open(QStringLiteral("ann@x.org"), QStringLiteral("Org"));
    QCOMPARE(window.recipient(), QStringLiteral("later@a.org"));
    QCOMPARE(opened.size(), 2);
    // Names are text, not markup.
    window.open(QStringLiteral("<b>ann</b>@x.org"), QStringLiteral("Smith & <i>Sons</i>"), QString());
    QCOMPARE(window.Label1[3]->textFormat(), Qt::PlainText);
    QCOMPARE(window.Label1[4]->textFormat(), Qt::PlainText);
    QCOMPARE(window.message().organization, QStringLiteral("Smith & <i>Sons</i>"));
}

void TestFrmMail::send_data()
{
    QTest::addColumn<bool>("relayAddress");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("messageText");   // "" when no box is expected
    QTest::addColumn<QString>("messageTitle");
    QTest::addColumn<bool>("printEnabled");
    QTest::addColumn<int>("delivered");
    // The & in the subject would split the relay request if it were not encoded; the delivered
    // mail is checked for it below.
    QTest::newRow("acknowledged") << true << "info@a.org" << "Fish & Chips" << "Notice sent. Thank you"
                                  << "Alvora - " << true << 1;
    QTest::newRow("relay address missing") << false << "info@a.org" << "Hello"
                                           << "This service is unavailable at this time. Please try again later"
                                           << "Alvora - Failed to Connect" << false << 0;
    // The relay refuses a message without subject.
    QTest::newRow("not acknowledged") << true << "info@a.org" << ""
                                      << "Failed to contact mail server. Press Send to retry" << "Alvora - " << false
                                      << 0;
    // Without a recipient, Send does nothing the user could see: no box, no mail, and Print stays
    // disabled.
    QTest::newRow("no recipient") << true << "" << "Hello" << "" << "" << false << 0;
}

// Presses Send once per row and compares the box, the Print button and the outbox with what the
// row expects. The composer itself must come out the same in all rows: open, with its text kept
// and the normal pointer.
void TestFrmMail::send()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(bool, relayAddress);
    QFETCH(QString, recipient);
    QFETCH(QString, subject);
    QFETCH(QString, messageText);
    QFETCH(QString, messageTitle);
    QFETCH(bool, printEnabled);
    QFETCH(int, delivered);
    QVERIFY(startService(relayAddress));

    MailWindow window(*m_server, m_sandbox->settings());
    QSignalSpy closed(&window, &MailWindow::closed);
    window.open(QStringLiteral("ann@x.org"), QStringLiteral("Andes Sisters Alliance"), recipient);
    window.Text1_0->setText(subject);
    window.Text1_1->setPlainText(QStringLiteral("We would like to help.\nBest wishes"));
    // The composer is never above the others, so no box opens behind it, and
    // the hourglass stays until the box is answered.
    bool onTopDuringBox = true;
    // Both variables start with the value that would fail the checks, so a handler that is not
    // called cannot pass for a correct one.
    Qt::CursorShape pointerDuringBox = Qt::ArrowCursor;
    SetMessageHandler([&](const ShownMessage &message) {
        // The checks below read the sandbox's list, so this handler has to add the message itself.
        m_sandbox->messages.append(message);
        onTopDuringBox = window.windowFlags() & Qt::WindowStaysOnTopHint;
        pointerDuringBox = window.cursor().shape();
        return QMessageBox::Ok;
    });
    // The checks follow directly, without waiting, so the whole exchange with the relay and the
    // answer to the box must be over when the click returns.
    QTest::mouseClick(window.Command1[0], Qt::LeftButton);
    if (!messageText.isEmpty()) {
        QVERIFY(!onTopDuringBox);
        QCOMPARE(pointerDuringBox, Qt::WaitCursor);
    }

    if (messageText.isEmpty()) {
        QVERIFY(m_sandbox->messages.isEmpty());
    } else {
        QCOMPARE(m_sandbox->messages.size(), 1);
        QCOMPARE(m_sandbox->messages.first().text, messageText);
        QCOMPARE(m_sandbox->messages.first().title, messageTitle);
    }
    QCOMPARE(window.Command1[2]->isEnabled(), printEnabled);
    // Whatever happened, the composer keeps the message and the pointer is back.
    QVERIFY(window.isVisible());
    QCOMPARE(closed.size(), 0);
    QCOMPARE(window.Text1_1->toPlainText(), QStringLiteral("We would like to help.\nBest wishes"));
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));

    const QStringList files = outboxFiles(m_outbox->path());
    QCOMPARE(files.size(), delivered);
    // The count was compared just before, so there is a first file whenever the row expects a
    // delivery.
    if (delivered) {
        const QByteArray mail = readAll(QDir(m_outbox->path()).filePath(files.first()));
        // From may be the first header, with no line break in front of it, hence the second form.
        QVERIFY(mail.contains("\r\nFrom: ann@x.org\r\n") || mail.startsWith("From: ann@x.org\r\n"));
        QVERIFY(mail.contains("\r\nTo: info@a.org\r\n"));
        QVERIFY(mail.contains("\r\nSubject: Fish & Chips\r\n"));
        // The line break typed in the box arrives as CR LF. The relay body also puts a full stop
        // after the typed text and then the courtesy line with the service address, so "Best
        // wishes" arrives as "Best wishes.".
        QVERIFY(mail.contains("\r\n\r\nWe would like to help.\r\nBest wishes.\r\n This message was sent courtesy of "
                              "Alvora "
                              + m_service->baseUrl().toLatin1() + "\r\n"));
    }
}

void TestFrmMail::sendKeepsToTheRequestLineLimit_data()
{
    QTest::addColumn<int>("lineBytes");   // the relay request line, CR LF included
    QTest::addColumn<bool>("sent");

    // MaxRequestLength as shipped: 8000, below the service's 8 KiB.
    QTest::newRow("one byte under the limit") << 7999 << true;
    // The limit itself is still allowed; refusal starts one byte above it.
    QTest::newRow("at the limit") << 8000 << true;
    QTest::newRow("one byte over the limit") << 8001 << false;
}

// A message whose request would be longer than the limit is not sent: the
// donor is asked to shorten it and finds it as typed.
void TestFrmMail::sendKeepsToTheRequestLineLimit()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(int, lineBytes);
    QFETCH(bool, sent);
    QVERIFY(startService(true));
    // The relay's path is part of the request line, so it has to be known before the line can be
    // measured.
    const RelayAddress relay = FetchRelayAddress(*m_server);
    QVERIFY(relay.available);
    // Measures the whole request line for a subject and a text. The sender and recipient here must
    // be the same as those given to window.open below, or the measured length is not the one sent.
    const auto line = [&](const QString &subject, const QString &text) {
        return RelayRequestLine(*m_server, relay.relayPath, QStringLiteral("ann@x.org"), QStringLiteral("info@a.org"),
                                subject, ComposerRelayBody(text, m_server->serviceUrl()))
            .size();
    };
    // The message box takes as much as it holds, the subject the rest.
    const qint64 extra = lineBytes - line(QStringLiteral("S"), QString());
    qint64 inMessage = extra;
    // Lowers the message's share in steps of 9 until its fill fits the message box. From 7600, 67
    // steps would leave 6997 for the message and 603 for the subject.
    while (RelayFillLength(inMessage) > FieldMaxLength(FieldKind::MessageBody))
        inMessage -= 9;
    const QString subject = QStringLiteral("S") + RelayFill(extra - inMessage);
    const QString text = RelayFill(inMessage);
    // The rows lie one byte apart, so the two fills must add up exactly; otherwise a row would
    // test the wrong side of the limit.
    QCOMPARE(line(subject, text), qint64(lineBytes));

    MailWindow window(*m_server, m_sandbox->settings());
    QSignalSpy closed(&window, &MailWindow::closed);
    window.open(QStringLiteral("ann@x.org"), QStringLiteral("Andes Sisters Alliance"), QStringLiteral("info@a.org"));
    window.Text1_0->setText(subject);
    window.Text1_1->setPlainText(text);
    // A field that cut the text to its maximum length would make the request shorter than the one
    // measured.
    QCOMPARE(window.Text1_0->text(), subject);
    QCOMPARE(window.Text1_1->toPlainText(), text);
    QTest::mouseClick(window.Command1[0], Qt::LeftButton);

    QCOMPARE(m_sandbox->messages.size(), 1);
    const ShownMessage &shown = m_sandbox->messages.first();
    // Checked in the outbox as well as in the box text, so a message reported as too long is known
    // not to have been delivered.
    QCOMPARE(outboxFiles(m_outbox->path()).size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(shown.text, QStringLiteral("Notice sent. Thank you"));
        QVERIFY(window.Command1[2]->isEnabled());
    } else {
        QCOMPARE(shown.text, QStringLiteral("This message is too long to be sent. Please shorten it"));
        QCOMPARE(shown.title, QStringLiteral("Alvora"));
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QVERIFY(!window.Command1[2]->isEnabled());
        // Focus goes to the message text, the place where the user has to shorten it.
        QCOMPARE(window.focusWidget(), window.Text1_1);
    }
    // Either way the composer stays open with the message as typed.
    QVERIFY(window.isVisible());
    QCOMPARE(closed.size(), 0);
    QCOMPARE(window.Text1_0->text(), subject);
    QCOMPARE(window.Text1_1->toPlainText(), text);
    QCOMPARE(window.recipient(), QStringLiteral("info@a.org"));
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
}

void TestFrmMail::closeClearsAndSignals_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Close button") << false;
    QTest::newRow("close box") << true;
}

// The Close button and the window's close box must have the same effect, so one set of checks
// serves both rows.
void TestFrmMail::closeClearsAndSignals()
{
    QFETCH(bool, closeBox);
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:9/"));
    MailWindow window(server, m_sandbox->settings());
    QSignalSpy closed(&window, &MailWindow::closed);
    window.open(QStringLiteral("ann@x.org"), QStringLiteral("Org"), QStringLiteral("info@a.org"));
    // Enabled by hand, because a newly opened composer has Print disabled and the check after
    // closing would pass without any reset.
    window.Command1[2]->setEnabled(true);
    if (closeBox)
        window.close();
    else
        QTest::mouseClick(window.Command1[1], Qt::LeftButton);
    // Exactly one signal, whichever way the window was closed; a button that signals and then also
    // closes the window could send two.
    QCOMPARE(closed.size(), 1);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.Command1[2]->isEnabled());
    QVERIFY(window.recipient().isEmpty());
    QVERIFY(!window.composer().canSend());
    QVERIFY(m_sandbox->messages.isEmpty());
}

void TestFrmMail::printHandsOverWhatIsShown()
{
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:9/"));
    MailWindow window(server, m_sandbox->settings());
    window.open(QStringLiteral("ann@x.org"), QStringLiteral("Org"), QStringLiteral("info@a.org"));
    window.Text1_0->setText(QStringLiteral("Subject & more"));
    window.Text1_1->setPlainText(QStringLiteral("one\ntwo"));
    // Enabled by hand in place of an acknowledged send, so that no service is needed.
    window.Command1[2]->setEnabled(true);
    // Stays empty if the callback is not called, which a default message could not show.
    std::optional<ComposedMessage> printed;
    window.onPrint = [&](const ComposedMessage &message) { printed = message; };
    QTest::mouseClick(window.Command1[2], Qt::LeftButton);
    QVERIFY(printed);
    // The captions are handed over with the values, so the printed copy can repeat the labels of
    // the window.
    QCOMPARE(printed->fromCaption, QStringLiteral("From:"));
    QCOMPARE(printed->sender, QStringLiteral("ann@x.org"));
    QCOMPARE(printed->toCaption, QStringLiteral("To:"));
    QCOMPARE(printed->organization, QStringLiteral("Org"));
    QCOMPARE(printed->subjectCaption, QStringLiteral("Subject:"));
    QCOMPARE(printed->subject, QStringLiteral("Subject & more"));
    QCOMPARE(printed->body, QStringLiteral("one\ntwo"));
    QVERIFY(window.isVisible());
}

void TestFrmMail::keyboard()
{
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:9/"));
    MailWindow window(server, m_sandbox->settings());
    QSignalSpy closed(&window, &MailWindow::closed);
    window.open(QStringLiteral("ann@x.org"), QStringLiteral("Org"), QString());
    // The application has no focus widget in this window until it is active, so the checks below
    // would fail without the wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.Text1_0);
    QTest::keyClick(window.Text1_0, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.Text1_1);
    // Tab leaves the message box instead of typing a tab into it.
    QTest::keyClick(window.Text1_1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.Command1[0]);
    QVERIFY(window.Text1_1->toPlainText().isEmpty());
    QTest::keyClick(window.Command1[0], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.Command1[1]);
    // Return must work the focused Close button, so the composer can be left without the mouse.
    QTest::keyClick(window.Command1[1], Qt::Key_Return);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!window.isVisible());
}

// Looks up the same organization twice: once with the service running, then after stopping it. The
// wait window has to be gone after both, and only the failed lookup may show a box.
void TestFrmMail::contactLookupWaitsAndReports()
{
    QSKIP_IF_NO_SERVICE();
    QVERIFY(startService(true));
    WaitWindowSlot waitSlot;
    // Seen from inside the fetch, whose wait lets timers run.
    QString waitCaption;
    QString waitText;
    // A timer of zero runs the next time events are handled, which is inside the fetch below,
    // while the wait window is up. If the fetch handled no events, both texts would stay empty and
    // the comparisons would fail.
    QTimer::singleShot(0, this, [&] {
        if (WaitWindow *wait = waitSlot.current()) {
            waitCaption = wait->windowTitle();
            waitText = wait->label2()->text();
        }
    });
    const OrgContact found = FetchOrgContactWithWait(*m_server, waitSlot, QStringLiteral("10000001"));
    QCOMPARE(waitCaption, QStringLiteral("Contacting Remote Server"));
    QCOMPARE(waitText, QStringLiteral("Retrieving Information. Please wait..."));
    QCOMPARE(int(found.status), int(OrgContact::Status::Found));
    QVERIFY(found.contact.contains(QLatin1Char('@')));
    QVERIFY(!waitSlot.current());
    QVERIFY(m_sandbox->messages.isEmpty());

    // The connection keeps its address but nothing answers there any more, so the list cannot be
    // had. This must be reported as unavailable, with an empty contact, and not as an organization
    // without one.
    m_service->stop();
    const OrgContact missing = FetchOrgContactWithWait(*m_server, waitSlot, QStringLiteral("10000001"));
    QCOMPARE(int(missing.status), int(OrgContact::Status::ListUnavailable));
    QVERIFY(missing.contact.isEmpty());
    QVERIFY(!waitSlot.current());
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("Failed to contact mail server. Press Send to retry"));
    QCOMPARE(m_sandbox->messages.first().title, QStringLiteral("Alvora - Failed to Connect"));
}

QTEST_MAIN(TestFrmMail)
#include "tst_frmmail.moc"
