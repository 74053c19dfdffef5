// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/serverconnection.h"

#include "core/settings.h"
#include "core/textfile.h"

// Turns raw transfer results into classified answers that features can react to. Text and file
// fetches pass through textAnswer, which sorts a result into transfer failure, error status,
// non-answer or answer; byte fetches apply a simpler rule, and streaming reports success and
// length. Server paths are appended to the service URL as they stand, so the slash between them
// must come from one of the two. The fetch service is held by reference and has to outlive this
// object.
ServerConnection::ServerConnection(Net::FetchService &fetch, QString serviceUrl)
    : m_fetch(fetch)
    , m_serviceUrl(std::move(serviceUrl))
{
}

void ServerConnection::applyConnectionSettings(const SettingsStore &store)
{
    const ConnectionSettings settings = ReadConnectionSettings(store);
    // An empty setting leaves the channel's present proxy in place instead of clearing it.
    if (!settings.proxy.isEmpty())
        m_fetch.setProxy(TransferChannel::Inet1, settings.proxy);
    m_fetch.setTimeoutMs(TransferChannel::Inet1, settings.timeoutSeconds * 1000);
}

namespace {

// The reason of a failed transfer; Success is judged by the caller.
FetchStatus transferFailure(Net::FetchResult::Status status)
{
    using Status = Net::FetchResult::Status;
    // Success would come out as ConnectionFailed, so callers test ok() before asking for a reason.
    switch (status) {
    case Status::Success:
    case Status::NetworkError:
    // Only a streamed answer has a sink that can fail to take it.
    case Status::WriteFailed:
        break;
    case Status::TimedOut:
        return FetchStatus::TimedOut;
    case Status::TooLarge:
        return FetchStatus::TooLarge;
    case Status::Cancelled:
        return FetchStatus::Cancelled;
    case Status::InvalidUrl:
    case Status::NoApplication:
        return FetchStatus::NotSent;
    }
    return FetchStatus::ConnectionFailed;
}

// keepErrorBody: a body that came with an error status stays in the text.
ServerAnswer textAnswer(const Net::FetchResult &result, bool keepErrorBody)
{
    ServerAnswer answer;
    answer.httpStatus = result.httpStatus;
    // The transfer is judged before the HTTP status, so a time-out is reported as such even if
    // httpStatus is set.
    if (!result.ok()) {
        answer.status = transferFailure(result.status);
        return answer;
    }
    if (result.isHttpError()) {
        answer.status = FetchStatus::HttpError;
        if (keepErrorBody)
            answer.text = TextFile::decode(result.body);
        return answer;
    }
    answer.text = TextFile::decode(result.body);
    // The text stays in place for NotAnAnswer too, which lets the relay and the contact list apply
    // their own rules to it.
    answer.status = IsValidServerAnswer(answer.text) ? FetchStatus::Answered : FetchStatus::NotAnAnswer;
    return answer;
}

} // namespace

ServerAnswer ServerConnection::fetchUrlText(TransferChannel channel, const QString &url)
{
    return textAnswer(m_fetch.fetch({url, channel, {}}), true);
}

ServerAnswer ServerConnection::fetchServerText(const QString &path)
{
    return fetchUrlText(TransferChannel::Inet1, m_serviceUrl + path);
}

ServerAnswer ServerConnection::fetchUrlFile(TransferChannel channel, const QString &url)
{
    return textAnswer(m_fetch.fetch({url, channel, {}}), false);
}

ServerAnswer ServerConnection::fetchServerFile(const QString &path)
{
    return fetchUrlFile(TransferChannel::Inet1, m_serviceUrl + path);
}

bool ServerConnection::streamServerFile(const QString &path, const std::function<bool(QByteArrayView chunk)> &sink,
                                        qint64 maxBytes, qint64 *bytes)
{
    const Net::FetchResult result = m_fetch.fetch({m_serviceUrl + path, TransferChannel::Inet1, {}}, {sink, maxBytes});
    // Written on failure as well, so a length alone does not mean the file is whole.
    if (bytes)
        *bytes = result.bodyBytes;
    // False can come after the sink has taken part of the body; the caller has to discard what it
    // collected.
    return result.ok() && !result.isHttpError();
}

ServerDownload ServerConnection::fetchUrlBytes(const QString &url,
                                               const std::function<void(qint64 received, qint64 total)> &progress)
{
    Net::FetchResult result = m_fetch.fetch({url, TransferChannel::Inet1, progress});
    ServerDownload download;
    download.httpStatus = result.httpStatus;
    if (!result.ok()) {
        download.status = transferFailure(result.status);
        return download;
    }
    // The body is handed over with an error status too, so callers check ok() before using bytes.
    download.status = result.isHttpError() ? FetchStatus::HttpError
        : result.body.isEmpty()             ? FetchStatus::NotAnAnswer
                                            : FetchStatus::Answered;
    download.bytes = std::move(result.body);
    return download;
}

void ServerConnection::checkServerStatus()
{
    const ServerAnswer answer = fetchServerText(QString::fromLatin1(ServerStatusPath));
    // Overwritten on each check: a failed fetch resets an earlier true.
    m_serverOk = answer.ok() && IsServerStatusOk(answer.text);
}
