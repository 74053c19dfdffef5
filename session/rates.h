// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// The service's fee table. The defaults hold until a load succeeds.
struct Rates
{
    qint16 PoolFee = 2;          // whole dollars
    qint16 StandAloneFee = 3;    // whole dollars
    Money CardFeeRate = Money::fromRaw(29000);   // percent, 2.9
    Money CardFeeFixed = Money::fromRaw(3000);   // dollars, 0.3
    Money ECheckFee = Money::fromRaw(50000);     // dollars, 5
    QString CardPayee;
    QString TransferPayee;

    // Tooltips of the two delivery buttons; the first successful load of the
    // run appends its fee to each and later loads leave them alone.
    QString poolToolTip = QCoreApplication::translate("Rates", "Donation goes out with donations sent by other ALV users");
    QString standAloneToolTip = QCoreApplication::translate("Rates", "This donation is sent alone");

    // Puts the five numbers back to their defaults; payees and tooltips stay.
    void resetNumbers();
};

// Reads a rate table answer on top of `previous`: seven comma-separated
// fields, the seventh being the rest of the text. A missing or HTML answer, a
// missing comma or a fee that does not fit gives `previous` with the five
// numbers at their defaults.
Rates ParseRates(const QString &answer, const Rates &previous = Rates());

class ServerConnection;

// Fetches "53rv3r/rates.dat" from the service and parses it into `rates`;
// silent on every failure.
void LoadRates(ServerConnection &server, Rates &rates);
// The same with an answer already fetched.
void ApplyRatesAnswer(Rates &rates, const QString &answer);
