// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/fetch.h"
#include "server/serverconnection.h"
#include "session/rates.h"

// Kept apart from the parsing so that the rate rules build and test without
// the transfer layer.
void LoadRates(ServerConnection &server, Rates &rates)
{
    // Every failure gives the defaults.
    const ServerAnswer answer = server.fetchServerText(QStringLiteral("53rv3r/rates.dat"));
    ApplyRatesAnswer(rates, answer.ok() ? answer.text : QString());
}
