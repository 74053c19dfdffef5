// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/fetch.h"
#include "server/redirectpolicy.h"

#include "rawhttpserver.h"

#include <QtTest>

#include <functional>

namespace {

// Checks which redirects a fetch may follow and what a caller gets back for 407 replies, refused
// redirects and large bodies. The redirect rule is tested twice, first as a pure decision on pairs
// of URLs, then through real requests to loopback servers whose handlers build each reply from the
// request line. Most requests go through this helper, which uses a new service each time so that
// nothing carries over between them; the progress test needs a callback and builds its own
// request.
Net::FetchResult fetch(const QString &url)
{
    Net::FetchService service;
    return service.fetch({url, TransferChannel::Inet1});
}

} // namespace

// QtTest pairs a test with its table by name: a slot called x runs once per row of x_data, so
// renaming one without the other leaves the test without its rows.
class TestFetchPolicy final : public QObject
{
    Q_OBJECT

private slots:
    void redirectDecision_data();
    void redirectDecision();
    void proxyAuthenticationBodyIsTheAnswer_data();
    void proxyAuthenticationBodyIsTheAnswer();
    void redirectsOverTheWire_data();
    void redirectsOverTheWire();
    void progressFollowsTheBody();
};

void TestFetchPolicy::redirectDecision_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("same origin") << "http://alvora.example/a" << "http://alvora.example/b" << true;
    // Port 80 is implied by http, so both URLs have the same origin although their text differs.
    QTest::newRow("same origin, explicit default port") << "http://alvora.example/a" << "http://alvora.example:80/b" << true;
    QTest::newRow("host case") << "http://Alvora.Example/a" << "http://alvora.example/b" << true;
    QTest::newRow("upgrade to https") << "http://alvora.example/a" << "https://alvora.example/a" << true;
    // Moving from http to https on the same host may change the port, here 8080 to 8443; with the
    // scheme unchanged, a different port is refused.
    QTest::newRow("upgrade to https, other port") << "http://alvora.example:8080/a" << "https://alvora.example:8443/a" << true;
    QTest::newRow("https stays https") << "https://alvora.example/a" << "https://alvora.example/b" << true;
    QTest::newRow("down to http") << "https://alvora.example/a" << "http://alvora.example/a" << false;
    QTest::newRow("other host") << "http://alvora.example/a" << "http://portal.example/login" << false;
    QTest::newRow("subdomain") << "http://alvora.example/a" << "http://www.alvora.example/a" << false;
    QTest::newRow("upgrade to other host") << "http://alvora.example/a" << "https://portal.example/a" << false;
    QTest::newRow("other port, same scheme") << "http://alvora.example/a" << "http://alvora.example:8080/a" << false;
    QTest::newRow("https other port") << "https://alvora.example/a" << "https://alvora.example:8443/a" << false;
    QTest::newRow("file") << "http://alvora.example/a" << "file:///etc/passwd" << false;
    QTest::newRow("ftp same host") << "http://alvora.example/a" << "ftp://alvora.example/a" << false;
    // Three slashes leave the host empty, so the target cannot match the origin's host.
    QTest::newRow("no host") << "http://alvora.example/a" << "http:///a" << false;
}

void TestFetchPolicy::redirectDecision()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    QCOMPARE(Net::isRedirectAllowed(QUrl(from), QUrl(to)), allowed);
}

void TestFetchPolicy::proxyAuthenticationBodyIsTheAnswer_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::newRow("no challenge") << QByteArray();
    QTest::newRow("basic challenge") << QByteArray("Proxy-Authenticate: Basic realm=\"proxy\"\r\n");
}

void TestFetchPolicy::proxyAuthenticationBodyIsTheAnswer()
{
    // Like every other status, 407 hands its body over; the answer rules
    // then decide (here it is plain text, there a login page).
    QFETCH(QByteArray, headers);
    RawHttpServer server([headers](const QByteArray &line) {
        return httpReply("407 Proxy Authentication Required",
                         line.contains("/page") ? "<html>log in</html>" : "server ok", headers);
    });
    QVERIFY(server.listen());
    const Net::FetchResult plain = fetch(server.url(QStringLiteral("53rv3r/status.txt")));
    // Success means here that a reply arrived, not that its HTTP code was 2xx.
    QCOMPARE(plain.status, Net::FetchResult::Status::Success);
    QCOMPARE(plain.body, QByteArray("server ok"));
    const Net::FetchResult page = fetch(server.url(QStringLiteral("page")));
    QCOMPARE(page.status, Net::FetchResult::Status::Success);
    QVERIFY(!IsValidServerAnswer(QString::fromLatin1(page.body)));
}

void TestFetchPolicy::redirectsOverTheWire_data()
{
    QTest::addColumn<QString>("target");   // %1: this server's port, %2: the other's
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("otherRequests");
    QTest::newRow("same origin, relative") << "/53rv3r/status.txt" << QByteArray("server ok") << 0;
    QTest::newRow("same origin, absolute") << "http://127.0.0.1:%1/53rv3r/status.txt" << QByteArray("server ok") << 0;
    // An empty answer marks a refused redirect: neither the "moved" text of the 302 nor the other
    // server's reply may reach the caller.
    QTest::newRow("other port") << "http://127.0.0.1:%2/53rv3r/status.txt" << QByteArray() << 0;
    QTest::newRow("other host") << "http://localhost:%2/53rv3r/status.txt" << QByteArray() << 0;
}

void TestFetchPolicy::redirectsOverTheWire()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, answer);
    QFETCH(int, otherRequests);
    RawHttpServer other([](const QByteArray &) { return httpReply("200 OK", "server ok"); });
    QVERIFY(other.listen());
    // The handler captures this by reference because the port is known only after listen(); it
    // must be set before the first fetch.
    quint16 port = 0;
    RawHttpServer server([&](const QByteArray &line) {
        if (line.contains("/moved"))
        {
            QString location = target;
            location.replace(QLatin1String("%1"), QString::number(port));
            location.replace(QLatin1String("%2"), QString::number(QUrl(other.url({})).port()));
            return httpReply("302 Found", "moved", "Location: " + location.toLatin1() + "\r\n");
        }
        return httpReply("200 OK", "server ok");
    });
    QVERIFY(server.listen());
    port = quint16(QUrl(server.url({})).port());
    const Net::FetchResult result = fetch(server.url(QStringLiteral("moved")));
    QCOMPARE(result.body, answer);
    QCOMPARE(result.ok(), !answer.isEmpty());
    // The body alone can't show that a refused target was never contacted; the request count does.
    QCOMPARE(other.requests(), otherRequests);
}

// The caller sees the body arrive against the announced length, and the
// last report is the whole body.
void TestFetchPolicy::progressFollowsTheBody()
{
    const QByteArray body(3 * 1024 * 1024, 'c');
    RawHttpServer server([&](const QByteArray &) { return httpReply("200 OK", body); });
    QVERIFY(server.listen());
    QList<std::pair<qint64, qint64>> reports;
    Net::FetchService service;
    Net::FetchRequest request{server.url(QStringLiteral("big")), TransferChannel::Inet1};
    request.progress = [&reports](qint64 received, qint64 total) { reports.append({received, total}); };
    const Net::FetchResult result = service.fetch(request);
    QVERIFY(result.ok());
    QCOMPARE(result.body.size(), body.size());
    // Guards the last() call below, which needs a non-empty list.
    QVERIFY(!reports.isEmpty());
    // Equal neighbours pass, so a repeated report is fine but a falling count is not.
    for (qsizetype i = 1; i < reports.size(); ++i)
        QVERIFY(reports.at(i).first >= reports.at(i - 1).first);
    // Both numbers must be 3145728. The outer parentheses keep the comma in the template arguments
    // from splitting the macro's arguments.
    QCOMPARE(reports.last(), (std::pair<qint64, qint64>(body.size(), body.size())));
}

// Creates a QCoreApplication, which fetches need for their event loop, without requiring a
// display.
QTEST_GUILESS_MAIN(TestFetchPolicy)
#include "tst_fetch_policy.moc"
