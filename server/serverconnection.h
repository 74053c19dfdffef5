// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "server/fetch.h"

#include <QByteArray>
#include <QString>

class SettingsStore;

// How one request through the server connection ended. Every failure keeps
// its reason, so that a feature can choose its reaction from it.
enum class FetchStatus {
    Answered,         // a reply with a success status whose content counts as an answer
    NotAnAnswer,      // a reply with a success status whose content does not: for text an
                      // empty or HTML ("<") one, for bytes an empty one
    HttpError,        // the server refused or failed the request (status 4xx or 5xx)
    TimedOut,         // no whole reply within the channel's time-out
    ConnectionFailed, // refused, name not resolved, cut off, redirect refused
    TooLarge,         // the reply passed the size cap
    Cancelled,        // the donor gave up waiting, or the program is ending
    NotSent,          // no usable http address, or nothing to run the transfer in
};

// A text fetch's result. text is the reply's body as Latin-1 text whenever a
// reply arrived (also with an error status, unless the fetch is of a file),
// "" otherwise.
struct ServerAnswer
{
    FetchStatus status = FetchStatus::NotSent;
    int httpStatus = 0;     // of the last hop, 0 when no reply arrived
    QString text;

    // The common answer rule: not empty and no "<", with a success status.
    bool ok() const { return status == FetchStatus::Answered; }
    // A reply with a success status: its text is the server's, for the
    // paths that judge it by a rule of their own.
    bool replied() const { return status == FetchStatus::Answered || status == FetchStatus::NotAnAnswer; }
};

// A byte fetch's result; bytes as for ServerAnswer's text. Bytes are taken as
// received: only an empty body is no answer.
struct ServerDownload
{
    FetchStatus status = FetchStatus::NotSent;
    int httpStatus = 0;
    QByteArray bytes;

    bool ok() const { return status == FetchStatus::Answered; }
};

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
    void applyConnectionSettings(const SettingsStore &settings);

    // GET of the service URL followed by path, unchanged, on Inet1.
    ServerAnswer fetchServerText(const QString &path);
    ServerAnswer fetchUrlText(TransferChannel channel, const QString &url);
    // The same for a file the caller keeps or shows as the server's own (the
    // year-to-date figures, the news notice, an organization's information):
    // a body that came with an HTTP error status is the server's error text,
    // not the file, so its text is "" as well.
    ServerAnswer fetchServerFile(const QString &path);
    ServerAnswer fetchUrlFile(TransferChannel channel, const QString &url);
    // A server file too large to hold in memory: the body goes to the sink
    // as it arrives, up to maxBytes. True when all of it got there and it
    // came with no HTTP error status; bytes gets its length.
    bool streamServerFile(const QString &path, const std::function<bool(QByteArrayView chunk)> &sink,
                          qint64 maxBytes, qint64 *bytes = nullptr);
    // GET on Inet1 returning the body as bytes.
    ServerDownload fetchUrlBytes(const QString &url,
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
