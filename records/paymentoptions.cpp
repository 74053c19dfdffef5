// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/paymentoptions.h"

#include "core/money.h"

#include <QCoreApplication>

// Holds the selected payment method and its confirmed mark, signals changes of either, and makes
// the texts that go with a method. select() ignores the confirmed mark; only reset() clears it.
PaymentOptions::PaymentOptions(QObject *parent)
    : QObject(parent)
{
}

void PaymentOptions::select(PaymentMethod method)
{
    if (m_method == method)
        return;
    m_method = method;
    emit methodChanged(method);
}

void PaymentOptions::confirm()
{
    m_confirmed = true;
    emit confirmed(m_method);
}

void PaymentOptions::reset()
{
    // Cleared before select(), so that a slot run directly by methodChanged sees the unconfirmed
    // state; when None was already selected, no signal goes out.
    m_confirmed = false;
    select(PaymentMethod::None);
}

QString PaymentMethodLine(PaymentMethod method)
{
    if (method == PaymentMethod::None)
        return {};
    // The method's name as the payment window shows it; the history keeps
    // the English caption.
    const QByteArray caption = PaymentMethodCaption(method).toLatin1();
    return QCoreApplication::translate("PayOptWindow", caption.constData())
        + QCoreApplication::translate("PaymentOptions", " Payment method ");
}

bool ShouldResumeCheckout(const QString &continueTag)
{
    return Numbers::readValue(continueTag) == 1.0;
}

QString PaymentHelpAnchor()
{
    return QStringLiteral("Avoiding Credit Card Fees");
}
