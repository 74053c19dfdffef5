/*
 * Runs a donation session: it takes a budget, turns typed amounts into gifts held in the cells of
 * the organization model, and keeps the balance in step. Event methods read what the donor typed
 * or chose from `view`, change the money members and the cells, and leave texts, colours, enabled
 * flags and the wanted focus in `view`. The usual path is NewSession, then EnterBudget, then, for
 * a selected row, the options, the donation text and EnterDonation. Dialogs, contact details and
 * the payment method are reached through the prompts object. Totals are summed again from the
 * cells, so a gift's cells must be written or emptied together.
 */
#include "session/session.h"

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "session/rates.h"
#include "core/config.h"

#include <algorithm>
#include <cmath>

namespace {

using Col = OrganizationModel::Column;

// As the first entry of the name list, this means that the donor's own name is not known yet.
constexpr auto Dash = "--";

// Whole-dollar reading of a typed text: the number as written (a comma is a
// thousands separator here), rounded half to even; nullopt when Money cannot
// hold it.
std::optional<Money> typedWholeMoney(const QString &text)
{
    // "1,234.50" becomes "1234.50" and is rounded to 1234, while "1235.50" gives 1236, because a
    // half goes to the even neighbour.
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

// Adds from left to right and stops with nullopt at the first overflow, so callers can refuse the
// amount before they change anything.
std::optional<Money> sum(std::initializer_list<Money> parts)
{
    Money total;
    for (Money part : parts) {
        const auto next = total.checkedAdd(part);
        if (!next)
            return std::nullopt;
        total = *next;
    }
    return total;
}

// What Ok of the contact dialog asks: the own name on top of the donor-name
// list, then the choice that needed the details, as the donor's click.
void applyContactOkAction(DonationSession &session, const std::optional<ContactOkAction> &action,
                          const SessionPrompts &prompts)
{
    // Without an action the dialog leaves the session as it was.
    if (!action)
        return;
    SessionView &v = session.view;
    const QString fullName = prompts.contactDetails().value(FullNameField);
    if (v.comboItems.isEmpty())
        v.comboItems.append(fullName);
    else
        v.comboItems[0] = fullName;
    session.comboTextChanged(fullName);
    // The name is already in the name box at this point, so the click on choice 0 finds it there
    // and does not open the contact dialog again. The choice -1 below means that none is selected.
    if (action->myName == ContactOkAction::MyName::Select && v.donorName != 0) {
        v.donorName = 0;
        session.donorNameClicked(0);
    } else if (action->myName == ContactOkAction::MyName::Clear && v.donorName == 0) {
        v.donorName = -1;
    }
    // These clicks check the contact fields again, so the dialog comes back if one that they need
    // is still empty.
    if (action->checkCertificate && !v.certificate)
        session.certificateClicked(true);
    if (action->checkProof && !v.proof)
        session.proofClicked(true);
}

// Card fee from the rates, putting zero rates back to the usual ones first.
std::optional<Money> cardFeeOf(Rates &rates, Money amount, Money surcharge)
{
    // One zero rate is enough to put both back, and the change stays in the caller's rates, not
    // just in this calculation.
    if (rates.CardFeeRate.isZero() || rates.CardFeeFixed.isZero()) {
        rates.CardFeeRate = Money::fromRaw(29000);
        rates.CardFeeFixed = Money::fromRaw(3000);
    }
    // The surcharge is added to the percentage, not to the amount. For 102 dollars without
    // surcharge the fee is 2.9 percent, 2.958, plus the fixed 0.30, so 3.258.
    const auto rate = rates.CardFeeRate.checkedAdd(surcharge);
    if (!rate)
        return std::nullopt;
    const auto part = amount.percent(*rate);
    if (!part)
        return std::nullopt;
    return part->checkedAdd(rates.CardFeeFixed);
}

QString tooLargeText()
{
    return QStringLiteral("This amount is too large. Please type a smaller amount.");
}

} // namespace

// Adds to what the caller passes in and does not start from zero. A card fee that cannot be read
// counts as zero.
void SumRowFees(const OrganizationModel &model, qint16 &feeTotal, Money &cardTotal)
{
    qint64 fees = feeTotal;
    for (int row : model.sessionRows()) {
        const double fee = Numbers::readValue(model.cell(row, Col::ColFee));
        // A fee that is not finite or reaches a thousand million is left out, so one odd cell
        // cannot spoil the sum or overflow the rounding.
        if (std::isfinite(fee) && std::fabs(fee) < 1.0e9)
            fees += Numbers::roundHalfEven(fee);
        cardTotal += Money::fromValueText(model.cell(row, Col::ColCardFee)).value_or(Money());
    }
    // The total is a 16-bit number of dollars; keep it at the limit rather
    // than let it wrap round to a wrong amount.
    feeTotal = static_cast<qint16>(std::clamp<qint64>(fees, -32768, 32767));
}

RowFeeTotals SumRowFees(const OrganizationModel &model)
{
    RowFeeTotals totals;
    SumRowFees(model, totals.feeTotal, totals.cardTotal);
    return totals;
}

// The unit, "$" or "%", goes into hints 2, 3 and 4 alone. A number outside 1 to 9 gives an empty
// hint.
QString HintText(int number, const QString &unit)
{
    const QString tail = QStringLiteral(" in the Donation box and press <Enter> ");
    switch (number) {
    case 1:
        return QStringLiteral("Choose your preferences: Send Method, Donor Name, Request Certificate, etc");
    case 2: {
        QString text = QStringLiteral("enter the donation as ") + unit + tail;
        text[0] = text[0].toUpper();
        return text;
    }
    case 3:
        return QStringLiteral("Verify your name shows correctly, then enter the donation as ") + unit + tail;
    case 4:
        return QStringLiteral("Enter a name for this donor, then enter the donation as ") + unit + tail;
    case 5:
        return QStringLiteral("Select from the list an organization to donate to.");
    case 6:
        return QStringLiteral("Press the Continue button to finalize this session.");
    case 7:
        return QStringLiteral("Select from the list another organization to donate to.");
    case 8:
        return QStringLiteral("To start over select New Session from the File menu or press Continue to repeat this session");
    case 9:
        return QStringLiteral("Type a Dollar amount for your Budget (US$) on the Budget box + <Enter>");
    default:
        return {};
    }
}

// The catalogue loader is a replaceable function; NewSession calls whatever is set here and skips
// an empty one.
DonationSession::DonationSession(OrganizationModel &model, SessionPrompts &prompts, Rates &rates)
    : reloadCatalogue([](OrganizationModel &m) { LoadCatalogue(m); })
    , m_model(model)
    , m_prompts(prompts)
    , m_rates(rates)
{
}

// -1 stands for no selection. The upper bound also rejects a row number left over from a longer
// list, so methods that touch a row's cells ask this first.
bool DonationSession::hasSelectedRow() const
{
    return view.selectedRow >= 0 && view.selectedRow < m_model.count();
}

// An index the details do not hold gives an empty string, so a missing field and a blank one look
// the same to the callers.
QString DonationSession::contactField(int index) const
{
    return m_prompts.contactDetails().value(index);
}

// A cell that cannot be read as money counts as zero, which lets sums run over rows without a
// gift.
Money DonationSession::cellMoney(int row, int column) const
{
    return Money::fromValueText(m_model.cell(row, column)).value_or(Money());
}

Money DonationSession::oldShare(int row) const
{
    return cellMoney(row, Col::ColAmount) + cellMoney(row, Col::ColFee) + cellMoney(row, Col::ColCardFee);
}

bool DonationSession::cardPayment() const
{
    return m_prompts.paymentMethod() == PaymentMethod::CreditCard;
}

// Delivery 0 is the pool and any other value is charged as stand-alone: with the default rates, 2
// or 3 dollars.
std::optional<Money> DonationSession::deliveryFee() const
{
    const Rates &rates = m_rates;
    return Money::fromWhole(view.delivery == 0 ? rates.PoolFee : rates.StandAloneFee);
}

// The six cells describe one gift and go together. A record left behind would still reach the
// checkout after the amount is gone.
void DonationSession::emptySessionCells(int row)
{
    for (int column : {Col::ColAmount, Col::ColPool, Col::ColFrom, Col::ColRecord, Col::ColFee, Col::ColCardFee})
        m_model.setCell(row, column, QString());
}

// ---- shared procedures ----

void DonationSession::PrepareDonation()
{
    // A disabled proof box must not keep its tick, because BuildRowRecord copies the flag into the
    // record.
    if (!view.proofEnabled)
        view.proof = false;
    // While typing, donationTextChanged keeps whole dollars: "12.50" stands as 12 until this
    // reading makes it 12.50. In percent mode the number is still a percentage here.
    if (Numbers::isNumeric(view.donationText)) {
        // EnterDonation has already refused amounts that do not fit.
        if (const auto typed = Money::fromValueText(view.donationText))
            Donation = *typed;
    }
    // From the first gift on, fee handling is fixed for the session.
    view.feeMenusEnabled = false;
    view.feeOptionEnabled = false;
    RowFee = deliveryFee().value_or(Money());
}

void DonationSession::WriteDonationRow()
{
    if (!hasSelectedRow())
        return;
    const int row = view.selectedRow;
    // "Donors Pool" after its first blank.
    m_model.setCell(row, Col::ColPool, view.delivery == 0 ? QStringLiteral("Pool") : QStringLiteral("Stand-alone"));
    // With no name chosen (-1) the From cell keeps what it had.
    if (view.donorName == 0 || view.donorName == 1)
        m_model.setCell(row, Col::ColFrom, view.comboText);
    if (view.donorName == 2)
        m_model.setCell(row, Col::ColFrom, QStringLiteral("Anonymous"));
    // The delivery fee is written whether fees are added or deducted, since SumRowFees totals it
    // from this cell.
    m_model.setCell(row, Col::ColFee, RowFee.toPlainText());
    // Later sums read this text back, not Donation, so the total given counts the amount as it is
    // written here.
    m_model.setCell(row, Col::ColAmount, Donation.toFixed2Text());
}

void DonationSession::BuildRowRecord()
{
    // Reads the cells back, so it must run after they are written. A row may give
    // "1204,50.00,Pool,Anonymous,0,1": no certificate, but proof of mailing.
    if (!hasSelectedRow())
        return;
    const int row = view.selectedRow;
    const QString record = m_model.cell(row, Col::ColId) + QLatin1Char(',')
        + m_model.cell(row, Col::ColAmount) + QLatin1Char(',')
        + m_model.cell(row, Col::ColPool) + QLatin1Char(',')
        + m_model.cell(row, Col::ColFrom) + QLatin1Char(',')
        + QLatin1Char(view.certificate ? '1' : '0') + QLatin1Char(',')
        + QLatin1Char(view.proof ? '1' : '0');
    m_model.setCell(row, Col::ColRecord, record);
}

void DonationSession::RecalcTotalDonated()
{
    // Starting from zero each time means that a replaced or cleared gift cannot be counted twice.
    // Fees are not part of this total.
    TotalDonated = Money();
    for (int row : m_model.sessionRows())
        TotalDonated += cellMoney(row, Col::ColAmount);
}

void DonationSession::ShowBudgetBalance()
{
    view.budgetText = Budget.toGroupedText();
    view.balanceText = Balance.toGroupedText();
    // A rest of up to 0.001 dollars counts as nothing left and is shown as 0.00, so crumbs from
    // percentages do not keep the session open.
    if (Balance > OneThousandth) {
        view.balanceFore = SessionColours::Black;
        ShowHint(7);
    } else {
        view.balanceText = QStringLiteral("0.00");
        view.balanceFore = SessionColours::Red;
        ShowHint(6);
    }
    // Continue is allowed once the rest cannot pay for more than the row fee. With a fee of 2 and
    // 1.50 left it is enabled, although the hint still invites another gift.
    view.continueEnabled = !(Balance > RowFee);
    view.focus = SessionFocus::List;
}

void DonationSession::EnsurePaymentMethod()
{
    if (m_prompts.paymentMethod() == PaymentMethod::None)
        m_prompts.ensurePaymentMethod();
}

void DonationSession::ShowHint(qint16 number)
{
    view.label6 = HintText(number, view.label3);
}

// Needs the final RowFee and Donation, so percentages must be resolved first. A country other than
// "U.S.A." adds one percentage point: a gift of 100 with a fee of 2 costs 3.9 percent of 102,
// 3.978, plus 0.30, so 4.278.
std::optional<Money> DonationSession::ComputeCardFee()
{
    const bool abroad = contactField(5).toUpper() != QLatin1String("U.S.A.");
    const auto base = RowFee.checkedAdd(Donation);
    if (!base)
        return std::nullopt;
    return cardFeeOf(m_rates, *base, abroad ? Money::fromRaw(Money::Scale) : Money());
}

// Works through the same arithmetic as EnterDonation without touching the balance or the cells.
// The result goes to label8, as the balance that would remain or as "Error".
void DonationSession::UpdateEstimate()
{
    if (!hasSelectedRow())
        return;
    const int row = view.selectedRow;
    const Rates &rates = m_rates;

    auto showError = [this] { view.label8 = QStringLiteral("Error"); };

    // Text that is not a number counts as a gift of zero.
    std::optional<Money> typed = Money();
    if (Numbers::isNumeric(view.donationText))
        typed = Money::fromValueText(view.donationText);
    const auto fee = deliveryFee();
    if (!typed || !fee)
        return showError();

    Money est = Balance;
    const bool deducted = feesDeducted();
    const PaymentMethod method = m_prompts.paymentMethod();
    // The e-check fee is charged once per session, so it comes off the estimate just while no gift
    // has taken it.
    if (deducted && method == PaymentMethod::ECheck && TotalDonated.isZero() && !m_eCheckFeeTaken)
        est -= rates.ECheckFee;
    // The percentage applies to what is left after the e-check fee: 10 percent of a balance of 205
    // with a fee of 5 is 20.
    if (percentMode()) {
        typed = est.percent(*typed);
        if (!typed)
            return showError();
    }
    // No surcharge for donors abroad here: the estimate stays a guide.
    const auto feeBase = typed->checkedAdd(*fee);
    const auto cardFee = feeBase ? cardFeeOf(m_rates, *feeBase, Money()) : std::nullopt;
    if (!cardFee)
        return showError();

    const Money amountCell = cellMoney(row, Col::ColAmount);
    const Money feeCell = cellMoney(row, Col::ColFee);
    const Money cardCell = cellMoney(row, Col::ColCardFee);
    // A new gift replaces the one in the row, so the old amount and its fees count as available
    // again.
    const auto limit = sum({est, amountCell, feeCell, cardCell});
    if (!limit)
        return showError();

    bool error = false;
    if (deducted) {
        // The card fee matters for card payment alone. With a limit of 100 and a delivery fee of
        // 2, a gift of 95 has a card fee of 3.113, needs 100.113 and shows "Error".
        const auto need = method == PaymentMethod::CreditCard ? sum({*typed, *cardFee, *fee}) : sum({*typed, *fee});
        error = !need || *need > *limit;
    }
    if (*typed > *limit)
        error = true;
    if (error)
        return showError();

    est = est + amountCell - *typed;
    // Added fees are paid on top and leave the balance alone. Deducted ones swap the row's old
    // fees for the new, and a zero amount hands the old ones back because the gift goes away.
    if (deducted) {
        if (typed->isZero())
            est = est + feeCell + cardCell;
        else if (method == PaymentMethod::CreditCard)
            est = est + feeCell + cardCell - *fee - *cardFee;
        else
            est = est + feeCell - *fee;
    }
    view.label8 = QLatin1Char(' ') + est.toPlainText() + QLatin1Char(' ');
}

// ---- donation entry ----

bool DonationSession::isAcceptedKey(QChar ch)
{
    // Code 8 is the backspace key, which has to pass or the donor could not delete.
    return ch.unicode() == 8 || ch == QLatin1Char('.') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
}

// Drops signs, commas and letters, so "$1,250.00" becomes "1250.00". Repeated points are kept;
// whether the text is a number is tested when it is used.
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

// With the whole text selected, the next key typed replaces the refused amount.
void DonationSession::donationAmountTooLarge()
{
    m_prompts.showInputError(tooLargeText(), ProductName() + QStringLiteral(" - Input Error"));
    view.focus = SessionFocus::Donation;
    view.selectAllInFocus = true;
}

void DonationSession::EnterBudget()
{
    if (!Numbers::isNumeric(view.budgetText))
        return;
    // The typed amount is added to the budget already there: 500 typed on a budget of 200 gives
    // 700. The sum is checked before Budget changes, so a refusal leaves it as it was.
    const auto typed = typedWholeMoney(view.budgetText);
    const auto total = typed ? Budget.checkedAdd(*typed) : std::nullopt;
    if (!total) {
        m_prompts.showInputError(tooLargeText(), ProductName() + QStringLiteral(" - Input Error"));
        view.focus = SessionFocus::Budget;
        view.selectAllInFocus = true;
        return;
    }
    Budget = *total;
    if (Budget.isZero())
        return;

    bool confirmed = true;
    // The question goes by the new total, not by the typed part, and 9999 itself already triggers
    // it.
    if (Budget >= Money::fromRaw(9999 * Money::Scale)) {
        confirmed = m_prompts.askYesNo(
            QStringLiteral("You have entered a very large amount of money. Are you sure this is correct"),
            QStringLiteral("Alert! "), SessionPrompts::Icon::Question);
        if (!confirmed) {
            // After a No, gifts already made must stay covered, so the budget shrinks to their
            // total and the display is refreshed below. With none given, the entry is wiped.
            if (TotalDonated > Money()) {
                view.budgetText = TotalDonated.toPlainText();
                Budget = TotalDonated;
                view.balanceText = QStringLiteral("0");
                Balance = Money();
            } else {
                view.budgetText.clear();
                view.balanceText.clear();
                Budget = Money();
                return;
            }
        }
    }
    if (confirmed) {
        // Once a gift stands, the payment method is not asked for again, as its fees were worked
        // out with that method.
        if (TotalDonated.isZero())
            EnsurePaymentMethod();
        PaymentTotal = Budget;
        Balance = Budget - TotalDonated;
        // With fees deducted the gifts' fees were already taken from the
        // balance; starting afresh from the budget must not hand them back.
        if (feesDeducted() && !TotalDonated.isZero()) {
            // With a budget of 500, gifts of 200, delivery fees of 4 and card fees of 6.50, the
            // balance becomes 289.50.
            const RowFeeTotals fees = SumRowFees(m_model);
            Balance = Balance - Money::fromRaw(qint64(fees.feeTotal) * Money::Scale) - fees.cardTotal;
            if (m_eCheckFeeTaken)
                Balance = Balance - m_rates.ECheckFee;
        }
        // The balance starts afresh from the budget here; with nothing given
        // the e-check fee is no longer in it and the next gift takes it.
        if (TotalDonated.isZero())
            m_eCheckFeeTaken = false;
        view.label8 = Balance.toPlainText();
        view.budgetText = Budget.toGroupedText();
        view.budgetBold = true;
        view.budgetBack = SessionColours::LightGrey;
        view.balanceBack = SessionColours::InactiveCaptionText;
        ShowHint(5);
    }
    ShowBudgetBalance();
    view.label8Visible = false;
}

void DonationSession::EnterDonation()
{
    if (!hasSelectedRow())
        return;
    // A country heading has no organization to send a gift to; the Donation
    // box may still have the focus when Locate or Find selected one.
    if (!m_model.cell(view.selectedRow, Col::ColCountry).isEmpty()) {
        view.focus = SessionFocus::List;
        return;
    }
    // Without a country in the contact details the card fee cannot be settled, so the dialog comes
    // first. The gift is not entered in this pass, and the donor has to press Enter again.
    if (contactField(5).isEmpty()) {
        applyContactOkAction(*this, m_prompts.askContactInfo(std::nullopt), m_prompts);
        return;
    }
    // An amount Money cannot hold is refused before anything changes.
    if (Numbers::isNumeric(view.donationText) && !Money::fromValueText(view.donationText))
        return donationAmountTooLarge();

    // These copies are taken before the e-check fee is charged, so undoing also returns that fee.
    // No cell has been written when undoTooLarge can run. It restores the view before it reports,
    // or the focus set by the report would be lost.
    const int row = view.selectedRow;
    const Money balanceBefore = Balance;
    const Money donationBefore = Donation;
    const Money rowFeeBefore = RowFee;
    const SessionView viewBefore = view;
    auto undoTooLarge = [&] {
        Balance = balanceBefore;
        Donation = donationBefore;
        RowFee = rowFeeBefore;
        view = viewBefore;
        donationAmountTooLarge();
    };

    const bool deducted = feesDeducted();
    const PaymentMethod method = m_prompts.paymentMethod();
    Money eCheckTaken;
    // The fee leaves the balance before percentages and limits are worked out, but
    // m_eCheckFeeTaken is set only once the outcome is known.
    if (deducted && method == PaymentMethod::ECheck && TotalDonated.isZero() && !m_eCheckFeeTaken) {
        eCheckTaken = m_rates.ECheckFee;
        Balance -= eCheckTaken;
    }

    PrepareDonation();
    // From here on Donation is dollars: 25 on a balance of 400 gives 100. The balance does not yet
    // include the row's old gift, so replacing one with 300 left gives 75.
    if (percentMode()) {
        const auto share = Balance.percent(Donation);
        if (!share)
            return undoTooLarge();
        Donation = *share;
    }
    const auto cardFee = ComputeCardFee();
    if (!cardFee)
        return undoTooLarge();

    const Money amountCell = cellMoney(row, Col::ColAmount);
    const Money feeCell = cellMoney(row, Col::ColFee);
    const Money cardCell = cellMoney(row, Col::ColCardFee);
    const auto available = sum({Balance, amountCell, feeCell, cardCell});
    if (!available)
        return undoTooLarge();

    // If the budget was adjusted, the balance has been settled at zero and the e-check fee stays
    // charged. Otherwise the fee goes back, because no gift was made.
    auto refuse = [&](Money fee) {
        if (RefuseDonation(2, fee))
            m_eCheckFeeTaken = m_eCheckFeeTaken || !eCheckTaken.isZero();
        else
            Balance += eCheckTaken;
    };
    if (deducted) {
        const bool card = method == PaymentMethod::CreditCard;
        const auto need = card ? sum({RowFee, Donation, *cardFee}) : sum({RowFee, Donation});
        if (!need || *need > *available)
            return refuse(card ? *cardFee : Money());
    }
    // When fees are added on top, the gift alone has to fit.
    if (Donation > *available)
        return refuse(*cardFee);

    // The old amount returns and the new one leaves. With deducted card fees, a balance of 100 and
    // a gift of 50 into an empty row, the delivery fee of 2 and the card fee of 1.808 follow, and
    // 46.192 remains.
    Balance = Balance + amountCell - Donation;
    if (!Donation.isZero()) {
        if (deducted) {
            if (method == PaymentMethod::CreditCard) {
                Balance = Balance + feeCell - RowFee - *cardFee + cardCell;
                m_model.setCell(row, Col::ColFee, RowFee.toPlainText());
                m_model.setCell(row, Col::ColCardFee, cardFee->toPlainText());
            } else {
                Balance = Balance + feeCell - RowFee;
                m_model.setCell(row, Col::ColFee, RowFee.toPlainText());
            }
        }
        m_eCheckFeeTaken = m_eCheckFeeTaken || !eCheckTaken.isZero();
    } else {
        // Entering zero takes the gift back: deducted fees return, the row is emptied, and an
        // e-check fee charged in this call is refunded. One charged by an earlier gift stays.
        if (deducted)
            Balance = Balance + feeCell + cardCell;
        emptySessionCells(row);
        Balance += eCheckTaken;
    }
    if (Balance < Money()) {
        // The fee is carved out of a gift that overshoots; a gift smaller
        // than the fee would turn negative, so it keeps what really fits.
        const Money reduced = Donation - RowFee;
        // With fees added, a balance of 10 and a row holding 50 plus a fee of 2, a gift of 62
        // passes the check but leaves -2. Less the fee of 2 it becomes 60, which is exactly the 10
        // and 50 there were.
        Donation = reduced > Money() ? reduced : Donation + Balance;
        Balance = Money();
        if (Donation.isZero())
            emptySessionCells(row);
    }
    view.balanceText = Balance.toGroupedText();
    emptyDonationBox();
    if (!Donation.isZero()) {
        // The record is built from the cells, so the row has to be written first.
        WriteDonationRow();
        BuildRowRecord();
        view.balanceText = Balance.toGroupedText();
        view.focus = SessionFocus::List;
    }
    // Also after a gift taken back, so that a later budget entry starts from
    // what is really given.
    RecalcTotalDonated();
    ShowBudgetBalance();
    view.label8Visible = false;
}

// The index names the box to return to: 0 budget, 1 balance, anything else donation. The result
// says whether the budget was adjusted instead, which EnterDonation needs to settle the e-check
// fee.
bool DonationSession::RefuseDonation(int boxIndex, Money cardFee)
{
    const bool adjusted = ShowMaxDonation(cardFee);
    view.focus = boxIndex == 0 ? SessionFocus::Budget : boxIndex == 1 ? SessionFocus::Balance : SessionFocus::Donation;
    view.selectAllInFocus = true;
    return adjusted;
}

// The card fee passed in belongs to the refused amount. With 30 left, a delivery fee of 2 and a
// card fee of 1.50, the result is 26.50; it turns negative when the fees alone exceed the balance.
static Money maxDonation(Money balance, Money cardFee, Money rowFee, bool deducted)
{
    return deducted ? balance - cardFee - rowFee : balance;
}

bool DonationSession::ShowMaxDonation(Money cardFee)
{
    const Money max = maxDonation(Balance, cardFee, RowFee, feesDeducted());
    // No gift fits at all when the maximum is negative, so the donor is offered a smaller budget
    // instead of a limit.
    if (max < Money())
        return OfferBudgetAdjust(cardFee);

    QString extra = max.toPlainText();
    if (view.label3 == QLatin1String("%")) {
        extra += QStringLiteral(" A ") + QStringLiteral("Donation") + QStringLiteral(" of ") + view.donationText
            + QLatin1Char(' ') + view.label3 + QStringLiteral(" is larger than the Budget");
    }
    m_prompts.showAppMessage(13, 2, extra);
    // A row that already holds a gift keeps the card fee of that gift; it was
    // taken from the balance and is owed at the checkout.
    if (hasSelectedRow() && m_model.cell(view.selectedRow, Col::ColAmount).isEmpty())
        m_model.setCell(view.selectedRow, Col::ColCardFee, QString());
    return false;
}

bool DonationSession::OfferBudgetAdjust(Money cardFee)
{
    const Money max = maxDonation(Balance, cardFee, RowFee, feesDeducted());
    const bool yes = m_prompts.askYesNo(
        QStringLiteral("With the present options the maximum donation is: $") + max.toPlainText()
            + QStringLiteral(".   Would you like to adjust the Budget instead?   "),
        ProductName() + QStringLiteral(" - Input Error"), SessionPrompts::Icon::Information);
    // The budget can shrink only if gifts and balance together fall short of it, which means that
    // fees have been taken out as well.
    if (!yes || !(TotalDonated + Balance < Budget))
        return false;
    // Cutting the unspent rest off the budget brings the balance to zero: a budget of 100 with 95
    // given, 4 in fees and 1 left becomes 99.
    Budget = Budget - Balance;
    Balance = Money();
    Donation = Money();
    view.budgetText = Budget.toGroupedText();
    view.balanceText = Balance.toGroupedText();
    view.balanceFore = SessionColours::Red;
    emptyDonationBox();
    view.continueEnabled = true;
    if (hasSelectedRow() && m_model.cell(view.selectedRow, Col::ColAmount).isEmpty())
        m_model.setCell(view.selectedRow, Col::ColCardFee, QString());
    view.label8 = QStringLiteral("0");
    return true;
}

// ---- box events ----

// Emptying the box is a change of its text like any other: the proof of
// mailing follows the amount left.
void DonationSession::emptyDonationBox()
{
    // An empty box is left alone, so no change event runs without a change.
    if (!view.donationText.isEmpty())
        donationTextChanged(QString());
}

void DonationSession::donationTextChanged(const QString &text)
{
    view.donationText = text;
    const bool numeric = Numbers::isNumeric(text);
    if (numeric) {
        if (const auto whole = typedWholeMoney(text))
            Donation = *whole;
    }
    const Money thousand = Money::fromRaw(1000 * Money::Scale);
    // Donation is in whole dollars here, so "999.60" counts as 1000 and can qualify while "999.40"
    // does not. The balance must cover the amount too.
    view.proofEnabled = Donation >= thousand && Balance >= Donation;
    if (numeric)
        UpdateEstimate();
}

void DonationSession::boxGotFocus(int index)
{
    if (m_model.count() == 0)
        return;
    if (index == 0) {
        view.budgetBold = false;
        // Continue is blocked while the budget is being edited with money left; boxLostFocus
        // decides again afterwards.
        if (Balance > Money())
            view.continueEnabled = false;
    } else if (index == 2) {
        // A heading has no organization name. Without an organization or a budget there is nothing
        // to donate to or from, so the focus goes back to the list.
        const bool heading = !hasSelectedRow() || m_model.cell(view.selectedRow, Col::ColOrganization).isEmpty();
        if (heading || view.budgetText.isEmpty()) {
            view.focus = SessionFocus::List;
            return;
        }
        view.label8Visible = true;
        // A gift in another person's name needs that name first, so the focus moves on to the name
        // box.
        if (view.donorName == 1 && view.comboText.isEmpty()) {
            view.comboEnabled = true;
            view.focus = SessionFocus::Combo;
        }
    }
}

void DonationSession::boxLostFocus(int)
{
    // The rule is the same for every box, so the index is ignored. Without a budget text Continue
    // keeps its state.
    if (!view.budgetText.isEmpty())
        view.continueEnabled = !(Balance > RowFee);
}

void DonationSession::boxEnterReleased(int index)
{
    // Enter in the balance box changes no amounts and just refreshes the display.
    switch (index) {
    case 0:
        EnterBudget();
        break;
    case 1:
        ShowBudgetBalance();
        view.label8Visible = false;
        break;
    case 2:
        EnterDonation();
        break;
    default:
        break;
    }
}

// ---- session commands ----

void DonationSession::NewSession()
{
    // Resets the session but not the delivery and fee handling choices, which carry over; the fee
    // choice is merely unlocked again.
    view.budgetBack = SessionColours::WindowBackground;
    view.balanceBack = SessionColours::WindowBackground;
    view.budgetText.clear();
    view.balanceText.clear();
    view.donationText.clear();
    m_model.clear();
    ShowHint(9);
    view.donorNameEnabled = false;
    view.deliveryEnabled = false;
    view.comboEnabled = false;
    view.proofEnabled = false;
    view.certificateEnabled = false;
    view.feeMenusEnabled = true;
    view.mnuChgPayMethodEnabled = true;
    if (reloadCatalogue)
        reloadCatalogue(m_model);

    // The rows have been replaced, so an old selection would point at some other organization.
    view.selectedRow = -1;
    Balance = Budget = Donation = TotalDonated = PaymentTotal = Money();
    m_eCheckFeeTaken = false;
    view.certificate = false;
    view.donationEnabled = false;
    view.donorName = -1;
    view.feeOptionEnabled = true;
    view.comboText.clear();
    view.caption = ProductName();
    view.mnuPrntSessionEnabled = false;
    view.mnuDistribFavsEnabled = false;
    view.label8 = QStringLiteral("0");
    view.label8Visible = false;
    view.continueTag.clear();
    // With the method forgotten, the first budget of the new session asks for one again.
    m_prompts.clearPaymentMethod();
}

void DonationSession::takeGiftBack(int row)
{
    // The cells are read before they are emptied, and the total is summed after that. Fees return
    // just when they were deducted, because added ones never left the balance.
    Balance += cellMoney(row, Col::ColAmount);
    if (feesDeducted())
        Balance = Balance + cellMoney(row, Col::ColFee) + cellMoney(row, Col::ColCardFee);
    emptySessionCells(row);
    RecalcTotalDonated();
    ShowBudgetBalance();
}

void DonationSession::ClearRow()
{
    if (!hasSelectedRow())
        return;
    emptyDonationBox();
    boxLostFocus(2);
    const int row = view.selectedRow;
    // Clearing takes the gift back whole: a row that still held its record
    // would go to the checkout although the donor removed it.
    if (!m_model.cell(row, Col::ColAmount).isEmpty() || !m_model.cell(row, Col::ColRecord).isEmpty()) {
        takeGiftBack(row);
        return;
    }
    // The row has neither an amount nor a record here, so there is no money to return and these
    // texts are simply cleared.
    m_model.setCell(row, Col::ColAmount, QString());
    m_model.setCell(row, Col::ColPool, QString());
    m_model.setCell(row, Col::ColFrom, QString());
}

void DonationSession::CorrectRow()
{
    if (!hasSelectedRow())
        return;
    const int row = view.selectedRow;
    // A row with neither delivery nor name has no gift to correct.
    if (m_model.cell(row, Col::ColPool).isEmpty() && m_model.cell(row, Col::ColFrom).isEmpty())
        return;
    m_model.setCell(row, Col::ColPool, view.delivery == 0 ? QStringLiteral("Pool") : QStringLiteral("Stand-alone"));
    if (view.donorName == 0 || view.donorName == 1)
        m_model.setCell(row, Col::ColFrom, view.comboText);
    if (view.donorName == 2)
        m_model.setCell(row, Col::ColFrom, QStringLiteral("Anonymous"));
    // The record holds copies of the cells just changed, along with the current certificate and
    // proof flags, so it has to be built again.
    BuildRowRecord();
}

void DonationSession::chooseCurrency()
{
    QString hint = view.label6;
    // The two unit flags exclude each other. Changing the sign inside the present hint keeps its
    // wording without having to know its number.
    if (!view.mnuDirectCurr) {
        view.mnuDirectCurr = true;
        view.mnuPercentBal = false;
        view.label3 = QStringLiteral("$");
        const qsizetype at = hint.indexOf(QLatin1Char('%'));
        if (at >= 0)
            hint[at] = QLatin1Char('$');
    }
    view.label6 = hint;
}

void DonationSession::choosePercentOfBalance()
{
    QString hint = view.label6;
    if (!view.mnuPercentBal) {
        view.mnuPercentBal = true;
        view.mnuDirectCurr = false;
        view.label3 = QStringLiteral("%");
        const qsizetype at = hint.indexOf(QLatin1Char('$'));
        if (at >= 0)
            hint[at] = QLatin1Char('%');
    }
    view.label6 = hint;
}

void DonationSession::chooseAddFees()
{
    view.mnuDeductFees = false;
    view.mnuAddFees = true;
    view.feeOption = 0;
    // The fee handling decides what the typed gift leaves, so the estimate is worked out again.
    UpdateEstimate();
}

void DonationSession::chooseDeductFees()
{
    view.mnuAddFees = false;
    view.mnuDeductFees = true;
    view.feeOption = 1;
    UpdateEstimate();
}

void DonationSession::feeOptionReleased(int index)
{
    // PrepareDonation switches this off with the first gift, because the balance already reflects
    // one way of handling fees.
    if (!view.feeOptionEnabled)
        return;
    if (index == 0)
        chooseAddFees();
    else
        chooseDeductFees();
    view.focus = SessionFocus::Budget;
}

void DonationSession::setDonationEnabledFromChoice()
{
    // Goes by the choice alone and so overrides what comboTextChanged set from the text.
    view.donationEnabled = view.donorName >= 0;
}

void DonationSession::donorNameClicked(int index)
{
    view.donorName = index;
    view.comboEnabled = false;
    // This is a first guess from the balance; typing an amount decides it again.
    view.proofEnabled = Balance > Money::fromRaw(1000 * Money::Scale);
    view.certificateEnabled = true;
    // Without a budget the choice is remembered, but no donation can be typed yet.
    if (view.budgetText.isEmpty()) {
        view.donationEnabled = false;
        return;
    }
    const QString first = view.comboItems.value(0);
    const bool ownNameKnown = !view.comboItems.isEmpty() && first != QLatin1String(Dash);
    switch (index) {
    case 0:
        view.mnuDistribFavsEnabled = true;
        // A name already in the box is kept, and the donation is enabled at the end.
        if (!view.comboText.isEmpty())
            break;
        if (ownNameKnown) {
            comboTextChanged(first);
            ShowHint(3);
            view.comboEnabled = true;
            view.focus = SessionFocus::Combo;
        } else {
            // The own name is not known, so the contact dialog supplies it, and its answer may
            // select this choice again.
            applyContactOkAction(*this, m_prompts.askContactInfo(quint8(1)), m_prompts);
        }
        return;
    case 1:
        view.comboEnabled = true;
        view.focus = SessionFocus::Combo;
        // The donor's own name is removed here, so that it does not go out as the other name.
        if (!view.comboItems.isEmpty() && view.comboText == first)
            comboTextChanged(QString());
        ShowHint(4);
        view.mnuDistribFavsEnabled = !view.comboText.isEmpty();
        break;
    case 2:
        view.mnuDistribFavsEnabled = true;
        // Clearing the name switches the donation off, but the call at the end switches it back
        // on, since an anonymous gift needs no name.
        comboTextChanged(QString());
        ShowHint(2);
        break;
    default:
        break;
    }
    setDonationEnabledFromChoice();
}

void DonationSession::comboTextChanged(const QString &text)
{
    view.comboText = text;
    view.donationEnabled = !text.isEmpty();
}

void DonationSession::comboLostFocus()
{
    const QString text = view.comboText;
    if (text.isEmpty())
        return;
    view.mnuDistribFavsEnabled = true;
    const QString first = view.comboItems.value(0);
    // A new name is added once. Nothing is added while the first entry is still the placeholder,
    // because that place belongs to the own name.
    if (text != first && first != QLatin1String(Dash)
        && !view.comboItems.mid(1).contains(text)) {
        view.comboItems.append(text);
        m_prompts.appendOtherName(text);
    }
    setDonationEnabledFromChoice();
}

void DonationSession::proofClicked(bool checked)
{
    view.proof = checked;
    if (!checked)
        return;
    for (int field = 1; field <= 5; ++field) {
        if (contactField(field).isEmpty()) {
            // The tick is removed before the dialog opens, because applyContactOkAction clicks the
            // proof again only if it is off. If the dialog asks for nothing, it stays off.
            view.proof = false;
            applyContactOkAction(*this, m_prompts.askContactInfo(quint8(4)), m_prompts);
            return;
        }
    }
}

void DonationSession::certificateClicked(bool checked)
{
    view.certificate = checked;
    if (!checked)
        return;
    // Contact fields 1 to 5 must all be filled before a certificate can be requested; the first
    // empty one opens the dialog.
    for (int field = 1; field <= 5; ++field) {
        if (contactField(field).isEmpty()) {
            view.certificate = false;
            applyContactOkAction(*this, m_prompts.askContactInfo(quint8(2)), m_prompts);
            return;
        }
    }
}

void DonationSession::listRightReleased()
{
    // A row with a country text is a heading, so the organization menus stay off for it.
    view.organizationMenusEnabled = hasSelectedRow() && m_model.cell(view.selectedRow, Col::ColCountry).isEmpty();
}

void DonationSession::listLeftReleased()
{
    // This runs first because it works out whether the row is an organization, which is read on
    // the next line.
    listRightReleased();
    const bool organization = view.organizationMenusEnabled;
    const bool budgetSet = !view.budgetText.isEmpty();
    view.donorNameEnabled = budgetSet;
    const bool nameChosen = view.donorName >= 0;
    // A donation needs a budget, an organization row and a chosen name. Without a budget the name,
    // delivery and combo controls are off too, and the focus goes to the budget box.
    const bool usable = budgetSet && organization && nameChosen;
    view.donationEnabled = usable;
    view.mnuDistribFavsEnabled = usable;
    view.deliveryEnabled = budgetSet;
    view.comboEnabled = budgetSet;
    if (budgetSet)
        ShowHint(1);
    else
        view.focus = SessionFocus::Budget;
}
