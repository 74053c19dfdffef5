// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/checkout.h"

#include <QString>

// The checkout's services as the program runs them: the server steps of
// ServerCheckoutServices, the mail relay and the history file.
class ProgramCheckoutServices final : public ServerCheckoutServices
{
public:
    // The history records go to historyPath (the program: HistoryFilePath).
    ProgramCheckoutServices(ServerConnection &connection, const SettingsStore &settings, QString historyPath);

    std::optional<CheckoutRelayAddress> fetchRelayAddress() override;
    qint64 relayRequestLineLength(const CheckoutRelayAddress &relay, const QString &sender, const QString &recipient,
                                  const QString &subject, const QString &body) override;
    QString sendRelayMessage(const CheckoutRelayAddress &relay, const QString &sender, const QString &recipient,
                             const QString &subject, const QString &body) override;
    std::optional<QString> writeHistory(const CheckoutInput &input, Money paymentTotal,
                                        const QString &transactionId, const QString &amountToPay) override;

    // Why the last history record could not be written, for the donor.
    const QString &historyFailureText() const { return m_historyFailure; }

private:
    QString m_historyPath;
    QString m_historyFailure;
};
