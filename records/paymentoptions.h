// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/paymentmethod.h"

#include <QObject>
#include <QString>

// The session's payment method: the option selected in the payment options
// dialog. The dialog shows and changes it; the session and the checkout read
// it. The application object holds the one of a program run.
class PaymentOptions final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentOptions)

public:
    explicit PaymentOptions(QObject *parent = nullptr);

    PaymentMethod method() const { return m_method; }
    // An option clicked (None deselects all).
    void select(PaymentMethod method);
    // Continue in the dialog; the method is fixed for the session.
    void confirm();
    bool isConfirmed() const { return m_confirmed; }
    // Back to the start-up state: nothing selected, nothing confirmed.
    void reset();

signals:
    void methodChanged(PaymentMethod method);
    void confirmed(PaymentMethod method);

private:
    PaymentMethod m_method = PaymentMethod::None;
    bool m_confirmed = false;
};

// The marquee line of a method: its caption and " Payment method " ("" for
// None), e.g. "e-check Payment method ".
QString PaymentMethodLine(PaymentMethod method);

// Whether a waiting mark kept as text means a waiting checkout: it reads as
// the number 1 ("1", "1.0"). The main window keeps its mark as a
// PendingCheckout instead.
bool ShouldResumeCheckout(const QString &continueTag);

// The anchor of the quick-help page that the dialog's Help shows.
QString PaymentHelpAnchor();   // "Avoiding Credit Card Fees"
