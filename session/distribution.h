// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"

#include <QList>

#include <optional>

// What the session takes from the balance for each gift of a spread besides
// the gift itself, and once for the first gift. All zero when fees are added
// to the budget: then the gifts alone use the balance.
struct SpreadCosts
{
    Money feePerGift;                 // the delivery fee
    // The card fee on gift and fee: percent (surcharge included) and fixed
    // part; no rate when card fees do not come out of the balance.
    std::optional<Money> cardRate;
    Money cardFixed;
    Money onceFee;                    // the first-gift e-check fee

    // What one gift of `amount` takes from the balance; nullopt when it
    // does not fit in money.
    std::optional<Money> costOf(Money amount) const;
};

// Shares of a balance in whole cents: gift i is weights[i] × unit.
struct Spread
{
    Money unit;                       // whole cents
    QList<Money> gifts;               // one per weight, in order
    Money taken;                      // gifts, their costs and the once fee
};

// The largest unit in whole cents for which every weighted gift, with what
// the costs take for it, fits the balance; rounding goes down. nullopt when
// not even one cent per weight fits, or a weight is not positive.
std::optional<Spread> SpreadBalance(Money balance, const QList<qint64> &weights, const SpreadCosts &costs);

// Shares of a balance in proportion to weights. The pot is the largest
// amount, at most the balance, whose exact shares pot × w / Σw (rounded down
// to ten-thousandths) fit the balance with what the costs take for each; each
// gift is its share of that pot rounded down to whole cents. So every gift is
// at most balance × w / Σw, and what is left is less than one more cent for
// every gift would take. Equal weights give the even split of SpreadBalance.
struct Shares
{
    Money pot;
    QList<Money> gifts;               // one per weight, in order, whole cents
    Money taken;                      // gifts, their costs and the once fee
};

// nullopt when a gift would be less than a cent, a weight is not positive or
// the weights add up to more than Money::MaxShareWhole.
std::optional<Shares> ShareBalance(Money balance, const QList<qint64> &weights, const SpreadCosts &costs);
