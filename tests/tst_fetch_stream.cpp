// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/fetch.h"

#include "loopbacklistener.h"

#include <QtTest>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A peer on its own thread that answers one request with a chunked body
// that never ends: it writes as fast as the socket takes it until the
// client goes away, or up to a bound of its own so that the test stops.
class EndlessServer final
{
public:
    explicit EndlessServer(qint64 bound)
        : m_bound(bound)
    {
        m_listener = ListenOnLoopback(1, m_port);
        if (m_listener < 0)
            return;
        m_thread = std::thread([this] { serve(); });
    }
    ~EndlessServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    Q_DISABLE_COPY_MOVE(EndlessServer)

    bool listening() const { return m_port != 0; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/endless").arg(m_port); }
    qint64 sent() const { return m_sent; }

private:
    void serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        char request[4096];
        (void)::recv(client, request, sizeof request, 0);
        const QByteArray head("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n");
        bool ok = ::send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL) == head.size();
        const QByteArray chunk = QByteArray::number(Chunk, 16) + "\r\n" + QByteArray(Chunk, 'x') + "\r\n";
        while (ok && m_sent < m_bound) {
            ok = ::send(client, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL) == chunk.size();
            if (ok)
                m_sent += Chunk;
        }
        ::close(client);
    }

    static constexpr qint64 Chunk = 256 * 1024;
    qint64 m_bound;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent {0};
    std::thread m_thread;
};

qint64 peakResidentBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;   // kilobytes on Linux
}

} // namespace

class TestFetchStream final : public QObject
{
    Q_OBJECT

private slots:
    void endlessAnswerStopsAtTheCap();
    void streamedAnswerStopsAtItsOwnCap();
};

// A server streaming far past the cap: the answer counts as too large, and
// the process never holds much more than the cap while it arrives.
void TestFetchStream::endlessAnswerStopsAtTheCap()
{
    Net::FetchService service;
    service.setTimeoutMs(TransferChannel::Inet1, 60000);
    const qint64 cap = Net::FetchService::MaxBodyBytes;
    EndlessServer server(16 * cap);
    QVERIFY(server.listening());

    const qint64 before = peakResidentBytes();
    // A main thread busy with other work (painting, a slow disk) between
    // reads: the transfer must not outrun it into memory.
    const auto busy = [](qint64, qint64) { QThread::msleep(20); };
    const Net::FetchResult result = service.fetch({server.url(), TransferChannel::Inet1, busy});
    const qint64 grown = peakResidentBytes() - before;

    QCOMPARE(result.status, Net::FetchResult::Status::TooLarge);
    QVERIFY(result.body.isEmpty());
    // The server was stopped by the cap, not by its own bound.
    QVERIFY2(server.sent() < 4 * cap, qPrintable(QString::number(server.sent())));
    // The body held at the cap, the last read buffer and some slack.
    QVERIFY2(grown < 3 * cap, qPrintable(QStringLiteral("grew by %1 bytes").arg(grown)));
}

// An answer handed to a sink as it comes may pass the in-memory cap, up to
// its own, while memory stays at a few read buffers.
void TestFetchStream::streamedAnswerStopsAtItsOwnCap()
{
    Net::FetchService service;
    service.setTimeoutMs(TransferChannel::Inet1, 60000);
    const qint64 cap = 2 * Net::FetchService::MaxBodyBytes;
    EndlessServer server(4 * cap);
    QVERIFY(server.listening());

    qint64 taken = 0;
    qint64 largestChunk = 0;
    const Net::FetchSink sink{[&](QByteArrayView chunk) {
                                  taken += chunk.size();
                                  largestChunk = qMax<qint64>(largestChunk, chunk.size());
                                  return true;
                              },
                              cap};
    const qint64 before = peakResidentBytes();
    const Net::FetchResult result = service.fetch({server.url(), TransferChannel::Inet1, {}}, sink);
    const qint64 grown = peakResidentBytes() - before;

    QCOMPARE(result.status, Net::FetchResult::Status::TooLarge);
    QVERIFY(result.body.isEmpty());
    QVERIFY2(taken > Net::FetchService::MaxBodyBytes && taken <= cap, qPrintable(QString::number(taken)));
    QVERIFY(largestChunk <= 2 * Net::FetchService::ReadChunkBytes);
    QVERIFY2(server.sent() < 2 * cap, qPrintable(QString::number(server.sent())));
    QVERIFY2(grown < 16 * Net::FetchService::ReadChunkBytes, qPrintable(QStringLiteral("grew by %1 bytes").arg(grown)));

    // A sink that cannot take more ends the transfer at once.
    EndlessServer second(4 * cap);
    QVERIFY(second.listening());
    int chunks = 0;
    const Net::FetchResult refused =
        service.fetch({second.url(), TransferChannel::Inet1, {}}, {[&](QByteArrayView) { return ++chunks < 3; }, cap});
    QCOMPARE(refused.status, Net::FetchResult::Status::WriteFailed);
    QCOMPARE(chunks, 3);
}

QTEST_GUILESS_MAIN(TestFetchStream)
#include "tst_fetch_stream.moc"
