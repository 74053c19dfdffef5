#include "server/fetch.h"

#include <QtTest>

// Without an application object there is no event loop to wait in: every
// fetch must fail quietly instead of crashing or blocking.
class TestFetchNoApp final : public QObject
{
    Q_OBJECT

private slots:
    void fetchFailsQuietly();
};

void TestFetchNoApp::fetchFailsQuietly()
{
    QVERIFY(!QCoreApplication::instance());
    const Net::FetchResult result = Net::FetchService::instance().fetch({QStringLiteral("http://127.0.0.1:9/x"), TransferChannel::Inet1});
    QCOMPARE(result.status, Net::FetchResult::Status::NoApplication);
    QCOMPARE(FetchUrlText(TransferChannel::Inet2, QStringLiteral("https://127.0.0.1:9/x")), QString());
    QCOMPARE(FetchUrlBytes(QStringLiteral("http://127.0.0.1:9/x")), QByteArray());
    SetServerOk(true);
    CheckServerStatus();
    QVERIFY(!ServerOk());
}

QTEST_APPLESS_MAIN(TestFetchNoApp)
#include "tst_fetch_noapp.moc"
