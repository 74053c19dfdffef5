// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/checkout.h"
#include "records/history.h"
#include "records/printing.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class DonationSession;
class GiftSource;
struct Gift;

// The typed session as the checkout, the printed session and the recall
// see it. Nothing here reads a widget.

// What the window adds to the session for a checkout.
struct CheckoutChoices
{
    PaymentMethod method = PaymentMethod::None;
    QStringList contactFields;     // the contact dialog's seven boxes
    bool rankingChecked = false;   // its donors-ranking box
    QString rankOptSetting;        // RankOpt as stored
    bool roundTotals = true;       // the session's Round Totals
};

// The checkout's input: the gifts in list order with their cells, the money
// and the fee sums of the session, on top of base (keys, addresses, clock).
// nullopt when the fee sums do not fit in money.
std::optional<CheckoutInput> CheckoutInputFromSession(const DonationSession &session, const CheckoutChoices &choices,
                                                      CheckoutInput base);

// The session for "Print this session", with the summary of the last checkout.
SessionPrint SessionPrintFromSession(const DonationSession &session, const QString &summary);

// The records of a recall plan as gifts for the rows they go to. The fees
// are not worked out again: the recall restores what the donor chose, and a
// row's Fee and CC Fee cells stay as they are (those of the gift it holds in
// current, else empty).
QList<std::pair<int, Gift>> RecallGifts(const RecallPlan &plan, const GiftSource &current);
