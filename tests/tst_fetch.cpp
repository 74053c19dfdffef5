// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/fetch.h"
#include "server/serverconnection.h"
#include "core/config.h"
#include "core/settings.h"
#include "core/textfile.h"

#include "rawhttpserver.h"
#include "servicefixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

#include <functional>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A port on which nothing listens: taken from the system, then released.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

class TestFetch final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answerRules_data();
    void answerRules();
    void statusText_data();
    void statusText();

    void connectionSettings_data();
    void connectionSettings();
    void proxyText_data();
    void proxyText();
    void emptyProxyLeavesChannelAlone();

    void servedFiles_data();
    void servedFiles();
    void missingPathGivesRejectedPage();
    void bytesMatchFile();
    void bodyDecodesAsLatin1();
    void checkServerStatus_data();
    void checkServerStatus();
    void refusedPathsAreNotServed_data();
    void refusedPathsAreNotServed();
    void relayAcknowledges();

    void errorStatusBodyReachesCaller_data();
    void errorStatusBodyReachesCaller();
    void cutOffBodyGivesNothing();
    void requestLineAsSent_data();
    void requestLineAsSent();
    void unreachableServerGivesNothingQuickly();
    void unusableUrlGivesNothing_data();
    void unusableUrlGivesNothing();
    void timeOutIsHonouredWhileEventsRun();
    void secondChannelHasItsOwnTimeOut();
    void oversizedBodyGivesNothing();
    void redirects_data();
    void redirects();
    void cancelEndsWatchedWait_data();
    void cancelEndsWatchedWait();

private:
    // The connection to the service the present configuration names.
    ServerConnection &server()
    {
        if (!m_server || m_server->serviceUrl() != Config().serviceUrl)
            m_server.emplace(*m_fetch, Config().serviceUrl);
        return *m_server;
    }

    QTemporaryDir m_settings;
    AppConfig m_savedConfig;
    std::unique_ptr<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
    std::optional<SettingsStore> m_store;
};

void TestFetch::init()
{
    QVERIFY(m_settings.isValid());
    m_store.emplace(m_settings.path());
    m_savedConfig = Config();
    m_server.reset();
    m_fetch = std::make_unique<Net::FetchService>();
}

void TestFetch::cleanup()
{
    SetConfig(m_savedConfig);
    m_server.reset();
    m_fetch.reset();
    m_store.reset();
}

void TestFetch::answerRules_data()
{
    QTest::addColumn<AnswerRule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    const QString page = QStringLiteral("<html><body>server ok Thank You VARNO</body></html>");

    QTest::newRow("valid: plain text") << AnswerRule::Valid << QStringLiteral("2,3,2.9,0.3,5,a,b") << true;
    QTest::newRow("valid: empty") << AnswerRule::Valid << QString() << false;
    QTest::newRow("valid: html page") << AnswerRule::Valid << page << false;
    QTest::newRow("valid: '<' at the end") << AnswerRule::Valid << QStringLiteral("1.0024<") << false;
    QTest::newRow("valid: lone '<'") << AnswerRule::Valid << QStringLiteral("<") << false;
    QTest::newRow("valid: blank") << AnswerRule::Valid << QStringLiteral(" ") << true;

    QTest::newRow("first: figures") << AnswerRule::FirstCharacter << QStringLiteral("10000001,1,2,3,4\n") << true;
    QTest::newRow("first: '<' later") << AnswerRule::FirstCharacter << QStringLiteral("10000001,<b>") << true;
    QTest::newRow("first: html page") << AnswerRule::FirstCharacter << page << false;
    QTest::newRow("first: empty") << AnswerRule::FirstCharacter << QString() << false;

    QTest::newRow("marker: list") << AnswerRule::Marker << QStringLiteral("VARNO\n10000001:a@b;http://x\n") << true;
    QTest::newRow("marker: lower case") << AnswerRule::Marker << QStringLiteral("varno\n") << false;
    QTest::newRow("marker: later") << AnswerRule::Marker << QStringLiteral(" VARNO") << false;
    QTest::newRow("marker: html page") << AnswerRule::Marker << page << false;
    QTest::newRow("marker: empty") << AnswerRule::Marker << QString() << false;

    QTest::newRow("not-found: text") << AnswerRule::NotFound << QStringLiteral("Andes Sisters Alliance") << true;
    QTest::newRow("not-found: 404 page") << AnswerRule::NotFound << QStringLiteral("<h1>404 Not Found</h1>") << false;
    QTest::newRow("not-found: 404 inside a figure") << AnswerRule::NotFound << QStringLiteral("raised 14040 dollars") << false;
    QTest::newRow("not-found: html without 404") << AnswerRule::NotFound << QStringLiteral("<p>info</p>") << true;
    QTest::newRow("not-found: empty") << AnswerRule::NotFound << QString() << false;

    QTest::newRow("relay: thanks") << AnswerRule::RelayAcknowledgement << QStringLiteral("<p>Thank You. Sent.</p>") << true;
    QTest::newRow("relay: lower case") << AnswerRule::RelayAcknowledgement << QStringLiteral("thank you") << false;
    QTest::newRow("relay: other") << AnswerRule::RelayAcknowledgement << QStringLiteral("Error") << false;
    QTest::newRow("relay: empty") << AnswerRule::RelayAcknowledgement << QString() << false;

    QTest::newRow("none: empty") << AnswerRule::None << QString() << true;
    QTest::newRow("none: html") << AnswerRule::None << page << true;
}

void TestFetch::answerRules()
{
    QFETCH(AnswerRule, rule);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(IsAnswerAccepted(rule, text), accepted);
    if (rule == AnswerRule::Valid)
        QCOMPARE(IsValidServerAnswer(text), accepted);
}

void TestFetch::statusText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("exact") << QStringLiteral("server ok") << true;
    QTest::newRow("trailing blank") << QStringLiteral("server ok ") << false;
    QTest::newRow("leading blank") << QStringLiteral(" server ok") << false;
    QTest::newRow("capital") << QStringLiteral("Server ok") << false;
    QTest::newRow("line end") << QStringLiteral("server ok\r\n") << false;
    QTest::newRow("html") << QStringLiteral("<b>server ok</b>") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestFetch::statusText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QCOMPARE(IsServerStatusOk(text), ok);
}

void TestFetch::connectionSettings_data()
{
    QTest::addColumn<QString>("timeOut");
    QTest::addColumn<int>("expectedMs");
    QTest::newRow("missing") << QString() << 5000;
    QTest::newRow("seven") << QStringLiteral("7") << 7000;
    QTest::newRow("7.5 rounds to even") << QStringLiteral("7.5") << 8000;
    QTest::newRow("8.5 rounds to even") << QStringLiteral("8.5") << 8000;
    QTest::newRow("letters") << QStringLiteral("soon") << 5000;
    QTest::newRow("zero would wait forever") << QStringLiteral("0") << 5000;
}

void TestFetch::connectionSettings()
{
    QFETCH(QString, timeOut);
    QFETCH(int, expectedMs);
    if (!timeOut.isNull())
        m_store->write(SettingsRoot::LocalMachine, QString::fromLatin1(SettingsKey), QStringLiteral("TimeOut"), timeOut);
    server().applyConnectionSettings(*m_store);
    auto &service = (*m_fetch);
    QCOMPARE(service.timeoutMs(TransferChannel::Inet1), expectedMs);
    // The translation channel never takes the settings.
    QCOMPARE(service.timeoutMs(TransferChannel::Inet2), Net::FetchService::DefaultInet2TimeoutMs);
}

void TestFetch::proxyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("applied");   // "" = refused
    QTest::newRow("host:port") << QStringLiteral("proxy.lan:3128") << QStringLiteral("http://proxy.lan:3128");
    QTest::newRow("host only") << QStringLiteral("proxy.lan") << QStringLiteral("http://proxy.lan:8080");
    QTest::newRow("http url") << QStringLiteral("http://10.0.0.1:8000") << QStringLiteral("http://10.0.0.1:8000");
    QTest::newRow("http url with slash") << QStringLiteral("http://10.0.0.1:8000/") << QStringLiteral("http://10.0.0.1:8000");
    QTest::newRow("socks5") << QStringLiteral("socks5://127.0.0.1:1080") << QStringLiteral("socks5://127.0.0.1:1080");
    QTest::newRow("credentials stay hidden") << QStringLiteral("http://me:secret@proxy.lan:3128") << QStringLiteral("http://proxy.lan:3128");
    QTest::newRow("blanks around") << QStringLiteral("  proxy.lan:3128 ") << QStringLiteral("http://proxy.lan:3128");
    QTest::newRow("ftp scheme") << QStringLiteral("ftp://proxy.lan:21") << QString();
    QTest::newRow("path") << QStringLiteral("http://proxy.lan:3128/x") << QString();
    QTest::newRow("bad port") << QStringLiteral("proxy.lan:99999") << QString();
    QTest::newRow("no host") << QStringLiteral(":3128") << QString();
    QTest::newRow("windows list form") << QStringLiteral("http=proxy:80;https=proxy:81") << QString();
}

void TestFetch::proxyText()
{
    QFETCH(QString, text);
    QFETCH(QString, applied);
    auto &service = (*m_fetch);
    QCOMPARE(service.setProxy(TransferChannel::Inet1, text), !applied.isEmpty());
    QCOMPARE(service.proxyDescription(TransferChannel::Inet1), applied);

    // Through the setting as well.
    service.reset();
    m_store->write(SettingsRoot::LocalMachine, QString::fromLatin1(SettingsKey), QStringLiteral("Proxy"), text);
    server().applyConnectionSettings(*m_store);
    QCOMPARE(service.proxyDescription(TransferChannel::Inet1), applied);
    QCOMPARE(service.proxyDescription(TransferChannel::Inet2), QString());
}

void TestFetch::emptyProxyLeavesChannelAlone()
{
    auto &service = (*m_fetch);
    QVERIFY(service.setProxy(TransferChannel::Inet1, QStringLiteral("proxy.lan:3128")));
    m_store->write(SettingsRoot::LocalMachine, QString::fromLatin1(SettingsKey), QStringLiteral("Proxy"), QString());
    server().applyConnectionSettings(*m_store);
    QCOMPARE(service.proxyDescription(TransferChannel::Inet1), QStringLiteral("http://proxy.lan:3128"));
}

void TestFetch::servedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<AnswerRule>("rule");
    QTest::newRow("status") << QStringLiteral("53rv3r/status.txt") << AnswerRule::Valid;
    QTest::newRow("rights") << QStringLiteral("53rv3r/rights.txt") << AnswerRule::Valid;
    QTest::newRow("rates") << QStringLiteral("53rv3r/rates.dat") << AnswerRule::Valid;
    QTest::newRow("year to date") << QStringLiteral("53rv3r/ytdt.dat") << AnswerRule::FirstCharacter;
    QTest::newRow("relay address") << QStringLiteral("53rv3r/ctact.dat") << AnswerRule::Valid;
    QTest::newRow("news") << QStringLiteral("53rv3r/news.txt") << AnswerRule::Valid;
    QTest::newRow("catalogue version") << QStringLiteral("53rv3r/dbcurrver.dat") << AnswerRule::Valid;
    QTest::newRow("contact list") << QStringLiteral("infoDB/idcontacts.dat") << AnswerRule::Marker;
    QTest::newRow("information") << QStringLiteral("infoDB/10000001.dat") << AnswerRule::NotFound;
}

void TestFetch::servedFiles()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, path);
    QFETCH(AnswerRule, rule);
    ServiceFixture svc;
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    AppConfig config = Config();
    config.serviceUrl = svc.baseUrl();
    SetConfig(config);

    const QString answer = server().fetchServerText(path).text;
    QVERIFY2(IsAnswerAccepted(rule, answer), qPrintable(answer.left(200)));
    const auto file = TextFile::readBytes(svc.siteDir() + QLatin1Char('/') + path);
    QVERIFY(file);
    QCOMPARE(answer, TextFile::decode(*file));
    if (path == QLatin1String("53rv3r/status.txt"))
        QCOMPARE(answer, QStringLiteral("server ok"));
    if (path == QLatin1String("53rv3r/ctact.dat"))
        QVERIFY(answer.contains(QLatin1Char(',')));
}

void TestFetch::missingPathGivesRejectedPage()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture svc;
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    AppConfig config = Config();
    config.serviceUrl = svc.baseUrl();
    SetConfig(config);

    const QString answer = server().fetchServerText(QStringLiteral("infoDB/99999999.dat")).text;
    QVERIFY(!answer.isEmpty());   // the body of the 404 reply, not a failure
    QVERIFY(!IsValidServerAnswer(answer));
    QVERIFY(!PassesFirstCharacterCheck(answer));
    QVERIFY(!PassesNotFoundCheck(answer));
}

void TestFetch::bytesMatchFile()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture svc;
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    const QString version = server().fetchUrlText(TransferChannel::Inet1, svc.url(QStringLiteral("53rv3r/dbcurrver.dat"))).text;
    QVERIFY(IsValidServerAnswer(version));
    const QString path = QStringLiteral("downloads/db") + version;
    const QByteArray bytes = server().fetchUrlBytes(svc.url(path)).bytes;
    const auto file = TextFile::readBytes(svc.siteDir() + QLatin1Char('/') + path);
    QVERIFY(file);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(bytes, *file);
    QVERIFY(bytes.startsWith(";VARNO" + version.toLatin1() + "\r\n"));

    QVERIFY(server().fetchUrlBytes(svc.url(QStringLiteral("53rv3r/none"))).bytes.startsWith("<"));
}

void TestFetch::bodyDecodesAsLatin1()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture svc(QStringLiteral(ALVORA_TEST_DATA "/server/site"));
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    const QString answer = server().fetchUrlText(TransferChannel::Inet1, svc.url(QStringLiteral("latin1.txt"))).text;
    QCOMPARE(answer, QStringLiteral("Caf\u00e9 S\u00e3o Jo\u00e3o \u00a3\u00ff"));
}

void TestFetch::checkServerStatus_data()
{
    QTest::addColumn<QByteArray>("status");   // empty: no status file
    QTest::addColumn<bool>("ok");
    QTest::newRow("server ok") << QByteArray("server ok") << true;
    QTest::newRow("trailing blank") << QByteArray("server ok ") << false;
    QTest::newRow("capital") << QByteArray("Server ok") << false;
    QTest::newRow("line end") << QByteArray("server ok\r\n") << false;
    QTest::newRow("busy") << QByteArray("server busy") << false;
    QTest::newRow("missing file") << QByteArray() << false;
}

void TestFetch::checkServerStatus()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QByteArray, status);
    QFETCH(bool, ok);
    QTemporaryDir site;
    if (!status.isEmpty())
        QVERIFY(writeFile(site.filePath(QStringLiteral("53rv3r/status.txt")), status));
    ServiceFixture svc(site.path());
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    AppConfig config = Config();
    config.serviceUrl = svc.baseUrl();
    SetConfig(config);

    server().setServerOk(!ok);
    server().checkServerStatus();
    QCOMPARE(server().serverOk(), ok);

    // A server that has gone away turns the flag off again.
    svc.stop();
    server().checkServerStatus();
    QVERIFY(!server().serverOk());
}

void TestFetch::refusedPathsAreNotServed_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("dot dot") << QStringLiteral("../outside.txt");
    QTest::newRow("encoded dot dot") << QStringLiteral("%2e%2e/outside.txt");
    QTest::newRow("encoded slash") << QStringLiteral("inner%2f..%2f..%2foutside.txt");
    QTest::newRow("backslash") << QStringLiteral("inner%5c..%5c..%5coutside.txt");
    QTest::newRow("symlink out") << QStringLiteral("inner/escape.txt");
    QTest::newRow("symlinked folder out") << QStringLiteral("outlink/outside.txt");
    QTest::newRow("double slash") << QStringLiteral("inner//inside.txt");
}

void TestFetch::refusedPathsAreNotServed()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, path);
    QTemporaryDir base;
    const QString root = base.filePath(QStringLiteral("root"));
    QVERIFY(writeFile(base.filePath(QStringLiteral("outside.txt")), "secret outside"));
    QVERIFY(writeFile(root + QStringLiteral("/inner/inside.txt"), "inside"));
    QVERIFY(QFile::link(base.filePath(QStringLiteral("outside.txt")), root + QStringLiteral("/inner/escape.txt")));
    QVERIFY(QFile::link(base.path(), root + QStringLiteral("/outlink")));
    QVERIFY(QFile::link(root + QStringLiteral("/inner/inside.txt"), root + QStringLiteral("/inlink.txt")));
    ServiceFixture svc(root);
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));

    // Raw requests, so that the client does not tidy the path first.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(svc.port()));
    QVERIFY(socket.waitForConnected(5000));
    socket.write("GET /" + path.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray reply;
    while (socket.waitForReadyRead(5000))
        reply += socket.readAll();
    reply += socket.readAll();
    QVERIFY2(!reply.contains("secret outside"), reply.constData());
    QVERIFY2(reply.startsWith("HTTP/1.1 404") || reply.startsWith("HTTP/1.1 400"), reply.constData());

    // Links that stay inside are served.
    QCOMPARE(server().fetchUrlText(TransferChannel::Inet1, svc.url(QStringLiteral("inlink.txt"))).text, QStringLiteral("inside"));
    QCOMPARE(server().fetchUrlText(TransferChannel::Inet1, svc.url(QStringLiteral("inner/inside.txt"))).text, QStringLiteral("inside"));
}

void TestFetch::relayAcknowledges()
{
    QSKIP_IF_NO_SERVICE();
    QTemporaryDir logDir;
    ServiceFixture svc(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"), {QStringLiteral("--log"), logDir.path()});
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    AppConfig config = Config();
    config.serviceUrl = svc.baseUrl();
    SetConfig(config);

    const QString address = server().fetchServerText(QStringLiteral("53rv3r/ctact.dat")).text;
    QVERIFY(IsValidServerAnswer(address) && address.contains(QLatin1Char(',')));
    const QString relayPath = address.section(QLatin1Char(','), 0, 0);
    const QString query = QStringLiteral("email=a%40b.example&recipient=c%40d.example&subject=Hi&=Line%0D%0A%26more");
    const QString answer = server().fetchUrlText(TransferChannel::Inet1, svc.baseUrl() + relayPath + query).text;
    QVERIFY2(IsRelayAcknowledgement(answer), qPrintable(answer));

    const auto log = TextFile::readBytes(logDir.filePath(QStringLiteral("relay.log")));
    QVERIFY(log);
    QCOMPARE(*log, query.toLatin1() + "\n");
}

void TestFetch::errorStatusBodyReachesCaller_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("400") << QByteArray("400 Bad Request");
    QTest::newRow("401") << QByteArray("401 Unauthorized");
    QTest::newRow("403") << QByteArray("403 Forbidden");
    QTest::newRow("404") << QByteArray("404 Not Found");
    QTest::newRow("410") << QByteArray("410 Gone");
    QTest::newRow("418") << QByteArray("418 I'm a teapot");
    QTest::newRow("429") << QByteArray("429 Too Many Requests");
    QTest::newRow("500") << QByteArray("500 Internal Server Error");
    QTest::newRow("502") << QByteArray("502 Bad Gateway");
    QTest::newRow("503") << QByteArray("503 Service Unavailable");
}

void TestFetch::errorStatusBodyReachesCaller()
{
    QFETCH(QByteArray, status);
    RawHttpServer server([status](const QByteArray &line) {
        if (line.contains("/page"))
            return httpReply(status, "<h1>" + status + "</h1>");
        return httpReply(status, "try later");
    });
    QVERIFY(server.listen());
    // The body reaches the caller with the error status, which says it is no answer.
    const ServerAnswer busy = this->server().fetchUrlText(TransferChannel::Inet1, server.url(QStringLiteral("busy")));
    QCOMPARE(busy.status, FetchStatus::HttpError);
    QCOMPARE(busy.httpStatus, status.left(3).toInt());
    QVERIFY(!busy.ok());
    QCOMPARE(busy.text, QStringLiteral("try later"));
    QVERIFY(!IsValidServerAnswer(this->server().fetchUrlText(TransferChannel::Inet1, server.url(QStringLiteral("page"))).text));
}

void TestFetch::requestLineAsSent_data()
{
    QTest::addColumn<QString>("path");    // after the server's address
    QTest::addColumn<bool>("throughProxy");

    QTest::newRow("encoded query") << "relay?email=a%40b.example&=Line%0D%0A%26more" << false;
    QTest::newRow("blanks and letters beyond ASCII") << "a b/c?x=d e&y=\u00e9\u20ac" << false;
    QTest::newRow("dot segments") << "dir/../file.dat?q=1" << false;
    QTest::newRow("no path") << "" << false;
    QTest::newRow("fragment dropped") << "page?x=1#part" << false;
    QTest::newRow("long query") << "relay?body=" + QString(3000, QLatin1Char('z')) << false;
    QTest::newRow("through a proxy") << "relay?email=a%40b.example&=x" << true;
}

void TestFetch::requestLineAsSent()
{
    QFETCH(QString, path);
    QFETCH(bool, throughProxy);
    QByteArray received;
    RawHttpServer server([&received](const QByteArray &line) {
        received = line;
        return httpReply("200 OK", "server ok");
    });
    QVERIFY(server.listen());
    const QString base = server.url(QString());
    if (throughProxy)
        QVERIFY(m_fetch->setProxy(TransferChannel::Inet1, base.chopped(1)));
    Net::FetchRequest request;
    request.url = base.chopped(1) + (path.isEmpty() ? QString() : QLatin1Char('/') + path);
    const QByteArray expected = m_fetch->requestLine(request);
    QVERIFY(m_fetch->fetch(request).ok());
    // The peer sees the line without its CR LF.
    QCOMPARE(received + "\r\n", expected);
    QCOMPARE(received.startsWith("GET http://"), throughProxy);
}

void TestFetch::cutOffBodyGivesNothing()
{
    RawHttpServer server([](const QByteArray &) {
        // Promises 100 bytes, sends 10 and hangs up.
        return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n;VARNO1.00");
    });
    QVERIFY(server.listen());
    QCOMPARE(this->server().fetchUrlText(TransferChannel::Inet1, server.url(QStringLiteral("downloads/db1.0024"))).text, QString());
    QCOMPARE(this->server().fetchUrlBytes(server.url(QStringLiteral("downloads/db1.0024"))).bytes, QByteArray());
}

void TestFetch::unreachableServerGivesNothingQuickly()
{
    AppConfig config = Config();
    config.serviceUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
    SetConfig(config);
    server().setServerOk(true);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(server().fetchServerText(QStringLiteral("53rv3r/status.txt")).text, QString());
    QCOMPARE(server().fetchUrlBytes(config.serviceUrl + QStringLiteral("downloads/updater.exe")).bytes, QByteArray());
    server().checkServerStatus();
    QVERIFY(!server().serverOk());
    // An https base address is taken (the TLS backend is there) and fails
    // the same quiet way.
    const Net::FetchResult tls = (*m_fetch).fetch(
        {QStringLiteral("https://127.0.0.1:%1/53rv3r/status.txt").arg(closedPort()), TransferChannel::Inet1});
    QCOMPARE(tls.status, Net::FetchResult::Status::NetworkError);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

void TestFetch::unusableUrlGivesNothing_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << QStringLiteral("53rv3r/status.txt");
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x");
    QTest::newRow("no host") << QStringLiteral("http:///x");
}

void TestFetch::unusableUrlGivesNothing()
{
    QFETCH(QString, url);
    const Net::FetchResult result = (*m_fetch).fetch({url, TransferChannel::Inet1});
    QCOMPARE(result.status, Net::FetchResult::Status::InvalidUrl);
    QCOMPARE(server().fetchUrlText(TransferChannel::Inet1, url).text, QString());
    QCOMPARE(server().fetchUrlBytes(url).bytes, QByteArray());
}

void TestFetch::timeOutIsHonouredWhileEventsRun()
{
    RawHttpServer silent([](const QByteArray &) { return QByteArray(); });
    QVERIFY(silent.listen());
    m_store->write(SettingsRoot::LocalMachine, QString::fromLatin1(SettingsKey), QStringLiteral("TimeOut"), QStringLiteral("1"));
    server().applyConnectionSettings(*m_store);

    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(50);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();

    QElapsedTimer clock;
    clock.start();
    const Net::FetchResult result = (*m_fetch).fetch({silent.url(QStringLiteral("53rv3r/status.txt")), TransferChannel::Inet1});
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(result.status, Net::FetchResult::Status::TimedOut);
    QVERIFY(result.body.isEmpty());
    QVERIFY2(elapsed >= 900 && elapsed < 4000, qPrintable(QString::number(elapsed)));
    QCOMPARE(silent.requests(), 1);
    // The wait is not a dead block: timers (the marquee, the blinking
    // notice) go on while the answer is awaited.
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
}

void TestFetch::secondChannelHasItsOwnTimeOut()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture svc(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"), {QStringLiteral("--test-routes")});
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    auto &service = (*m_fetch);
    service.setTimeoutMs(TransferChannel::Inet1, 300);

    // Inet1's short time-out does not reach Inet2.
    QCOMPARE(server().fetchUrlText(TransferChannel::Inet1, svc.url(QStringLiteral("slow?ms=1500"))).text, QString());
    QCOMPARE(server().fetchUrlText(TransferChannel::Inet2, svc.url(QStringLiteral("slow?ms=600"))).text, QStringLiteral("slow answer"));
    // A slow answer that still comes within the time-out counts.
    service.setTimeoutMs(TransferChannel::Inet1, 3000);
    QCOMPARE(server().fetchUrlText(TransferChannel::Inet1, svc.url(QStringLiteral("slow?ms=200"))).text, QStringLiteral("slow answer"));
}

void TestFetch::oversizedBodyGivesNothing()
{
    const QByteArray big(4096, 'x');
    RawHttpServer server([big](const QByteArray &) { return httpReply("200 OK", big); });
    QVERIFY(server.listen());
    auto &service = (*m_fetch);
    service.setMaxBodyBytes(1024);
    const Net::FetchResult result = service.fetch({server.url(QStringLiteral("big")), TransferChannel::Inet1});
    QCOMPARE(result.status, Net::FetchResult::Status::TooLarge);
    QVERIFY(result.body.isEmpty());
    service.setMaxBodyBytes(4096);
    QCOMPARE(this->server().fetchUrlBytes(server.url(QStringLiteral("big"))).bytes, big);
}

void TestFetch::redirects_data()
{
    QTest::addColumn<bool>("sameOrigin");
    QTest::addColumn<QString>("expected");
    QTest::newRow("same origin is followed") << true << QStringLiteral("server ok");
    QTest::newRow("other origin is refused") << false << QString();
}

void TestFetch::redirects()
{
    QFETCH(bool, sameOrigin);
    QFETCH(QString, expected);
    RawHttpServer other([](const QByteArray &) { return httpReply("200 OK", "server ok"); });
    QVERIFY(other.listen());
    RawHttpServer *self = nullptr;
    RawHttpServer server([&](const QByteArray &line) {
        if (line.contains("/moved/")) {
            const QString target = sameOrigin ? self->url(QStringLiteral("53rv3r/status.txt"))
                                              : other.url(QStringLiteral("53rv3r/status.txt"));
            return httpReply("302 Found", "<a>moved</a>", "Location: " + target.toLatin1() + "\r\n");
        }
        return httpReply("200 OK", "server ok");
    });
    self = &server;
    QVERIFY(server.listen());
    QCOMPARE(this->server().fetchUrlText(TransferChannel::Inet1, server.url(QStringLiteral("moved/status.txt"))).text, expected);
    QCOMPARE(other.requests(), 0);
}

namespace {

// Notes what the fetch layer tells it and, when asked, gives up the wait a
// moment after it has been shown.
class GivingUpWatcher final : public Net::FetchWaitWatcher
{
public:
    GivingUpWatcher(Net::FetchService &fetch, int cancelAfterMs)
        : m_fetch(fetch)
        , m_cancelAfterMs(cancelAfterMs)
    {
    }
    void waitBegins(const QString &url) override
    {
        shown << url;
        if (m_cancelAfterMs == 0)
            m_fetch.cancel();
        else if (m_cancelAfterMs > 0)
            QTimer::singleShot(m_cancelAfterMs, [this] { m_fetch.cancel(); });
    }
    void waitEnds() override { ++ended; }

    QStringList shown;
    int ended = 0;

private:
    Net::FetchService &m_fetch;
    int m_cancelAfterMs;
};

} // namespace

void TestFetch::cancelEndsWatchedWait_data()
{
    QTest::addColumn<int>("cancelAfterMs");
    QTest::newRow("at once") << 0;
    QTest::newRow("a moment later") << 200;
}

// A server that takes the connection and never answers: given up, the wait
// ends at once as a failed fetch, long before the time-out would.
void TestFetch::cancelEndsWatchedWait()
{
    QFETCH(int, cancelAfterMs);
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/53rv3r/status.txt").arg(silent.serverPort());
    m_fetch->setTimeoutMs(TransferChannel::Inet1, 60000);
    GivingUpWatcher watcher(*m_fetch, cancelAfterMs);
    m_fetch->setWaitWatcher(&watcher);

    const Net::FetchResult result = m_fetch->fetch({url, TransferChannel::Inet1, {}});
    QCOMPARE(result.status, Net::FetchResult::Status::Cancelled);
    QVERIFY(result.body.isEmpty());
    QCOMPARE(watcher.shown, QStringList{url});
    QCOMPARE(watcher.ended, 1);
    QVERIFY(!m_fetch->isWatchedFetchRunning());
    // Nothing is watched any more: a later cancel touches nothing.
    m_fetch->cancel();
    m_fetch->setWaitWatcher(nullptr);
}

QTEST_GUILESS_MAIN(TestFetch)
#include "tst_fetch.moc"
