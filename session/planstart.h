// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/givingplan.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class DonationSession;

// A plan made from the session as it stands: its gifts in list order, each
// with its own amount and options, and the session's budget, payment method
// and fee handling. The dates keep the anchor's day of the month.
GivingPlan PlanFromSession(const DonationSession &session, PaymentMethod method, const QString &name,
                           PlanCadence cadence, const QDate &firstDue, const QDate &anchor);

struct PlanStartOutcome
{
    // Organizations of the plan that the list no longer holds, by name.
    QStringList missing;
    // Gifts that the session's checks did not take (by name).
    QStringList refused;
    // False when the budget was not taken; no gift is entered then.
    bool budgetTaken = false;
};

// Starts the plan as a new session: New Session, the fee handling, the
// payment method (through selectPayment, before the budget asks for one),
// the budget typed, then every gift entered as a typed gift with its options,
// fixed amounts first, then the weighted shares of what they left. Every
// check of a typed entry applies; what it refuses is reported, never dropped
// silently.
PlanStartOutcome StartPlanInSession(DonationSession &session, const GivingPlan &plan,
                                    const std::function<void(PaymentMethod)> &selectPayment);

// The donor's message about what was missing or refused; empty when all went in.
QString PlanStartReport(const PlanStartOutcome &outcome);
