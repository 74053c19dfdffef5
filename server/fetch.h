// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;

// The two transfer channels of the main window: Inet1 carries all traffic with
// the service's server and gets the Proxy and TimeOut settings; Inet2 carries
// only the translation request and keeps its defaults.
enum class TransferChannel { Inet1, Inet2 };

namespace Net {

struct FetchRequest
{
    QString url;
    TransferChannel channel = TransferChannel::Inet1;
    // Called as the body arrives: bytes so far and the announced length
    // (-1 when the server does not say).
    std::function<void(qint64 received, qint64 total)> progress;
};

// Where a large answer goes as it arrives, instead of into the result.
struct FetchSink
{
    // Takes the next chunk; false when it cannot (a write failed), which
    // ends the transfer as WriteFailed.
    std::function<bool(QByteArrayView chunk)> write;
    // The cap of this answer; 0 for the service's cap. Only a streamed
    // answer may have a larger one, since it is never held in memory.
    qint64 maxBodyBytes = 0;
};

struct FetchResult
{
    enum class Status {
        Success,        // a reply arrived; its body is the answer, whatever the HTTP status
        InvalidUrl,     // not an absolute http/https URL
        NoApplication,  // no QCoreApplication to run the transfer in
        NetworkError,   // refused, unresolved, cut off, TLS failure, refused redirect ...
        TimedOut,
        TooLarge,       // the body passed MaxBodyBytes
        Cancelled,      // the donor gave up waiting, or the program is ending
        WriteFailed,    // the sink did not take a chunk
    };
    Status status = Status::NetworkError;
    QByteArray body;    // empty unless status is Success (and always with a sink)
    qint64 bodyBytes = 0; // the length of the answer, also of one that went to a sink
    QString errorString;
    int httpStatus = 0; // the last hop's HTTP status, 0 when none arrived

    bool ok() const { return status == Status::Success; }
    // The server said the file is not there or it failed (4xx, 5xx).
    bool isHttpError() const { return httpStatus >= 400; }
};

// Told about a fetch that keeps the donor waiting: once it has waited a
// moment (waitBegins, with the address) and when it has ended (waitEnds).
class FetchWaitWatcher
{
public:
    virtual ~FetchWaitWatcher() = default;
    virtual void waitBegins(const QString &url) = 0;
    virtual void waitEnds() = 0;
};

// One manager per channel. Fetches are synchronous for the caller: a local
// event loop runs until the reply is complete or the channel's time-out has
// passed, so windows keep painting and timers keep firing. It excludes user
// input, so that nobody can click into a half-finished command, unless a
// wait watcher is set: then the windows keep answering the donor, the watcher
// shows the wait and cancel() ends it. Only the outermost fetch is watched; a
// fetch started meanwhile waits as before.
class FetchService final
{
public:
    // A hostile or broken server must not be able to exhaust memory; the
    // largest legitimate answer (a catalogue) is well below this.
    static constexpr qint64 MaxBodyBytes = 64 * 1024 * 1024;
    static constexpr int DefaultInet1TimeoutMs = 5000;
    static constexpr int DefaultInet2TimeoutMs = 30000;
    static constexpr int MaxRedirects = 5;
    static constexpr qint64 ReadChunkBytes = 1024 * 1024;
    // A quick answer comes before the wait is worth showing.
    static constexpr int WaitShownAfterMs = 400;
    // A streamed answer may run this many time-outs in all, as long as no
    // time-out passes without bytes.
    static constexpr int StreamTimeoutFactor = 6;

    // The application object owns the one of a program run; tests make their own.
    FetchService();
    ~FetchService();
    Q_DISABLE_COPY_MOVE(FetchService)

    FetchResult fetch(const FetchRequest &request);
    // The request line fetch() would send for the request on its channel,
    // through the proxy that channel would use.
    QByteArray requestLine(const FetchRequest &request) const;

    // nullptr: fetches exclude user input while they wait.
    void setWaitWatcher(FetchWaitWatcher *watcher) { m_waitWatcher = watcher; }
    FetchWaitWatcher *waitWatcher() const { return m_waitWatcher; }
    // Ends the watched fetch at once: its reply is aborted and it returns
    // Cancelled, as a failed fetch. Nothing happens when none is watched.
    void cancel();
    bool isWatchedFetchRunning() const { return bool(m_cancelWatched); }
    // The same with the body handed to the sink as it arrives; the result's
    // body stays empty. A redirect after the first bytes yields no answer,
    // and the time-out counts from the last bytes that came, up to
    // StreamTimeoutFactor time-outs in all.
    FetchResult fetch(const FetchRequest &request, const FetchSink &sink);

    void setTimeoutMs(TransferChannel channel, int ms);
    int timeoutMs(TransferChannel channel) const;

    // Accepted forms: "host:port", "host" (port 8080), "http://host:port",
    // "socks5://host:port", each optionally with "user:password@" before the
    // host. Returns false and leaves the channel alone for anything else.
    bool setProxy(TransferChannel channel, const QString &proxyText);
    // The proxy in effect for the channel as "scheme://host:port" without
    // credentials, "" when the channel has none of its own.
    QString proxyDescription(TransferChannel channel) const;
    // Tests lower the cap to try it with a small body.
    void setMaxBodyBytes(qint64 bytes);
    qint64 maxBodyBytes() const { return m_maxBodyBytes; }
    // Back to the defaults of a fresh start (tests).
    void reset();

private:
    QNetworkAccessManager *manager(TransferChannel channel);
    FetchResult fetch(const FetchRequest &request, const FetchSink *sink);

    struct Channel;
    std::unique_ptr<Channel> m_channels[2];
    qint64 m_maxBodyBytes = MaxBodyBytes;
    FetchWaitWatcher *m_waitWatcher = nullptr;
    std::function<void()> m_cancelWatched;
    int m_depth = 0;
};

// The request line of a GET as the transfer sends it: "GET ", the target,
// " HTTP/1.1" and CR LF. The target is the fully encoded path and query, or
// through an HTTP proxy the whole address without user info. Empty for an
// address fetch() refuses.
QByteArray RequestLine(const QString &url, bool throughHttpProxy);

} // namespace Net

// Answer rules: a server answer counts only when it is not empty and holds no
// "<" (an HTML page is an error page of a server or proxy).
bool IsValidServerAnswer(const QString &text);

enum class AnswerRule {
    Valid,               // IsValidServerAnswer
    FirstCharacter,      // not empty, first character not "<" (year-to-date)
    Marker,              // begins with "VARNO" (contact list)
    NotFound,            // not empty, holds no "404" (organization information)
    RelayAcknowledgement,// not empty, holds "Thank You" (mail relay)
    None,                // taken as received (catalogue, updater)
};
bool IsAnswerAccepted(AnswerRule rule, const QString &text);

bool PassesFirstCharacterCheck(const QString &text);
bool HasVarnoMarker(const QString &text);
bool PassesNotFoundCheck(const QString &text);
bool IsRelayAcknowledgement(const QString &text);
// Exactly "server ok": whole text, case-sensitive, no trimming.
bool IsServerStatusOk(const QString &text);

inline constexpr auto ServerStatusPath = "53rv3r/status.txt";
