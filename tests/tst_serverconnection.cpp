// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/datapaths.h"
#include "records/programcheckoutservices.h"
#include "server/catalogueupdate.h"
#include "server/fetch.h"
#include "server/notices.h"
#include "server/orginfo.h"
#include "server/relay.h"
#include "server/serverconnection.h"
#include "session/rates.h"

#include "loopbacklistener.h"
#include "rawhttpserver.h"
#include "testsandbox.h"

#include <QFile>
#include <QtTest>

#include <optional>

namespace {

// What the loopback peer does with a request.
enum class Peer {
    Replies,     // sends the row's reply bytes
    Silent,      // takes the request and never answers
    Refused,     // nobody listens on the port
    Cancelled,   // never answers, and the donor cancels the wait
    NoAddress,   // the service address is no http address
};

// Short enough for a quick run of the silent server.
constexpr int TimeoutMs = 600;
// A wait the donor cancels is shown after a moment: long past that, so that
// only the cancel can end it.
constexpr int CancelledTimeoutMs = 10000;
// The "too large" row sends 2048 bytes against this cap of 1024. The other rows' bodies have to
// stay well below it, or they would end as TooLarge instead of with their own fault.
constexpr qint64 SizeCap = 1024;

// Opens a listener just to learn a loopback port and closes it before returning, so a connection
// to that port is refused. Nothing reserves the port afterwards, so it has to be used at once. The
// result stays 0 when no listener could be opened and the call left port alone.
quint16 closedPort()
{
    quint16 port = 0;
    const int listener = ListenOnLoopback(1, port);
    if (listener >= 0)
        ::close(listener);
    return port;
}

// Cancels a fetch as soon as its wait would be shown.
class CancellingWatcher final : public Net::FetchWaitWatcher
{
public:
    explicit CancellingWatcher(Net::FetchService &fetch)
        : m_fetch(fetch)
    {
    }
    void waitBegins(const QString &) override { m_fetch.cancel(); }
    void waitEnds() override {}

private:
    // Held by reference, so the fetch service has to outlive the watcher; cleanup() resets the
    // watcher first.
    Net::FetchService &m_fetch;
};

// Promises 90 bytes more than it sends: for "server ok", 9 bytes long, the header says 99. The
// connection then closes, and the client can tell from the length that the body is incomplete.
QByteArray cutReply(const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size() + 90)
        + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

// QTest columns and QFETCH need these enums as metatypes. The macro specialises a Qt template and
// must stand at global scope, which is why the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(Peer)
Q_DECLARE_METATYPE(FetchStatus)
Q_DECLARE_METATYPE(TranslationOutcome)

class TestServerConnection final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void faultGivesStatus_data();
    void faultGivesStatus();
    void errorStatusIsNoAnswer_data();
    void errorStatusIsNoAnswer();
    void translationFailureByCause_data();
    void translationFailureByCause();
    void cancelEndsInformationAttempts_data();
    void cancelEndsInformationAttempts();

private:
    // Starts the peer for the row's kind; every request not answered by
    // special gets reply.
    bool start(Peer peer, const QByteArray &reply, const std::function<QByteArray(const QByteArray &)> &special = {});

    // Optional, so that each data row can build and drop its own set. The order of declaration is
    // the order of dependence, and cleanup() resets them in the reverse order.
    std::optional<TestSandbox> m_sandbox;
    std::optional<RawHttpServer> m_peer;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_connection;
    std::optional<CancellingWatcher> m_watcher;
};

void TestServerConnection::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    QVERIFY(QDir(m_sandbox->path()).mkpath(QStringLiteral("data")));
    m_sandbox->useDataFolder(QStringLiteral("data"));
}

// Undoes start() backwards. The watcher holds a reference to the fetch service and the connection
// was built on it, so m_fetch can go only after both of them.
void TestServerConnection::cleanup()
{
    m_watcher.reset();
    m_connection.reset();
    m_fetch.reset();
    m_peer.reset();
    m_sandbox.reset();
}

// Builds peer, fetch service and connection in that order, since each later one needs something of
// an earlier one. The peer listens for the Refused and NoAddress rows too, but there the
// connection gets another address. Returns false when the peer cannot listen.
bool TestServerConnection::start(Peer peer, const QByteArray &reply,
                                 const std::function<QByteArray(const QByteArray &)> &special)
{
    // The handler runs after start() has returned, so it copies what it needs. An empty answer
    // from special means "not my request" and falls through to the row's reply; an empty result of
    // the handler itself leaves the request unanswered.
    m_peer.emplace([peer, reply, special](const QByteArray &line) {
        if (special) {
            const QByteArray answer = special(line);
            if (!answer.isEmpty())
                return answer;
        }
        return peer == Peer::Replies ? reply : QByteArray();
    });
    if (!m_peer->listen())
        return false;
    m_fetch.emplace();
    const int timeoutMs = peer == Peer::Cancelled ? CancelledTimeoutMs : TimeoutMs;
    // Both channels get the same limit, so a row's result does not depend on which of them a
    // request takes.
    m_fetch->setTimeoutMs(TransferChannel::Inet1, timeoutMs);
    m_fetch->setTimeoutMs(TransferChannel::Inet2, timeoutMs);
    m_fetch->setMaxBodyBytes(SizeCap);
    QString base = m_peer->url(QString());
    if (peer == Peer::Refused)
        base = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
    if (peer == Peer::NoAddress)
        base = QStringLiteral("ftp://127.0.0.1/");
    m_connection.emplace(*m_fetch, base);
    // The watcher has to exist before its address is handed to the fetch service. Other rows get
    // none, so their waits end by an answer, a fault or the time-out.
    if (peer == Peer::Cancelled) {
        m_watcher.emplace(*m_fetch);
        m_fetch->setWaitWatcher(&*m_watcher);
    }
    return true;
}

// Each row is one fault with what three kinds of fetch must make of it. The httpStatus column is 0
// where no whole answer arrived, even if a 200 status line was sent, as in the cut and the too
// large rows.
void TestServerConnection::faultGivesStatus_data()
{
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<FetchStatus>("status");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("text");       // of a text fetch
    QTest::addColumn<QString>("fileText");   // of a file fetch
    // A separate column because a byte fetch does not judge the content: an HTML page is
    // NotAnAnswer for text and file but Answered here.
    QTest::addColumn<FetchStatus>("bytesStatus");

    using S = FetchStatus;
    const QString none;
    QTest::newRow("answer") << Peer::Replies << httpReply("200 OK", "server ok") << S::Answered << 200
                            << "server ok" << "server ok" << S::Answered;
    QTest::newRow("silent server") << Peer::Silent << QByteArray() << S::TimedOut << 0 << none << none
                                   << S::TimedOut;
    QTest::newRow("refused connection") << Peer::Refused << QByteArray() << S::ConnectionFailed << 0 << none
                                        << none << S::ConnectionFailed;
    // The two text columns part on an error status: a text fetch hands over the error page, a file
    // fetch leaves its text empty so that the page cannot be taken for the file.
    QTest::newRow("404") << Peer::Replies << httpReply("404 Not Found", "404 Not Found") << S::HttpError << 404
                         << "404 Not Found" << none << S::HttpError;
    QTest::newRow("500 with body") << Peer::Replies << httpReply("500 Internal Server Error", "try later")
                                   << S::HttpError << 500 << "try later" << none << S::HttpError;
    QTest::newRow("HTML answer") << Peer::Replies << httpReply("200 OK", "<html>server ok</html>") << S::NotAnAnswer
                                 << 200 << "<html>server ok</html>" << "<html>server ok</html>" << S::Answered;
    // An empty body counts as no answer for all three fetches although the status is 200.
    QTest::newRow("empty answer") << Peer::Replies << httpReply("200 OK", "") << S::NotAnAnswer << 200 << none
                                  << none << S::NotAnAnswer;
    QTest::newRow("cut answer") << Peer::Replies << cutReply("server ok") << S::ConnectionFailed << 0 << none << none
                                << S::ConnectionFailed;
    QTest::newRow("too large") << Peer::Replies << httpReply("200 OK", QByteArray(2 * SizeCap, 'x')) << S::TooLarge
                               << 0 << none << none << S::TooLarge;
    QTest::newRow("cancelled") << Peer::Cancelled << QByteArray() << S::Cancelled << 0 << none << none
                               << S::Cancelled;
    QTest::newRow("no http address") << Peer::NoAddress << QByteArray() << S::NotSent << 0 << none << none
                                     << S::NotSent;
}

// The peer treats all requests alike, so one connection can meet the same fault four times: as
// text, as file, as bytes and in the status check.
void TestServerConnection::faultGivesStatus()
{
    QFETCH(Peer, peer);
    QFETCH(QByteArray, reply);
    QFETCH(FetchStatus, status);
    QFETCH(int, httpStatus);
    QFETCH(QString, text);
    QFETCH(QString, fileText);
    QFETCH(FetchStatus, bytesStatus);
    QVERIFY(start(peer, reply));
    const QString path = QStringLiteral("53rv3r/status.txt");

    const ServerAnswer answer = m_connection->fetchServerText(path);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.httpStatus, httpStatus);
    QCOMPARE(answer.text, text);

    const ServerAnswer file = m_connection->fetchServerFile(path);
    QCOMPARE(file.status, status);
    QCOMPARE(file.httpStatus, httpStatus);
    QCOMPARE(file.text, fileText);

    // This fetch takes a whole address, so the service address goes in front of the path.
    const ServerDownload bytes = m_connection->fetchUrlBytes(m_connection->serviceUrl() + path);
    QCOMPARE(bytes.status, bytesStatus);
    QCOMPARE(bytes.httpStatus, httpStatus);
    // Bytes are handed over for an answer and for an error page, as with the body "try later" of
    // the 500 row. A cut, refused or oversized download must leave nothing behind, not even the
    // part that arrived.
    QCOMPARE(bytes.bytes.isEmpty(), bytesStatus != FetchStatus::Answered && bytesStatus != FetchStatus::HttpError);

    // The "answer" row is the one that may turn the server flag on. The HTML row holds the words
    // "server ok" as well, but inside markup, and must not count.
    m_connection->checkServerStatus();
    QCOMPARE(m_connection->serverOk(), status == FetchStatus::Answered);
}

namespace {

// A feature whose answer came with an error status and a body that would
// pass the feature's own rule.
enum class Feature {
    StatusCheck,
    Rights,
    Rates,
    CheckoutRates,
    RelayAddress,
    RelayMessage,
    ContactList,
    CatalogueVersion,
    CatalogueDownload,
};

} // namespace

Q_DECLARE_METATYPE(Feature)

void TestServerConnection::errorStatusIsNoAnswer_data()
{
    QTest::addColumn<Feature>("feature");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("status check") << Feature::StatusCheck << QByteArray("503 Service Unavailable")
                                  << QByteArray("server ok");
    QTest::newRow("rights list") << Feature::Rights << QByteArray("500 Internal Server Error")
                                 << QByteArray("Ann Leeann@example.org,more");
    QTest::newRow("rates at start-up") << Feature::Rates << QByteArray("500 Internal Server Error")
                                       << QByteArray("7,8,2.9,0.3,5,A,B");
    QTest::newRow("rates at checkout") << Feature::CheckoutRates << QByteArray("502 Bad Gateway")
                                       << QByteArray("7,8,2.9,0.3,5,A,B");
    QTest::newRow("relay address") << Feature::RelayAddress << QByteArray("404 Not Found")
                                   << QByteArray("cgi-bin/relay.cgi?,notice@service.example");
    QTest::newRow("relay message") << Feature::RelayMessage << QByteArray("500 Internal Server Error")
                                   << QByteArray("Thank You");
    QTest::newRow("contact list") << Feature::ContactList << QByteArray("404 Not Found")
                                  << QByteArray("VARNO\n17:help@org.example;http://org.example\n");
    QTest::newRow("catalogue version") << Feature::CatalogueVersion << QByteArray("404 Not Found")
                                       << QByteArray("9.5");
    QTest::newRow("catalogue download") << Feature::CatalogueDownload << QByteArray("500 Internal Server Error")
                                        << QByteArray(";VARNO9.5\r\n;a catalogue\r\n");
}

// Gives each feature a body it would accept, under an error status, and checks that the feature
// behaves as if nothing had come.
void TestServerConnection::errorStatusIsNoAnswer()
{
    QFETCH(Feature, feature);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    // Only the download meets the fault; its version file is answered.
    const auto version = [feature](const QByteArray &line) {
        return feature == Feature::CatalogueDownload && line.contains(CatalogueVersionPath) ? httpReply("200 OK", "9.5")
                                                                                              : QByteArray();
    };
    // For the rows other than the catalogue download the version lambda returns an empty array, so
    // start() falls back to the error reply for all requests.
    QVERIFY(start(Peer::Replies, httpReply(status, body), version));
    const QString staged = m_sandbox->dataPaths().donorFile(QString::fromLatin1(StagedCatalogueFileName));

    switch (feature) {
    case Feature::StatusCheck:
        m_connection->checkServerStatus();
        QVERIFY(!m_connection->serverOk());
        break;
    case Feature::Rights:
        // The body holds exactly this name and address run together, yet the check has to return
        // true, because a list that came with an error status says nothing about the user.
        QVERIFY(CheckUserRights(*m_connection, QStringLiteral("Ann Lee"), QStringLiteral("ann@example.org")));
        break;
    case Feature::Rates: {
        // Compared with a freshly built Rates: the numbers and the payee in the body must not
        // reach the caller.
        Rates rates;
        LoadRates(*m_connection, rates);
        QCOMPARE(rates.PoolFee, Rates().PoolFee);
        QCOMPARE(rates.CardPayee, QString());
        break;
    }
    case Feature::CheckoutRates: {
        ProgramCheckoutServices services(*m_connection, m_sandbox->settings(), m_sandbox->filePath(QStringLiteral("data/history.dat")));
        const Rates rates = services.loadRates(Rates());
        QCOMPARE(rates.PoolFee, Rates().PoolFee);
        QCOMPARE(rates.CardPayee, QString());
        break;
    }
    case Feature::RelayAddress:
        QVERIFY(!FetchRelayAddress(*m_connection).available);
        break;
    case Feature::RelayMessage: {
        const RelayReply reply = SendRelayMessage(*m_connection, QStringLiteral("cgi-bin/relay.cgi?"),
                                                  QStringLiteral("ann@example.org"), QStringLiteral("help@org.example"),
                                                  QStringLiteral("Hello"), QStringLiteral("A message"));
        QVERIFY(!reply.acknowledged);
        // The same rule one layer up. The checkout gets a text back instead of a flag, and that
        // text must not read as an acknowledgement although the peer's body was "Thank You".
        ProgramCheckoutServices services(*m_connection, m_sandbox->settings(), m_sandbox->filePath(QStringLiteral("data/history.dat")));
        const QString notice = services.sendRelayMessage({QStringLiteral("cgi-bin/relay.cgi?"),
                                                          QStringLiteral("notice@service.example")},
                                                         QStringLiteral("service@service.example"),
                                                         QStringLiteral("notice@service.example"),
                                                         QStringLiteral("45123.45-523117-2003817C"), QStringLiteral("B"));
        QVERIFY(!IsRelayAcknowledgement(notice));
        break;
    }
    case Feature::ContactList:
        // Organization 17 is in the body, so reading it would find a contact. The result has to
        // say that the list is unavailable, which differs from an organization that is not listed.
        QCOMPARE(LookupOrgContact(*m_connection, QStringLiteral("17")).status, OrgContact::Status::ListUnavailable);
        break;
    case Feature::CatalogueVersion:
        QCOMPARE(CheckCatalogueUpdate(m_sandbox->dataPaths(), *m_connection, true, 1.0f).outcome, CatalogueCheckOutcome::ServerUnavailable);
        // Exactly one request: after a failed version file no download may be tried.
        QCOMPARE(m_peer->requests(), 1);
        break;
    case Feature::CatalogueDownload: {
        // Here the version request succeeds with 9.5, so the check goes on to the download and
        // meets the 500 there. The error body must be neither staged nor offered for installing.
        const CatalogueCheckResult check = CheckCatalogueUpdate(m_sandbox->dataPaths(), *m_connection, true, 1.0f);
        QCOMPARE(check.outcome, CatalogueCheckOutcome::DownloadFailed);
        QVERIFY(!check.installNow);
        QVERIFY(!QFile::exists(staged));
        break;
    }
    }
    // Guards against a case that passes because its feature never reached the peer.
    QVERIFY(m_peer->requests() > 0);
    QVERIFY(!QFile::exists(staged));
}

// Five different faults share the outcome TimedOut and its text, the empty answer among them.
// Answers that do arrive whole are told apart by their content.
void TestServerConnection::translationFailureByCause_data()
{
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<TranslationOutcome>("outcome");
    QTest::addColumn<QString>("text");

    using T = TranslationOutcome;
    const QString timedOut = QString::fromLatin1(TranslationTimedOutText);
    const QString notSupported = QString::fromLatin1(LanguageNotSupportedText);
    const QString notContacted = QString::fromLatin1(ServiceNotContactedText);
    QTest::newRow("silent server") << Peer::Silent << QByteArray() << T::TimedOut << timedOut;
    QTest::newRow("refused connection") << Peer::Refused << QByteArray() << T::TimedOut << timedOut;
    QTest::newRow("cut answer") << Peer::Replies << cutReply("Hallo") << T::TimedOut << timedOut;
    QTest::newRow("cancelled") << Peer::Cancelled << QByteArray() << T::TimedOut << timedOut;
    QTest::newRow("empty answer") << Peer::Replies << httpReply("200 OK", "") << T::TimedOut << timedOut;
    // The service's error pages are judged by their text.
    QTest::newRow("404 page") << Peer::Replies << httpReply("404 Not Found", "404 Not Found") << T::LanguageNotSupported
                              << notSupported;
    QTest::newRow("500 page") << Peer::Replies << httpReply("500 Internal Server Error", "<p>busy</p>")
                              << T::ServiceNotContacted << notContacted;
    // A 200 does not help a page with markup in its text: it ends like the 500 page above. The
    // "translation" row shows what is accepted, a leading paragraph tag, which is dropped,
    // followed by plain text.
    QTest::newRow("HTML answer") << Peer::Replies << httpReply("200 OK", "<p>Hallo <b>Welt</b></p>")
                                 << T::ServiceNotContacted << notContacted;
    QTest::newRow("translation") << Peer::Replies << httpReply("200 OK", "<p>Hallo Welt") << T::Translated
                                 << QStringLiteral("Hallo Welt");
}

void TestServerConnection::translationFailureByCause()
{
    QFETCH(Peer, peer);
    QFETCH(QByteArray, reply);
    QFETCH(TranslationOutcome, outcome);
    QFETCH(QString, text);
    QVERIFY(start(peer, reply));

    TranslationPreferences preferences;
    preferences.fromLanguage = QStringLiteral("en");
    preferences.myLanguage = QStringLiteral("de");
    preferences.service = QStringLiteral("Builtin");
    // The translation service is the peer itself, or the closed port.
    const TranslationService service {m_connection->serviceUrl() + QStringLiteral("translate"),
                                      QStringLiteral("Builtin")};
    const TranslationResult result =
        TranslateOrgInfo(m_sandbox->dataPaths(), *m_connection, preferences, service, QStringLiteral("17"), QString::fromLatin1(TranslateLinkWanted));
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.text, text);
    // A page is written for the two other failures as well as for a translation; the time-out
    // outcome is the one that leaves no page.
    QCOMPARE(result.pageWritten, outcome != TranslationOutcome::TimedOut);
}

void TestServerConnection::cancelEndsInformationAttempts_data()
{
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<int>("attempts");

    QTest::newRow("time-outs are tried again") << Peer::Silent << OrgInfoAttempts;
    QTest::newRow("a cancelled wait is not") << Peer::Cancelled << 1;
}

// The status request is answered at once, so its wait is not cancelled and the fault falls on the
// information requests alone.
void TestServerConnection::cancelEndsInformationAttempts()
{
    QFETCH(Peer, peer);
    QFETCH(int, attempts);
    QVERIFY(start(peer, QByteArray(), [](const QByteArray &line) {
        return line.contains(ServerStatusPath) ? httpReply("200 OK", "server ok") : QByteArray();
    }));
    const OrgInfo info = ShowOrgInfo(*m_connection, QStringLiteral("17"), QStringLiteral("Alpha Aid"), {});
    // Failing to get the information still counts as shown: the donor sees the "unavailable" text,
    // and found tells the two apart.
    QCOMPARE(info.status, OrgInfo::Status::Shown);
    QVERIFY(!info.found);
    QCOMPARE(info.text, QString::fromLatin1(OrgInfoUnavailableText));
    QCOMPARE(info.attempts, attempts);
    // The one request beyond the attempts is the answered status request. A cancelled row
    // therefore counts 2, which shows that no attempt followed the cancel.
    QCOMPARE(m_peer->requests(), 1 + attempts);
}

// Network requests need an application object with an event loop, but no window, hence the main
// without a GUI.
QTEST_GUILESS_MAIN(TestServerConnection)
#include "tst_serverconnection.moc"
