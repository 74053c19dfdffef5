// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/tellafriendwindow.h"
#include "core/settings.h"
#include "core/scrambler.h"
#include "server/fetch.h"
#include "server/serverconnection.h"

#include "server/relay.h"

#include "relayfill.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Tests a window in which a user recommends the program to a friend by e-mail. The tests build a
// TellAFriendWindow over a ServerConnection, drive it through its boxes, buttons and keys, and
// check focus, message boxes, signals and stored settings. Those that send first call
// startService, which runs a local service told to put its mail into m_outbox; the .eml files
// found there show what was really sent. The sandbox supplies the settings store and the list of
// shown messages. init and cleanup renew the sandbox and the outbox around each test row.
QStringList outboxFiles(const QString &outbox)
{
    return QDir(outbox).entryList({QStringLiteral("*.eml")}, QDir::Files);
}

// A file that cannot be opened gives an empty array, so the failure shows up in the caller's check
// of the mail text. The file is read without text translation, which keeps the CR LF pairs that
// check compares.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Scramble changes text in place and returns whether it succeeded. On failure the marker text is
// returned instead of the raw value, so a setting that does not decode cannot match the clear text
// a test expects.
QString unscrambledSetting(const SettingsStore &settings, const char *name)
{
    QString text = Setting::read(settings, name);
    return Scramble(text, ExecutableNameKey, ScrambleDecode) ? text : QStringLiteral("<not scrambled>");
}

} // namespace

// Qt Test runs the private slots as tests, apart from init, cleanup and those ending in _data,
// which supply the rows for the test of the same name. Helpers have to stay outside that section,
// or they would be taken for tests.
class TestFrmTellAFriend final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designState();
    void openFillsSenderBoxes();
    void sendRefusesIncompleteBoxes_data();
    void sendRefusesIncompleteBoxes();
    void sendThroughRelay();
    void sendFailureKeepsWindow_data();
    void sendFailureKeepsWindow();
    void sendKeepsToTheRequestLineLimit_data();
    void sendKeepsToTheRequestLineLimit();
    void missingContactDetailsAreLearned();
    void cancelAndCloseBox_data();
    void cancelAndCloseBox();
    void keyboard();

private:
    bool startService(const QString &root);
    void fill(TellAFriendWindow &window, const QString &friendName, const QString &friendEmail,
              const QString &yourName, const QString &yourEmail);

    // The order of these members matters: they are destroyed in reverse, so the connection goes
    // before the fetch service it was built on, and the service before the folder it writes to.
    // They are optional so that each can be built and dropped between tests.
    std::optional<TestSandbox> m_sandbox;
    std::optional<QTemporaryDir> m_outbox;
    std::optional<ServiceFixture> m_service;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
};

// A failed check here keeps the test function from running, so tests may use the sandbox and the
// outbox without checking them again.
void TestFrmTellAFriend::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_outbox.emplace();
    QVERIFY(m_outbox->isValid());
}

// Takes things down from the user to the used: first the connection, then the service it talks to,
// then the folder that service writes mail into. Resetting an empty optional does nothing, so this
// also suits tests that never called startService.
void TestFrmTellAFriend::cleanup()
{
    m_server.reset();
    m_service.reset();
    m_outbox.reset();
    m_sandbox.reset();
}

// Starts the service on the site folder given as root and connects to it. It returns false before
// any connection exists when the service does not start, so callers wrap it in QVERIFY and use
// m_server only after that.
bool TestFrmTellAFriend::startService(const QString &root)
{
    m_service.emplace(root, QStringList{QStringLiteral("--outbox"), m_outbox->path()});
    if (!m_service->start())
        return false;
    // emplace destroys a fetch service left from an earlier test, so no connection built on it may
    // still be alive; cleanup has already dropped m_server by then.
    m_fetch.emplace();
    m_server.emplace(*m_fetch, m_service->baseUrl());
    return true;
}

// Sets all four boxes directly, without key events. Call it after open, which itself fills the
// sender's boxes and clears the friend's address.
void TestFrmTellAFriend::fill(TellAFriendWindow &window, const QString &friendName, const QString &friendEmail,
                              const QString &yourName, const QString &yourEmail)
{
    window.Text1[TellAFriendWindow::FriendNameBox]->setText(friendName);
    window.Text1[TellAFriendWindow::FriendEmailBox]->setText(friendEmail);
    window.Text1[TellAFriendWindow::YourNameBox]->setText(yourName);
    window.Text1[TellAFriendWindow::YourEmailBox]->setText(yourEmail);
}

// Checks the window as built, before open is called. It needs no running service, so it has no
// skip.
void TestFrmTellAFriend::designState()
{
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:9/"));
    TellAFriendWindow window(server, m_sandbox->settings());
    QCOMPARE(window.objectName(), QStringLiteral("frmTellAFriend"));
    QCOMPARE(window.windowTitle(), QStringLiteral(" Tell a friend about Alvora"));
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    const QStringList captions{QStringLiteral("Your Friend's Name"), QStringLiteral("Friend's E-mail"),
                               QStringLiteral("Your Name"), QStringLiteral("Your E-mail")};
    // The label, its buddy box and the accessible name are tied by one index, so a caption
    // attached to the wrong box fails here. The order of captions must follow the box order.
    for (int i = 0; i < TellAFriendWindow::BoxCount; ++i) {
        auto *box = window.findChild<QLineEdit *>(QStringLiteral("Text1_%1").arg(i));
        QVERIFY(box);
        QCOMPARE(window.Label1[i]->text(), captions.at(i));
        QCOMPARE(window.Label1[i]->buddy(), box);
        QCOMPARE(box->accessibleName(), captions.at(i));
    }
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("Command1_0"))->text(), QStringLiteral("&Send"));
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("Command1_1"))->text(), QStringLiteral("&Cancel"));
}

// The name and address passed to open land in the sender's boxes, while an address left from an
// earlier recommendation is wiped.
void TestFrmTellAFriend::openFillsSenderBoxes()
{
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:9/"));
    TellAFriendWindow window(server, m_sandbox->settings());
    QSignalSpy opened(&window, &TellAFriendWindow::opened);
    // Stands for text left over from earlier use; without it the emptiness check at the end would
    // pass even if open cleared nothing.
    window.Text1[TellAFriendWindow::FriendEmailBox]->setText(QStringLiteral("old@x.org"));
    window.open(QStringLiteral("Ann Lee"), QStringLiteral("ann@x.org"));
    QCOMPARE(opened.size(), 1);
    QVERIFY(window.isVisible());
    QCOMPARE(window.Text1[TellAFriendWindow::YourNameBox]->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(window.Text1[TellAFriendWindow::YourEmailBox]->text(), QStringLiteral("ann@x.org"));
    QVERIFY(window.Text1[TellAFriendWindow::FriendEmailBox]->text().isEmpty());
}

// Each row leaves one or two boxes unfit and names the box that must get the focus. The address
// rows differ in what is lacking: both the at sign and the dot, only the dot, or only the at sign.
void TestFrmTellAFriend::sendRefusesIncompleteBoxes_data()
{
    QTest::addColumn<QString>("friendEmail");
    QTest::addColumn<QString>("yourName");
    QTest::addColumn<QString>("yourEmail");
    QTest::addColumn<int>("focusedBox");
    // The cast is needed because the column holds int: Qt Test checks the type of each streamed
    // value, and a plain enumerator would not match.
    QTest::newRow("friend's e-mail empty") << "" << "Ann Lee" << "ann@x.org" << int(TellAFriendWindow::FriendEmailBox);
    QTest::newRow("friend's e-mail a word") << "bob" << "Ann Lee" << "ann@x.org"
                                            << int(TellAFriendWindow::FriendEmailBox);
    QTest::newRow("friend's e-mail without dot") << "bob@example" << "Ann Lee" << "ann@x.org"
                                                 << int(TellAFriendWindow::FriendEmailBox);
    QTest::newRow("your name empty") << "bob@y.org" << "" << "ann@x.org" << int(TellAFriendWindow::YourNameBox);
    QTest::newRow("your e-mail empty") << "bob@y.org" << "Ann Lee" << "" << int(TellAFriendWindow::YourEmailBox);
    QTest::newRow("your e-mail without at") << "bob@y.org" << "Ann Lee" << "ann.x.org"
                                            << int(TellAFriendWindow::YourEmailBox);
    // Empty boxes come first, in box order, before the address checks.
    QTest::newRow("empty name before bad address") << "bob" << "" << "ann@x.org"
                                                   << int(TellAFriendWindow::YourNameBox);
}

// A refused send is silent: the focus moves to the box to be corrected, no message is shown, no
// mail leaves and the window stays open. The service really runs, so an empty outbox means the
// window held the mail back.
void TestFrmTellAFriend::sendRefusesIncompleteBoxes()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, friendEmail);
    QFETCH(QString, yourName);
    QFETCH(QString, yourEmail);
    QFETCH(int, focusedBox);
    QVERIFY(startService(QStringLiteral(ALVORA_SOURCE_DIR "/service/site")));
    TellAFriendWindow window(*m_server, m_sandbox->settings());
    window.open(QStringLiteral("Ann Lee"), QStringLiteral("ann@x.org"));
    fill(window, QStringLiteral("Bob"), friendEmail, yourName, yourEmail);
    // Puts the focus on the button first, so that finding it in a box afterwards shows the refusal
    // moved it there.
    window.Command1[0]->setFocus();
    QTest::mouseClick(window.Command1[0], Qt::LeftButton);
    // Asks the window for its own focus widget rather than the application's, so the check also
    // holds when the window is not the active one.
    QCOMPARE(window.focusWidget(), window.Text1[focusedBox]);
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(outboxFiles(m_outbox->path()).isEmpty());
    QVERIFY(window.isVisible());
}

// Follows one recommendation from the boxes to the mail file. The ampersand in the friend's name
// has to come through the request unchanged in both the subject and the body.
void TestFrmTellAFriend::sendThroughRelay()
{
    QSKIP_IF_NO_SERVICE();
    QVERIFY(startService(QStringLiteral(ALVORA_SOURCE_DIR "/service/site")));
    TellAFriendWindow window(*m_server, m_sandbox->settings());
    QSignalSpy closed(&window, &TellAFriendWindow::closed);
    QSignalSpy learned(&window, &TellAFriendWindow::contactDetailsLearned);
    window.open(QStringLiteral("Ann Lee"), QStringLiteral("ann@x.org"));
    // The friend's name is not checked; it may be empty.
    fill(window, QStringLiteral("Bob & Co"), QStringLiteral("bob@y.org"), QStringLiteral("Ann Lee"),
         QStringLiteral("ann@x.org"));
    // The whole exchange has ended by the time the click returns; the checks below do not wait for
    // anything.
    QTest::mouseClick(window.Command1[0], Qt::LeftButton);

    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("Notice sent. Thank you"));
    QCOMPARE(m_sandbox->messages.first().title, QStringLiteral("Alvora - "));
    QCOMPARE(closed.size(), 1);
    QVERIFY(!window.isVisible());
    // Both sender details were already given to open, so there is nothing new to report.
    QCOMPARE(learned.size(), 0);

    const QStringList files = outboxFiles(m_outbox->path());
    QCOMPARE(files.size(), 1);
    const QByteArray mail = readAll(QDir(m_outbox->path()).filePath(files.first()));
    QVERIFY(mail.startsWith("From: ann@x.org\r\nTo: bob@y.org\r\nSubject: Bob & Co Check this out - Alvora\r\n"));
    // The text starts with the blank line that parts headers from body. The service address is put
    // in at run time and must end in a slash, since the download path follows it directly.
    const QByteArray body = "\r\n\r\nDear Bob & Co I'm using Alvora for all my charity donations. I believe it will be "
                            "useful for you too. You can download it for FREE at "
        + m_service->baseUrl().toLatin1() + "downloads/alvora1.zip \r\nBest Regards, Ann Lee \r\nann@x.org\r\n";
    // Only the start and the end of the mail are compared, which leaves room for other headers
    // between them. The whole mail is printed when the check fails.
    QVERIFY2(mail.endsWith(body), mail.constData());
}

// Two ways to fail: the site offers no relay address, so sending cannot begin, or the relay is
// reached but does not accept the mail. Each has its own message text and title.
void TestFrmTellAFriend::sendFailureKeepsWindow_data()
{
    QTest::addColumn<bool>("relayAddress");
    QTest::addColumn<QString>("friendEmail");
    QTest::addColumn<QString>("messageText");
    QTest::addColumn<QString>("messageTitle");
    QTest::newRow("relay address missing") << false << "bob@y.org"
                                           << "This service is unavailable at this time. Please try again later"
                                           << "Alvora - Failed to Connect";
    // Holds "@" and ".", but the relay takes one address, not a list.
    QTest::newRow("not acknowledged") << true << "bob@y.org, eve@z.org"
                                      << "Failed to contact mail server. Press Send to retry" << "Alvora - ";
}

// After a failed send the user must be able to press Send again: the window stays open, closed is
// not emitted and the friend's address is still in its box.
void TestFrmTellAFriend::sendFailureKeepsWindow()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(bool, relayAddress);
    QFETCH(QString, friendEmail);
    QFETCH(QString, messageText);
    QFETCH(QString, messageTitle);
    // A site with the folder but no files in it, which makes the service run normally while the
    // relay address cannot be found. Only the first row uses it as the root.
    QTemporaryDir site;
    QVERIFY(site.isValid());
    QVERIFY(QDir().mkpath(site.filePath(QStringLiteral("53rv3r"))));
    QVERIFY(startService(relayAddress ? QStringLiteral(ALVORA_SOURCE_DIR "/service/site") : site.path()));
    TellAFriendWindow window(*m_server, m_sandbox->settings());
    QSignalSpy closed(&window, &TellAFriendWindow::closed);
    window.open(QStringLiteral("Ann Lee"), QStringLiteral("ann@x.org"));
    fill(window, QStringLiteral("Bob"), friendEmail, QStringLiteral("Ann Lee"), QStringLiteral("ann@x.org"));
    // The box must not open behind the window: it never stays above the others.
    std::optional<bool> onTopDuringBox;
    // Takes the place of the message box, so the test does not block. It has to record the message
    // itself, and it reads the window flags at the moment the box would be on screen.
    SetMessageHandler([&](const ShownMessage &message) {
        m_sandbox->messages.append(message);
        onTopDuringBox = bool(window.windowFlags() & Qt::WindowStaysOnTopHint);
        return QMessageBox::Ok;
    });
    QTest::mouseClick(window.Command1[0], Qt::LeftButton);
    // The optional stays empty if no box was shown, so this fails for a missing box as well as for
    // a window on top.
    QCOMPARE(onTopDuringBox, std::optional<bool>(false));
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, messageText);
    QCOMPARE(m_sandbox->messages.first().title, messageTitle);
    QCOMPARE(closed.size(), 0);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(window.Text1[TellAFriendWindow::FriendEmailBox]->text(), friendEmail);
    QVERIFY(outboxFiles(m_outbox->path()).isEmpty());
}

// The limit is inclusive: with 4000 allowed, a line of 3999 or 4000 bytes goes out and one of 4001
// does not.
void TestFrmTellAFriend::sendKeepsToTheRequestLineLimit_data()
{
    QTest::addColumn<QString>("limit");   // MaxRequestLength
    QTest::addColumn<int>("lineBytes");   // the relay request line, CR LF included
    QTest::addColumn<bool>("sent");

    // Within the boxes' caps and the addresses the relay takes, a
    // recommendation stays a little short of the shipped 8000 bytes: a lower
    // limit stands for a server with a shorter line.
    QTest::newRow("one byte under the limit") << "4000" << 3999 << true;
    QTest::newRow("at the limit") << "4000" << 4000 << true;
    QTest::newRow("one byte over the limit") << "4000" << 4001 << false;
}

// A recommendation whose request would be longer than the limit is not
// sent: the sender is asked to shorten it and finds the boxes as typed.
void TestFrmTellAFriend::sendKeepsToTheRequestLineLimit()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, limit);
    QFETCH(int, lineBytes);
    QFETCH(bool, sent);
    QVERIFY(startService(QStringLiteral(ALVORA_SOURCE_DIR "/service/site")));
    if (!limit.isEmpty())
        QVERIFY(Setting::write(m_sandbox->settings(), "MaxRequestLength", limit));
    // The relay path is part of the request line, so it has to be known before the length can be
    // worked out.
    const RelayAddress relay = FetchRelayAddress(*m_server);
    QVERIFY(relay.available);
    // Builds the request line from the same subject, body and line functions the test relies on
    // for the expected size, so changes to the wording or the encoding move the filling along with
    // them.
    const auto line = [&](const QString &friendName, const QString &friendEmail, const QString &yourName,
                          const QString &yourEmail) {
        return RelayRequestLine(*m_server, relay.relayPath, yourEmail, friendEmail, TellAFriendSubject(friendName),
                                TellAFriendBody(friendName, yourName, yourEmail, m_server->serviceUrl()))
            .size();
    };
    // The friend's name travels twice (subject and body), so does the
    // sender's address (sender and body); the relay takes addresses of at
    // most 254 bytes. The sender's name takes the last bytes.
    const QString friendSuffix = QStringLiteral("bob@y.org");
    const QString yourSuffix = QStringLiteral("ann@x.org");
    // What remains after the fixed parts and the shortest box contents is the number of bytes
    // still to be filled.
    qint64 rest = lineBytes - line(QString(), friendSuffix, QStringLiteral("Ann"), yourSuffix);
    // The euro sign is three bytes in UTF-8, nine once percent-encoded, and eighteen when sent
    // twice. A rest of 3000 gives 166 signs in the friend's name, using 2988, and leaves 12 for
    // the steps below.
    const int nameUnits = int(qMin<qint64>(200, rest / 18));
    rest -= 18 * nameUnits;
    // Eighty signs are 240 bytes; with the nine-byte suffix that makes 249, within the 254 bytes
    // the relay takes for an address.
    const int yourUnits = int(qMin<qint64>(80, rest / 18));
    rest -= 18 * yourUnits;
    // This address is sent once, so a sign costs nine bytes here, and the same eighty signs give
    // the cap of 720.
    const qint64 inFriendEmail = qMin<qint64>(9 * 80, rest);
    rest -= inFriendEmail;
    const QString friendName(nameUnits, QChar(0x20AC));
    const QString friendEmail = RelayFill(inFriendEmail) + friendSuffix;
    const QString yourName = QStringLiteral("Ann") + RelayFill(rest);
    const QString yourEmail = QString(yourUnits, QChar(0x20AC)) + yourSuffix;
    // Proves the filling hit the wanted length exactly; without this a row could pass while
    // testing a length away from the limit.
    QCOMPARE(line(friendName, friendEmail, yourName, yourEmail), qint64(lineBytes));

    TellAFriendWindow window(*m_server, m_sandbox->settings());
    QSignalSpy closed(&window, &TellAFriendWindow::closed);
    window.open(QStringLiteral("Ann Lee"), QStringLiteral("ann@x.org"));
    fill(window, friendName, friendEmail, yourName, yourEmail);
    // Compares all four boxes with what was put in. It is used before the click, to show that no
    // box cut the long text short, and again after a refusal.
    const auto boxesAsTyped = [&] {
        return window.Text1[TellAFriendWindow::FriendNameBox]->text() == friendName
            && window.Text1[TellAFriendWindow::FriendEmailBox]->text() == friendEmail
            && window.Text1[TellAFriendWindow::YourNameBox]->text() == yourName
            && window.Text1[TellAFriendWindow::YourEmailBox]->text() == yourEmail;
    };
    QVERIFY(boxesAsTyped());
    std::optional<bool> onTopDuringBox;
    SetMessageHandler([&](const ShownMessage &message) {
        m_sandbox->messages.append(message);
        onTopDuringBox = bool(window.windowFlags() & Qt::WindowStaysOnTopHint);
        return QMessageBox::Ok;
    });
    QTest::mouseClick(window.Command1[0], Qt::LeftButton);

    // One message is expected in either case: the thanks or the request to shorten.
    QCOMPARE(m_sandbox->messages.size(), 1);
    const ShownMessage &shown = m_sandbox->messages.first();
    QCOMPARE(onTopDuringBox, std::optional<bool>(false));
    // Checked for every row, so a mail that left in spite of the warning would be noticed.
    QCOMPARE(outboxFiles(m_outbox->path()).size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(shown.text, QStringLiteral("Notice sent. Thank you"));
        QCOMPARE(closed.size(), 1);
        return;
    }
    QCOMPARE(shown.text, QStringLiteral("This message is too long to be sent. Please shorten it"));
    QCOMPARE(shown.title, QStringLiteral("Alvora"));
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(closed.size(), 0);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(boxesAsTyped());
}

// The name is missing when the window opens and gets typed in before sending. Only that new detail
// is reported and stored; the address, known from the start, is left out of both.
void TestFrmTellAFriend::missingContactDetailsAreLearned()
{
    QSKIP_IF_NO_SERVICE();
    QVERIFY(startService(QStringLiteral(ALVORA_SOURCE_DIR "/service/site")));
    TellAFriendWindow window(*m_server, m_sandbox->settings());
    QSignalSpy learned(&window, &TellAFriendWindow::contactDetailsLearned);
    window.open(QString(), QStringLiteral("ann@x.org"));
    fill(window, QStringLiteral("Bob"), QStringLiteral("bob@y.org"), QStringLiteral("Ann Lee"),
         QStringLiteral("ann@x.org"));
    QTest::mouseClick(window.Command1[0], Qt::LeftButton);
    QCOMPARE(learned.size(), 1);
    QCOMPARE(learned.first().at(0).toString(), QStringLiteral("Ann Lee"));
    // An empty second argument means the address was not learned. QString treats null and empty as
    // equal in this comparison.
    QCOMPARE(learned.first().at(1).toString(), QString());
    // Kept like the contact record: scrambled, never readable in the store.
    QVERIFY(!Setting::read(m_sandbox->settings(), "UsrName").contains(QLatin1String("Ann")));
    // Together with the check above this shows the value is hidden in the store yet can be
    // recovered in full.
    QCOMPARE(unscrambledSetting(m_sandbox->settings(), "UsrName"), QStringLiteral("Ann Lee"));
    QVERIFY(Setting::read(m_sandbox->settings(), "UsrMail").isEmpty());
}

void TestFrmTellAFriend::cancelAndCloseBox_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

// Cancel and the title bar's close box must end the same way: hidden, without a message, and with
// closed emitted exactly once rather than once for the button and again for the close.
void TestFrmTellAFriend::cancelAndCloseBox()
{
    QFETCH(bool, closeBox);
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:9/"));
    TellAFriendWindow window(server, m_sandbox->settings());
    QSignalSpy closed(&window, &TellAFriendWindow::closed);
    window.open(QStringLiteral("Ann Lee"), QStringLiteral("ann@x.org"));
    if (closeBox)
        window.close();
    else
        QTest::mouseClick(window.Command1[1], Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!window.isVisible());
    QVERIFY(m_sandbox->messages.isEmpty());
}

// Walks the tab order from the friend's name through the other boxes to Send and Cancel, then
// presses Cancel from the keyboard.
void TestFrmTellAFriend::keyboard()
{
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:9/"));
    TellAFriendWindow window(server, m_sandbox->settings());
    QSignalSpy closed(&window, &TellAFriendWindow::closed);
    window.open(QStringLiteral("Ann Lee"), QStringLiteral("ann@x.org"));
    // The application has a focus widget only while one of its windows is active, so the checks
    // below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.Text1[TellAFriendWindow::FriendNameBox]);
    // Starts at 1 because box 0 already has the focus. Each Tab goes to whichever widget holds the
    // focus now, so one wrong step fails at once.
    for (int i = 1; i < TellAFriendWindow::BoxCount; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.Text1[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.Command1[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.Command1[1]);
    QTest::keyClick(window.Command1[1], Qt::Key_Return);
    QCOMPARE(closed.size(), 1);
}

// Supplies main with an application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestFrmTellAFriend)
#include "tst_frmtellafriend.moc"
