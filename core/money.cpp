#include "core/money.h"

#include <QLocale>
#include <QtNumeric>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();
constexpr qint64 MinRaw = std::numeric_limits<qint64>::min();

// 2^63 as a double: the first value that does not fit in a qint64.
constexpr double TwoTo63 = 9223372036854775808.0;

std::optional<qint64> roundDoubleHalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);   // default rounding mode: to nearest, ties to even
    if (r >= TwoTo63 || r < -TwoTo63)
        return std::nullopt;
    return static_cast<qint64>(r);
}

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
    const auto raw = roundDoubleHalfEven(value * static_cast<double>(Scale));
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

std::optional<Money> Money::fromValueText(QStringView text)
{
    // The same lenient reading as Numbers::readValue, but exact in decimal.
    int i = 0;
    const int n = text.size();
    auto isBlankAt = [&](int k) { return text[k] == QLatin1Char(' ') || text[k] == QLatin1Char('\t'); };
    while (i < n && isBlankAt(i))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    quint64 units = 0;          // ten-thousandths, before rounding beyond the fourth decimal
    int fracDigits = 0;
    bool seenPoint = false;
    bool roundUp = false, exactHalf = false, anyAfter = false;
    int extraDigits = 0;
    for (; i < n; ++i) {
        if (isBlankAt(i))
            continue;
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9')
            break;
        const int d = c.unicode() - '0';
        if (!seenPoint || fracDigits < 4) {
            if (qMulOverflow(units, quint64(10), &units) || qAddOverflow(units, quint64(d), &units))
                return std::nullopt;
            if (seenPoint)
                ++fracDigits;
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
    for (int k = fracDigits; k < 4; ++k) {
        if (qMulOverflow(units, quint64(10), &units))
            return std::nullopt;
    }
    if (roundUp || (exactHalf && (anyAfter || (units % 2 != 0)))) {
        if (qAddOverflow(units, quint64(1), &units))
            return std::nullopt;
    }
    const auto raw = withSign(units, negative);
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

Money Money::operator+(Money other) const
{
    qint64 r = 0;
    if (qAddOverflow(m_raw, other.m_raw, &r))
        r = other.m_raw > 0 ? MaxRaw : MinRaw;
    return fromRaw(r);
}

Money Money::operator-(Money other) const
{
    qint64 r = 0;
    if (qSubOverflow(m_raw, other.m_raw, &r))
        r = other.m_raw < 0 ? MaxRaw : MinRaw;
    return fromRaw(r);
}

Money Money::operator-() const
{
    return fromRaw(m_raw == MinRaw ? MaxRaw : -m_raw);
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
    const double v = QLocale::c().toDouble(QLatin1String(number), &ok);
    if (!ok || !std::isfinite(v))
        return 0.0;
    return v;
}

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
    if (groupRun >= 0 && !point && groupRun != 3)
        return false;
    return digits > 0;
}

qint64 roundHalfEven(double value)
{
    const auto r = roundDoubleHalfEven(value);
    if (r)
        return *r;
    if (std::isnan(value))
        return 0;
    return value > 0 ? MaxRaw : MinRaw;
}

std::optional<qint64> readWholeNumber(QStringView text)
{
    const double v = readValue(text);
    return roundDoubleHalfEven(v);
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
    if (static_cast<double>(asFloat) == value)
        text = QString::number(asFloat, 'g', 7);
    if (text.contains(QLatin1Char('e'))) {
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
