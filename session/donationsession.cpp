// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/donationsession.h"

#include "core/appmessage.h"

#include "catalogue/catalogue.h"
#include "catalogue/donornames.h"
#include "catalogue/favorites.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/config.h"
#include "session/distribution.h"
#include "session/rates.h"

#include <cmath>
#include <limits>

namespace {

using Col = OrganizationModel::Column;

// Whole-dollar reading of a typed text: the number as written (a comma is a
// thousands separator here), rounded half to even; nullopt when Money cannot
// hold it.
std::optional<Money> typedWholeMoney(const QString &text)
{
    // "1,250.50" is read as 1250.50 and becomes 1250, since a half goes to the even neighbour;
    // "1251.50" becomes 1252.
    QString digits = text;
    digits.remove(QLatin1Char(','));
    const double value = Numbers::readValue(digits);
    // Money holds about 9.2e14 dollars; stay clear of the edge of the double.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e14)
        return std::nullopt;
    return Money::fromWhole(Numbers::roundHalfEven(value));
}

// Ten-thousandths: 0.001 dollars.
constexpr Money OneThousandth = Money::fromRaw(10);

// Sum of the parts; nullopt when it does not fit.
std::optional<Money> sum(std::initializer_list<Money> parts)
{
    // An empty list gives zero. The parts are added in order, and the first sum that does not fit
    // ends it.
    Money total;
    for (Money part : parts) {
        const auto next = total.checkedAdd(part);
        if (!next)
            return std::nullopt;
        total = *next;
    }
    return total;
}

// `from` less every part; nullopt when it does not fit.
std::optional<Money> less(Money from, std::initializer_list<Money> parts)
{
    // The rest may go below zero and is still returned; callers that need a non-negative result
    // compare it with Money() themselves.
    std::optional<Money> rest = from;
    for (Money part : parts) {
        rest = rest->checkedSub(part);
        if (!rest)
            return std::nullopt;
    }
    return rest;
}

// `value` plus the parts, when there is a value and the sum fits.
std::optional<Money> giveBack(std::optional<Money> value, std::initializer_list<Money> parts)
{
    if (!value)
        return std::nullopt;
    const auto added = sum(parts);
    return added ? value->checkedAdd(*added) : std::nullopt;
}

// A fee rounded to whole dollars, halves to even, without a detour through
// floating point.
std::optional<Money> wholeDollars(Money fee)
{
    // Division truncates toward zero, so a negative fee is first moved to the dollar below with a
    // positive rest: -1.50 gives whole -2 and rest 0.50, and stays -2 because -2 is even. Likewise
    // 2.50 gives 2 and 3.50 gives 4.
    qint64 whole = fee.raw() / Money::Scale;
    qint64 rest = fee.raw() % Money::Scale;
    if (rest < 0) {
        rest += Money::Scale;
        --whole;
    }
    if (rest > Money::Scale / 2 || (rest == Money::Scale / 2 && (whole & 1)))
        ++whole;
    return Money::fromWhole(whole);
}

QString tooLargeText()
{
    return QCoreApplication::translate("DonationSession", "This amount is too large. Please type a smaller amount.");
}

QString inputErrorTitle()
{
    return ProductName() + QCoreApplication::translate("DonationSession", " - Input Error");
}

} // namespace

QString SessionState::unit() const
{
    return entryMode == EntryMode::PercentOfBalance ? QStringLiteral("%") : QStringLiteral("$");
}

QString HintText(int number, const QString &unit)
{
    const QString tail = QCoreApplication::translate("DonationSession", " in the Donation box and press <Enter> ");
    switch (number) {
    case 1:
        return QCoreApplication::translate("DonationSession", "Choose your preferences: Send Method, Donor Name, Request Certificate, etc");
    case 2: {
        QString text = QCoreApplication::translate("DonationSession", "enter the donation as ") + unit + tail;
        // The phrase starts with a small letter in the source text; the capital is set after
        // translation.
        text[0] = text[0].toUpper();
        return text;
    }
    case 3:
        return QCoreApplication::translate("DonationSession", "Verify your name shows correctly, then enter the donation as ") + unit + tail;
    case 4:
        return QCoreApplication::translate("DonationSession", "Enter a name for this donor, then enter the donation as ") + unit + tail;
    case 5:
        return QCoreApplication::translate("DonationSession", "Select from the list an organization to donate to.");
    case 6:
        return QCoreApplication::translate("DonationSession", "Press the Continue button to finalize this session.");
    case 7:
        return QCoreApplication::translate("DonationSession", "Select from the list another organization to donate to.");
    case 8:
        return QCoreApplication::translate("DonationSession", "To start over select New Session from the File menu or press Continue to repeat this session");
    case 9:
        return QCoreApplication::translate("DonationSession", "Type a Dollar amount for your Budget (US$) on the Budget box + <Enter>");
    default:
        // A number outside 1 to 9 gives an empty text, so ShowHint then clears the hint line.
        return {};
    }
}

// One public step: steps call each other, and the window is told once, when
// the outermost ends.
class DonationSession::Step
{
public:
    explicit Step(DonationSession &session)
        : m_session(session)
    {
        ++m_session.m_depth;
    }
    ~Step()
    {
        // Runs on early returns too, so a method that opened a Step reports once however it ends.
        // The depth is back at zero before the signal, so a step started by a receiver counts as a
        // new outermost one.
        if (--m_session.m_depth == 0)
            emit m_session.changed();
    }
    Q_DISABLE_COPY_MOVE(Step)

private:
    DonationSession &m_session;
};

DonationSession::DonationSession(OrganizationModel &model, SessionPrompts &prompts, Rates &rates)
    : m_model(model)
    , m_prompts(prompts)
    , m_rates(rates)
{
    // The model keeps a pointer to this session from here on, which the destructor has to take
    // back.
    m_model.setGiftSource(this);
}

DonationSession::~DonationSession()
{
    // Another source may have been set since; that one is left in place.
    if (m_model.giftSource() == this)
        m_model.setGiftSource(nullptr);
}

// ---- reading ----

PaymentMethod DonationSession::paymentMethod() const
{
    return m_prompts.paymentMethod();
}

const Gift *DonationSession::giftAt(int row) const
{
    // The pointer leads into m_gifts. It stays good while other rows change, but not once this row
    // is erased or the map is cleared or replaced, so callers copy the gift before they do that.
    const auto it = m_gifts.find(row);
    return it == m_gifts.end() ? nullptr : &it->second;
}

QList<int> DonationSession::giftRows() const
{
    // The map is ordered by row, so the list comes out in ascending row order, not in the order of
    // entry.
    QList<int> rows;
    rows.reserve(qsizetype(m_gifts.size()));
    for (const auto &entry : m_gifts)
        rows.append(entry.first);
    return rows;
}

QList<SessionGift> DonationSession::gifts() const
{
    QList<SessionGift> list;
    list.reserve(qsizetype(m_gifts.size()));
    for (const auto &[row, gift] : m_gifts)
        list.append({row, m_model.store().id(row), m_model.cell(row, Col::ColOrganization), gift});
    return list;
}

QString DonationSession::RowRecord(int row) const
{
    const Gift *gift = giftAt(row);
    return gift ? GiftRecordText(m_model.cell(row, Col::ColId), *gift) : QString();
}

std::optional<RowFeeTotals> DonationSession::SumRowFees() const
{
    RowFeeTotals totals;
    for (const auto &entry : m_gifts) {
        // Delivery fees are rounded to whole dollars row by row before they are added, while card
        // fees are added exactly. Two fees of 2.50 therefore count as 4, not 5.
        const auto fee = wholeDollars(entry.second.fee);
        const auto feeTotal = fee ? totals.feeTotal.checkedAdd(*fee) : std::nullopt;
        const auto cardTotal = totals.cardTotal.checkedAdd(entry.second.cardFee);
        if (!feeTotal || !cardTotal)
            return std::nullopt;
        totals.feeTotal = *feeTotal;
        totals.cardTotal = *cardTotal;
    }
    return totals;
}

bool DonationSession::hasSelectedRow() const
{
    return m_state.selectedRow >= 0 && m_state.selectedRow < m_model.count();
}

bool DonationSession::isOrganizationRow(int row) const
{
    // The range is tested first, so the model is not asked about a row it does not have.
    return row >= 0 && row < m_model.count() && !m_model.isCountryRow(row);
}

const Gift *DonationSession::selectedGift() const
{
    return hasSelectedRow() ? giftAt(m_state.selectedRow) : nullptr;
}

QString DonationSession::contactField(int index) const
{
    // An index with no entry reads as an empty string, which the callers treat like a field left
    // blank.
    return m_prompts.contactDetails().value(index);
}

Money DonationSession::deliveryFee() const
{
    return feeOf(m_state.delivery);
}

Money DonationSession::feeOf(Delivery delivery) const
{
    const qint16 fee = delivery == Delivery::DonorsPool ? m_rates.PoolFee : m_rates.StandAloneFee;
    return Money::fromWhole(fee).value_or(Money());
}

QString DonationSession::fromText() const
{
    return m_state.donorName == DonorName::Anonymous ? QStringLiteral("Anonymous") : m_state.comboText;
}

void DonationSession::ensureCardRates()
{
    // One zero resets both values, to 2.9 percent (29000 ten-thousandths) and 0.30 dollars. They
    // are written into the Rates object this session was given by reference, so they last beyond
    // the current calculation.
    if (m_rates.CardFeeRate.isZero() || m_rates.CardFeeFixed.isZero()) {
        m_rates.CardFeeRate = Money::fromRaw(29000);
        m_rates.CardFeeFixed = Money::fromRaw(3000);
    }
}

// One percentage point more for donors outside the U.S.A.
Money DonationSession::cardSurcharge() const
{
    // An empty country also counts as abroad. EnterDonation and distribute ask for the contact
    // details first when the field is empty, so a gift is not priced from a blank one.
    const bool abroad = contactField(5).toUpper() != QLatin1String("U.S.A.");
    return abroad ? Money::fromRaw(Money::Scale) : Money();
}

// Card fee from the rates, putting zero rates back to the usual ones first.
std::optional<Money> DonationSession::cardFeeOf(Money amount, Money surcharge)
{
    // Must come before the rates are read. With the usual rates, 100 dollars cost 2.90 + 0.30 =
    // 3.20, and with the surcharge of one point 3.90 + 0.30 = 4.20.
    ensureCardRates();
    const auto rate = m_rates.CardFeeRate.checkedAdd(surcharge);
    if (!rate)
        return std::nullopt;
    const auto part = amount.percent(*rate);
    if (!part)
        return std::nullopt;
    return part->checkedAdd(m_rates.CardFeeFixed);
}

// ---- the gifts ----

void DonationSession::setGift(int row, const Gift &gift)
{
    m_gifts[row] = gift;
    m_model.giftChanged(row);
}

void DonationSession::removeGift(int row)
{
    // erase() returns 0 for a row without a gift, and the model is then not told of a change.
    if (m_gifts.erase(row))
        m_model.giftChanged(row);
}

void DonationSession::removeAllGifts()
{
    if (m_gifts.empty())
        return;
    // The bounds have to be read before the map is cleared. The model gets one range, which may
    // also cover rows between them that held no gift.
    const int first = m_gifts.begin()->first;
    const int last = m_gifts.rbegin()->first;
    m_gifts.clear();
    m_model.giftsChanged(first, last);
}

bool DonationSession::putGiftsBack(const QList<std::pair<int, Gift>> &gifts)
{
    Step step(*this);
    // All checks run on a copy, so a false leaves the gifts and TotalDonated as they were. Rows
    // not named keep their gifts, and a row named twice takes the later one. Balance and Budget
    // are left to the caller.
    std::map<int, Gift> next = m_gifts;
    for (const auto &[row, gift] : gifts) {
        if (!isOrganizationRow(row))
            return false;
        next[row] = gift;
    }
    Money total;
    for (const auto &entry : next) {
        const auto added = total.checkedAdd(entry.second.amount);
        if (!added)
            return false;
        total = *added;
    }
    m_gifts = std::move(next);
    for (const auto &entry : gifts)
        m_model.giftChanged(entry.first);
    TotalDonated = total;
    return true;
}

bool DonationSession::recallSession(const QString &date, const QList<std::pair<int, Gift>> &gifts)
{
    // The total is worked out before anything is placed, so a sum that does not fit leaves the
    // session unchanged. The same holds when putGiftsBack refuses a row, since the texts and the
    // budget are set after it.
    Step step(*this);
    Money total;
    for (const auto &entry : gifts) {
        const auto added = total.checkedAdd(entry.second.amount);
        if (!added)
            return false;
        total = *added;
    }
    // A recalled gift on a row that showed no fee takes the fee of its
    // delivery, as a gift entered with fees added: without it the checkout
    // of a recalled session charged no service fee at all.
    QList<std::pair<int, Gift>> placed = gifts;
    for (auto &entry : placed) {
        Gift &gift = entry.second;
        if (!gift.feeCellEmpty)
            continue;
        gift.fee = feeOf(gift.delivery);
        gift.feeCellEmpty = false;
    }
    if (!putGiftsBack(placed))
        return false;
    m_state.caption = ProductName() + QCoreApplication::translate("DonationSession", " - Last Session: ") + date;
    if (total > Money()) {
        m_state.balanceText = QStringLiteral("0.00");
        m_state.balanceFore = SessionColours::Red;
        m_state.focus = SessionFocus::List;
    }
    // The recalled gifts become the whole budget: gifts of 40 and 60 give a budget of 100. Fee
    // handling is then fixed to adding fees, so that the gifts alone use it up.
    Budget = total;
    RecalcTotalDonated();
    m_state.budgetText = Budget.toGroupedText();
    m_state.budgetBold = true;
    m_state.budgetBack = SessionColours::LightGrey;
    m_state.feeMenusEnabled = false;
    m_state.feeHandling = FeeHandling::Add;
    m_state.feeOptionEnabled = false;
    return true;
}

void DonationSession::checkoutFinished()
{
    Step step(*this);
    m_state.printSessionEnabled = true;
    ShowHint(8);
    emit checkoutDone();
}

void DonationSession::enterDonationFor(int row, Money donation)
{
    Step step(*this);
    // The amount is given, not the box's text; a refused entry leaves the
    // box as the donor typed it.
    const QString typed = m_state.donationText;
    const Money balanceBefore = Balance;
    const std::optional<Gift> giftBefore = giftAt(row) ? std::optional<Gift>(*giftAt(row)) : std::nullopt;
    // An empty box is not a number, so PrepareDonation leaves the Donation set below alone. The
    // field is cleared directly because donationTextChanged would also update the estimate and the
    // proof option.
    m_state.donationText.clear();
    m_state.selectedRow = row;
    Donation = donation;
    EnterDonation();
    const std::optional<Gift> giftAfter = giftAt(row) ? std::optional<Gift>(*giftAt(row)) : std::nullopt;
    // EnterDonation returns no result, so a refusal is recognised by its effect: neither the
    // balance nor the gift of this row changed. Entering exactly the gift the row already holds
    // looks the same and also puts the text back.
    if (Balance == balanceBefore && giftAfter == giftBefore)
        m_state.donationText = typed;
}

void DonationSession::enterMoneyFor(int row, Money amount)
{
    Step step(*this);
    // The flag covers this one entry and makes EnterDonation skip the percentage step, without
    // touching the entry mode the donor chose.
    m_donationIsMoney = true;
    enterDonationFor(row, amount);
    m_donationIsMoney = false;
}

std::optional<Spread> DonationSession::spreadOfBalance(const QList<qint64> &weights)
{
    return SpreadBalance(Balance, weights, spreadCosts(TotalDonated.isZero()));
}

SpreadCosts DonationSession::spreadCosts(bool firstGift)
{
    SpreadCosts costs;
    // With fees added to the budget the costs stay zero, and the gifts alone are measured against
    // the balance.
    if (!feesDeducted())
        return costs;
    costs.feePerGift = deliveryFee();
    const PaymentMethod method = m_prompts.paymentMethod();
    if (method == PaymentMethod::CreditCard) {
        ensureCardRates();
        costs.cardRate = m_rates.CardFeeRate.checkedAdd(cardSurcharge());
        costs.cardFixed = m_rates.CardFeeFixed;
        // A rate past what money holds leaves no room for any gift.
        if (!costs.cardRate)
            costs.cardRate = Money::fromRaw(std::numeric_limits<qint64>::max());
    }
    // The fee is charged once per session: it counts when nothing is given yet and it was not
    // taken before. EnterDonation tests the same conditions, and the two must agree or a computed
    // spread would not fit when it is entered.
    if (method == PaymentMethod::ECheck && firstGift && !m_eCheckFeeTaken)
        costs.onceFee = m_rates.ECheckFee;
    return costs;
}

// Not even a cent for every favourite: the refusal of one entry, once, with
// the smallest gift, so the donor reads the maximum the balance allows. The
// gifts stay where they were.
void DonationSession::refuseSpread(int row)
{
    // Sets up one refused entry without making it. PrepareDonation runs with an empty box to set
    // RowFee, then one cent (Scale / 100) stands as the gift while the card fee is computed.
    // Donation and the box text are put back before the dialog opens.
    const Money donationBefore = Donation;
    m_state.selectedRow = row;
    const QString typed = m_state.donationText;
    m_state.donationText.clear();
    PrepareDonation();
    m_state.donationText = typed;
    Donation = Money::fromRaw(Money::Scale / 100);
    const auto cardFee = ComputeCardFee();
    Donation = donationBefore;
    if (!cardFee)
        return donationAmountTooLarge();
    // The card fee lowers the maximum shown to the donor only when it comes out of the balance.
    const bool card = feesDeducted() && m_prompts.paymentMethod() == PaymentMethod::CreditCard;
    RefuseDonation(2, card ? *cardFee : Money());
}

bool DonationSession::distribute(const QList<int> &rowsToClear, const QList<int> &favouriteRows,
                                 const QList<qint64> &weights)
{
    // Weights are matched to favourites by position, so the lists must have equal length; an empty
    // weight list stands for equal shares.
    if (favouriteRows.isEmpty() || (!weights.isEmpty() && weights.size() != favouriteRows.size()))
        return false;
    Step step(*this);
    QList<int> found;
    for (int row : favouriteRows) {
        // A negative row is a favourite without a row in the list. It gets no gift but keeps its
        // weight: with 90 dollars, no fees and three equal favourites of which one is not found,
        // two get 30 and 30 stays in the balance.
        if (row >= 0)
            found.append(row);
    }
    // Asked once, before any gift is taken back, not once per favourite.
    if (!found.isEmpty() && contactField(5).isEmpty()) {
        askContactInfo(std::nullopt);
        return false;
    }
    // The balance once the favourites' gifts are back, worked out before
    // anything is taken back, so that a spread that cannot be made changes
    // nothing.
    std::optional<Money> balance = Balance;
    std::optional<Money> staying = TotalDonated;
    QList<int> cleared;
    for (int row : rowsToClear) {
        const Gift *gift = giftAt(row);
        // A row listed twice must count once, or its gift would be given back to the balance
        // twice.
        if (!gift || cleared.contains(row))
            continue;
        cleared.append(row);
        // Mirrors what takeGiftBack will do further down, so that the spread is computed on the
        // balance the entries will really find.
        balance = feesDeducted() ? giveBack(balance, {gift->amount, gift->fee, gift->cardFee})
                                 : giveBack(balance, {gift->amount});
        staying = staying ? staying->checkedSub(gift->amount) : std::nullopt;
    }
    if (!balance || !staying) {
        donationAmountTooLarge();
        return false;
    }
    // With no favourite in the list nothing is taken back, even when there are rows to clear; just
    // the display is refreshed.
    if (found.isEmpty()) {
        ShowBudgetBalance();
        return false;
    }
    // Without weights every favourite weighs the same.
    const std::optional<Shares> spread = ShareBalance(
        *balance, weights.isEmpty() ? QList<qint64>(favouriteRows.size(), 1) : weights, spreadCosts(staying->isZero()));
    if (!spread) {
        refuseSpread(found.first());
        return false;
    }
    // From here on the session changes. The old gifts must all be back before the first new entry,
    // or the balance would be too small for the shares.
    for (int row : std::as_const(cleared)) {
        m_state.selectedRow = row;
        takeGiftBack(row);
    }
    // The share is money already: the percentage mode must not take a
    // percentage of it (the mode itself stays as the donor set it).
    m_donationIsMoney = true;
    // The index runs over all favourites, the missing ones included, because gifts[i] belongs to
    // weight i.
    for (int i = 0; i < favouriteRows.size(); ++i) {
        if (favouriteRows[i] >= 0)
            enterDonationFor(favouriteRows[i], spread->gifts[i]);
    }
    m_donationIsMoney = false;
    ShowBudgetBalance();
    return true;
}

// ---- shared procedures ----

void DonationSession::PrepareDonation()
{
    Step step(*this);
    if (!m_state.proofEnabled)
        m_state.proof = false;
    // donationTextChanged left a whole-dollar value in Donation; the exact amount replaces it
    // here. "25.50" was held as 26 while typing and is entered as 25.50. Without a number in the
    // box, the Donation set by the caller stays.
    if (Numbers::isNumeric(m_state.donationText)) {
        // EnterDonation has already refused amounts that do not fit.
        if (const auto typed = Money::fromValueText(m_state.donationText))
            Donation = *typed;
    }
    // From the first gift on, fee handling is fixed for the session.
    m_state.feeMenusEnabled = false;
    m_state.feeOptionEnabled = false;
    // ComputeCardFee, WriteDonationRow and ShowMaxDonation read RowFee, so this step has to run
    // before them whenever the delivery may have changed.
    RowFee = deliveryFee();
}

void DonationSession::WriteDonationRow()
{
    if (!hasSelectedRow())
        return;
    Step step(*this);
    const int row = m_state.selectedRow;
    // Starts from the gift already in the row, which keeps the card fee EnterDonation stored there
    // just before; the other parts are overwritten below.
    Gift gift = m_gifts.count(row) ? m_gifts[row] : Gift();
    gift.delivery = m_state.delivery;
    // Without a donor choice, the name the gift already had is kept.
    if (m_state.donorName != DonorName::None)
        gift.from = fromText();
    gift.fee = RowFee;
    gift.feeCellEmpty = false;
    gift.amount = Donation;
    // The record takes the boxes as they are now.
    gift.certificate = m_state.certificate;
    gift.proof = m_state.proof;
    setGift(row, gift);
}

void DonationSession::RecalcTotalDonated()
{
    Step step(*this);
    Money total;
    for (const auto &entry : m_gifts) {
        // Every gift came out of a budget that fits, so the sum fits too;
        // should it not, the donor hears so rather than see a wrong total.
        const auto added = total.checkedAdd(entry.second.amount);
        // Returns before the assignment below, so TotalDonated keeps its earlier value.
        if (!added)
            return donationAmountTooLarge();
        total = *added;
    }
    TotalDonated = total;
}

void DonationSession::ShowBudgetBalance()
{
    Step step(*this);
    m_state.budgetText = Budget.toGroupedText();
    m_state.balanceText = Balance.toGroupedText();
    // Up to 0.001 dollars counts as used up, so fractions of a cent left by card fees do not ask
    // the donor for another gift. A negative balance takes the same branch and is shown as "0.00".
    if (Balance > OneThousandth) {
        m_state.balanceFore = SessionColours::Black;
        ShowHint(7);
    } else {
        m_state.balanceText = QStringLiteral("0.00");
        m_state.balanceFore = SessionColours::Red;
        ShowHint(6);
    }
    // The session may be finished once the balance no longer exceeds one delivery fee: with a fee
    // of 5, a balance of 5.00 allows it and 5.01 does not.
    m_state.continueEnabled = !(Balance > RowFee);
    m_state.focus = SessionFocus::List;
}

void DonationSession::beforePrompt()
{
    // The window shows where the session stands while the dialog is up.
    emit changed();
}

void DonationSession::EnsurePaymentMethod()
{
    Step step(*this);
    // Asks just when no method is chosen, so calling this again after a choice opens no dialog.
    if (m_prompts.paymentMethod() == PaymentMethod::None) {
        beforePrompt();
        m_prompts.ensurePaymentMethod();
    }
}

// The reason tells the dialog what needs the details: 1 for the donor's own name, 4 for the proof
// of mailing, 2 for the certificate. Donation entry and distribute pass none. If the dialog
// returns no action, nothing is applied.
void DonationSession::askContactInfo(std::optional<quint8> reason)
{
    // Ok's own clicks do not open the dialog once more.
    if (m_applyingContact)
        return;
    beforePrompt();
    if (const auto action = m_prompts.askContactInfo(reason))
        applyContactAction(*action);
}

void DonationSession::applyContactAction(const ContactOkAction &action)
{
    Step step(*this);
    const QString fullName = contactField(0);
    if (!fullName.isEmpty()) {
        // Entry 0 of the list is the place of the donor's own name, so a changed name replaces it
        // instead of being added as another donor.
        if (m_state.comboItems.isEmpty())
            m_state.comboItems.append(fullName);
        else
            m_state.comboItems[0] = fullName;
        comboTextChanged(fullName);
    }
    // The click handlers below can ask for contact details themselves. The flag makes
    // askContactInfo return at once, which keeps the dialog from opening again out of its own
    // result.
    m_applyingContact = true;
    if (action.myName == ContactOkAction::MyName::Select && m_state.donorName != DonorName::Own)
        donorNameClicked(DonorName::Own);
    else if (action.myName == ContactOkAction::MyName::Clear && m_state.donorName == DonorName::Own)
        donorNameCleared();
    if (action.checkCertificate && !m_state.certificate)
        certificateClicked(true);
    if (action.checkProof && !m_state.proof)
        proofClicked(true);
    m_applyingContact = false;
    if (action.showComposer) {
        beforePrompt();
        m_prompts.showComposer();
    }
}

void DonationSession::ShowHint(qint16 number)
{
    Step step(*this);
    m_state.hintText = HintText(number, m_state.unit());
}

std::optional<Money> DonationSession::ComputeCardFee()
{
    // The fee is charged on gift and delivery fee together, so Donation and RowFee must both be
    // set first. For a gift of 50 with a fee of 5 at the usual rates: 2.9 percent of 55 is 1.595,
    // plus 0.30 makes 1.895.
    const auto base = RowFee.checkedAdd(Donation);
    if (!base)
        return std::nullopt;
    return cardFeeOf(*base, cardSurcharge());
}

// Works out the balance that would be left if the typed amount were entered for the selected row.
// It follows the steps of EnterDonation on local values, so Balance, Donation and the gifts stay
// unchanged. A calculation that does not fit, or a gift beyond the limit, shows "Error".
void DonationSession::UpdateEstimate()
{
    if (!hasSelectedRow())
        return;
    Step step(*this);
    auto showError = [this] { m_state.estimateText = QCoreApplication::translate("DonationSession", "Error"); };

    // An empty box or a text that is no number counts as a gift of zero.
    std::optional<Money> typed = Money();
    if (Numbers::isNumeric(m_state.donationText))
        typed = Money::fromValueText(m_state.donationText);
    if (!typed)
        return showError();
    const Money fee = deliveryFee();

    std::optional<Money> est = Balance;
    const bool deducted = feesDeducted();
    const PaymentMethod method = m_prompts.paymentMethod();
    if (deducted && method == PaymentMethod::ECheck && TotalDonated.isZero() && !m_eCheckFeeTaken)
        est = est->checkedSub(m_rates.ECheckFee);
    if (!est)
        return showError();
    // The percentage is taken after the e-check fee, in the same order as the entry: 25 in the box
    // with 200 left means 50.
    if (percentMode()) {
        typed = est->percent(*typed);
        if (!typed)
            return showError();
    }
    // As the entry does: the gift in whole cents, as its cell will show it.
    typed = typed->roundedToCents();
    if (!typed)
        return showError();
    // No surcharge for donors abroad here: the estimate stays a guide.
    const auto feeBase = typed->checkedAdd(fee);
    const auto cardFee = feeBase ? cardFeeOf(*feeBase, Money()) : std::nullopt;
    if (!cardFee)
        return showError();

    const Gift none;
    const Gift &old = selectedGift() ? *selectedGift() : none;
    // A new amount replaces the old gift, so what the old one took is available again: a balance
    // of 20 and an old gift of 50 with a fee of 5 allow 75 in all.
    const auto limit = sum({*est, old.amount, old.fee, old.cardFee});
    if (!limit)
        return showError();

    bool error = false;
    if (deducted) {
        const auto need = method == PaymentMethod::CreditCard ? sum({*typed, *cardFee, fee}) : sum({*typed, fee});
        error = !need || *need > *limit;
    }
    if (*typed > *limit)
        error = true;
    if (error)
        return showError();

    // With a balance of 20, an old gift of 50 and a fee of 5 both times, typing 60 leaves 20 + 50
    // - 60 = 10; deducting the new fee and returning the old one keeps it at 10.
    est = sum({*est, old.amount});
    est = est ? est->checkedSub(*typed) : std::nullopt;
    if (est && deducted) {
        // A zero takes the gift back, so its fees return and no new fee is charged.
        if (typed->isZero())
            est = sum({*est, old.fee, old.cardFee});
        else if (method == PaymentMethod::CreditCard)
            est = giveBack(less(*est, {fee, *cardFee}), {old.fee, old.cardFee});
        else
            est = giveBack(less(*est, {fee}), {old.fee});
    }
    if (!est)
        return showError();
    m_state.estimateText = QLatin1Char(' ') + est->toPlainText() + QLatin1Char(' ');
}

// ---- donation entry ----

bool DonationSession::isAcceptedKey(QChar ch)
{
    // Code 8 is the backspace, which arrives as a key but is no text; filterBoxText therefore does
    // not keep it.
    return ch.unicode() == 8 || ch == QLatin1Char('.') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
}

// Applies the rule of isAcceptedKey to a whole text, such as a pasted one: "$1,250.50" becomes
// "1250.50". It does not test that the result is a number, so "1.2.3" comes through and is caught
// when it is entered.
QString DonationSession::filterBoxText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar ch : text) {
        if (ch == QLatin1Char('.') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            kept += ch;
    }
    return kept;
}

void DonationSession::donationAmountTooLarge()
{
    beforePrompt();
    m_prompts.showInputError(tooLargeText(), inputErrorTitle());
    // These are requests, kept in the state until takeFocusRequest hands them out; they are set
    // after the dialog so that they hold once it is closed.
    m_state.focus = SessionFocus::Donation;
    m_state.selectAllInFocus = true;
}

void DonationSession::budgetTextChanged(const QString &text)
{
    Step step(*this);
    m_state.budgetText = text;
}

void DonationSession::EnterBudget()
{
    if (!Numbers::isNumeric(m_state.budgetText))
        return;
    Step step(*this);
    auto tooLarge = [this] {
        beforePrompt();
        m_prompts.showInputError(tooLargeText(), inputErrorTitle());
        m_state.focus = SessionFocus::Budget;
        m_state.selectAllInFocus = true;
    };
    const auto typed = typedWholeMoney(m_state.budgetText);
    // The typed amount is added to the budget already held: 50 typed on a budget of 100 makes 150.
    // It counts in whole dollars.
    const auto total = typed ? Budget.checkedAdd(*typed) : std::nullopt;
    if (!total)
        return tooLarge();
    const Money budgetBefore = Budget;
    Budget = *total;
    if (Budget.isZero())
        return;

    bool confirmed = true;
    // The new total is tested, not the typed amount, so a small addition that brings the budget to
    // 9999 dollars or more asks as well.
    if (Budget >= Money::fromRaw(9999 * Money::Scale)) {
        beforePrompt();
        confirmed = m_prompts.askYesNo(
            QCoreApplication::translate("DonationSession", "You have entered a very large amount of money. Are you sure this is correct"),
            QCoreApplication::translate("DonationSession", "Alert! "), SessionPrompts::Icon::Question);
        if (!confirmed) {
            // After a "no", the budget shrinks to what is already given and nothing is left to
            // give. With no gifts yet, budget and both texts are emptied and the method ends
            // there.
            if (TotalDonated > Money()) {
                m_state.budgetText = TotalDonated.toPlainText();
                Budget = TotalDonated;
                m_state.balanceText = QStringLiteral("0");
                Balance = Money();
            } else {
                m_state.budgetText.clear();
                m_state.balanceText.clear();
                Budget = Money();
                return;
            }
        }
    }
    if (confirmed) {
        // With a budget of 200, a gift of 100, a deducted fee of 5 and a card fee of 3.345, the
        // new balance is 200 - 100 - 5 - 3.345 = 91.655.
        std::optional<Money> balance = Budget.checkedSub(TotalDonated);
        // With fees deducted the gifts' fees were already taken from the
        // balance; starting afresh from the budget must not hand them back.
        if (balance && feesDeducted() && !TotalDonated.isZero()) {
            const auto fees = SumRowFees();
            balance = fees ? less(*balance, {fees->feeTotal, fees->cardTotal}) : std::nullopt;
            if (balance && m_eCheckFeeTaken)
                balance = balance->checkedSub(m_rates.ECheckFee);
        }
        if (!balance) {
            // Budget was already raised above, so it has to go back before the refusal is shown.
            Budget = budgetBefore;
            return tooLarge();
        }
        // The payment method decides which fees the first gift pays, so it is asked for before any
        // gift exists.
        if (TotalDonated.isZero())
            EnsurePaymentMethod();
        PaymentTotal = Budget;
        Balance = *balance;
        // The balance starts afresh from the budget here; with nothing given
        // the e-check fee is no longer in it and the next gift takes it.
        if (TotalDonated.isZero())
            m_eCheckFeeTaken = false;
        m_state.estimateText = Balance.toPlainText();
        m_state.budgetText = Budget.toGroupedText();
        m_state.budgetBold = true;
        m_state.budgetBack = SessionColours::LightGrey;
        m_state.balanceBack = SessionColours::InactiveCaptionText;
        ShowHint(5);
    }
    ShowBudgetBalance();
    m_state.estimateVisible = false;
}

void DonationSession::EnterDonation()
{
    if (!hasSelectedRow())
        return;
    Step step(*this);
    // A country heading has no organization to send a gift to; the Donation
    // box may still have the focus when Locate or Find selected one.
    if (m_model.isCountryRow(m_state.selectedRow)) {
        m_state.focus = SessionFocus::List;
        return;
    }
    if (contactField(5).isEmpty()) {
        askContactInfo(std::nullopt);
        return;
    }
    // An amount Money cannot hold is refused before anything changes.
    if (Numbers::isNumeric(m_state.donationText) && !Money::fromValueText(m_state.donationText))
        return donationAmountTooLarge();

    const int row = m_state.selectedRow;
    const Money balanceBefore = Balance;
    const Money donationBefore = Donation;
    const Money rowFeeBefore = RowFee;
    // Everything undoTooLarge needs to restore is copied here. The gifts need no copy, because
    // that undo is not used once they are touched. It restores the state before it calls
    // donationAmountTooLarge; the other way round, the focus request would be lost.
    const SessionState stateBefore = m_state;
    auto undoTooLarge = [&] {
        Balance = balanceBefore;
        Donation = donationBefore;
        RowFee = rowFeeBefore;
        m_state = stateBefore;
        donationAmountTooLarge();
    };

    const bool deducted = feesDeducted();
    const PaymentMethod method = m_prompts.paymentMethod();
    Money eCheckTaken;
    // The fee leaves the balance before the percentage and the limit are worked out, so both see
    // what can really be given. m_eCheckFeeTaken is not set yet, as the entry may still be
    // refused.
    if (deducted && method == PaymentMethod::ECheck && TotalDonated.isZero() && !m_eCheckFeeTaken) {
        const auto rest = Balance.checkedSub(m_rates.ECheckFee);
        if (!rest)
            return undoTooLarge();
        eCheckTaken = m_rates.ECheckFee;
        Balance = *rest;
    }

    // Sets the exact Donation and RowFee, which the lines below build on; the percentage step in
    // particular needs the typed number in Donation.
    PrepareDonation();
    // Turns the number into money: 25 with 200 left becomes 50. Amounts that are money already,
    // such as the shares of distribute, skip this.
    if (percentMode() && !m_donationIsMoney) {
        const auto share = Balance.percent(Donation);
        if (!share)
            return undoTooLarge();
        Donation = *share;
    }
    // The gift is what its Amount cell shows, so that the cells and the
    // balance always add up to the budget.
    const auto shown = Donation.roundedToCents();
    if (!shown)
        return undoTooLarge();
    Donation = *shown;
    // Computed for any payment method and after the rounding, so that the fee belongs to the
    // amount the row will show. It is charged further down just for a card with fees deducted.
    const auto cardFee = ComputeCardFee();
    if (!cardFee)
        return undoTooLarge();

    const Gift none;
    // A copy, not a pointer: the row's entry may be erased or overwritten below while the old
    // values are still needed.
    const Gift old = giftAt(row) ? *giftAt(row) : none;
    // The old gift of this row is replaced, so its amount and fees count as available for the new
    // one.
    const auto available = sum({Balance, old.amount, old.fee, old.cardFee});
    if (!available)
        return undoTooLarge();

    // A true result means the donor agreed to adjust the budget: the balance is zero then and the
    // e-check fee stays taken. Otherwise the fee goes back to the balance, and the next entry
    // takes it anew.
    auto refuse = [&](Money fee) {
        if (RefuseDonation(2, fee))
            m_eCheckFeeTaken = m_eCheckFeeTaken || !eCheckTaken.isZero();
        else
            Balance = sum({Balance, eCheckTaken}).value_or(balanceBefore);
    };
    // Gift and fees must fit together. Paid without a card, 100 available and a delivery fee of 5
    // allow a gift of 95.00, while 95.01 is refused.
    if (deducted) {
        const bool card = method == PaymentMethod::CreditCard;
        const auto need = card ? sum({RowFee, Donation, *cardFee}) : sum({RowFee, Donation});
        if (!need || *need > *available)
            return refuse(card ? *cardFee : Money());
    }
    if (Donation > *available)
        return refuse(*cardFee);

    // The old amount returns and the new one leaves; fees follow if they are deducted. For a first
    // gift of 50 out of 100 with a fee of 5 and a card fee of 1.895, this leaves 100 - 50 - 5 -
    // 1.895 = 43.105.
    std::optional<Money> balance = sum({Balance, old.amount});
    balance = balance ? balance->checkedSub(Donation) : std::nullopt;
    std::optional<Money> newCardFee;
    if (!Donation.isZero()) {
        if (balance && deducted) {
            if (method == PaymentMethod::CreditCard) {
                balance = giveBack(less(*balance, {RowFee, *cardFee}), {old.fee, old.cardFee});
                newCardFee = *cardFee;
            } else {
                balance = giveBack(less(*balance, {RowFee}), {old.fee});
            }
        }
    } else if (balance) {
        // A zero takes the gift back: its fees return, and so does the e-check fee this entry took
        // above, since no gift came of it.
        if (deducted)
            balance = sum({*balance, old.fee, old.cardFee});
        if (balance)
            balance = sum({*balance, eCheckTaken});
    }
    if (!balance)
        return undoTooLarge();
    // The last check that can undo the entry lies above; from here on, balance and gifts change
    // together.
    Balance = *balance;
    if (Donation.isZero()) {
        removeGift(row);
    } else {
        m_eCheckFeeTaken = m_eCheckFeeTaken || !eCheckTaken.isZero();
    }
    // This can happen when the old gift carried a card fee and the payment is no longer by card:
    // the limit counted that fee as available, but the branch without a card gives back just the
    // delivery fee.
    if (Balance < Money()) {
        // The fee is carved out of a gift that overshoots; a gift smaller
        // than the fee would turn negative, so it keeps what really fits.
        const auto reduced = Donation.checkedSub(RowFee);
        if (reduced && *reduced > Money())
            Donation = *reduced;
        else
            Donation = Donation.checkedAdd(Balance).value_or(Money());
        Balance = Money();
        if (Donation.isZero())
            removeGift(row);
    }
    m_state.balanceText = Balance.toGroupedText();
    // The box loses its text, but Donation keeps the amount, because an empty text is no number to
    // donationTextChanged. WriteDonationRow below relies on that.
    emptyDonationBox();
    if (!Donation.isZero()) {
        // The card fee goes into the map first, since WriteDonationRow starts from the stored gift
        // and does not set this field itself. That call also tells the model, so the direct write
        // here needs no notice.
        if (newCardFee) {
            Gift gift = old;
            gift.cardFee = *newCardFee;
            m_gifts[row] = gift;
        }
        WriteDonationRow();
        m_state.balanceText = Balance.toGroupedText();
        m_state.focus = SessionFocus::List;
    }
    // Also after a gift taken back, so that a later budget entry starts from
    // what is really given.
    RecalcTotalDonated();
    ShowBudgetBalance();
    m_state.estimateVisible = false;
}

// Tells the donor the maximum, then asks for the focus on the box named by the index: 0 for
// budget, 1 for balance, anything else for donation. The result is true when the donor let the
// budget be adjusted, and EnterDonation then keeps the e-check fee.
bool DonationSession::RefuseDonation(int boxIndex, Money cardFee)
{
    Step step(*this);
    const bool adjusted = ShowMaxDonation(cardFee);
    m_state.focus = boxIndex == 0   ? SessionFocus::Budget
        : boxIndex == 1             ? SessionFocus::Balance
                                    : SessionFocus::Donation;
    m_state.selectAllInFocus = true;
    return adjusted;
}

// The maximum is what the balance leaves after the fees of this entry: 50 less a delivery fee of 5
// and a card fee of 1.75 gives 43.25. With fees added, it is the balance itself. RowFee must
// already be set for the entry.
bool DonationSession::ShowMaxDonation(Money cardFee)
{
    Step step(*this);
    const auto max = feesDeducted() ? less(Balance, {cardFee, RowFee}) : std::optional<Money>(Balance);
    if (!max) {
        donationAmountTooLarge();
        return false;
    }
    // The balance does not even cover the fees, so no amount could be entered; a smaller budget is
    // offered instead of a maximum.
    if (*max < Money())
        return OfferBudgetAdjust(cardFee);

    QString extra = max->toPlainText();
    if (percentMode()) {
        extra += QCoreApplication::translate("DonationSession", " A Donation of %1 %2 is larger than the Budget")
                     .arg(m_state.donationText, m_state.unit());
    }
    beforePrompt();
    m_prompts.showAppMessage(AppMessageCode::MaximumDonation, AppMessageTitleKind::InputError, extra);
    return false;
}

// Offers to end with what is given by cutting the unusable rest off the budget. The three amounts
// are computed before the question, so an overflow is reported without asking.
bool DonationSession::OfferBudgetAdjust(Money cardFee)
{
    Step step(*this);
    const auto max = feesDeducted() ? less(Balance, {cardFee, RowFee}) : std::optional<Money>(Balance);
    const auto given = TotalDonated.checkedAdd(Balance);
    const auto adjusted = Budget.checkedSub(Balance);
    if (!max || !given || !adjusted) {
        donationAmountTooLarge();
        return false;
    }
    beforePrompt();
    const bool yes = m_prompts.askYesNo(
        QCoreApplication::translate("DonationSession",
                                    "With the present options the maximum donation is: $%1.   "
                                    "Would you like to adjust the Budget instead?   ")
            .arg(max->toPlainText()),
        inputErrorTitle(), SessionPrompts::Icon::Information);
    // The budget changes only if something besides gifts and balance has left it. With a budget of
    // 100, gifts of 92, a fee of 5 and a balance of 3, 92 + 3 is below 100, so a "yes" makes the
    // budget 97 and the balance zero.
    if (!yes || !(*given < Budget))
        return false;
    Budget = *adjusted;
    Balance = Money();
    Donation = Money();
    m_state.budgetText = Budget.toGroupedText();
    m_state.balanceText = Balance.toGroupedText();
    m_state.balanceFore = SessionColours::Red;
    emptyDonationBox();
    m_state.continueEnabled = true;
    m_state.estimateText = QStringLiteral("0");
    return true;
}

// ---- box events ----

// Emptying the box is a change of its text like any other: the proof of
// mailing follows the amount left.
void DonationSession::emptyDonationBox()
{
    // A box that is already empty causes no further change of text, and so no new estimate.
    if (!m_state.donationText.isEmpty())
        donationTextChanged(QString());
}

void DonationSession::donationTextChanged(const QString &text)
{
    Step step(*this);
    m_state.donationText = text;
    const bool numeric = Numbers::isNumeric(text);
    // A preliminary whole-dollar value, used for the proof option below; PrepareDonation reads the
    // exact amount on entry. A text too large for typedWholeMoney leaves Donation as it was.
    if (numeric) {
        if (const auto whole = typedWholeMoney(text))
            Donation = *whole;
    }
    const Money thousand = Money::fromRaw(1000 * Money::Scale);
    // Proof of mailing needs a gift of 1000 dollars that the balance covers. The rounded value
    // counts, so "999.50" already enables it.
    m_state.proofEnabled = Donation >= thousand && Balance >= Donation;
    // A text that is no number enters nothing, so the estimate shows the
    // balance as it stays rather than the last number typed.
    UpdateEstimate();
}

void DonationSession::boxGotFocus(int index)
{
    // Without rows there is nothing to give to, and the focus has no effect on the state.
    if (m_model.count() == 0)
        return;
    Step step(*this);
    if (index == 0) {
        m_state.budgetBold = false;
        if (Balance > Money())
            m_state.continueEnabled = false;
    } else if (index == 2) {
        // The donation box needs a row with an organization name and a budget; otherwise the focus
        // goes back to the list and the estimate stays hidden.
        const bool heading = !hasSelectedRow() || m_model.cell(m_state.selectedRow, Col::ColOrganization).isEmpty();
        if (heading || m_state.budgetText.isEmpty()) {
            m_state.focus = SessionFocus::List;
            return;
        }
        m_state.estimateVisible = true;
        // Another donor was chosen but not named yet, so the name has to be entered before the
        // amount.
        if (m_state.donorName == DonorName::Other && m_state.comboText.isEmpty()) {
            m_state.comboEnabled = true;
            m_state.focus = SessionFocus::Combo;
        }
    }
}

void DonationSession::boxLostFocus(int)
{
    Step step(*this);
    // The same rule as in ShowBudgetBalance. It is applied again here because boxGotFocus turns
    // the button off while the budget box is in use.
    if (!m_state.budgetText.isEmpty())
        m_state.continueEnabled = !(Balance > RowFee);
}

void DonationSession::boxEnterReleased(int index)
{
    Step step(*this);
    switch (index) {
    case 0:
        EnterBudget();
        break;
    case 1:
        ShowBudgetBalance();
        m_state.estimateVisible = false;
        break;
    case 2:
        // Only a number in the box is a gift. An empty box, or a text that
        // is no number ("1.2.3", "5..0"), would enter the last amount held
        // again, an amount the donor does not see; the donor types over it.
        if (!Numbers::isNumeric(m_state.donationText)) {
            if (!m_state.donationText.isEmpty()) {
                m_state.focus = SessionFocus::Donation;
                m_state.selectAllInFocus = true;
            }
            break;
        }
        EnterDonation();
        break;
    default:
        break;
    }
}

// Hands out the focus request once and resets it, so that a later update does not pull the focus
// back. No Step is opened, so taking the request sends no changed() of its own.
std::pair<SessionFocus, bool> DonationSession::takeFocusRequest()
{
    const std::pair<SessionFocus, bool> request {m_state.focus, m_state.selectAllInFocus};
    m_state.focus = SessionFocus::Unchanged;
    m_state.selectAllInFocus = false;
    return request;
}

// ---- session commands ----

void DonationSession::NewSession()
{
    // Brings texts, amounts and options back to the start. Delivery, entry mode and fee handling
    // are not reset here, but the fee choice is opened again.
    Step step(*this);
    m_state.budgetBack = SessionColours::WindowBackground;
    m_state.balanceBack = SessionColours::WindowBackground;
    m_state.budgetText.clear();
    m_state.balanceText.clear();
    m_state.donationText.clear();
    // The gifts go with the rows they were given to.
    m_gifts.clear();
    m_model.clear();
    ShowHint(9);
    m_state.donorNameEnabled = false;
    m_state.deliveryEnabled = false;
    m_state.comboEnabled = false;
    m_state.proofEnabled = false;
    m_state.certificateEnabled = false;
    m_state.feeMenusEnabled = true;
    // The callback is optional; without one, the model stays empty after the clear above.
    if (reloadCatalogue)
        reloadCatalogue(m_model);

    m_state.selectedRow = -1;
    Balance = Budget = Donation = TotalDonated = PaymentTotal = Money();
    // The zero total alone would not bring the e-check fee back: its conditions also test this
    // flag, so the first gift of the new session is charged again.
    m_eCheckFeeTaken = false;
    m_state.certificate = false;
    m_state.donationEnabled = false;
    m_state.donorName = DonorName::None;
    m_state.feeOptionEnabled = true;
    m_state.comboText.clear();
    m_state.caption = ProductName();
    m_state.printSessionEnabled = false;
    m_state.distributeEnabled = false;
    m_state.estimateText = QStringLiteral("0");
    m_state.estimateVisible = false;
    m_prompts.clearPaymentMethod();
    // The signal goes out before the Step ends, so receivers of restarted() hear of the new
    // session before the closing changed().
    emit restarted();
}

// Removes the gift of a row and returns what it took from the balance. The e-check fee is not
// returned and its flag stays set, so the next gift is not charged for it a second time.
void DonationSession::takeGiftBack(int row)
{
    const Gift *gift = giftAt(row);
    if (!gift)
        return;
    // Computed before removeGift, which makes the pointer invalid. With fees deducted, a gift of
    // 50 with fees of 5 and 1.895 gives back 56.895; with fees added, it gives back 50.
    const auto balance = feesDeducted() ? sum({Balance, gift->amount, gift->fee, gift->cardFee})
                                        : sum({Balance, gift->amount});
    if (!balance)
        return donationAmountTooLarge();
    Balance = *balance;
    removeGift(row);
    RecalcTotalDonated();
    ShowBudgetBalance();
}

void DonationSession::ClearRow()
{
    if (!hasSelectedRow())
        return;
    Step step(*this);
    // The box is emptied first, while the gift still exists; takeGiftBack then refreshes the
    // balance display and the total last.
    emptyDonationBox();
    boxLostFocus(2);
    // Clearing takes the gift back whole: a row that still held its record
    // would go to the checkout although the donor removed it.
    takeGiftBack(m_state.selectedRow);
}

// Writes the present delivery, donor name and check boxes into the selected gift. Amount and fees
// stay as they were entered, so balance and total need no update. Without a gift in the row,
// nothing happens.
void DonationSession::CorrectRow()
{
    if (!selectedGift())
        return;
    Step step(*this);
    Gift gift = *selectedGift();
    gift.delivery = m_state.delivery;
    if (m_state.donorName != DonorName::None)
        gift.from = fromText();
    gift.certificate = m_state.certificate;
    gift.proof = m_state.proof;
    setGift(m_state.selectedRow, gift);
}

void DonationSession::chooseCurrency()
{
    Step step(*this);
    if (m_state.entryMode != EntryMode::Dollars) {
        m_state.entryMode = EntryMode::Dollars;
        // Just the unit sign in the visible hint is exchanged, so the hint keeps its number; a
        // hint without the sign stays as it is.
        const qsizetype at = m_state.hintText.indexOf(QLatin1Char('%'));
        if (at >= 0)
            m_state.hintText[at] = QLatin1Char('$');
    }
}

void DonationSession::choosePercentOfBalance()
{
    Step step(*this);
    if (m_state.entryMode != EntryMode::PercentOfBalance) {
        m_state.entryMode = EntryMode::PercentOfBalance;
        const qsizetype at = m_state.hintText.indexOf(QLatin1Char('$'));
        if (at >= 0)
            m_state.hintText[at] = QLatin1Char('%');
    }
}

// Refused once fee handling is locked: earlier gifts were charged under the present choice, and
// the balance would no longer match them.
void DonationSession::chooseAddFees()
{
    if (feeHandlingLocked())
        return;
    Step step(*this);
    m_state.feeHandling = FeeHandling::Add;
    UpdateEstimate();
}

void DonationSession::chooseDeductFees()
{
    if (feeHandlingLocked())
        return;
    Step step(*this);
    m_state.feeHandling = FeeHandling::Deduct;
    UpdateEstimate();
}

// Index 0 adds the fees, any other index deducts them. The focus then goes to the budget, the next
// thing to enter.
void DonationSession::feeOptionReleased(int index)
{
    if (!m_state.feeOptionEnabled)
        return;
    Step step(*this);
    if (index == 0)
        chooseAddFees();
    else
        chooseDeductFees();
    m_state.focus = SessionFocus::Budget;
}

void DonationSession::setDonationEnabledFromChoice()
{
    m_state.donationEnabled = m_state.donorName != DonorName::None;
}

void DonationSession::donorNameClicked(DonorName choice)
{
    Step step(*this);
    m_state.donorName = choice;
    m_state.comboEnabled = false;
    m_state.proofEnabled = Balance > Money::fromRaw(1000 * Money::Scale);
    m_state.certificateEnabled = true;
    // The choice is remembered, but without a budget no donation can be typed and the name boxes
    // are left alone.
    if (m_state.budgetText.isEmpty()) {
        m_state.donationEnabled = false;
        return;
    }
    const QString first = m_state.comboItems.value(0);
    // Entry 0 can hold a placeholder instead of a name; it must not end up as the donor's name on
    // a gift.
    const bool ownNameKnown = !m_state.comboItems.isEmpty() && first != QLatin1String(NoOwnNamePlaceholder);
    switch (choice) {
    case DonorName::Own:
        m_state.distributeEnabled = true;
        // A name already in the box is kept, and the donation box is enabled after the switch.
        if (!m_state.comboText.isEmpty())
            break;
        // These two ways return without the final call: comboTextChanged has already enabled the
        // donation box for a known name, while an unknown one has to come from the contact dialog,
        // with reason 1.
        if (ownNameKnown) {
            comboTextChanged(first);
            ShowHint(3);
            m_state.comboEnabled = true;
            m_state.focus = SessionFocus::Combo;
        } else {
            askContactInfo(quint8(1));
        }
        return;
    case DonorName::Other:
        m_state.comboEnabled = true;
        m_state.focus = SessionFocus::Combo;
        // The donor's own name is taken out, so that it is not used for somebody else by mistake;
        // any other text stays.
        if (!m_state.comboItems.isEmpty() && m_state.comboText == first)
            comboTextChanged(QString());
        ShowHint(4);
        m_state.distributeEnabled = !m_state.comboText.isEmpty();
        break;
    case DonorName::Anonymous:
        m_state.distributeEnabled = true;
        // Emptying the name turns the donation box off through comboTextChanged, and the call
        // after the switch turns it on again. The gift itself gets "Anonymous" from fromText, not
        // from this box.
        comboTextChanged(QString());
        ShowHint(2);
        break;
    case DonorName::None:
        break;
    }
    setDonationEnabledFromChoice();
}

void DonationSession::donorNameCleared()
{
    Step step(*this);
    m_state.donorName = DonorName::None;
}

// Changes the choice alone: RowFee and existing gifts keep their fee until the next
// PrepareDonation, while UpdateEstimate reads the new delivery directly.
void DonationSession::deliveryClicked(Delivery delivery)
{
    Step step(*this);
    m_state.delivery = delivery;
}

void DonationSession::comboTextChanged(const QString &text)
{
    Step step(*this);
    m_state.comboText = text;
    // Follows the text whatever the donor choice is, so callers that allow an empty name have to
    // enable the box again afterwards.
    m_state.donationEnabled = !text.isEmpty();
}

void DonationSession::comboItemsChanged(const QStringList &items)
{
    Step step(*this);
    m_state.comboItems = items;
}

void DonationSession::comboLostFocus()
{
    const QString text = m_state.comboText;
    if (text.isEmpty())
        return;
    Step step(*this);
    m_state.distributeEnabled = true;
    // A name worth keeping goes into the list shown now and to the prompts as well, so both must
    // be updated together.
    if (ShouldRememberName(text, m_state.comboItems)) {
        m_state.comboItems.append(text);
        m_prompts.appendOtherName(text);
    }
    setDonationEnabledFromChoice();
}

void DonationSession::proofClicked(bool checked)
{
    Step step(*this);
    m_state.proof = checked;
    if (!checked)
        return;
    for (int field = 1; field <= 5; ++field) {
        if (contactField(field).isEmpty()) {
            // Unchecked before the dialog opens: its result may check the box again through
            // applyContactAction, and clearing it afterwards would undo that.
            m_state.proof = false;
            askContactInfo(quint8(4));
            return;
        }
    }
}

void DonationSession::certificateClicked(bool checked)
{
    Step step(*this);
    m_state.certificate = checked;
    if (!checked)
        return;
    for (int field = 1; field <= 5; ++field) {
        if (contactField(field).isEmpty()) {
            // Same order as in proofClicked, for the same reason; the box stays off unless the
            // dialog's result sets it.
            m_state.certificate = false;
            askContactInfo(quint8(2));
            return;
        }
    }
}

void DonationSession::selectRow(int row)
{
    Step step(*this);
    // A row outside the list becomes -1, the value for no selection, so later steps stop at
    // hasSelectedRow.
    m_state.selectedRow = row >= 0 && row < m_model.count() ? row : -1;
}

void DonationSession::listRightReleased()
{
    Step step(*this);
    m_state.organizationMenusEnabled = hasSelectedRow() && !m_model.isCountryRow(m_state.selectedRow);
}

void DonationSession::listLeftReleased()
{
    Step step(*this);
    // Called first because it sets organizationMenusEnabled, which is read on the next line as the
    // answer to whether the row is an organization.
    listRightReleased();
    const bool organization = m_state.organizationMenusEnabled;
    const bool budgetSet = !m_state.budgetText.isEmpty();
    m_state.donorNameEnabled = budgetSet;
    const bool nameChosen = m_state.donorName != DonorName::None;
    // Giving needs all three: a budget, an organization row and a chosen donor name. The name and
    // delivery choices below need the budget alone, so they can be made while a heading is
    // selected.
    const bool usable = budgetSet && organization && nameChosen;
    m_state.donationEnabled = usable;
    m_state.distributeEnabled = usable;
    m_state.deliveryEnabled = budgetSet;
    m_state.comboEnabled = budgetSet;
    if (budgetSet)
        ShowHint(1);
    else
        m_state.focus = SessionFocus::Budget;
}
