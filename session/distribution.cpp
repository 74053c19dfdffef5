// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/distribution.h"

namespace {

constexpr qint64 Cent = Money::Scale / 100;
// 100 percent in the ten-thousandths of a rate.
constexpr qint64 WholeRate = 100 * Money::Scale;

// floor(value × num / den) for value ≥ 0 and positive num and den, without
// a product that leaves 64 bits; nullopt when the result does not fit.
std::optional<qint64> mulDivDown(qint64 value, qint64 num, qint64 den)
{
    const qint64 quotient = value / den;
    const qint64 rest = value % den;
    qint64 whole = 0, part = 0, total = 0;
    if (qMulOverflow(quotient, num, &whole))
        return std::nullopt;
    // Only a rate beyond any sense makes the rest's product overflow; the
    // neighbours correct what the nearest double is off then.
    if (qMulOverflow(rest, num, &part))
        part = qint64(double(rest) / double(den) * double(num));
    else
        part /= den;
    if (qAddOverflow(whole, part, &total))
        return std::nullopt;
    return total;
}

// Everything the spread takes at this unit; nullopt when it is more than
// money holds.
std::optional<Money> takenAt(qint64 unitRaw, const QList<qint64> &weights, const SpreadCosts &costs,
                             QList<Money> *gifts = nullptr)
{
    Money total = costs.onceFee;
    for (qint64 weight : weights) {
        qint64 raw = 0;
        if (qMulOverflow(unitRaw, weight, &raw))
            return std::nullopt;
        const Money gift = Money::fromRaw(raw);
        const auto cost = costs.costOf(gift);
        const auto next = cost ? total.checkedAdd(*cost) : std::nullopt;
        if (!next)
            return std::nullopt;
        total = *next;
        if (gifts)
            gifts->append(gift);
    }
    return total;
}

bool fits(qint64 unitRaw, Money balance, const QList<qint64> &weights, const SpreadCosts &costs)
{
    const auto taken = takenAt(unitRaw, weights, costs);
    return taken && *taken <= balance;
}

} // namespace

std::optional<Money> SpreadCosts::costOf(Money amount) const
{
    const auto withFee = amount.checkedAdd(feePerGift);
    if (!withFee || !cardRate)
        return withFee;
    // The card fee as the entry computes it: a percentage of gift and fee,
    // then the fixed part.
    const auto percent = withFee->percent(*cardRate);
    const auto cardFee = percent ? percent->checkedAdd(cardFixed) : std::nullopt;
    return cardFee ? withFee->checkedAdd(*cardFee) : std::nullopt;
}

std::optional<Spread> SpreadBalance(Money balance, const QList<qint64> &weights, const SpreadCosts &costs)
{
    if (weights.isEmpty())
        return std::nullopt;
    qint64 weightSum = 0;
    qint64 giftCount = 0;
    for (qint64 weight : weights) {
        if (weight <= 0 || qAddOverflow(weightSum, weight, &weightSum))
            return std::nullopt;
        ++giftCount;
    }
    if (costs.cardRate && *costs.cardRate < Money())
        return std::nullopt;

    // The costs are a rate on gift and fee plus fixed parts, so the unit
    // follows from one division: (balance − fixed parts) / (1 + rate) less
    // the fees, over the weights. The card fee's own rounding may move the
    // true answer a cent or so; the neighbours settle it below.
    qint64 fixedParts = 0, fees = 0;
    if (qMulOverflow(giftCount, costs.cardRate ? costs.cardFixed.raw() : 0, &fixedParts)
        || qAddOverflow(fixedParts, costs.onceFee.raw(), &fixedParts)
        || qMulOverflow(giftCount, costs.feePerGift.raw(), &fees))
        return std::nullopt;
    qint64 unitRaw = 0;
    qint64 room = 0;
    if (!qSubOverflow(balance.raw(), fixedParts, &room) && room > 0) {
        std::optional<qint64> net = room;
        qint64 divisor = 0;
        if (costs.cardRate)
            net = qAddOverflow(WholeRate, costs.cardRate->raw(), &divisor) ? std::nullopt
                                                                          : mulDivDown(room, WholeRate, divisor);
        qint64 forGifts = 0;
        if (net && !qSubOverflow(*net, fees, &forGifts) && forGifts > 0)
            unitRaw = forGifts / weightSum / Cent * Cent;
    }

    // Monotone in the unit: step down while too much, up while the next cent
    // still fits.
    while (unitRaw > 0 && !fits(unitRaw, balance, weights, costs))
        unitRaw -= Cent;
    for (qint64 next = 0; !qAddOverflow(unitRaw, Cent, &next) && fits(next, balance, weights, costs);)
        unitRaw = next;
    if (unitRaw <= 0)
        return std::nullopt;

    Spread spread;
    spread.unit = Money::fromRaw(unitRaw);
    spread.taken = *takenAt(unitRaw, weights, costs, &spread.gifts);
    return spread;
}

namespace {

// What the exact shares of a pot take from the balance; nullopt when more
// than money holds. Each share and each cost only grow with the pot.
std::optional<Money> takenByPot(Money pot, const QList<qint64> &weights, qint64 weightSum, const SpreadCosts &costs,
                                bool inCents, QList<Money> *gifts = nullptr)
{
    std::optional<Money> total = costs.onceFee;
    for (qint64 weight : weights) {
        std::optional<Money> share = pot.shareOf(weight, weightSum);
        if (share && inCents)
            share = share->flooredToCents();
        const auto cost = share ? costs.costOf(*share) : std::nullopt;
        total = cost ? total->checkedAdd(*cost) : std::nullopt;
        if (!total)
            return std::nullopt;
        if (gifts)
            gifts->append(*share);
    }
    return total;
}

} // namespace

std::optional<Shares> ShareBalance(Money balance, const QList<qint64> &weights, const SpreadCosts &costs)
{
    if (weights.isEmpty() || balance < Money())
        return std::nullopt;
    qint64 weightSum = 0;
    for (qint64 weight : weights) {
        if (weight <= 0 || qAddOverflow(weightSum, weight, &weightSum) || weightSum > Money::MaxShareWhole)
            return std::nullopt;
    }
    if (costs.cardRate && *costs.cardRate < Money())
        return std::nullopt;

    const auto fitsAt = [&](qint64 potRaw) {
        const auto taken = takenByPot(Money::fromRaw(potRaw), weights, weightSum, costs, false);
        return taken && *taken <= balance;
    };
    // What the pot takes grows with it, so the largest pot that fits is
    // found by halving: low always fits, high never does.
    if (!fitsAt(0))
        return std::nullopt;
    qint64 low = 0;
    qint64 high = balance.raw();
    if (fitsAt(high)) {
        low = high;
    } else {
        while (high - low > 1) {
            const qint64 middle = low + (high - low) / 2;
            (fitsAt(middle) ? low : high) = middle;
        }
    }

    Shares shares;
    shares.pot = Money::fromRaw(low);
    // Cents at or below the exact shares take no more than they did.
    shares.taken = *takenByPot(shares.pot, weights, weightSum, costs, true, &shares.gifts);
    for (Money gift : std::as_const(shares.gifts)) {
        if (gift.isZero())
            return std::nullopt;
    }
    return shares;
}
