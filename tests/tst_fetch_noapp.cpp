// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/fetch.h"
#include "server/serverconnection.h"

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
    Net::FetchService service;
    ServerConnection server(service, QStringLiteral("http://127.0.0.1:9/"));
    const Net::FetchResult result = service.fetch({QStringLiteral("http://127.0.0.1:9/x"), TransferChannel::Inet1});
    QCOMPARE(result.status, Net::FetchResult::Status::NoApplication);
    const ServerAnswer answer = server.fetchUrlText(TransferChannel::Inet2, QStringLiteral("https://127.0.0.1:9/x"));
    QCOMPARE(answer.status, FetchStatus::NotSent);
    QCOMPARE(answer.text, QString());
    const ServerDownload download = server.fetchUrlBytes(QStringLiteral("http://127.0.0.1:9/x"));
    QCOMPARE(download.status, FetchStatus::NotSent);
    QCOMPARE(download.bytes, QByteArray());
    server.setServerOk(true);
    server.checkServerStatus();
    QVERIFY(!server.serverOk());
}

QTEST_APPLESS_MAIN(TestFetchNoApp)
#include "tst_fetch_noapp.moc"
