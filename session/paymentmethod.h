// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// How the donor pays, as chosen in the payment options dialog. The order is
// the index of the dialog's option buttons (None first, then index 0, 1, 2).
enum class PaymentMethod { None, CreditCard, FundsTransfer, ECheck };

// The caption of the method's option button ("" for None).
inline QString PaymentMethodCaption(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::CreditCard: return QStringLiteral("Credit Card");
    case PaymentMethod::FundsTransfer: return QStringLiteral("Funds Transfer");
    case PaymentMethod::ECheck: return QStringLiteral("e-check");
    case PaymentMethod::None: break;
    }
    return {};
}

// The letter that ends a transaction identity: C credit card, E e-check,
// A for anything else (funds transfer).
inline QChar PaymentMethodLetter(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::CreditCard: return QLatin1Char('C');
    case PaymentMethod::ECheck: return QLatin1Char('E');
    default: return QLatin1Char('A');
    }
}

// Option button index 0..2 <-> method; any other index is None, None is -1.
inline PaymentMethod PaymentMethodFromIndex(int index)
{
    switch (index) {
    case 0: return PaymentMethod::CreditCard;
    case 1: return PaymentMethod::FundsTransfer;
    case 2: return PaymentMethod::ECheck;
    default: return PaymentMethod::None;
    }
}

inline int PaymentMethodIndex(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::CreditCard: return 0;
    case PaymentMethod::FundsTransfer: return 1;
    case PaymentMethod::ECheck: return 2;
    case PaymentMethod::None: break;
    }
    return -1;
}
