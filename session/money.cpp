/*
 * Converts amounts between text, double and a signed 64-bit count of ten-thousandths, and
 * calculates with them. Conversions into money round halves to even through two shared helpers or,
 * for typed text, digit by digit; the display texts all come from one formatter that rounds halves
 * away from zero. The checked operations return nullopt when a result does not fit, while the
 * plain operators stop at the nearest limit. The Numbers functions do the similar reading and
 * printing for plain doubles, where unreadable text counts as zero. Nothing here keeps state
 * between calls.
 */
#include "session/money.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();
constexpr qint64 MinRaw = std::numeric_limits<qint64>::min();

// 2^63 as a double: the first value that does not fit in a qint64.
constexpr double TwoTo63 = 9223372036854775808.0;

// 2.5 gives 2 and 3.5 gives 4. NaN, the infinities and values outside the 64-bit range give
// nullopt.
std::optional<qint64> roundDoubleHalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);   // default rounding mode: to nearest, ties to even
    // The two tests differ because -2^63 fits in a qint64 and 2^63 does not.
    if (r >= TwoTo63 || r < -TwoTo63)
        return std::nullopt;
    return static_cast<qint64>(r);
}

// Integer division rounding half to even; d > 0.
qint64 divRoundHalfEven(__int128 n, qint64 d, bool *fits)
{
    // Division truncates toward zero, so a negative remainder is moved up first. For -25 / 10, q =
    // -2 and r = -5 become -3 and 5; that is a tie with q odd, so the result is -2.
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) {            // floor division
        r += d;
        q -= 1;
    }
    const __int128 twice = r * 2;
    if (twice > d || (twice == d && (q % 2 != 0)))
        q += 1;
    *fits = q <= MaxRaw && q >= MinRaw;
    // The 0 is only a filler when the value does not fit; callers must look at fits first.
    return *fits ? static_cast<qint64>(q) : 0;
}

// With raw 12345678, two decimals and grouping: whole is 1234 and frac 5678, which rounds to 57,
// giving "1,234.57".
QString digitsWithPoint(qint64 raw, int decimals, bool group, bool leadingZero, bool trimZeros)
{
    // Work on the magnitude in unsigned arithmetic so that the minimum value is safe.
    const bool negative = raw < 0;
    // Negating the minimum as a signed value would overflow; the unsigned complement plus one
    // gives its magnitude, 2^63.
    const quint64 magnitude = negative ? (~static_cast<quint64>(raw) + 1) : static_cast<quint64>(raw);
    quint64 whole = magnitude / Money::Scale;
    quint64 frac = magnitude % Money::Scale;   // four digits

    // Round the fraction to the wanted decimals. Display formats round a
    // half away from zero, as the number formats the donor knows do; only
    // conversions into money round halves to even.
    if (decimals < 4) {
        quint64 div = 1;
        for (int i = decimals; i < 4; ++i)
            div *= 10;
        quint64 q = frac / div;
        const quint64 r = frac % div;
        // This works on the magnitude, so rounding up moves away from zero for negative amounts
        // too: -0.125 becomes -.13.
        if (r * 2 >= div)
            ++q;
        quint64 limit = 1;
        for (int i = 0; i < decimals; ++i)
            limit *= 10;
        // Rounding can fill the fraction. 1.9950 at two decimals gives q = 100, which carries into
        // whole and leaves 2.00.
        if (q >= limit) {
            q -= limit;
            ++whole;
        }
        frac = q;
    }

    // The padding restores leading zeros that the number has lost: 5 hundredths must read "05".
    QString fracText = decimals > 0 ? QString::number(frac).rightJustified(decimals, QLatin1Char('0')) : QString();
    if (trimZeros) {
        while (fracText.endsWith(QLatin1Char('0')))
            fracText.chop(1);
    }

    QString wholeText;
    if (whole != 0 || leadingZero) {
        wholeText = QString::number(whole);
        if (group) {
            // Commas go in from the right, so the positions still to come do not shift: "1234567"
            // becomes "1234,567" and then "1,234,567".
            for (int pos = wholeText.size() - 3; pos > 0; pos -= 3)
                wholeText.insert(pos, QLatin1Char(','));
        }
    }

    QString text = wholeText;
    if (!trimZeros || !fracText.isEmpty())
        text += QLatin1Char('.') + fracText;
    // Tested after rounding, so -0.004 at two decimals shows as ".00" without a minus sign.
    const bool isZero = whole == 0 && (frac == 0);
    if (negative && !isZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace

std::optional<Money> Money::fromWhole(qint64 dollars)
{
    qint64 raw = 0;
    if (__builtin_mul_overflow(dollars, Scale, &raw))
        return std::nullopt;
    return fromRaw(raw);
}

// The scaling is done in double, so whether a value lies exactly on a half depends on its binary
// form; fromValueText() avoids this for typed amounts.
std::optional<Money> Money::fromDouble(double value)
{
    const auto raw = roundDoubleHalfEven(value * static_cast<double>(Scale));
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

// Reads one leading number and ignores what follows: "12abc" gives 12. Blanks are skipped even
// between digits, while a comma, a second point or an 'e' ends the number. Text without digits
// gives zero, and nullopt means only that the amount is too large.
std::optional<Money> Money::fromValueText(QStringView text)
{
    // The same lenient reading as Numbers::readValue, but exact in decimal.
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    __int128 units = 0;          // ten-thousandths, before rounding beyond the fourth decimal
    int fracDigits = 0;
    bool seenPoint = false;
    bool roundUp = false, exactHalf = false, anyAfter = false;
    int extraDigits = 0;
    // The magnitude of the smallest raw value. The tests in the loop are a loose bound that keeps
    // a long run of digits from overflowing the 128-bit sum; the exact range is tested at the end.
    const __int128 limit = static_cast<__int128>(MaxRaw) + 1;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            continue;
        }
        // isDigit() also accepts the digits of other scripts, which the second test shuts out.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        const int d = c.unicode() - '0';
        if (!seenPoint) {
            units = units * 10 + d;
            if (units > limit)
                return std::nullopt;
        } else if (fracDigits < 4) {
            units = units * 10 + d;
            ++fracDigits;
            if (units > limit * 10000)
                return std::nullopt;
        } else {
            // Digits past the fourth decimal decide the rounding only.
            if (extraDigits == 0) {
                roundUp = d > 5;
                exactHalf = d == 5;
            } else if (d != 0) {
                anyAfter = true;
            }
            ++extraDigits;
        }
    }
    // Scale up for the decimals that were not typed.
    for (int k = fracDigits; k < 4; ++k)
        units *= 10;
    // 1.00005 is a tie on the even 10000 and stays; 1.00015 is a tie on the odd 10001 and becomes
    // 10002; 1.000051 lies past the half and becomes 10001.
    if (roundUp || (exactHalf && (anyAfter || (units % 2 != 0))))
        units += 1;
    if (negative)
        units = -units;
    // The sign is already applied, so the minimum is accepted while the same magnitude without a
    // minus is refused.
    if (units > MaxRaw || units < MinRaw)
        return std::nullopt;
    return fromRaw(static_cast<qint64>(units));
}

// A double holds 53 significant bits, so very large amounts lose their last digits here.
double Money::toDouble() const
{
    return static_cast<double>(m_raw) / static_cast<double>(Scale);
}

std::optional<Money> Money::checkedAdd(Money other) const
{
    qint64 r = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &r))
        return std::nullopt;
    return fromRaw(r);
}

std::optional<Money> Money::checkedSub(Money other) const
{
    qint64 r = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &r))
        return std::nullopt;
    return fromRaw(r);
}

std::optional<Money> Money::checkedMul(Money other) const
{
    // Both factors carry the scale, so the product carries it twice and one division takes it out:
    // 1.5 * 0.25 is 15000 * 2500 = 37500000, then 3750, which is 0.375. The product of two 64-bit
    // values always fits in 128 bits.
    const __int128 product = static_cast<__int128>(m_raw) * other.m_raw;
    bool fits = false;
    const qint64 r = divRoundHalfEven(product, Scale, &fits);
    if (!fits)
        return std::nullopt;
    return fromRaw(r);
}

// 15 percent of 200 is 3000 / 100 = 30. It rounds twice, once in the product and once after the
// division, and gives nullopt when the product does not fit even if the hundredth part would.
std::optional<Money> Money::percent(Money percent) const
{
    const auto product = checkedMul(percent);
    if (!product)
        return std::nullopt;
    return fromDouble(product->toDouble() / 100.0);
}

Money Money::operator+(Money other) const
{
    qint64 r = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &r))
        r = other.m_raw > 0 ? MaxRaw : MinRaw;
    return fromRaw(r);
}

Money Money::operator-(Money other) const
{
    qint64 r = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &r))
        r = other.m_raw < 0 ? MaxRaw : MinRaw;
    return fromRaw(r);
}

Money Money::operator-() const
{
    // The minimum has no positive counterpart, so it gives the maximum.
    return fromRaw(m_raw == MinRaw ? MaxRaw : -m_raw);
}

// Up to four decimals without trailing zeros: "12.5", "0.5", and "3" with no point.
QString Money::toPlainText() const
{
    const QString text = digitsWithPoint(m_raw, 4, false, true, true);
    return text;
}

// Two decimals and commas, with no zero before the point: "1,234.50", but ".50" below one.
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
    // A whole amount comes back trimmed to "5" and gets its point here, "5."; zero becomes a lone
    // ".".
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

namespace Numbers {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The longest leading number, blanks skipped, as plain ASCII text for strtod.
QByteArray leadingNumber(QStringView text)
{
    QByteArray out;
    int i = 0;
    const int n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        out += static_cast<char>(text[i].unicode());
        ++i;
    }
    // digits guards two cases: an exponent needs a digit before it, and a sign or a point alone is
    // not a number.
    bool point = false, digits = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isBlank(c))
            continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            out += '.';
            continue;
        }
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            digits = true;
            out += static_cast<char>(c.unicode());
            continue;
        }
        if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && digits) {
            // An exponent counts only when digits follow it.
            int j = i + 1;
            QByteArray exp = "e";
            if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
                exp += static_cast<char>(text[j++].unicode());
            bool expDigits = false;
            while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9') {
                exp += static_cast<char>(text[j++].unicode());
                expDigits = true;
            }
            // "1e5" is taken whole, while "12e+" gives "12". Either way the number ends here.
            if (expDigits)
                out += exp;
        }
        break;
    }
    if (!digits)
        return {};
    return out;
}

} // namespace

double readValue(QStringView text)
{
    const QByteArray number = leadingNumber(text);
    if (number.isEmpty())
        return 0.0;
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the user's settings are.
    const double v = QLocale::c().toDouble(QLatin1String(number), &ok);
    if (!ok || !std::isfinite(v))
        return 0.0;
    return v;
}

// Stricter than readValue(): apart from outer blanks the whole text must be a number, with no
// exponent. Commas must part groups of three, though the first group may have any length: "1,234"
// and "1234,567" pass, "12,34" does not.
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
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            ++digits;
            if (groupRun >= 0 && !point)
                ++groupRun;
            continue;
        }
        if (c == QLatin1Char(',') && !point) {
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
    // Checks the last group when no point has closed it, which refuses "1,23".
    if (groupRun >= 0 && !point && groupRun != 3)
        return false;
    return digits > 0;
}

// Gives a number for every input: values out of range stop at the nearest limit and NaN becomes 0.
qint64 roundHalfEven(double value)
{
    const auto r = roundDoubleHalfEven(value);
    if (r)
        return *r;
    if (std::isnan(value))
        return 0;
    return value > 0 ? MaxRaw : MinRaw;
}

// Unreadable text gives 0, not nullopt; only a number outside the 64-bit range gives nullopt.
std::optional<qint64> readWholeNumber(QStringView text)
{
    const double v = readValue(text);
    return roundDoubleHalfEven(v);
}

// The blank stands where a minus would.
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
    // 1.1 stored as a float and widened would print as 1.10000002384186; seven digits give "1.1"
    // again.
    if (static_cast<double>(asFloat) == value)
        text = QString::number(asFloat, 'g', 7);
    if (text.contains(QLatin1Char('e'))) {
        // Writes exponent forms out in full: 16777216 passes the float test, becomes
        // "1.677722e+07" and is printed anew as "16777216". Trimming stops at the point, so zeros
        // of the whole part stay.
        text = QString::number(value, 'f', 10);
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
