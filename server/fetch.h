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

// One manager per channel. Fetches are synchronous for the caller: a local
// event loop that excludes user input runs until the reply is complete or the
// channel's time-out has passed, so windows keep painting and timers keep
// firing while nobody can click into a half-finished command.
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
    // A streamed answer may run this many time-outs in all, as long as no
    // time-out passes without bytes.
    static constexpr int StreamTimeoutFactor = 6;

    // The application object owns the one of a program run; tests make their own.
    FetchService();
    ~FetchService();
    Q_DISABLE_COPY_MOVE(FetchService)

    FetchResult fetch(const FetchRequest &request);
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
};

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
