// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/planstart.h"

#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "session/distribution.h"
#include "session/donationsession.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// The row of each organization id, -1 for ids the list no longer holds.
QList<int> rowsOf(OrganizationModel &model, const QList<PlanGift> &gifts)
{
    // The ids are sorted before std::unique, which removes equal neighbours and nothing else, so
    // an organization with two gifts is looked up once.
    std::vector<qint32> ids;
    for (const PlanGift &g : gifts)
        ids.push_back(g.organizationId);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const RowStore &store = model.store();
    QHash<qint32, int> rowOfId;
    // If several rows carry the same id, the first row returned for it wins.
    for (int row : store.rowsWithIds(ids)) {
        if (!rowOfId.contains(store.id(row)))
            rowOfId.insert(store.id(row), row);
    }
    // The result runs parallel to `gifts`: rows[i] belongs to gifts[i]. Gifts with the ids 7, 9,
    // 7, where just 7 is found, at row 4, give 4, -1, 4.
    QList<int> rows;
    for (const PlanGift &g : gifts)
        rows.append(rowOfId.value(g.organizationId, -1));
    return rows;
}

// The name choice that sends a gift from `from`, made as the donor makes it.
void chooseFrom(DonationSession &session, const QString &from)
{
    const SessionState &state = session.state();
    // The text "Anonymous" stands for the anonymous choice, so it is never typed into the name
    // box.
    if (from == QLatin1String("Anonymous")) {
        if (state.donorName != DonorName::Anonymous)
            session.donorNameClicked(DonorName::Anonymous);
        return;
    }
    // The first entry of the name list is taken as the donor's own name. Any other text, or an
    // empty list, goes through Other.
    const bool own = !state.comboItems.isEmpty() && state.comboItems.constFirst() == from;
    const DonorName choice = own ? DonorName::Own : DonorName::Other;
    if (state.donorName != choice)
        session.donorNameClicked(choice);
    // The click may already have filled in the right name. Otherwise the name is typed and the box
    // left, in that order, because leaving works on the text typed before.
    if (session.state().comboText != from) {
        session.comboTextChanged(from);
        session.comboLostFocus();
    }
}

// Options are clicked just where they differ from the session's, since the settings of the gift
// before are still in place.
void setGiftOptions(DonationSession &session, const PlanGift &gift, Money amount)
{
    chooseFrom(session, gift.from);
    if (session.state().delivery != gift.delivery)
        session.deliveryClicked(gift.delivery);
    if (session.state().certificate != gift.certificate)
        session.certificateClicked(gift.certificate);
    // The proof of mailing follows the amount typed, as in the box.
    session.donationTextChanged(amount.toPlainText());
    // This comes after the amount because typing the amount decides whether the proof can be
    // chosen at all.
    if (session.state().proof != gift.proof && session.state().proofEnabled)
        session.proofClicked(gift.proof);
}

// A gift counts as taken only if the row holds exactly the planned amount. One that the session
// cut from 62 to 60 is reported as refused.
bool entered(const DonationSession &session, int row, Money amount)
{
    const Gift *gift = session.giftAt(row);
    return gift && gift->amount == amount;
}

} // namespace

GivingPlan PlanFromSession(const DonationSession &session, PaymentMethod method, const QString &name,
                           PlanCadence cadence, const QDate &firstDue, const QDate &anchor)
{
    GivingPlan plan;
    plan.id = NewPlanId();
    plan.name = name;
    plan.budget = session.budget();
    plan.paymentMethod = method;
    plan.feeHandling = session.feeHandling();
    plan.cadence = cadence;
    // Without a valid anchor the first due date becomes the anchor.
    plan.anchor = anchor.isValid() ? anchor : firstDue;
    plan.nextDue = firstDue;
    for (const SessionGift &g : session.gifts()) {
        PlanGift gift;
        // The weight is not set here, so each gift keeps PlanGift's default weight next to its
        // amount.
        gift.organizationId = g.organizationId;
        gift.organizationName = g.organizationName;
        gift.amount = g.gift.amount;
        gift.delivery = g.gift.delivery;
        gift.from = g.gift.from;
        gift.certificate = g.gift.certificate;
        gift.proof = g.gift.proof;
        plan.gifts.append(gift);
    }
    return plan;
}

PlanStartOutcome StartPlanInSession(DonationSession &session, const GivingPlan &plan,
                                    const std::function<void(PaymentMethod)> &selectPayment)
{
    PlanStartOutcome outcome;
    session.NewSession();
    if (plan.feeHandling == FeeHandling::Deduct)
        session.chooseDeductFees();
    else
        session.chooseAddFees();
    // This has to follow NewSession, which clears the payment method.
    if (selectPayment && plan.paymentMethod != PaymentMethod::None)
        selectPayment(plan.paymentMethod);
    session.budgetTextChanged(plan.budget.toPlainText());
    session.boxEnterReleased(0);
    // A budget still at zero means the entry was not accepted. The rows have not been looked up
    // yet, so every gift is listed as refused and `missing` stays empty.
    if (session.budget().isZero()) {
        for (const PlanGift &g : plan.gifts)
            outcome.refused.append(g.organizationName);
        return outcome;
    }
    outcome.budgetTaken = true;

    // Rows are looked up after NewSession, which clears and reloads the model; row numbers from
    // before it could point elsewhere.
    const QList<int> rows = rowsOf(session.model(), plan.gifts);
    QList<int> weightedRows;
    QList<qint64> weights;
    // These point into `plan.gifts`, which is const here and outlives the call.
    QList<const PlanGift *> weightedGifts;
    for (qsizetype i = 0; i < plan.gifts.size(); ++i) {
        const PlanGift &gift = plan.gifts[i];
        if (rows[i] < 0) {
            outcome.missing.append(gift.organizationName);
            continue;
        }
        // A weighted gift has no amount until the fixed ones are in, so it waits in three lists
        // that share one index.
        if (gift.isWeighted()) {
            weightedRows.append(rows[i]);
            weights.append(gift.weight);
            weightedGifts.append(&gift);
            continue;
        }
        session.selectRow(rows[i]);
        setGiftOptions(session, gift, gift.amount);
        session.enterMoneyFor(rows[i], gift.amount);
        if (!entered(session, rows[i], gift.amount))
            outcome.refused.append(gift.organizationName);
    }
    if (!weights.isEmpty()) {
        // The spread is worked out once, before the first weighted gift is entered, so that all
        // shares come from the same balance. Without a spread, each weighted gift is refused.
        const std::optional<Spread> spread = session.spreadOfBalance(weights);
        for (qsizetype i = 0; i < weights.size(); ++i) {
            if (!spread) {
                outcome.refused.append(weightedGifts[i]->organizationName);
                continue;
            }
            session.selectRow(weightedRows[i]);
            setGiftOptions(session, *weightedGifts[i], spread->gifts[i]);
            session.enterMoneyFor(weightedRows[i], spread->gifts[i]);
            if (!entered(session, weightedRows[i], spread->gifts[i]))
                outcome.refused.append(weightedGifts[i]->organizationName);
        }
    }
    // The last amount is still in the donation box. It is emptied, then Enter on the balance box
    // refreshes the balance shown.
    session.donationTextChanged(QString());
    session.boxEnterReleased(1);
    return outcome;
}

QString PlanStartReport(const PlanStartOutcome &outcome)
{
    QStringList parts;
    if (!outcome.missing.isEmpty())
        parts << QCoreApplication::translate("PlanStart", "These organizations are no longer in the list and were skipped: %1.")
                     .arg(outcome.missing.join(QStringLiteral(", ")));
    // When the budget fails, every gift is in `refused`, so one sentence replaces the list of
    // names. Missing organizations are reported on a line of their own in either case.
    if (!outcome.budgetTaken)
        parts << QCoreApplication::translate("PlanStart", "The plan's budget was not taken, so no gift was entered.");
    else if (!outcome.refused.isEmpty())
        parts << QCoreApplication::translate("PlanStart", "These gifts were not taken as planned: %1.").arg(outcome.refused.join(QStringLiteral(", ")));
    return parts.join(QLatin1Char('\n'));
}
