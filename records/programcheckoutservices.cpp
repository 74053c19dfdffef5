// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/programcheckoutservices.h"

#include "records/history.h"
#include "server/relay.h"
#include "server/serverconnection.h"

#include <QDateTime>

// Carries out the relay and history steps of a checkout, on top of the server steps inherited from
// ServerCheckoutServices. The relay address comes first, because its path goes into both the
// measuring and the sending of a message. The history step gathers the gifts into one record for
// the file at m_historyPath and keeps the reason of a failed write in m_historyFailure.
ProgramCheckoutServices::ProgramCheckoutServices(ServerConnection &connection, const SettingsStore &settings,
                                                 QString historyPath)
    : ServerCheckoutServices(connection, settings)
    , m_historyPath(std::move(historyPath))
{
}

std::optional<CheckoutRelayAddress> ProgramCheckoutServices::fetchRelayAddress()
{
    const RelayAddress address = FetchRelayAddress(connection());
    if (!address.available)
        return std::nullopt;
    return CheckoutRelayAddress {address.relayPath, address.noticeRecipient};
}

// The line is built in full just to be measured. The length holds for a later sendRelayMessage
// only when both get the same relay, sender, recipient, subject and body.
qint64 ProgramCheckoutServices::relayRequestLineLength(const CheckoutRelayAddress &relay, const QString &sender,
                                                      const QString &recipient, const QString &subject,
                                                      const QString &body)
{
    return RelayRequestLine(connection(), relay.relayPath, sender, recipient, subject, body).size();
}

QString ProgramCheckoutServices::sendRelayMessage(const CheckoutRelayAddress &relay, const QString &sender,
                                                  const QString &recipient, const QString &subject,
                                                  const QString &body)
{
    // The checkout judges this text: an answer that is no acknowledgement
    // (one with an error status included) must not pass for one.
    const RelayReply reply = SendRelayMessage(connection(), relay.relayPath, sender, recipient, subject, body);
    return reply.acknowledged ? reply.text : QString();
}

std::optional<QString> ProgramCheckoutServices::writeHistory(const CheckoutInput &input, Money paymentTotal,
                                                             const QString &transactionId,
                                                             const QString &amountToPay)
{
    HistoryEntry entry;
    entry.when = QDateTime(input.date, input.time);
    entry.transactionId = transactionId;
    entry.budget = input.budget;
    entry.amountToPay = amountToPay;
    entry.paymentTotal = paymentTotal;
    for (const CheckoutGift &gift : input.gifts) {
        // A gift for which fromRow gives no row is left out of the record, while the budget and
        // payment total stay as they were passed in.
        if (auto row = HistoryGift::fromRow(gift.organizationName, gift.amountText, gift.delivery, gift.from,
                                            gift.rowRecord))
            entry.gifts.append(*row);
    }
    const HistoryWriteResult result =
        WriteHistoryRecord(entry, m_historyPath);
    if (!result.written) {
        // Kept for historyFailureText(), which explains the nullopt returned here; the next
        // successful write clears it.
        m_historyFailure = HistoryWriteFailureText(result);
        return std::nullopt;
    }
    m_historyFailure.clear();
    return result.summary;
}
