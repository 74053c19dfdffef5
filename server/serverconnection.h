#pragma once

#include "server/fetch.h"

#include <QByteArray>
#include <QString>

// The program's line to the service's web server: the fetch layer, the
// service's base address and whether the server said "server ok" in this
// run. Features that talk to the server take one of these by reference.
class ServerConnection final
{
public:
    ServerConnection(Net::FetchService &fetch, QString serviceUrl);
    Q_DISABLE_COPY_MOVE(ServerConnection)

    Net::FetchService &fetchService() { return m_fetch; }
    const Net::FetchService &fetchService() const { return m_fetch; }
    const QString &serviceUrl() const { return m_serviceUrl; }

    // Gives Inet1 the Proxy (only when not empty and understood) and the
    // TimeOut of the machine-wide settings. Inet2 is not touched.
    void applyConnectionSettings();

    // GET of the service URL followed by path, unchanged, on Inet1; the body
    // as Latin-1 text, "" on any failure.
    QString fetchServerText(const QString &path);
    QString fetchUrlText(TransferChannel channel, const QString &url);
    // The same for a file the caller keeps or shows as the server's own (the
    // year-to-date figures, the news notice, an organization's information):
    // a body that came with an HTTP error status is the server's error text,
    // not the file, so it yields "" as well.
    QString fetchServerFile(const QString &path);
    QString fetchUrlFile(TransferChannel channel, const QString &url);
    // A server file too large to hold in memory: the body goes to the sink
    // as it arrives, up to maxBytes. True when all of it got there and it
    // came with no HTTP error status; bytes gets its length.
    bool streamServerFile(const QString &path, const std::function<bool(QByteArrayView chunk)> &sink,
                          qint64 maxBytes, qint64 *bytes = nullptr);
    // GET on Inet1 returning the body as bytes; empty on any failure.
    QByteArray fetchUrlBytes(const QString &url,
                             const std::function<void(qint64 received, qint64 total)> &progress = {});

    // Fetches the status file and sets serverOk() from it.
    void checkServerStatus();
    bool serverOk() const { return m_serverOk; }
    void setServerOk(bool ok) { m_serverOk = ok; }

private:
    Net::FetchService &m_fetch;
    QString m_serviceUrl;
    bool m_serverOk = false;
};
