// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <QString>
#include <QStringView>

// The number readers and text forms used to live here; code that includes
// money.h for them keeps compiling.
#include "core/numbers.h"

#include <compare>
#include <optional>

// US dollars as a signed 64-bit count of ten-thousandths. Sums are exact;
// rounding happens only at the named conversion points below. Every text form
// of an amount is made here and nowhere else.
class Money final
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    // Whole dollars; nullopt when the amount does not fit.
    static std::optional<Money> fromWhole(qint64 dollars);
    // Nearest ten-thousandth, halves to even; nullopt for NaN, infinities and
    // values outside the 64-bit range.
    static std::optional<Money> fromDouble(double value);
    // The lenient value of a text (Numbers::leadingDecimal, the same reading
    // as Numbers::readValue), exact in decimal: digits beyond the fourth
    // decimal round half to even; nullopt when the amount does not fit.
    static std::optional<Money> fromValueText(QStringView text);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const;
    bool isZero() const { return m_raw == 0; }

    // Checked arithmetic: nullopt on 64-bit overflow.
    std::optional<Money> checkedAdd(Money other) const;
    std::optional<Money> checkedSub(Money other) const;
    // Exact product rounded to the nearest ten-thousandth (halves to even).
    std::optional<Money> checkedMul(Money other) const;
    // this × percent, through double, divided by 100.0, back to money.
    std::optional<Money> percent(Money percent) const;

    // nullopt for the one amount whose negation does not fit.
    std::optional<Money> checkedNegate() const;

    // Whole cents as the two-decimal text forms show the amount (halves away
    // from zero), so that a stored amount is the one the donor reads;
    // nullopt when rounding up leaves the range.
    std::optional<Money> roundedToCents() const;
    // Whole cents at or below the amount; nullopt below the range.
    std::optional<Money> flooredToCents() const;
    // The part/whole share of an amount of zero or more, rounded down to a
    // ten-thousandth, exactly; nullopt for a negative amount or unless
    // 0 <= part <= whole <= MaxShareWhole.
    static constexpr qint64 MaxShareWhole = qint64(1) << 31;
    std::optional<Money> shareOf(qint64 part, qint64 whole) const;

    friend constexpr bool operator==(Money a, Money b) = default;
    friend constexpr auto operator<=>(Money a, Money b) = default;

    // Shortest decimal form: "3", "2.5", "0.3495", "-1.25".
    QString toPlainText() const;
    // "#,###,###.00": "1,234.50", ".50", ".00".
    QString toGroupedText() const;
    // "###.#0": "1234.50", "5.00", ".75".
    QString toFixed2Text() const;
    // "###.##": "1234.5", "5.", ".75", "." — optional decimals, point kept.
    QString toOptionalDecimalsText() const;

private:
    qint64 m_raw = 0;
};
