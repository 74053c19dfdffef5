// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/sessioncheckout.h"

#include "catalogue/gift.h"
#include "session/donationsession.h"

// Converts between the typed session and the forms that the checkout, the printout and the recall
// work with. The first two conversions read the session's gifts in order and turn amounts and
// deliveries into text; the third reads recalled text back into gifts, each paired with its row.
// For the checkout the fee sums are taken first, since without them no input is made, and the
// fields of base that are not assigned here pass through unchanged.
std::optional<CheckoutInput> CheckoutInputFromSession(const DonationSession &session, const CheckoutChoices &choices,
                                                      CheckoutInput base)
{
    const std::optional<RowFeeTotals> fees = session.SumRowFees();
    if (!fees)
        return std::nullopt;
    CheckoutInput input = std::move(base);
    const QList<SessionGift> gifts = session.gifts();
    input.gifts.reserve(gifts.size());
    for (const SessionGift &entry : gifts) {
        CheckoutGift gift;
        gift.rowRecord = session.RowRecord(entry.row);
        gift.organizationId = QString::number(entry.organizationId);
        gift.organizationName = entry.organizationName;
        gift.amountText = entry.gift.amount.toFixed2Text();
        gift.delivery = DeliveryText(entry.gift.delivery);
        gift.from = entry.gift.from;
        gift.certificate = entry.gift.certificate;
        gift.proof = entry.gift.proof;
        input.gifts.append(std::move(gift));
    }
    input.budget = session.budget();
    input.totalDonated = session.totalDonated();
    input.feeTotal = fees->feeTotal;
    input.cardTotal = fees->cardTotal;
    input.feesAdded = !session.feesDeducted();
    input.roundTotals = choices.roundTotals;
    input.method = choices.method;
    input.contactFields = choices.contactFields;
    input.rankingChecked = choices.rankingChecked;
    input.rankOptSetting = choices.rankOptSetting;
    input.rates = session.rates();
    return input;
}

// Gifts pass through HistoryGift::fromRow, and one it gives no row for is not printed; the payment
// total is still the session's own and is not summed from the printed rows.
SessionPrint SessionPrintFromSession(const DonationSession &session, const QString &summary)
{
    SessionPrint print;
    print.summary = summary;
    print.budget = session.budget();
    print.paymentTotal = session.paymentTotal();
    for (const SessionGift &entry : session.gifts()) {
        if (auto gift = HistoryGift::fromRow(entry.organizationName, entry.gift.amount.toFixed2Text(),
                                             DeliveryText(entry.gift.delivery), entry.gift.from,
                                             session.RowRecord(entry.row)))
            print.gifts.append(*gift);
    }
    return print;
}

QList<std::pair<int, Gift>> RecallGifts(const RecallPlan &plan, const GiftSource &current)
{
    QList<std::pair<int, Gift>> gifts;
    for (const RecallPlacement &placement : plan.placements) {
        const RecalledRecord &record = placement.record;
        Gift gift;
        if (const Gift *before = current.giftAt(placement.row)) {
            gift.fee = before->fee;
            gift.cardFee = before->cardFee;
            gift.feeCellEmpty = before->feeCellEmpty;
        } else {
            gift.feeCellEmpty = true;
        }
        // An amount that cannot be read becomes zero and the gift is still placed, so the result
        // has one entry per placement.
        gift.amount = Money::fromValueText(record.amount).value_or(Money());
        // Only the exact stand-alone text selects StandAlone; other text falls back to DonorsPool.
        gift.delivery = record.delivery == DeliveryText(Delivery::StandAlone) ? Delivery::StandAlone
                                                                              : Delivery::DonorsPool;
        gift.from = record.from;
        // Certificate and proof are set only by a value equal to 1; a 0, or text that gives no
        // amount, leaves them off.
        gift.certificate = Money::fromValueText(record.certificate) == Money::fromWhole(1);
        gift.proof = Money::fromValueText(record.proof) == Money::fromWhole(1);
        gifts.append({placement.row, gift});
    }
    return gifts;
}
