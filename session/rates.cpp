// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/rates.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>

namespace {

// A whole-dollar fee: the value of the field rounded half to even, as long as
// it fits the 16 bits the service's fees have always had.
std::optional<qint16> readFee(QStringView field)
{
    // The same lenient reading as the money fields; a value too large for a
    // double is refused, not read as 0.
    const std::optional<double> value = Numbers::readValueChecked(field);
    if (!value || *value < -32768.5 || *value > 32767.5)
        return std::nullopt;
    const qint64 whole = Numbers::roundHalfEven(*value);
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return static_cast<qint16>(whole);
}

void appendFeeText(QString &toolTip, qint16 fee)
{
    // The fee's own words mark a tooltip that has it already, in any language.
    const QString feeLabel = QCoreApplication::translate("Rates", "  Fee: $");
    if (!toolTip.contains(feeLabel))
        toolTip += feeLabel + QString::number(fee);
}

} // namespace

void Rates::resetNumbers()
{
    const Rates defaults;
    PoolFee = defaults.PoolFee;
    StandAloneFee = defaults.StandAloneFee;
    CardFeeRate = defaults.CardFeeRate;
    CardFeeFixed = defaults.CardFeeFixed;
    ECheckFee = defaults.ECheckFee;
}

Rates ParseRates(const QString &answer, const Rates &previous)
{
    Rates fallback = previous;
    fallback.resetNumbers();

    // An empty answer or an error page instead of the file.
    if (answer.isEmpty() || answer.contains(QLatin1Char('<')))
        return fallback;

    QStringView fields[7];
    qsizetype start = 0;
    for (int i = 0; i < 6; ++i) {
        const qsizetype comma = answer.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            return fallback;
        fields[i] = QStringView(answer).mid(start, comma - start);
        start = comma + 1;
    }
    fields[6] = QStringView(answer).mid(start);

    const auto pool = readFee(fields[0]);
    const auto standAlone = readFee(fields[1]);
    const auto rate = Money::fromValueText(fields[2]);
    const auto fixed = Money::fromValueText(fields[3]);
    const auto eCheck = Money::fromValueText(fields[4]);
    if (!pool || !standAlone || !rate || !fixed || !eCheck)
        return fallback;

    Rates rates = previous;
    rates.PoolFee = *pool;
    rates.StandAloneFee = *standAlone;
    rates.CardFeeRate = *rate;
    rates.CardFeeFixed = *fixed;
    rates.ECheckFee = *eCheck;
    rates.CardPayee = fields[5].toString();
    rates.TransferPayee = fields[6].toString();
    appendFeeText(rates.poolToolTip, rates.PoolFee);
    appendFeeText(rates.standAloneToolTip, rates.StandAloneFee);
    return rates;
}

void ApplyRatesAnswer(Rates &rates, const QString &answer)
{
    rates = ParseRates(answer, rates);
}
