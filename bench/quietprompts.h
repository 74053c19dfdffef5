// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Session prompts for a benchmark: every question is answered yes, every
// message goes unseen, the payment method and the donor's details are fixed.

#include "session/donationsession.h"

#include <QString>
#include <QStringList>

#include <optional>

class QuietPrompts final : public SessionPrompts
{
public:
    explicit QuietPrompts(PaymentMethod method = PaymentMethod::FundsTransfer, QStringList details = {})
        : m_method(method)
        , m_details(std::move(details))
    {
    }

    // A complete set of contact details.
    static QStringList donorDetails()
    {
        return {QStringLiteral("Ann Donor"), QStringLiteral("1 Main St"), QStringLiteral("Springfield"),
                QStringLiteral("IL"), QStringLiteral("62701"), QStringLiteral("U.S.A."),
                QStringLiteral("ann@example.org")};
    }

    bool askYesNo(const QString &, const QString &, Icon) override { return true; }
    void showAppMessage(quint8, quint8, QString &extra) override { extra.clear(); }
    void showInputError(const QString &, const QString &) override {}
    PaymentMethod ensurePaymentMethod() override { return m_method; }
    PaymentMethod paymentMethod() const override { return m_method; }
    void clearPaymentMethod() override {}
    std::optional<ContactOkAction> askContactInfo(std::optional<quint8>) override { return std::nullopt; }
    QStringList contactDetails() const override { return m_details; }
    void appendOtherName(const QString &) override {}

private:
    PaymentMethod m_method;
    QStringList m_details;
};
