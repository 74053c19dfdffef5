// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/gift.h"

// Turns a gift into its plain cell texts and into the comma-joined record. The words are fixed
// English because the record is built from them; the list translates separately what it shows.
QString DeliveryText(Delivery delivery)
{
    // "Donors Pool" after its first blank, or the Stand-alone caption.
    return delivery == Delivery::DonorsPool ? QStringLiteral("Pool") : QStringLiteral("Stand-alone");
}

QString FeeText(const Gift &gift)
{
    return gift.feeCellEmpty ? QString() : gift.fee.toPlainText();
}

QString CardFeeText(const Gift &gift)
{
    return gift.cardFee.isZero() ? QString() : gift.cardFee.toPlainText();
}

QString GiftRecordText(const QString &idText, const Gift &gift)
{
    // The flags are written as 1 or 0, so a certificate without a proof ends the record in ",1,0".
    return idText + QLatin1Char(',') + gift.amount.toFixed2Text() + QLatin1Char(',') + DeliveryText(gift.delivery)
        + QLatin1Char(',') + gift.from + QLatin1Char(',') + QLatin1Char(gift.certificate ? '1' : '0')
        + QLatin1Char(',') + QLatin1Char(gift.proof ? '1' : '0');
}
