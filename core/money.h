#pragma once

#include <QtGlobal>
#include <QString>
#include <QStringView>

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
    // Exact decimal reading of the lenient value of a text (see readValue):
    // digits beyond the fourth decimal round half to even; nullopt when the
    // amount does not fit.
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

    // Unchecked forms for amounts already bounded by the entry checks; they
    // saturate instead of overflowing, so they are never undefined.
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money &operator+=(Money other) { *this = *this + other; return *this; }
    Money &operator-=(Money other) { *this = *this - other; return *this; }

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

namespace Numbers {

// Lenient reading of a number: skips blanks, takes the longest leading part
// that reads as a decimal number with a period as the point; a comma ends the
// number; empty or non-numeric text reads as 0.
double readValue(QStringView text);

// Ordinary decimal notation: optional sign, digits with optional comma
// thousands separators, at most one decimal point. Empty text is not numeric.
bool isNumeric(QStringView text);

// Nearest whole number, halves to even.
qint64 roundHalfEven(double value);

// Whole-number reading of typed text (the lenient value rounded half to even);
// nullopt when it does not fit in 64 bits.
std::optional<qint64> readWholeNumber(QStringView text);

// Decimal text with a blank in the sign position for non-negative numbers:
// 1 gives " 1", -1 gives "-1", 1.5 gives " 1.5".
QString signedText(qint64 value);
QString signedText(double value);

// Shortest decimal text of a double without a sign blank ("1.0023", "5").
QString plainText(double value);

} // namespace Numbers
