// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference service under hostile load: peers that open connections and
// never finish their request must not starve an honest client, and a Range
// header with many parts must not blow one small file up into a huge answer.
#include "servicefixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

class TestServiceLoad final : public QObject
{
    Q_OBJECT

private slots:
    void halfSentConnectionsDoNotStarve();
    void manyRanges_data();
    void manyRanges();
    void parallelRangesStayBounded();
};

namespace {

struct RawAnswer
{
    bool complete = false;   // the service closed the connection in time
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

// One request on its own connection, read until the service closes it. The
// deadline only bounds the test; the assertions are on the answer.
RawAnswer sendRaw(int port, const QByteArray &request, int deadlineMs = 20000)
{
    RawAnswer answer;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    const QDeadlineTimer deadline(deadlineMs);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return answer;
    socket.write(request);
    QByteArray received;
    while (!deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (socket.state() != QAbstractSocket::ConnectedState) {
                answer.complete = true;
                break;
            }
            continue;
        }
        received += socket.readAll();
        // Far beyond any honest answer of the test site: stop reading.
        if (received.size() > 16 * 1024 * 1024)
            break;
    }
    received += socket.readAll();
    const qsizetype split = received.indexOf("\r\n\r\n");
    answer.headers = split < 0 ? received : received.left(split);
    answer.body = split < 0 ? QByteArray() : received.mid(split + 4);
    const QList<QByteArray> statusLine = answer.headers.left(answer.headers.indexOf("\r\n")).split(' ');
    if (statusLine.size() >= 2)
        answer.status = statusLine.at(1).toInt();
    return answer;
}

QByteArray getRequest(const QByteArray &path, const QByteArray &extraHeaders = {})
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraHeaders + "\r\n";
}

} // namespace

void TestServiceLoad::halfSentConnectionsDoNotStarve()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));

    // Peers that send half a request and then say nothing, more of them
    // than the service has workers: the honest request needs both enough
    // workers and the read time-out that frees them.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 300; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(service.port()));
        QVERIFY(socket->waitForConnected(5000));
        socket->write("GET /53rv3r/status.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        QVERIFY(socket->waitForBytesWritten(5000));
        idle.push_back(std::move(socket));
    }

    // Unfixed, the honest request waited behind every idle peer's full
    // read time-out, half a minute and more.
    const RawAnswer answer = sendRaw(service.port(), getRequest("/53rv3r/status.txt"), 15000);
    QVERIFY2(answer.complete, answer.headers.constData());
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body.trimmed(), QByteArray("server ok"));
    QVERIFY(service.isRunning());
}

void TestServiceLoad::manyRanges_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<int>("maxBody");

    const QList<int> partial{206};
    QTest::newRow("one range") << QByteArray("bytes=0-9") << partial << 10;
    QTest::newRow("two ranges") << QByteArray("bytes=0-9,20-29") << partial << 1024;
    QByteArray many("bytes=0-");
    for (int i = 1; i < 1000; ++i)
        many += ",0-";
    // Refused, or the file once (24 KB): never a thousand copies of it.
    QTest::newRow("a thousand whole-file ranges") << many << QList<int>{416, 200} << 64 * 1024;
}

void TestServiceLoad::manyRanges()
{
    QFETCH(QByteArray, range);
    QFETCH(QList<int>, statuses);
    QFETCH(int, maxBody);
    QSKIP_IF_NO_SERVICE();
    ServiceFixture service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));

    const RawAnswer answer = sendRaw(service.port(), getRequest("/downloads/db1.0024", "Range: " + range + "\r\n"));
    QVERIFY2(answer.complete, answer.headers.constData());
    QVERIFY2(statuses.contains(answer.status), answer.headers.constData());
    QVERIFY2(answer.body.size() <= maxBody, QByteArray::number(answer.body.size()).constData());
    if (answer.status == 206)
        QVERIFY(!answer.body.isEmpty());
}

namespace {

// The peak resident memory of a process, from the kernel's own account.
qint64 peakResidentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

// Many parallel answers of a few megabytes each cost the service a bounded
// amount of memory: files go out from disk, and past its budget the service
// says it is busy instead of holding more.
void TestServiceLoad::parallelRangesStayBounded()
{
    QSKIP_IF_NO_SERVICE();
    QTemporaryDir site;
    QVERIFY(site.isValid());
    constexpr qint64 FileSize = 4 * 1024 * 1024;
    {
        QFile big(site.filePath(QStringLiteral("big.bin")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QByteArray block(64 * 1024, 'x');
        for (qint64 done = 0; done < FileSize; done += block.size())
            QCOMPARE(big.write(block), block.size());
    }
    ServiceFixture service(site.path());
    QVERIFY2(service.start(), qPrintable(service.errorText()));

    constexpr int Requests = 200;
    const QByteArray request = getRequest("/big.bin", "Range: bytes=0-1048575,1048576-2097151,"
                                                      "2097152-3145727,3145728-4194303\r\n");
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<QByteArray> heads(Requests);
    std::vector<qint64> bodies(Requests, 0);
    for (int i = 0; i < Requests; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(service.port()));
        sockets.push_back(std::move(socket));
    }
    for (auto &socket : sockets) {
        QVERIFY(socket->waitForConnected(5000));
        socket->write(request);
    }
    // Read every answer as it comes, keeping only its head and its size.
    const QDeadlineTimer deadline(60000);
    int open = Requests;
    while (open > 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        open = 0;
        for (int i = 0; i < Requests; ++i) {
            QTcpSocket &socket = *sockets[i];
            const QByteArray bytes = socket.readAll();
            if (heads[i].size() < 4096 && !heads[i].contains("\r\n\r\n"))
                heads[i] += bytes.left(4096);
            bodies[i] += bytes.size();
            if (socket.state() != QAbstractSocket::UnconnectedState || socket.bytesAvailable() > 0)
                ++open;
        }
    }
    QCOMPARE(open, 0);
    int served = 0;
    for (int i = 0; i < Requests; ++i) {
        const QByteArray statusLine = heads[i].left(heads[i].indexOf("\r\n"));
        QVERIFY2(statusLine.contains(" 206 ") || statusLine.contains(" 503 "), statusLine.constData());
        if (statusLine.contains(" 206 ")) {
            QVERIFY2(bodies[i] > FileSize, QByteArray::number(bodies[i]).constData());
            ++served;
        }
    }
    QVERIFY(served > 0);
    const qint64 peak = peakResidentKiB(service.processId());
    QVERIFY2(peak > 0 && peak < 256 * 1024, QByteArray::number(peak).constData());
    QVERIFY(service.isRunning());
}

QTEST_GUILESS_MAIN(TestServiceLoad)
#include "tst_service_load.moc"
