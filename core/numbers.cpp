// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/numbers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace Numbers {

namespace {

// 2^63 as a double: the first value that does not fit in a qint64.
constexpr double TwoTo63 = 9223372036854775808.0;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Only ASCII digits pass, where QChar::isDigit would also take other scripts' digits.
// leadingDecimal casts accepted characters straight to char, and its users rely on '0' to '9'.
bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The exponent after an "e" at from - 1; left at 0 when no digit follows.
void readExponent(QStringView text, qsizetype from, LeadingDecimal &number)
{
    qsizetype i = from;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool digits = false;
    int value = 0;
    for (; i < n; ++i) {
        // Blanks are skipped between digits too, so "1e1 2" has the exponent 12.
        if (isBlank(text[i]))
            continue;
        if (!isDigit(text[i]))
            break;
        digits = true;
        // Capping at every digit keeps the int from overflowing however long the text is: from
        // 100000 the next step reaches at most 1000009 before it is cut back.
        value = qMin(value * 10 + (text[i].unicode() - '0'), LeadingDecimal::ExponentLimit);
    }
    if (digits)
        number.exponent = negative ? -value : value;
}

} // namespace

// Builds a text free of blanks that a strict parser accepts. Without digits the sign is dropped as
// well, so "-" gives "0"; ".5" gains a leading zero and "5." loses its point.
QByteArray LeadingDecimal::toAscii() const
{
    if (!hasDigits())
        return QByteArrayLiteral("0");
    QByteArray out;
    if (negative)
        out += '-';
    out += wholeDigits.isEmpty() ? QByteArrayLiteral("0") : wholeDigits;
    if (!fractionDigits.isEmpty())
        out += '.' + fractionDigits;
    if (exponent != 0)
        out += 'e' + QByteArray::number(exponent);
    return out;
}

LeadingDecimal leadingDecimal(QStringView text)
{
    LeadingDecimal number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        number.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isBlank(c))
            continue;
        // A second period matches no case below and ends the number, so "1.2.3" reads as 1.2.
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (isDigit(c)) {
            (point ? number.fractionDigits : number.wholeDigits) += char(c.unicode());
            continue;
        }
        // An "e" before any digit just ends the scan, so "e5" has no digits and no exponent.
        if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && number.hasDigits())
            readExponent(text, i + 1, number);
        break;
    }
    return number;
}

std::optional<double> readValueChecked(QStringView text)
{
    const LeadingDecimal number = leadingDecimal(text);
    if (!number.hasDigits())
        return 0.0;
    // The C locale's conversion rounds the full digit string correctly.
    bool ok = false;
    const double v = QLocale::c().toDouble(QLatin1String(number.toAscii()), &ok);
    // A failed conversion with the value 0 is an underflow ("1e-400"); an overflow ("1e400") comes
    // back infinite and gives nullopt below.
    if (!ok && v == 0.0)
        return 0.0;   // too small for a double: the nearest is 0
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double readValue(QStringView text)
{
    return readValueChecked(text).value_or(0.0);
}

// Stricter about stray characters than leadingDecimal but open to commas: "1,234" is numeric here,
// yet readValue gives 1 for it. Exponents and inner blanks are refused.
bool isNumeric(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    const int n = t.size();
    if (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))
        ++i;
    int digits = 0;
    bool point = false;
    int groupRun = -1;   // digits since the last comma; -1 while no comma was seen
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            ++digits;
            if (groupRun >= 0 && !point)
                ++groupRun;
            continue;
        }
        if (c == QLatin1Char(',') && !point) {
            // The first comma needs only some digit before it, so "1234,567" passes; each later
            // one must close a group of three, so "1,23,456" fails.
            if (digits == 0 || (groupRun >= 0 && groupRun != 3))
                return false;
            groupRun = 0;
            continue;
        }
        if (c == QLatin1Char('.') && !point) {
            if (groupRun >= 0 && groupRun != 3)
                return false;
            point = true;
            continue;
        }
        return false;
    }
    // The last group is checked at the point if there is one, otherwise here: "1,23" fails.
    if (groupRun >= 0 && !point && groupRun != 3)
        return false;
    return digits > 0;
}

std::optional<qint64> checkedRoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);   // default rounding mode: to nearest, ties to even
    // Tested before the cast, which is undefined for values out of range. The bounds differ
    // because -2^63 fits in a qint64 and 2^63 does not.
    if (r >= TwoTo63 || r < -TwoTo63)
        return std::nullopt;
    return static_cast<qint64>(r);
}

qint64 roundHalfEven(double value)
{
    if (const auto r = checkedRoundHalfEven(value))
        return *r;
    // NaN must be caught first: it compares false with 0 and would otherwise give the minimum.
    if (std::isnan(value))
        return 0;
    return value > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

std::optional<qint64> readWholeNumber(QStringView text)
{
    const auto v = readValueChecked(text);
    if (!v)
        return std::nullopt;
    return checkedRoundHalfEven(*v);
}

QString signedText(qint64 value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString plainText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Single-precision values (the catalogue version) print with their own
    // shortest form; callers pass them widened, so try 7 significant digits first.
    QString text = QString::number(value, 'g', 15);
    const float asFloat = static_cast<float>(value);
    // Equality means the value survives as a float. A widened 1.0023f then prints as "1.0023"
    // rather than with the float's error digits; the double 0.1 fails the test and keeps the
    // 15-digit form.
    if (static_cast<double>(asFloat) == value)
        text = QString::number(asFloat, 'g', 7);
    // Exponent forms are rewritten from the double, not the float: 12345678 first becomes
    // "1.234568e+07", which has lost a digit, and ends as "12345678".
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(value, 'f', 10);
        // Ten decimals guarantee a point, where the chopping stops, so zeros of the whole part
        // stay.
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString signedText(double value)
{
    const QString text = plainText(value);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

} // namespace Numbers
