// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace Numbers {

// The lenient reading of a number, the one rule for every cell, box, setting
// and file field: blanks (space, tab) are skipped wherever they stand; then
// an optional sign, digits with at most one period as the decimal point, and
// an optional exponent ("e" or "E", an optional sign and digits; without
// digits the "e" ends the number). The first other character ends the
// number: a comma does ("1,234.50" reads as 1), and so does a base prefix,
// this being decimal notation only ("&H10" reads as 0). Text without digits
// before the exponent reads as 0.
struct LeadingDecimal
{
    bool negative = false;
    QByteArray wholeDigits;      // ASCII digits before the point, as written
    QByteArray fractionDigits;   // ASCII digits after it
    int exponent = 0;            // power of ten; held within ±ExponentLimit

    static constexpr int ExponentLimit = 100000;   // far beyond any double or money value

    bool hasDigits() const { return !wholeDigits.isEmpty() || !fractionDigits.isEmpty(); }
    // "-12.5", "0.75", "1e3", "0"; the digits as written, no rounding.
    QByteArray toAscii() const;
};
LeadingDecimal leadingDecimal(QStringView text);

// The lenient value as the nearest double; nullopt when it is beyond the
// range of a double (hundreds of digits).
std::optional<double> readValueChecked(QStringView text);
// The same, with 0 for a value beyond the range of a double.
double readValue(QStringView text);

// Ordinary decimal notation: optional sign, digits with optional comma
// thousands separators, at most one decimal point. Empty text is not numeric.
bool isNumeric(QStringView text);

// Nearest whole number, halves to even; nullopt for NaN, infinities and
// values outside the 64-bit range.
std::optional<qint64> checkedRoundHalfEven(double value);
// The same, saturating at the 64-bit limits (NaN gives 0).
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
