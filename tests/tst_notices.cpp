// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/notices.h"
#include "core/appmessage.h"
#include "server/serverconnection.h"

#include "servicefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A site folder holding only the given server files.
class Site final
{
public:
    // Creates the folders in between first, as server paths may contain some. The result is true
    // only if every byte was taken and flushed, so a full disk is reported here and not later as a
    // puzzling answer from the service.
    bool write(const QString &path, const QByteArray &bytes)
    {
        const QString file = m_dir.filePath(path);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
    }
    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// A service on a site with one file (none when path is empty) and a connection to it.
struct Served
{
    // Members are destroyed in reverse order: the connection goes before the fetch service it was
    // made with, and the service before the folder it serves. Keep this order when adding members.
    Site site;
    // Held by pointer because it can only be built in start(), once the folder has its files. The
    // same goes for the connection, which needs the service's address.
    std::unique_ptr<ServiceFixture> service;
    Net::FetchService fetch;
    std::unique_ptr<ServerConnection> connection;

    // An empty path leaves the wanted file out, so a request for it meets the server's error page.
    // The index file is written in both cases. Use the object only if this returned true, as
    // service and connection may still be null otherwise.
    bool start(const QString &path, const QByteArray &bytes)
    {
        if (!site.isValid() || !site.write(QStringLiteral("index.html"), "<html></html>"))
            return false;
        if (!path.isEmpty() && !site.write(path, bytes))
            return false;
        service = std::make_unique<ServiceFixture>(site.path());
        if (!service->start())
            return false;
        connection = std::make_unique<ServerConnection>(fetch, service->baseUrl());
        return true;
    }
};

} // namespace

class TestNotices : public QObject
{
    Q_OBJECT

private slots:
    void rights_data();
    void rights();
    void rightsOfDemoSite();
    void rightsWithoutServer();

    void versionRule_data();
    void versionRule();
    void noticeFromAnswer_data();
    void noticeFromAnswer();
    void click_data();
    void click();
    void indicatorLooks();

    void fetchNews_data();
    void fetchNews();
    void newsPageOfDemoSite();
};

void TestNotices::rights_data()
{
    QTest::addColumn<QByteArray>("rightsFile");   // empty: no such file on the server
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("allowed");

    const QByteArray ann = "Ann Leeann@example.org,\r\n";
    QTest::newRow("exact entry blocks") << ann << "Ann Lee" << "ann@example.org" << false;
    // The text before the first comma is Bob's entry, so Ann is let in although her own entry
    // follows it.
    QTest::newRow("only the first entry counts")
        << QByteArray("Bob Kerrbob@example.org,Ann Leeann@example.org,") << "Ann Lee" << "ann@example.org" << true;
    // The comparison is exact: one extra blank, or a different letter case as in the next row, is
    // enough for the entry not to match.
    QTest::newRow("blank between name and address")
        << QByteArray("Ann Lee ann@example.org,") << "Ann Lee" << "ann@example.org" << true;
    QTest::newRow("other letter case") << ann << "Ann lee" << "ann@example.org" << true;
    QTest::newRow("no comma never blocks")
        << QByteArray("Ann Leeann@example.org\r\n") << "Ann Lee" << "ann@example.org" << true;
    // Were a request made, "Ann Lee" followed by "" would match the entry.
    QTest::newRow("empty e-mail: no request") << QByteArray("Ann Lee,") << "Ann Lee" << "" << true;
    QTest::newRow("empty name: no request") << QByteArray("ann@example.org,") << "" << "ann@example.org" << true;
    QTest::newRow("html answer")
        << QByteArray("<p>Ann Leeann@example.org,</p>") << "Ann Lee" << "ann@example.org" << true;
    // rights() takes an empty array as "write no file". The error page that comes back must let
    // the user in.
    QTest::newRow("no rights file (error page)") << QByteArray() << "Ann Lee" << "ann@example.org" << true;
}

void TestNotices::rights()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QByteArray, rightsFile);
    QFETCH(QString, fullName);
    QFETCH(QString, email);
    QFETCH(bool, allowed);

    Served served;
    QVERIFY(served.start(rightsFile.isEmpty() ? QString() : QString::fromLatin1(RightsPath), rightsFile));
    QCOMPARE(CheckUserRights(*served.connection, fullName, email), allowed);

    // The list form must give the same answer as the form with two strings. It is to look at the
    // first and last field only, so the address lines between them must not matter.
    QStringList fields{fullName, "1 Main St", "Springfield", "IL", "62701", "U.S.A.", email};
    QCOMPARE(CheckUserRights(*served.connection, fields), allowed);
}

void TestNotices::rightsOfDemoSite()
{
    QSKIP_IF_NO_SERVICE();
    // Started without a folder of its own, the fixture serves the demo site. Its rights file has
    // to keep the barred donor as the first entry for this test to hold.
    ServiceFixture service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    Net::FetchService fetch;
    ServerConnection connection(fetch, service.baseUrl());
    QVERIFY(!CheckUserRights(connection, "Barred Example Donor", "barred.donor@example.invalid"));
    QVERIFY(CheckUserRights(connection, "Welcome Example Donor", "donor@example.invalid"));
}

void TestNotices::rightsWithoutServer()
{
    // Nothing listens on the discard port of the loopback address.
    Net::FetchService fetch;
    ServerConnection connection(fetch, QStringLiteral("http://127.0.0.1:9/"));
    // A server that cannot be reached lets the user in, and the rule on its own does the same for
    // an empty answer. Only a readable answer that names the user can block.
    QVERIFY(CheckUserRights(connection, "Ann Lee", "ann@example.org"));
    QVERIFY(RightsAnswerAllows(QString(), "Ann Lee", "ann@example.org"));
}

void TestNotices::versionRule_data()
{
    QTest::addColumn<QString>("noticeVersion");
    QTest::addColumn<QString>("programVersion");
    QTest::addColumn<bool>("newer");

    QTest::newRow("next revision") << "1.0.1" << "1.0.0" << true;
    QTest::newRow("same version") << "1.0.0" << "1.0.0" << false;
    QTest::newRow("older") << "0.9.9" << "1.0.0" << false;
    // Versions are compared as text, character by character. "1.0.10" and "1.0.9" first differ at
    // the fifth character, where "1" sorts below "9", so 1.0.10 counts as the older one.
    QTest::newRow("text order: 1.0.10 below 1.0.9") << "1.0.10" << "1.0.9" << false;
    QTest::newRow("text order: 1.0.9 above 1.0.10") << "1.0.9" << "1.0.10" << true;
    QTest::newRow("next major") << "2.0.0" << "1.0.0" << true;
    // When one text begins with the whole of the other, the longer one is the newer.
    QTest::newRow("longer with the same start") << "1.0.0.1" << "1.0.0" << true;
    // The line end must not take part in the comparison. With it, "1.0.0\r\n" would be longer than
    // "1.0.0" and the running version would be offered as an update.
    QTest::newRow("same version with line end") << "1.0.0\r\n" << "1.0.0" << false;
    QTest::newRow("newer with line end") << "1.0.1\r\n" << "1.0.0" << true;
    QTest::newRow("empty") << "" << "1.0.0" << false;
}

void TestNotices::versionRule()
{
    QFETCH(QString, noticeVersion);
    QFETCH(QString, programVersion);
    QFETCH(bool, newer);
    QCOMPARE(IsNewerVersionText(noticeVersion, programVersion), newer);
}

void TestNotices::noticeFromAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("notice");   // "" leaves the indicator off

    // An offer of kind 2 carries its version after an equals sign. The notice is the part before
    // it, and it is kept only if that version is newer than the 1.0.0 that noticeFromAnswer()
    // passes.
    QTest::newRow("update offer, newer") << "2,Version 1.0.1 is out=1.0.1" << "2,Version 1.0.1 is out";
    QTest::newRow("update offer, same version") << "2,Version 1.0.0 is out=1.0.0" << "";
    QTest::newRow("update offer, older") << "2,Old=0.9.9" << "";
    QTest::newRow("update offer without =") << "2,Version 1.0.1 is out" << "";
    // Split at the first equals sign, the version is "0.9=1.0.1". Its leading "0" sorts below the
    // "1" of 1.0.0, so the offer is dropped.
    QTest::newRow("update offer, first = counts") << "2,a=0.9=1.0.1" << "";
    QTest::newRow("news page notice") << "3,Read our news" << "3,Read our news";
    QTest::newRow("message notice keeps its line end") << "1,Hello\r\n" << "1,Hello\r\n";
    QTest::newRow("no comma") << "Just a line" << "Just a line";
    QTest::newRow("kind 0") << "0,quiet" << "0,quiet";
    // Without a comma the text has no kind, so the version rule does not apply and it is kept
    // whole, equals sign included.
    QTest::newRow("2 without comma is shown") << "2 things=1.0.1" << "2 things=1.0.1";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("html") << "<html>3,x</html>" << "";
}

void TestNotices::noticeFromAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QString, notice);
    QCOMPARE(NoticeFromNewsAnswer(answer, QStringLiteral("1.0.0")), notice);
}

void TestNotices::click_data()
{
    QTest::addColumn<QString>("notice");
    QTest::addColumn<NewsAction>("action");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("resets");
    QTest::addColumn<bool>("selfUpdate");

    // Only the first comma separates the kind from the message; the one inside "Hello, donors"
    // stays in the text.
    QTest::newRow("kind 1") << "1,Hello, donors" << NewsAction::ShowMessage << "Hello, donors" << true << true;
    QTest::newRow("kind 2") << "2,New version" << NewsAction::OfferUpdate << "New version" << true << true;
    QTest::newRow("kind 3") << "3,Our news" << NewsAction::OfferNewsPage << "Our news" << true << true;
    // Numbers other than 0, 1 and 2 lead to the news page. This one is too large even for a 64-bit
    // integer and must not overflow into one of the other kinds; the negative one below follows
    // the same rule.
    QTest::newRow("large kind") << "99999999999999999999,x" << NewsAction::OfferNewsPage << "x" << true << true;
    QTest::newRow("negative kind") << "-1,x" << NewsAction::OfferNewsPage << "x" << true << true;
    QTest::newRow("kind 0") << "0,quiet" << NewsAction::Nothing << "quiet" << false << true;
    // Text that is no number counts as kind 0, which does nothing and leaves the indicator
    // waiting.
    QTest::newRow("no number is kind 0") << "abc,x" << NewsAction::Nothing << "x" << false << true;
    QTest::newRow("blank before the number") << " 1,x" << NewsAction::ShowMessage << "x" << true << true;
    // Halves go to the nearest even number: 1.5 and 2.5 both give 2, and 0.5 gives 0. Ordinary
    // rounding up would make 2.5 a news page and 0.5 a message.
    QTest::newRow("1.5 rounds to 2") << "1.5,x" << NewsAction::OfferUpdate << "x" << true << true;
    QTest::newRow("2.5 rounds to 2") << "2.5,x" << NewsAction::OfferUpdate << "x" << true << true;
    QTest::newRow("0.5 rounds to 0") << "0.5,x" << NewsAction::Nothing << "x" << false << true;
    // A notice without a comma has no kind and no message. The click just marks it as read.
    QTest::newRow("no comma only resets") << "Just a line" << NewsAction::ResetOnly << "" << true << true;
    // A build that does not update itself only says where to get the new
    // version; the other kinds are the same.
    QTest::newRow("kind 2, no self-update") << "2,New version" << NewsAction::AnnounceVersion << "New version" << true
                                            << false;
    QTest::newRow("kind 1, no self-update") << "1,Hello" << NewsAction::ShowMessage << "Hello" << true << false;
    QTest::newRow("kind 3, no self-update") << "3,Our news" << NewsAction::OfferNewsPage << "Our news" << true << false;
}

void TestNotices::click()
{
    QFETCH(QString, notice);
    QFETCH(NewsAction, action);
    QFETCH(QString, message);
    QFETCH(bool, resets);
    QFETCH(bool, selfUpdate);

    NewsIndicator indicator;
    // A non-empty notice puts the indicator in Waiting whatever its kind, so the rows for kind 0
    // start from the same state as the others.
    indicator.arm(notice);
    QCOMPARE(indicator.state(), NewsIndicator::State::Waiting);

    const NewsClick first = indicator.click(selfUpdate);
    QCOMPARE(first.action, action);
    QCOMPARE(first.message, message);
    QCOMPARE(first.title, QStringLiteral("Alvora"));
    // Kind 0 is the case that stays in Waiting after a click. All the others move to Read, but the
    // notice text is kept, since the second click below has to find it again.
    QCOMPARE(indicator.state(), resets ? NewsIndicator::State::Read : NewsIndicator::State::Waiting);
    QCOMPARE(indicator.notice(), notice);

    // A later click shows the same notice again.
    const NewsClick second = indicator.click(selfUpdate);
    QCOMPARE(second.action, action);
    QCOMPARE(second.message, message);
    QCOMPARE(indicator.state(), resets ? NewsIndicator::State::Read : NewsIndicator::State::Waiting);
}

// Walks one indicator through its whole life: off, waiting with a blinking shape, read, and off
// again. The steps build on each other, so their order cannot be changed.
void TestNotices::indicatorLooks()
{
    NewsIndicator indicator;
    QCOMPARE(indicator.state(), NewsIndicator::State::Off);
    QVERIFY(!indicator.timerEnabled());
    QCOMPARE(indicator.click().action, NewsAction::Nothing);   // empty tag: nothing at all
    QCOMPARE(indicator.state(), NewsIndicator::State::Off);
    // A tick without an armed notice must not start the blinking.
    indicator.tick();
    QVERIFY(!indicator.shape7Solid());

    indicator.arm(QStringLiteral("3,News"));
    QVERIFY(indicator.timerEnabled());
    QCOMPARE(NewsIndicator::BlinkIntervalMs, 1000);
    QCOMPARE(indicator.labelColour(), SystemColour::DarkShadow3D);
    QCOMPARE(indicator.shape5Fill(), SystemColour::Light3D);
    QVERIFY(!indicator.shape7Solid());
    // While the indicator is waiting, each tick flips the shape between solid and not solid.
    indicator.tick();
    QVERIFY(indicator.shape7Solid());
    indicator.tick();
    QVERIFY(!indicator.shape7Solid());
    // This third tick leaves the shape solid, so the check after the click proves that reading the
    // notice resets it, not that it happened to be in the right phase.
    indicator.tick();

    QCOMPARE(indicator.click().action, NewsAction::OfferNewsPage);
    QCOMPARE(indicator.state(), NewsIndicator::State::Read);
    QVERIFY(!indicator.timerEnabled());
    QCOMPARE(indicator.labelColour(), SystemColour::InactiveBorder);
    QCOMPARE(indicator.shape5Fill(), SystemColour::ButtonFace);
    QCOMPARE(indicator.shape5Border(), SystemColour::InactiveBorder);
    QCOMPARE(indicator.shape7Border(), SystemColour::InactiveBorder);
    QVERIFY(!indicator.shape7Solid());
    // Once the notice is read, a late tick must not bring the blinking back.
    indicator.tick();
    QVERIFY(!indicator.shape7Solid());

    // An HTML answer counts as no notice: it turns the indicator off and also clears the text that
    // was kept while the state was Read.
    indicator.applyNewsAnswer(QStringLiteral("<html></html>"), QStringLiteral("1.0.0"));
    QCOMPARE(indicator.state(), NewsIndicator::State::Off);
    QCOMPARE(indicator.notice(), QString());

    QCOMPARE(NewsPageUrl(QStringLiteral("http://127.0.0.1:8080/")),
             QStringLiteral("http://127.0.0.1:8080/53rv3r/alvnews.html"));
    QString extra;
    QCOMPARE(AppMessageText(NoUpdateMessageCode, extra), QStringLiteral("No updates found at this time"));
}

void TestNotices::fetchNews_data()
{
    QTest::addColumn<QByteArray>("newsFile");   // empty: no such file on the server
    QTest::addColumn<QString>("programVersion");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<QString>("notice");

    QTest::newRow("message") << QByteArray("1,Welcome") << "1.0.0" << true << "1,Welcome";
    // The version here ends in a line end, as a text file from the server may have it. Neither the
    // version nor the line end shows up in the notice.
    QTest::newRow("update for this program")
        << QByteArray("2,Get 1.0.1 now=1.0.1\r\n") << "1.0.0" << true << "2,Get 1.0.1 now";
    // The same answer as above, but the program already has version 1.0.1, so there is nothing to
    // offer.
    QTest::newRow("update already running")
        << QByteArray("2,Get 1.0.1 now=1.0.1\r\n") << "1.0.1" << false << "";
    QTest::newRow("update for an older program, line end")
        << QByteArray("2,Get 1.0.0 now=1.0.0\r\n") << "1.0.0" << false << "";
    QTest::newRow("update without =") << QByteArray("2,Get it now") << "1.0.0" << false << "";
    QTest::newRow("news page") << QByteArray("3,Read the news") << "1.0.0" << true << "3,Read the news";
    // The server's error page must not become a notice, although an answer without a comma is
    // normally shown as it is.
    QTest::newRow("no news file") << QByteArray() << "1.0.0" << false << "";
}

void TestNotices::fetchNews()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QByteArray, newsFile);
    QFETCH(QString, programVersion);
    QFETCH(bool, armed);
    QFETCH(QString, notice);

    Served served;
    QVERIFY(served.start(newsFile.isEmpty() ? QString() : QString::fromLatin1(NewsPath), newsFile));
    NewsIndicator indicator;
    FetchNews(*served.connection, indicator, programVersion);
    // Timer and state have to agree: the timer runs only while a notice is waiting, and in the
    // rows that do not arm, the notice is empty as well.
    QCOMPARE(indicator.state(), armed ? NewsIndicator::State::Waiting : NewsIndicator::State::Off);
    QCOMPARE(indicator.timerEnabled(), armed);
    QCOMPARE(indicator.notice(), notice);
}

void TestNotices::newsPageOfDemoSite()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    Net::FetchService fetch;
    ServerConnection connection(fetch, service.baseUrl());

    NewsIndicator indicator;
    FetchNews(connection, indicator, QStringLiteral("1.0.0"));
    QCOMPARE(indicator.state(), NewsIndicator::State::Waiting);
    // The demo site's news must be of kind 1 for this to hold, as that is the kind which shows a
    // message.
    QCOMPARE(indicator.click().action, NewsAction::ShowMessage);

    // The page is fetched over the same connection, which checks that the address built by
    // NewsPageUrl() exists on the demo site. A failed fetch would not contain the expected words.
    const QString page = connection.fetchUrlText(TransferChannel::Inet1, NewsPageUrl(service.baseUrl())).text;
    QVERIFY(page.contains(QStringLiteral("Alvora news")));
}

QTEST_GUILESS_MAIN(TestNotices)
#include "tst_notices.moc"
