// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"
#include "records/history.h"

#include <QDateTime>

// A checkout of one anonymous pool gift of 25.00 on Aug 17, 2003, as the
// history writer takes it: for the tests that need a record to write and
// care about where it goes, not what it says.
inline HistoryEntry OneGiftHistoryEntry()
{
    HistoryEntry entry;
    entry.when = QDateTime(QDate(2003, 8, 17), QTime(14, 5, 33));
    entry.transactionId = QStringLiteral("50700.5-523117-2003817A");
    entry.budget = *Money::fromWhole(25);
    entry.gifts.append(*HistoryGift::fromRow(QStringLiteral("Alpha Aid"), QStringLiteral("25.00"), QStringLiteral("Pool"),
                                             QStringLiteral("Anonymous"), QStringLiteral("17,25.00,Pool,Anonymous,0,1")));
    entry.amountToPay = QStringLiteral("25.00");
    entry.paymentTotal = *Money::fromWhole(25);
    return entry;
}
