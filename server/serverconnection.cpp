#include "server/serverconnection.h"

#include "core/settings.h"
#include "core/textfile.h"

ServerConnection::ServerConnection(Net::FetchService &fetch, QString serviceUrl)
    : m_fetch(fetch)
    , m_serviceUrl(std::move(serviceUrl))
{
}

void ServerConnection::applyConnectionSettings()
{
    const ConnectionSettings settings = ReadConnectionSettings();
    if (!settings.proxy.isEmpty())
        m_fetch.setProxy(TransferChannel::Inet1, settings.proxy);
    m_fetch.setTimeoutMs(TransferChannel::Inet1, settings.timeoutSeconds * 1000);
}

QString ServerConnection::fetchUrlText(TransferChannel channel, const QString &url)
{
    const Net::FetchResult result = m_fetch.fetch({url, channel, {}});
    return result.ok() ? TextFile::decode(result.body) : QString();
}

QString ServerConnection::fetchServerText(const QString &path)
{
    return fetchUrlText(TransferChannel::Inet1, m_serviceUrl + path);
}

QString ServerConnection::fetchUrlFile(TransferChannel channel, const QString &url)
{
    const Net::FetchResult result = m_fetch.fetch({url, channel, {}});
    return result.ok() && !result.isHttpError() ? TextFile::decode(result.body) : QString();
}

QString ServerConnection::fetchServerFile(const QString &path)
{
    return fetchUrlFile(TransferChannel::Inet1, m_serviceUrl + path);
}

bool ServerConnection::streamServerFile(const QString &path, const std::function<bool(QByteArrayView chunk)> &sink,
                                        qint64 maxBytes, qint64 *bytes)
{
    const Net::FetchResult result = m_fetch.fetch({m_serviceUrl + path, TransferChannel::Inet1, {}}, {sink, maxBytes});
    if (bytes)
        *bytes = result.bodyBytes;
    return result.ok() && !result.isHttpError();
}

QByteArray ServerConnection::fetchUrlBytes(const QString &url,
                                           const std::function<void(qint64 received, qint64 total)> &progress)
{
    Net::FetchResult result = m_fetch.fetch({url, TransferChannel::Inet1, progress});
    return result.ok() ? std::move(result.body) : QByteArray();
}

void ServerConnection::checkServerStatus()
{
    m_serverOk = IsServerStatusOk(fetchServerText(QString::fromLatin1(ServerStatusPath)));
}
