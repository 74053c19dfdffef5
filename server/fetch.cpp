// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/fetch.h"

#include "core/config.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "server/redirectpolicy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace Net {

struct FetchService::Channel
{
    // Owned by the application object so that it goes before the
    // application does, never in a static destructor after it.
    QPointer<QNetworkAccessManager> manager;
    int timeoutMs = 0;
    std::optional<QNetworkProxy> proxy;   // nullopt: the manager's default handling
};

namespace {

int index(TransferChannel channel)
{
    return channel == TransferChannel::Inet1 ? 0 : 1;
}

int defaultTimeout(TransferChannel channel)
{
    return channel == TransferChannel::Inet1 ? FetchService::DefaultInet1TimeoutMs
                                             : FetchService::DefaultInet2TimeoutMs;
}

bool isFetchableUrl(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Errors that stand for an HTTP status carry the server's body, which the
// answer rules judge; every other error means the reply is missing or cut
// short and must not pass for an answer.
bool carriesServerBody(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return true;
    const int code = static_cast<int>(error);
    const bool contentError = code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError;
    const bool serverError = code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError;
    const bool hasStatus = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // 400 and 418 arrive as this protocol error, still with the server's body.
    const bool badRequest = error == QNetworkReply::ProtocolInvalidOperationError && hasStatus;
    // So does a 407: its body is an answer like any other status's, and the
    // answer rules judge it (a proxy's login page holds "<").
    const bool proxyLogin = error == QNetworkReply::ProxyAuthenticationRequiredError && hasStatus;
    return contentError || serverError || badRequest || proxyLogin;
}

std::optional<QNetworkProxy> parseProxy(const QString &proxyText)
{
    QString text = proxyText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    QNetworkProxy::ProxyType type;
    if (url.scheme() == QLatin1String("http"))
        type = QNetworkProxy::HttpProxy;
    else if (url.scheme() == QLatin1String("socks5"))
        type = QNetworkProxy::Socks5Proxy;
    else
        return std::nullopt;
    const int port = url.port(8080);
    if (port <= 0 || port > 65535)
        return std::nullopt;
    return QNetworkProxy(type, url.host(), static_cast<quint16>(port), url.userName(), url.password());
}

} // namespace

FetchService::FetchService()
{
    for (auto &channel : m_channels)
        channel = std::make_unique<Channel>();
    reset();
}

FetchService::~FetchService()
{
    // The managers belong to the application object; one that goes first
    // takes them along, otherwise they go with the service.
    for (auto &channel : m_channels)
        delete channel->manager.data();
}

void FetchService::setMaxBodyBytes(qint64 bytes)
{
    m_maxBodyBytes = bytes > 0 ? bytes : MaxBodyBytes;
}

void FetchService::reset()
{
    m_maxBodyBytes = MaxBodyBytes;
    for (TransferChannel channel : {TransferChannel::Inet1, TransferChannel::Inet2}) {
        Channel &c = *m_channels[index(channel)];
        c.timeoutMs = defaultTimeout(channel);
        c.proxy.reset();
        // Inet2 explicitly goes without a proxy.
        if (channel == TransferChannel::Inet2)
            c.proxy = QNetworkProxy(QNetworkProxy::NoProxy);
        if (c.manager)
            c.manager->setProxy(c.proxy.value_or(QNetworkProxy(QNetworkProxy::DefaultProxy)));
    }
}

QNetworkAccessManager *FetchService::manager(TransferChannel channel)
{
    Channel &c = *m_channels[index(channel)];
    if (!c.manager) {
        c.manager = new QNetworkAccessManager(QCoreApplication::instance());
        c.manager->setProxy(c.proxy.value_or(QNetworkProxy(QNetworkProxy::DefaultProxy)));
        // A redirect may only stay on the service's own origin; a proxy or
        // captive portal sending us elsewhere yields no answer.
        c.manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    return c.manager.data();
}

void FetchService::setTimeoutMs(TransferChannel channel, int ms)
{
    m_channels[index(channel)]->timeoutMs = ms > 0 ? ms : defaultTimeout(channel);
}

int FetchService::timeoutMs(TransferChannel channel) const
{
    return m_channels[index(channel)]->timeoutMs;
}

bool FetchService::setProxy(TransferChannel channel, const QString &proxyText)
{
    const std::optional<QNetworkProxy> proxy = parseProxy(proxyText);
    if (!proxy)
        return false;
    Channel &c = *m_channels[index(channel)];
    c.proxy = proxy;
    if (c.manager)
        c.manager->setProxy(*proxy);
    return true;
}

QString FetchService::proxyDescription(TransferChannel channel) const
{
    const Channel &c = *m_channels[index(channel)];
    if (!c.proxy || c.proxy->type() == QNetworkProxy::NoProxy || c.proxy->type() == QNetworkProxy::DefaultProxy)
        return {};
    const QString scheme = c.proxy->type() == QNetworkProxy::Socks5Proxy ? QStringLiteral("socks5") : QStringLiteral("http");
    return QStringLiteral("%1://%2:%3").arg(scheme, c.proxy->hostName()).arg(c.proxy->port());
}

QByteArray RequestLine(const QString &url, bool throughHttpProxy)
{
    // The same form the HTTP transfer gives the target of its request line.
    QUrl target(url, QUrl::TolerantMode);
    if (!isFetchableUrl(target))
        return {};
    QUrl::FormattingOptions format(QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded);
    if (!throughHttpProxy)
        format |= QUrl::RemoveScheme | QUrl::RemoveAuthority;
    if (target.path().isEmpty())
        target.setPath(QStringLiteral("/"));
    else
        format |= QUrl::NormalizePathSegments;
    return "GET " + target.toEncoded(format) + " HTTP/1.1\r\n";
}

QByteArray FetchService::requestLine(const FetchRequest &request) const
{
    const Channel &c = *m_channels[index(request.channel)];
    QNetworkProxy proxy = c.proxy.value_or(QNetworkProxy(QNetworkProxy::DefaultProxy));
    if (proxy.type() == QNetworkProxy::DefaultProxy) {
        const QList<QNetworkProxy> found =
            QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl(request.url, QUrl::TolerantMode)));
        proxy = found.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    }
    const bool throughHttpProxy =
        proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
    return RequestLine(request.url, throughHttpProxy);
}

void FetchService::cancel()
{
    if (m_cancelWatched)
        m_cancelWatched();
}

FetchResult FetchService::fetch(const FetchRequest &request)
{
    return fetch(request, nullptr);
}

FetchResult FetchService::fetch(const FetchRequest &request, const FetchSink &sink)
{
    return fetch(request, &sink);
}

FetchResult FetchService::fetch(const FetchRequest &request, const FetchSink *sink)
{
    FetchResult result;
    const QUrl url(request.url, QUrl::TolerantMode);
    if (!isFetchableUrl(url)) {
        result.status = FetchResult::Status::InvalidUrl;
        result.errorString = QStringLiteral("not an http or https address");
        return result;
    }
    if (!QCoreApplication::instance()) {
        result.status = FetchResult::Status::NoApplication;
        result.errorString = QStringLiteral("no application object");
        return result;
    }

    QNetworkRequest networkRequest(url);
    networkRequest.setMaximumRedirectsAllowed(MaxRedirects);
    // Each redirect is judged on its own (same origin, or http up to https on
    // the same host); this overrides the manager's same-origin policy.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::UserVerifiedRedirectPolicy);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Answers come uncompressed: Qt 6.4 cuts a large compressed answer short
    // without reporting it, and the size cap must count what arrives.
    networkRequest.setRawHeader("Accept-Encoding", "identity");

    QPointer<QNetworkReply> reply = manager(request.channel)->get(networkRequest);
    // The socket is read only as fast as the body is taken over below, so a
    // server that never stops sending cannot fill memory past the cap.
    reply->setReadBufferSize(ReadChunkBytes);
    const qint64 cap = sink && sink->maxBodyBytes > 0 ? sink->maxBodyBytes : m_maxBodyBytes;
    QByteArray body;
    qint64 received = 0;
    bool sinkFailed = false;
    // Takes the bytes waiting in the reply into the body or the sink.
    const auto take = [&] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (!sink)
            body += chunk;
        else if (!chunk.isEmpty() && !sink->write(chunk))
            sinkFailed = true;
        return !sinkFailed;
    };
    bool tooLarge = false;
    bool timedOut = false;
    bool refusedRedirect = false;

    QEventLoop loop;
    QElapsedTimer started;
    started.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        if (reply)
            reply->abort();
        loop.quit();
    });
    QObject::connect(reply.data(), &QNetworkReply::readyRead, &loop, [&] {
        if (!reply || tooLarge || sinkFailed)
            return;
        if (received + reply->bytesAvailable() > cap) {
            tooLarge = true;
            reply->abort();
            loop.quit();
            return;
        }
        if (!take()) {
            reply->abort();
            loop.quit();
            return;
        }
        if (request.progress) {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            request.progress(received, length.isValid() ? length.toLongLong() : -1);
        }
        // A streamed answer may take longer than one time-out while it keeps
        // coming: the time-out then counts from the last bytes, up to a
        // ceiling for the whole transfer.
        if (sink) {
            const qint64 left = qint64(timeoutMs(request.channel)) * StreamTimeoutFactor - started.elapsed();
            deadline.start(int(qBound(qint64(1), left, qint64(timeoutMs(request.channel)))));
        }
    });
    // The address of the hop being redirected; by the time the signal comes
    // the reply may already report the new one.
    QUrl hop = url;
    QObject::connect(reply.data(), &QNetworkReply::redirected, &loop, [&](const QUrl &target) {
        if (!reply)
            return;
        // What went to a sink cannot be taken back.
        if (isRedirectAllowed(hop, target) && !(sink && received > 0)) {
            hop = target;
            body.clear();   // only the last hop's body is the answer
            received = 0;
            emit reply->redirectAllowed();
        } else {
            // A refused redirect yields no answer, not the redirect's own body.
            refusedRedirect = true;
            reply->abort();
        }
    });
    QObject::connect(reply.data(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    // The outermost fetch under a watcher lets the donor's input through and
    // can be cancelled; every other one waits with input held back.
    FetchWaitWatcher *const watcher = m_depth == 0 ? m_waitWatcher : nullptr;
    bool cancelled = false;
    bool waitShown = false;
    QTimer showWait;
    showWait.setSingleShot(true);
    if (watcher) {
        m_cancelWatched = [&] {
            cancelled = true;
            if (reply)
                reply->abort();
            loop.quit();
        };
        QObject::connect(&showWait, &QTimer::timeout, &loop, [&] {
            waitShown = true;
            watcher->waitBegins(request.url);
        });
    }
    if (!reply->isFinished()) {
        deadline.start(timeoutMs(request.channel));
        if (watcher)
            showWait.start(WaitShownAfterMs);
        ++m_depth;
        loop.exec(watcher ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        --m_depth;
    }
    deadline.stop();
    showWait.stop();
    if (watcher) {
        m_cancelWatched = nullptr;
        if (waitShown)
            watcher->waitEnds();
    }

    if (cancelled || (reply && !reply->isFinished() && !timedOut && !tooLarge && !refusedRedirect)) {
        // Given up, or the loop was ended from outside (the program is
        // ending): what arrived so far is no answer.
        if (reply) {
            QObject::disconnect(reply.data(), nullptr, &loop, nullptr);
            if (!reply->isFinished())
                reply->abort();
            reply->deleteLater();
        }
        result.status = FetchResult::Status::Cancelled;
        result.errorString = cancelled ? QStringLiteral("cancelled") : QStringLiteral("the wait was ended");
        return result;
    }

    if (!reply) {
        result.errorString = QStringLiteral("transfer vanished");
        return result;
    }
    QObject::disconnect(reply.data(), nullptr, &loop, nullptr);
    const auto cleanup = qScopeGuard([&] {
        if (reply) {
            if (!reply->isFinished())
                reply->abort();
            reply->deleteLater();
        }
    });

    if (timedOut) {
        result.status = FetchResult::Status::TimedOut;
        result.errorString = QStringLiteral("no answer within %1 ms").arg(timeoutMs(request.channel));
        return result;
    }
    if (tooLarge) {
        result.status = FetchResult::Status::TooLarge;
        result.errorString = QStringLiteral("answer larger than %1 bytes").arg(cap);
        return result;
    }
    if (sinkFailed) {
        result.status = FetchResult::Status::WriteFailed;
        result.errorString = QStringLiteral("the answer could not be stored");
        return result;
    }
    if (refusedRedirect) {
        result.status = FetchResult::Status::NetworkError;
        result.errorString = QStringLiteral("redirect refused");
        return result;
    }
    if (!carriesServerBody(*reply)) {
        result.status = FetchResult::Status::NetworkError;
        result.errorString = reply->errorString();
        return result;
    }
    if (received + reply->bytesAvailable() > cap) {
        result.status = FetchResult::Status::TooLarge;
        result.errorString = QStringLiteral("answer larger than %1 bytes").arg(cap);
        return result;
    }
    if (!take()) {
        result.status = FetchResult::Status::WriteFailed;
        result.errorString = QStringLiteral("the answer could not be stored");
        return result;
    }
    // A body cut short of the length the server announced is no answer,
    // however the transfer reported its end.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && received < announced.toLongLong()) {
        result.status = FetchResult::Status::NetworkError;
        result.errorString = QStringLiteral("answer shorter than announced");
        return result;
    }
    result.status = FetchResult::Status::Success;
    result.body = std::move(body);
    result.bodyBytes = received;
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return result;
}

} // namespace Net

bool IsValidServerAnswer(const QString &text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('<'));
}

bool PassesFirstCharacterCheck(const QString &text)
{
    return !text.isEmpty() && text.front() != QLatin1Char('<');
}

bool HasVarnoMarker(const QString &text)
{
    return text.startsWith(QLatin1String("VARNO"));
}

bool PassesNotFoundCheck(const QString &text)
{
    return !text.isEmpty() && !text.contains(QLatin1String("404"));
}

bool IsRelayAcknowledgement(const QString &text)
{
    return !text.isEmpty() && text.contains(QLatin1String("Thank You"), Qt::CaseSensitive);
}

bool IsServerStatusOk(const QString &text)
{
    return IsValidServerAnswer(text) && text == QLatin1String("server ok");
}

bool IsAnswerAccepted(AnswerRule rule, const QString &text)
{
    switch (rule) {
    case AnswerRule::Valid:
        return IsValidServerAnswer(text);
    case AnswerRule::FirstCharacter:
        return PassesFirstCharacterCheck(text);
    case AnswerRule::Marker:
        return HasVarnoMarker(text);
    case AnswerRule::NotFound:
        return PassesNotFoundCheck(text);
    case AnswerRule::RelayAcknowledgement:
        return IsRelayAcknowledgement(text);
    case AnswerRule::None:
        return true;
    }
    return false;
}
