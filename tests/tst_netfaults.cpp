// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/checkout.h"
#include "records/programcheckoutservices.h"
#include "records/yeartodate.h"
#include "server/catalogueupdate.h"
#include "server/fetch.h"
#include "server/notices.h"
#include "server/orginfo.h"
#include "server/programupdate.h"
#include "server/relay.h"
#include "server/serverconnection.h"
#include "session/rates.h"
#include "core/textfile.h"

#include "loopbacklistener.h"
#include "testsandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// How the fault server answers.
enum class Fault {
    // When statusOk is set, serve() does read the request for this fault, because it must see the
    // path before it can tell a status or version request from the ones it leaves hanging.
    NeverAnswers,   // accepts, reads nothing, sends nothing
    ClosesMidway,   // announces 1000 bytes, sends 10, closes
    HtmlErrorPage,  // "<html>500</html>" with status 500
    NotFoundBody,   // "404 Not Found" with status 404
    HugeBody,       // 50 MiB, far past the lowered cap
    Trickle,        // one byte every 100 ms
};

// One MiB lies well above the small bodies, the longest being 1000 bytes, and well below
// HugeBodyBytes, so HugeBody is the one fault that can end in TooLarge.
constexpr qint64 LoweredCap = 1024 * 1024;
// 52,428,800 bytes, exactly 200 chunks of 256 KiB. The sending loop in answer() relies on that to
// end on the announced Content-Length without a partial last chunk.
constexpr qint64 HugeBodyBytes = 50 * 1024 * 1024;
// Trickle sends 1000 bytes at 100 ms each and so needs about 100 seconds, yet no gap between two
// bytes comes near this limit. The TimedOut that statusCheck() expects there can only come from a
// limit on the transfer as a whole.
constexpr int LoweredTimeoutMs = 1000;
// Nothing ever arrives from a server that never answers: a shorter wait
// proves the same and keeps the run short.
constexpr int NeverAnswersTimeoutMs = 500;
// Must stay above the 1.0f that catalogueUpdate() passes as the installed version, or the check
// would stop before the download and the fault would not be met. The fault bodies that look like a
// catalogue carry the same number.
constexpr auto ServerCatalogueVersionText = "9.5";

// A broken web server on its own thread, so it can keep streaming or
// trickling while the program's fetch runs its event loop. One connection at
// a time; connections it never answers are only held open. With statusOk the
// status file gets an honest "server ok" and the catalogue version file a
// newer version, so that the steps past them meet the fault as well.
class FaultServer final
{
public:
    // Opens the listener on the caller's thread, so m_port is settled before the serving thread
    // exists and baseUrl() can be used at once. Clients that connect before serve() gets to
    // accept() wait in the listen queue.
    FaultServer(Fault fault, bool statusOk)
        : m_fault(fault)
        , m_statusOk(statusOk)
    {
        m_listener = ListenOnLoopback(16, m_port);
        // Without a listener no thread is started. The destructor copes with that state: the
        // thread is not joinable and the descriptor is negative.
        if (m_listener < 0)
            return;
        m_thread = std::thread([this] { serve(); });
    }
    // The order matters: raise the flag, join, then close. Until the join the thread may still use
    // m_listener and add to m_held. The join can take about two seconds if a send is blocked,
    // otherwise about as long as one poll or one trickle pause.
    ~FaultServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        // Held connections are closed this late on purpose. A close during the test would reach
        // the client as a dropped connection, which is a different fault from silence.
        for (const int held : m_held)
            ::close(held);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    // The serving thread works through the this pointer it captured, so the object must stay at
    // its address. That is why start() builds it in place with emplace().
    Q_DISABLE_COPY_MOVE(FaultServer)

    bool listening() const { return m_port != 0; }
    // Ends in a slash, so callers append a relative path such as "any/path.dat" directly.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }
    int requests() const { return m_requests; }

private:
    // Runs on m_thread until m_stop is set. For each connection it decides between an honest
    // answer, holding the socket open and handing it to answer(). The descriptor is either closed
    // here or kept in m_held for the destructor.
    void serve()
    {
        while (!m_stop) {
            pollfd waiting {m_listener, POLLIN, 0};
            // The 50 ms limit exists so that m_stop is looked at again even if nobody connects. A
            // blocking accept() would leave the destructor waiting in join().
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            // A send the client no longer reads gives up, so the thread
            // always ends with the test.
            const timeval sendTimeout {2, 0};
            ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
            // Counted at accept, before anything is read, so that connections left unanswered
            // count too. verifyNothingWritten() needs this to prove that the server was reached in
            // the NeverAnswers rows.
            ++m_requests;
            if (m_fault == Fault::NeverAnswers && !m_statusOk) {
                m_held.push_back(client);
                continue;
            }
            // The request is taken off the socket before any answer. Closing a TCP socket with
            // unread input can send a reset, and the client could then lose an answer that was
            // already on its way.
            const QByteArray request = readRequest(client);
            // Only these two paths are answered properly. For example, a catalogue update in a
            // statusOk row gets "server ok", then "9.5", and meets the fault when it asks for the
            // catalogue itself.
            if (m_statusOk && (request.contains(ServerStatusPath) || request.contains(CatalogueVersionPath))) {
                const QByteArray body = request.contains(ServerStatusPath) ? "server ok" : ServerCatalogueVersionText;
                sendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                                    + "\r\nConnection: close\r\n\r\n" + body);
                ::close(client);
                continue;
            }
            // Reached for NeverAnswers only in the statusOk rows, once the path has turned out to
            // be neither of the two honest ones.
            if (m_fault == Fault::NeverAnswers) {
                m_held.push_back(client);
                continue;
            }
            answer(client);
            ::close(client);
        }
    }

    // Collects input up to the blank line that ends the HTTP headers. A request body is not waited
    // for, since the answer depends on the path alone. What has arrived so far is returned if the
    // client closes, an error occurs or the server is stopping.
    QByteArray readRequest(int client)
    {
        QByteArray request;
        char buffer[4096];
        // The size is tested before each read, so the buffer can pass 65536 by less than one read:
        // from 65535 bytes a last read of 4096 gives 69631.
        while (!m_stop && !request.contains("\r\n\r\n") && request.size() < 65536) {
            pollfd readable {client, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0)
                continue;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, got);
        }
        return request;
    }

    // Returns true only if all bytes were handed to the socket. One send() may take just a part,
    // so the loop goes on from done. A client that has gone, a send that timed out or a raised
    // m_stop gives false, which callers use to stop streaming.
    bool sendAll(int client, const QByteArray &bytes)
    {
        qint64 done = 0;
        while (done < bytes.size() && !m_stop) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it
            // SIGPIPE would end the whole test process as soon as a client gave up on an oversized
            // or slow body.
            const ssize_t sent = ::send(client, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            done += sent;
        }
        return done == bytes.size();
    }

    // Sends the faulty answer and returns. The close in serve() right afterwards is part of the
    // fault for ClosesMidway, where it cuts the body off.
    void answer(int client)
    {
        switch (m_fault) {
        case Fault::NeverAnswers:
            break;
        // 990 of the 1000 announced bytes are still missing when the socket closes. A client that
        // ignored Content-Length would take the ten bytes for a complete answer.
        case Fault::ClosesMidway:
            // The ten bytes would pass for a catalogue's first line.
            sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\n\r\n;VARNO9.5\n");
            break;
        // This answer and the 404 below arrive whole: "<html>500</html>" is 16 bytes and "404 Not
        // Found" is 13, as announced. The transfer itself therefore succeeds, and the features
        // have to notice the error by status or content.
        case Fault::HtmlErrorPage:
            sendAll(client, "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/html\r\nContent-Length: 16\r\n"
                            "Connection: close\r\n\r\n<html>500</html>");
            break;
        case Fault::NotFoundBody:
            sendAll(client, "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 13\r\n"
                            "Connection: close\r\n\r\n404 Not Found");
            break;
        case Fault::HugeBody: {
            if (!sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                                     + QByteArray::number(HugeBodyBytes) + "\r\n\r\n"))
                break;
            // Starts like a catalogue, so only the size can turn it away.
            QByteArray chunk(256 * 1024, 'x');
            // The marker is 11 bytes long and replaces 11 bytes, so the chunk keeps its 256 KiB
            // and the count of 200 chunks still holds.
            chunk.replace(0, 11, ";VARNO9.5\r\n");
            // Ends early when sendAll() fails, which is the normal course once the client has hit
            // its cap and hung up.
            for (qint64 sent = 0; sent < HugeBodyBytes && sendAll(client, chunk);)
                sent += chunk.size();
            break;
        }
        case Fault::Trickle: {
            if (!sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\n\r\n"))
                break;
            // 11 bytes of marker and 989 of filler make the announced 1000, so slowness is the
            // only thing wrong with this answer.
            const QByteArray body = ";VARNO9.5\r\n" + QByteArray(1000 - 11, 'x');
            // After the client has timed out and closed, a following send fails and ends the loop.
            // That frees the thread for the next connection, which a test with several requests
            // depends on.
            for (qsizetype i = 0; i < body.size() && !m_stop && sendAll(client, body.mid(i, 1)); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            break;
        }
        }
    }

    Fault m_fault;
    bool m_statusOk;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop {false};
    std::atomic<int> m_requests {0};
    // Has no lock: serve() alone adds to it while the thread runs, and the destructor reads it
    // after the join.
    std::vector<int> m_held;
    std::thread m_thread;
};

// Every file below folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden and system entries are included so that a leftover temporary file with a leading dot
    // shows up as a difference as well. Folders themselves are not recorded.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Paths are stored relative to the folder. A file that cannot be opened still gets an
        // entry, with "?" as its bytes, so its appearance or disappearance is noticed.
        files.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

// The full name comes first and the e-mail address last, the order in which the list form of
// CheckUserRights() is given its fields.
QStringList contactFields()
{
    return {"Ann Lee", "1 Main St", "Springfield", "IL", "62701", "U.S.A.", "ann@example.org"};
}

} // namespace

// Lets Fault travel through QVariant, which addColumn and QFETCH use. The macro has to stand at
// global scope, outside the unnamed namespace, and before the first use of the type as a column.
Q_DECLARE_METATYPE(Fault)

class TestNetFaults final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statusCheck_data() { faults(); }
    void statusCheck();
    void rightsAndRates_data() { faults(); }
    void rightsAndRates();
    void yearToDate_data() { faults(); }
    void yearToDate();
    void catalogueUpdate_data() { faults(); }
    void catalogueUpdate();
    void news_data() { faults(); }
    void news();
    void relay_data() { faults(); }
    void relay();
    void orgInfo_data() { faults(); }
    void orgInfo();
    void translation_data() { faults(); }
    void translation();
    void programUpdate_data() { faults(); }
    void programUpdate();
    void checkout_data() { faults(); }
    void checkout();

private:
    void faults();
    // The server of the current row, a connection on it with the lowered
    // cap and time-outs, and the data folder as it was before the call.
    bool start();
    void verifyNothingWritten();

    QString dataFolder() const { return m_sandbox->filePath(QStringLiteral("data")); }
    QString programFolder() const { return m_sandbox->filePath(QStringLiteral("program")); }

    // The optionals let init() and start() build a fresh set for each row. The connection is
    // constructed on the fetch service, so cleanup() has to drop them in the reverse order.
    std::optional<TestSandbox> m_sandbox;
    std::optional<FaultServer> m_server;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_connection;
    QMap<QString, QByteArray> m_dataBefore;
    QMap<QString, QByteArray> m_programBefore;
};

// Shared by all the test functions: six faults times two gives twelve rows for each. The plain row
// breaks the status check too; the "status answered" row lets a feature get past it and meet the
// fault further on.
void TestNetFaults::faults()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("statusOk");
    const std::pair<const char *, Fault> rows[] = {
        {"never answers", Fault::NeverAnswers}, {"closes midway", Fault::ClosesMidway},
        {"html error page", Fault::HtmlErrorPage}, {"404 body", Fault::NotFoundBody},
        {"huge body", Fault::HugeBody}, {"trickle", Fault::Trickle},
    };
    for (const auto &[name, fault] : rows) {
        QTest::newRow(name) << fault << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, status answered").arg(QLatin1String(name)))) << fault << true;
    }
}

// Qt Test calls this before each data row, so nothing a row leaves behind can reach the next one.
// The files get known contents, which lets verifyNothingWritten() detect an overwrite as well as a
// new file.
void TestNetFaults::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    QVERIFY(QDir().mkpath(dataFolder()));
    QVERIFY(QDir().mkpath(programFolder()));
    m_sandbox->useDataFolder(QStringLiteral("data"));
    // What a running program has in its folders before the server breaks.
    QVERIFY(TextFile::writeBytes(dataFolder() + QStringLiteral("/sharedb.dat"), "the installed catalogue\r\n"));
    // A history with one entry in it: if checkout() added an entry for a failed payment, the bytes
    // would no longer match.
    QVERIFY(TextFile::writeBytes(dataFolder() + QStringLiteral("/history.dat"), "-- 08-17-2003 @ 14:05\r\n"));
    QVERIFY(TextFile::writeBytes(programFolder() + QStringLiteral("/alvora"), "the program"));
}

// Runs after each row, also after a failed one, when some of these may be empty; reset() on an
// empty optional does nothing. Dropping m_server joins its thread, and the sandbox with the
// folders goes last.
void TestNetFaults::cleanup()
{
    m_connection.reset();
    m_fetch.reset();
    m_server.reset();
    m_sandbox.reset();
}

// Call it first in a test, inside QVERIFY, so that a listener that could not be opened ends the
// row. The current row's values can be fetched here because QFETCH reads them from the running
// test, not from the calling function.
bool TestNetFaults::start()
{
    QFETCH(Fault, fault);
    QFETCH(bool, statusOk);
    m_server.emplace(fault, statusOk);
    if (!m_server->listening())
        return false;
    m_fetch.emplace();
    m_fetch->setMaxBodyBytes(LoweredCap);
    const int timeoutMs = fault == Fault::NeverAnswers ? NeverAnswersTimeoutMs : LoweredTimeoutMs;
    // Both channels get the same limit, so a row does not wait longer depending on which one a
    // feature uses.
    m_fetch->setTimeoutMs(TransferChannel::Inet1, timeoutMs);
    m_fetch->setTimeoutMs(TransferChannel::Inet2, timeoutMs);
    m_connection.emplace(*m_fetch, m_server->baseUrl());
    // Taken as the last step of the setup, so any later difference comes from the code under test.
    m_dataBefore = snapshot(dataFolder());
    m_programBefore = snapshot(programFolder());
    return true;
}

// A failing QCOMPARE returns from this helper only and not from the test function that called it.
// The tests therefore call it as their last step.
void TestNetFaults::verifyNothingWritten()
{
    QCOMPARE(snapshot(dataFolder()), m_dataBefore);
    QCOMPARE(snapshot(programFolder()), m_programBefore);
    // The server was really asked: the fault, not a wrong address, was met.
    QVERIFY(m_server->requests() > 0);
}

void TestNetFaults::statusCheck()
{
    QVERIFY(start());
    QFETCH(Fault, fault);
    QFETCH(bool, statusOk);
    // The result must follow statusOk whatever the fault is, since in those rows the status file
    // is served correctly.
    m_connection->checkServerStatus();
    QCOMPARE(m_connection->serverOk(), statusOk);

    // Each fault reaches the features as the failure it is.
    using Status = Net::FetchResult::Status;
    // HtmlErrorPage and NotFoundBody fall through to Success: an answer that arrived complete
    // counts as fetched even with status 500 or 404. Silence and trickling both count as running
    // out of time.
    const Status expected = fault == Fault::NeverAnswers || fault == Fault::Trickle ? Status::TimedOut
        : fault == Fault::ClosesMidway                                             ? Status::NetworkError
        : fault == Fault::HugeBody                                                 ? Status::TooLarge
                                                                                   : Status::Success;
    // This path is neither the status nor the version file, so the server shows the fault for it
    // in the statusOk rows too.
    const Net::FetchResult result = m_fetch->fetch({m_server->baseUrl() + QStringLiteral("any/path.dat")});
    QCOMPARE(result.status, expected);
    // Bytes that came before the failure must not be handed on. With ClosesMidway they would be
    // ";VARNO9.5", which a feature could mistake for a catalogue.
    if (!result.ok())
        QVERIFY(result.body.isEmpty());
    verifyNothingWritten();
}

void TestNetFaults::rightsAndRates()
{
    QVERIFY(start());
    // Expected to be true in all twelve rows: a server fault must not bar a donor.
    QVERIFY(CheckUserRights(*m_connection, contactFields()));

    Rates rates;
    // Payee and fee are set beforehand to tell the two rules apart. After a failed load the fees
    // must be back at their defaults, while the payee must keep the value it had.
    rates.CardPayee = QStringLiteral("card@pay.example");
    rates.ECheckFee = *Money::fromWhole(9);
    LoadRates(*m_connection, rates);
    const Rates defaults;
    QCOMPARE(rates.PoolFee, defaults.PoolFee);
    QCOMPARE(rates.StandAloneFee, defaults.StandAloneFee);
    QCOMPARE(rates.CardFeeRate, defaults.CardFeeRate);
    QCOMPARE(rates.CardFeeFixed, defaults.CardFeeFixed);
    QCOMPARE(rates.ECheckFee, defaults.ECheckFee);
    QCOMPARE(rates.CardPayee, QStringLiteral("card@pay.example"));
    QCOMPARE(rates.poolToolTip, defaults.poolToolTip);
    verifyNothingWritten();
}

void TestNetFaults::yearToDate()
{
    QVERIFY(start());
    QFETCH(Fault, fault);
    YearToDate ytd(dataFolder());
    // The figures stream to disk under a cap of their own, which a register
    // of organizations needs: 50 MiB that arrive whole are taken as they are.
    if (fault == Fault::HugeBody) {
        QVERIFY(ytd.FetchYtdTotals(*m_connection));
        // The whole body is on disk, with two bytes more than were sent: 52,428,802 in all. This
        // row returns early because it does write a file, which verifyNothingWritten() would
        // report.
        QCOMPARE(QFileInfo(ytd.filePath()).size(), HugeBodyBytes + 2);
        return;
    }
    // A plain-text error body would pass this answer's first-character rule;
    // its 404 status says it is not the figures.
    QVERIFY(!ytd.FetchYtdTotals(*m_connection));
    // A failed download must leave neither a file nor a state that suggests there are figures,
    // even if part of the answer had arrived.
    QCOMPARE(ytd.state(), YtdState::NotDownloaded);
    QVERIFY(!QFile::exists(ytd.filePath()));
    verifyNothingWritten();
}

void TestNetFaults::catalogueUpdate()
{
    QVERIFY(start());
    QFETCH(bool, statusOk);
    const CatalogueCheckResult check = CheckCatalogueUpdate(m_sandbox->dataPaths(), *m_connection, true, 1.0f);
    // With status and version answered, the download is the only step left to fail, so the outcome
    // is fixed. In the other rows the fault strikes earlier, and it depends on the fault which of
    // the two outcomes results.
    if (statusOk)
        QCOMPARE(check.outcome, CatalogueCheckOutcome::DownloadFailed);
    else
        QVERIFY(check.outcome == CatalogueCheckOutcome::ServerUnavailable
                || check.outcome == CatalogueCheckOutcome::RefusedVersion);
    QVERIFY(!check.installNow);

    // As at start-up after a status check that passed.
    m_connection->setServerOk(true);
    QVERIFY(!RunStartupCatalogueUpdate(m_sandbox->dataPaths(), *m_connection, 1.0f));
    // No staged file may remain, not even for the bodies that begin with a plausible catalogue
    // line. A staged file is what a later installation would pick up.
    QVERIFY(!QFile::exists(m_sandbox->dataPaths().donorFile(QString::fromLatin1(StagedCatalogueFileName))));
    verifyNothingWritten();
}

void TestNetFaults::news()
{
    QVERIFY(start());
    NewsIndicator indicator;
    // Armed with an older notice first, so that Off proves the failed fetch cleared it. An
    // indicator that had never been armed would be Off anyway.
    indicator.arm(QStringLiteral("1,an earlier notice"));
    FetchNews(*m_connection, indicator, QStringLiteral("1.0.0"));
    // A plain-text error body would be a valid answer and a notice of its
    // own; its 404 status says there is no notice.
    QCOMPARE(indicator.state(), NewsIndicator::State::Off);
    QVERIFY(!indicator.timerEnabled());
    verifyNothingWritten();
}

void TestNetFaults::relay()
{
    // The three calls are checked one after the other against the same fault. Each must report its
    // own kind of failure; the lookup in particular must say that the list is unavailable, not
    // that the organization is missing from it.
    QVERIFY(start());
    QVERIFY(!FetchRelayAddress(*m_connection).available);
    const RelayReply reply = SendRelayMessage(*m_connection, QStringLiteral("cgi-bin/relay.cgi?"),
                                              QStringLiteral("ann@example.org"), QStringLiteral("org@example.org"),
                                              QStringLiteral("Hello"), QStringLiteral("A message"));
    QVERIFY(!reply.acknowledged);
    QCOMPARE(LookupOrgContact(*m_connection, QStringLiteral("17")).status, OrgContact::Status::ListUnavailable);
    verifyNothingWritten();
}

void TestNetFaults::orgInfo()
{
    QVERIFY(start());
    QFETCH(bool, statusOk);
    int attempts = 0;
    OrgInfoHooks hooks;
    // Counts the tries through the hook, which shows whether the text was asked for at all,
    // something the returned text alone would not tell.
    hooks.beforeAttempt = [&] { ++attempts; };
    const OrgInfo info = ShowOrgInfo(*m_connection, QStringLiteral("17"), QStringLiteral("Alpha Aid"), hooks);
    if (statusOk) {
        QCOMPARE(info.status, OrgInfo::Status::Shown);
        // An error page without "404" in it would pass this answer's rule;
        // its 500 status says it is not the organization's text.
        QVERIFY(!info.found);
        QCOMPARE(info.text, QString::fromLatin1(OrgInfoUnavailableText));
        // With the status answered, the text is tried the full OrgInfoAttempts times before giving
        // up. Without it the function stops at the status check and the hook is not called once.
        QCOMPARE(attempts, OrgInfoAttempts);
    } else {
        QCOMPARE(info.status, OrgInfo::Status::ServerUnavailable);
        QVERIFY(!info.found);
        QCOMPARE(attempts, 0);
    }
    verifyNothingWritten();
}

void TestNetFaults::translation()
{
    QVERIFY(start());
    TranslationPreferences preferences;
    preferences.myLanguage = QStringLiteral("de");
    preferences.fromLanguage = QStringLiteral("en");
    preferences.service = QStringLiteral("Builtin");
    // The translation service is pointed at the same broken server, so both the organization's
    // text and its translation can meet the fault.
    const TranslationService service {m_server->baseUrl() + QStringLiteral("translate"), QStringLiteral("Builtin")};
    const TranslationResult translated = TranslateOrgInfo(m_sandbox->dataPaths(), *m_connection, preferences, service, QStringLiteral("17"),
                                                          QString::fromLatin1(TranslateLinkWanted));
    QVERIFY(translated.outcome != TranslationOutcome::Translated);
    QVERIFY(!translated.text.contains(QLatin1Char('<')));
    const QString pagePath = m_sandbox->dataPaths().donorFile(QString::fromLatin1(TranslatedPageFileName));
    if (translated.outcome == TranslationOutcome::TimedOut) {
        QVERIFY(!translated.pageWritten);
        QVERIFY(!QFile::exists(pagePath));
    } else {
        // An answer that arrived but is no translation: the page shows the
        // program's own notice, never the server's text.
        QVERIFY(translated.outcome == TranslationOutcome::LanguageNotSupported
                || translated.outcome == TranslationOutcome::ServiceNotContacted);
        QVERIFY(translated.pageWritten);
        // The page on disk must be exactly the reported text, encoded, plus one line end. A
        // missing file reads as an empty array and fails the comparison.
        QCOMPARE(TextFile::readBytes(pagePath).value_or(QByteArray()), TextFile::encode(translated.text) + "\r\n");
        QVERIFY(translated.text == QLatin1String(LanguageNotSupportedText)
                || translated.text == QLatin1String(ServiceNotContactedText));
        // Writing this page is correct behaviour, so it is removed before the folders are compared
        // with the snapshot, which was taken before the page existed.
        QVERIFY(QFile::remove(pagePath));
    }
    verifyNothingWritten();
}

void TestNetFaults::programUpdate()
{
    QVERIFY(start());
    QStringList started;
    const QByteArray key = TextFile::readBytes(QStringLiteral(ALVORA_TEST_DATA "/updater/test-public.key")).value_or(QByteArray());
    // An unreadable key file turns into an empty array and is caught here. Otherwise the update
    // could fail because of the key and the test would pass without having met the fault.
    QVERIFY(!key.isEmpty());
    ProgramUpdate update(*m_connection, programFolder(), QString::fromLatin1(key).trimmed(),
                         [&](const Platform::PinnedFile &program) {
                             started.append(program.path());
                             return true;
                         });
    const UpdaterOutcome outcome = update.downloadAndRunUpdater();
    QVERIFY(outcome != UpdaterOutcome::Started);
    QVERIFY(outcome != UpdaterOutcome::KeyInvalid);
    QVERIFY(started.isEmpty());
    QVERIFY(!QFile::exists(update.updaterPath()));
    verifyNothingWritten();
}

void TestNetFaults::checkout()
{
    QVERIFY(start());
    const QString historyPath = dataFolder() + QStringLiteral("/history.dat");
    ProgramCheckoutServices services(*m_connection, m_sandbox->settings(), historyPath);

    CheckoutInput in;
    CheckoutGift gift;
    // The first four parts repeat the organization id, amount, delivery and donor name set below.
    // Keep them in step when the gift is changed.
    gift.rowRecord = QStringLiteral("17,25.00,Pool,Anonymous,0,1");
    gift.organizationId = QStringLiteral("17");
    gift.organizationName = QStringLiteral("Alpha Aid");
    gift.amountText = QStringLiteral("25.00");
    gift.delivery = QStringLiteral("Pool");
    gift.from = QStringLiteral("Anonymous");
    gift.proof = true;
    in.gifts = {gift};
    in.budget = *Money::fromWhole(25);
    in.totalDonated = *Money::fromWhole(25);
    in.feeTotal = *Money::fromWhole(2);
    in.method = PaymentMethod::ECheck;
    in.contactFields = contactFields();
    in.storedDataKey = QStringLiteral("alvora");
    in.transmissionKey = QStringLiteral("Kq7vR2mLp9xT4wZb");
    in.serviceUrl = m_server->baseUrl();
    in.paymentPageUrl = QStringLiteral("https://pay.example/");
    in.serviceMailbox = QStringLiteral("service@service.example");
    // A fixed date and time keep the run independent of the clock.
    in.date = QDate(2003, 8, 17);
    in.time = QTime(14, 5, 0);

    const CheckoutOutcome out = Checkout(services).run(in);
    // Any result but Finished is accepted, because the faults may stop the checkout at different
    // steps. What counts is that no history entry, no payment address and no program end follows
    // from it.
    QVERIFY(out.result != CheckoutResult::Finished);
    QVERIFY(!out.historyWritten);
    QVERIFY(out.paymentAddress.isEmpty());
    QVERIFY(!out.endProgram);
    verifyNothingWritten();
}

// Supplies main() with a QCoreApplication, which gives the network code its event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestNetFaults)
#include "tst_netfaults.moc"
