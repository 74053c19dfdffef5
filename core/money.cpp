// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/money.h"

#include <QtNumeric>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();
constexpr qint64 MinRaw = std::numeric_limits<qint64>::min();

// Magnitudes work in unsigned arithmetic, so that the minimum value is safe.
quint64 magnitude(qint64 raw)
{
    return raw < 0 ? (~static_cast<quint64>(raw) + 1) : static_cast<quint64>(raw);
}

std::optional<qint64> withSign(quint64 magnitude, bool negative)
{
    constexpr quint64 MaxMagnitude = static_cast<quint64>(MaxRaw);
    if (!negative)
        return magnitude <= MaxMagnitude ? std::optional<qint64>(static_cast<qint64>(magnitude)) : std::nullopt;
    if (magnitude == MaxMagnitude + 1)
        return MinRaw;
    if (magnitude > MaxMagnitude)
        return std::nullopt;
    return -static_cast<qint64>(magnitude);
}

QString digitsWithPoint(qint64 raw, int decimals, bool group, bool leadingZero, bool trimZeros)
{
    const bool negative = raw < 0;
    const quint64 size = magnitude(raw);
    quint64 whole = size / Money::Scale;
    quint64 frac = size % Money::Scale;   // four digits

    // Round the fraction to the wanted decimals. Display formats round a
    // half away from zero, as the number formats the donor knows do; only
    // conversions into money round halves to even.
    if (decimals < 4) {
        quint64 div = 1;
        for (int i = decimals; i < 4; ++i)
            div *= 10;
        quint64 q = frac / div;
        const quint64 r = frac % div;
        if (r * 2 >= div)
            ++q;
        quint64 limit = 1;
        for (int i = 0; i < decimals; ++i)
            limit *= 10;
        if (q >= limit) {
            q -= limit;
            ++whole;
        }
        frac = q;
    }

    QString fracText = decimals > 0 ? QString::number(frac).rightJustified(decimals, QLatin1Char('0')) : QString();
    if (trimZeros) {
        while (fracText.endsWith(QLatin1Char('0')))
            fracText.chop(1);
    }

    QString wholeText;
    if (whole != 0 || leadingZero) {
        wholeText = QString::number(whole);
        if (group) {
            for (int pos = wholeText.size() - 3; pos > 0; pos -= 3)
                wholeText.insert(pos, QLatin1Char(','));
        }
    }

    QString text = wholeText;
    if (!trimZeros || !fracText.isEmpty())
        text += QLatin1Char('.') + fracText;
    const bool isZero = whole == 0 && (frac == 0);
    if (negative && !isZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace

std::optional<Money> Money::fromWhole(qint64 dollars)
{
    qint64 raw = 0;
    if (qMulOverflow(dollars, Scale, &raw))
        return std::nullopt;
    return fromRaw(raw);
}

std::optional<Money> Money::fromDouble(double value)
{
    const auto raw = Numbers::checkedRoundHalfEven(value * static_cast<double>(Scale));
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

std::optional<Money> Money::fromValueText(QStringView text)
{
    const Numbers::LeadingDecimal number = Numbers::leadingDecimal(text);
    // The value is 0.digits × 10^point; leading zeros do not count.
    QByteArray digits = number.wholeDigits + number.fractionDigits;
    qsizetype point = number.wholeDigits.size() + number.exponent;
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == '0')
        ++zeros;
    digits.remove(0, zeros);
    point -= zeros;
    if (digits.isEmpty())
        return Money();

    // Ten-thousandths: the digits down to the fourth decimal.
    const qsizetype kept = point + 4;
    if (kept > 19)
        return std::nullopt;   // at least 10^19 ten-thousandths
    quint64 units = 0;
    for (qsizetype k = 0; k < kept; ++k) {
        const int d = k < digits.size() ? digits[k] - '0' : 0;
        if (qMulOverflow(units, quint64(10), &units) || qAddOverflow(units, quint64(d), &units))
            return std::nullopt;
    }
    // The digits beyond decide the rounding only: half to even.
    if (kept >= 0 && kept < digits.size()) {
        const char first = digits[kept];
        bool up = first > '5';
        if (first == '5') {
            const QByteArray rest = digits.sliced(kept + 1);
            up = rest.count('0') != rest.size() || (units % 2 != 0);
        }
        if (up && qAddOverflow(units, quint64(1), &units))
            return std::nullopt;
    }
    const auto raw = withSign(units, number.negative);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

double Money::toDouble() const
{
    return static_cast<double>(m_raw) / static_cast<double>(Scale);
}

std::optional<Money> Money::checkedAdd(Money other) const
{
    qint64 r = 0;
    if (qAddOverflow(m_raw, other.m_raw, &r))
        return std::nullopt;
    return fromRaw(r);
}

std::optional<Money> Money::checkedSub(Money other) const
{
    qint64 r = 0;
    if (qSubOverflow(m_raw, other.m_raw, &r))
        return std::nullopt;
    return fromRaw(r);
}

std::optional<Money> Money::checkedMul(Money other) const
{
    // a × b / Scale on the magnitudes, split at the scale so that no step
    // needs more than 64 bits: a1·b1·S + a1·b0 + a0·b1 + a0·b0 / S.
    const bool negative = (m_raw < 0) != (other.m_raw < 0);
    const quint64 a = magnitude(m_raw), b = magnitude(other.m_raw);
    constexpr quint64 S = Scale;
    const quint64 a1 = a / S, a0 = a % S, b1 = b / S, b0 = b % S;
    quint64 whole = 0, term = 0;
    if (qMulOverflow(a1, b1, &term) || qMulOverflow(term, S, &whole))
        return std::nullopt;
    if (qMulOverflow(a1, b0, &term) || qAddOverflow(whole, term, &whole))
        return std::nullopt;
    if (qMulOverflow(a0, b1, &term) || qAddOverflow(whole, term, &whole))
        return std::nullopt;
    const quint64 low = a0 * b0;   // below 10^8
    if (qAddOverflow(whole, low / S, &whole))
        return std::nullopt;
    const quint64 rest = low % S;
    // Nearest ten-thousandth, halves to even (symmetric, so the sign can follow).
    if (rest * 2 > S || (rest * 2 == S && (whole & 1))) {
        if (qAddOverflow(whole, quint64(1), &whole))
            return std::nullopt;
    }
    const auto raw = withSign(whole, negative);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

std::optional<Money> Money::percent(Money percent) const
{
    const auto product = checkedMul(percent);
    if (!product)
        return std::nullopt;
    return fromDouble(product->toDouble() / 100.0);
}

std::optional<Money> Money::checkedNegate() const
{
    if (m_raw == MinRaw)
        return std::nullopt;
    return fromRaw(-m_raw);
}

std::optional<Money> Money::roundedToCents() const
{
    // The rule of digitsWithPoint with two decimals, on the amount itself.
    constexpr quint64 Cent = Scale / 100;
    const quint64 size = magnitude(m_raw);
    quint64 cents = size / Cent;
    if ((size % Cent) * 2 >= Cent)
        ++cents;
    const auto raw = withSign(cents * Cent, m_raw < 0);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

std::optional<Money> Money::flooredToCents() const
{
    constexpr qint64 Cent = Scale / 100;
    qint64 cents = m_raw / Cent;
    if (m_raw % Cent < 0)
        --cents;
    qint64 raw = 0;
    if (qMulOverflow(cents, Cent, &raw))
        return std::nullopt;
    return fromRaw(raw);
}

std::optional<Money> Money::shareOf(qint64 part, qint64 whole) const
{
    if (m_raw < 0 || part < 0 || whole <= 0 || part > whole || whole > MaxShareWhole)
        return std::nullopt;
    // Split so that no product leaves 64 bits: the quotient's product is at
    // most the amount, the rest's below whole squared.
    return fromRaw(m_raw / whole * part + m_raw % whole * part / whole);
}

QString Money::toPlainText() const
{
    const QString text = digitsWithPoint(m_raw, 4, false, true, true);
    return text;
}

QString Money::toGroupedText() const
{
    return digitsWithPoint(m_raw, 2, true, false, false);
}

QString Money::toFixed2Text() const
{
    return digitsWithPoint(m_raw, 2, false, false, false);
}

QString Money::toOptionalDecimalsText() const
{
    // "###.##": the point always stands, the decimals only when not zero.
    QString text = digitsWithPoint(m_raw, 2, false, false, true);
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}
