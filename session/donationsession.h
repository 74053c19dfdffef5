// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/gift.h"
#include "core/money.h"
#include "profile/contactinfo.h"
#include "session/paymentmethod.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <map>
#include <optional>

class OrganizationModel;
struct Rates;
struct Spread;
struct SpreadCosts;

// What the session needs from the rest of the program: questions, notices,
// dialogs and the donor's contact details. The window answers with the real
// dialogs; tests answer with fakes. Dialogs return what the donor chose; the
// session goes on with it.
class SessionPrompts
{
public:
    virtual ~SessionPrompts() = default;

    // A Yes/No question; true for Yes.
    enum class Icon { Question, Information };
    virtual bool askYesNo(const QString &text, const QString &title, Icon icon) = 0;
    // The numbered notice (message 13 is the maximum donation).
    virtual void showAppMessage(quint8 code, quint8 titleKind, QString &extra) = 0;
    // An amount the program cannot hold.
    virtual void showInputError(const QString &text, const QString &title) = 0;
    // Returns once a payment method is chosen or the payment dialog closed:
    // the method chosen, None when the donor closed the dialog.
    virtual PaymentMethod ensurePaymentMethod() = 0;
    virtual PaymentMethod paymentMethod() const = 0;
    // Deselects the payment methods (New Session).
    virtual void clearPaymentMethod() = 0;
    // Opens the contact dialog with the main window unusable until it
    // closes; a reason, when given, becomes ContactInfoReason first. What Ok
    // asks of the main window, nullopt when the donor cancelled (or the
    // dialog goes on without waiting).
    virtual std::optional<ContactOkAction> askContactInfo(std::optional<quint8> reason) = 0;
    // Full name, address, city, state, postal code, country, e-mail.
    virtual QStringList contactDetails() const = 0;
    // Adds a donor name to the names file.
    virtual void appendOtherName(const QString &name) = 0;
    // The message composer, when the contact details were asked for it.
    virtual void showComposer() {}
};

// Which widget the session wants the keyboard focus on next.
enum class SessionFocus { Unchanged, List, Budget, Balance, Donation, Combo };

// The donor-name choice; the values are the indexes of the three buttons.
enum class DonorName : qint8 { None = -1, Own = 0, Other = 1, Anonymous = 2 };
enum class FeeHandling : quint8 { Add, Deduct };
enum class EntryMode : quint8 { Dollars, PercentOfBalance };

// Colours of the boxes, as the program names them (OLE colour values).
namespace SessionColours {
inline constexpr quint32 WindowBackground = 0x80000005;      // system window background
inline constexpr quint32 InactiveCaptionText = 0x80000013;   // balance box after a budget
inline constexpr quint32 LightGrey = 0x00E0E0E0;             // budget box after a budget
inline constexpr quint32 Black = 0;
inline constexpr quint32 Red = 255;
}

// What the session holds besides its money: the donor's choices, the texts
// of the boxes and what its controls show. The window draws this; it never
// writes it back.
struct SessionState
{
    // Budget, Balance and Donation boxes.
    QString budgetText;
    QString balanceText;
    QString donationText;
    bool budgetEnabled = true;
    bool donationEnabled = false;
    bool budgetBold = false;          // 9 point bold after a budget, else 8 point
    quint32 budgetBack = SessionColours::WindowBackground;
    quint32 balanceBack = SessionColours::WindowBackground;
    quint32 balanceFore = SessionColours::Black;

    DonorName donorName = DonorName::None;
    bool donorNameEnabled = false;
    Delivery delivery = Delivery::DonorsPool;
    bool deliveryEnabled = false;
    FeeHandling feeHandling = FeeHandling::Add;
    bool feeOptionEnabled = true;     // the two fee buttons
    bool feeMenusEnabled = true;      // the two fee menu items
    EntryMode entryMode = EntryMode::Dollars;
    // Round Totals: the checkout reads it; no command changes it.
    bool roundTotals = true;

    bool proof = false;               // Send Proof of Mailing
    bool proofEnabled = false;
    bool certificate = false;         // Request Certificate
    bool certificateEnabled = false;

    QString comboText;                // the donor name box
    QStringList comboItems;           // item 0 the own name or "--"
    bool comboEnabled = false;

    bool distributeEnabled = false;
    bool printSessionEnabled = false;
    bool organizationMenusEnabled = false;   // the six organization items

    QString hintText = QCoreApplication::translate("DonationSession", "Type a Dollar amount in the Budget box and press <Enter>");
    QString estimateText = QStringLiteral("0");
    bool estimateVisible = false;

    bool continueEnabled = false;
    QString caption;                  // window caption; empty until New Session

    int selectedRow = -1;             // the list's selected row, -1 none

    // One-shot requests the window carries out (takeFocusRequest).
    SessionFocus focus = SessionFocus::Unchanged;
    bool selectAllInFocus = false;

    // The unit beside the Donation box: "$" or "%".
    QString unit() const;
};

// The fee totals of the gifts, for the checkout: the service fees in whole
// dollars (each rounded half to even) and the card fees.
struct RowFeeTotals
{
    Money feeTotal;
    Money cardTotal;
};

// One gift with the row and organization it goes to.
struct SessionGift
{
    int row = -1;
    qint32 organizationId = 0;
    QString organizationName;
    Gift gift;
};

// The hint texts shown in Label6; U is the unit caption ("$" or "%").
QString HintText(int number, const QString &unit);

// One donation session on the main window's organization list. It owns its
// money, its choices and one Gift per donated row; the list shows the gifts
// through GiftSource. Every public step ends with changed().
class DonationSession final : public QObject, public GiftSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DonationSession)

public:
    DonationSession(OrganizationModel &model, SessionPrompts &prompts, Rates &rates);
    ~DonationSession() override;

    const SessionState &state() const { return m_state; }
    OrganizationModel &model() { return m_model; }
    const Rates &rates() const { return m_rates; }

    // ---- read by the checkout, history, printing, favourites, ranking ----
    Money budget() const { return Budget; }
    Money balance() const { return Balance; }
    // The gift being entered, or after an entry the amount written.
    Money donation() const { return Donation; }
    Money totalDonated() const { return TotalDonated; }
    // Service fee of the gift prepared last (0 before the first).
    Money rowFee() const { return RowFee; }
    // Recomputed by the checkout; the budget after each budget entry.
    Money paymentTotal() const { return PaymentTotal; }
    PaymentMethod paymentMethod() const;
    FeeHandling feeHandling() const { return m_state.feeHandling; }
    bool feesDeducted() const { return m_state.feeHandling == FeeHandling::Deduct; }
    bool percentMode() const { return m_state.entryMode == EntryMode::PercentOfBalance; }
    bool roundTotals() const { return m_state.roundTotals; }
    // The gifts in list order.
    QList<SessionGift> gifts() const;
    // The record of a row's gift ("" when it holds none).
    QString RowRecord(int row) const;
    // Sums of the gifts' fees; nullopt when a sum is too large to hold.
    std::optional<RowFeeTotals> SumRowFees() const;
    // The e-check fee has been taken from the balance in this session.
    bool eCheckFeeTaken() const { return m_eCheckFeeTaken; }

    // GiftSource
    const Gift *giftAt(int row) const override;
    QList<int> giftRows() const override;

    // ---- steps ----
    // Recall: puts gifts back on their rows (organization rows only) and
    // totals them; false when a row cannot take a gift or the total does not
    // fit, and then nothing changes.
    bool putGiftsBack(const QList<std::pair<int, Gift>> &gifts);
    // Distribute: gives `donation` to `row` as Enter in the Donation box
    // would, without filling the box.
    void enterDonationFor(int row, Money donation);
    // A plan's gift: as enterDonationFor, the amount money in either entry
    // mode.
    void enterMoneyFor(int row, Money amount);
    // The weighted shares of the balance that Distribute would give, with
    // what the entries take for each; nullopt when not a cent each fits.
    std::optional<Spread> spreadOfBalance(const QList<qint64> &weights);
    // Recall Last Session: the caption names the session's date, the gifts
    // go back on their rows, the budget becomes their total (shown in the
    // budget box, grey and bold, with the balance "0.00" in red when there
    // is one) and the fee handling is locked to adding fees until New
    // Session. A gift on a row that showed no fee takes its delivery's fee;
    // the balance, the other fees and the other rows stay as they are.
    // False when the gifts cannot be put back; nothing changes then.
    bool recallSession(const QString &date, const QList<std::pair<int, Gift>> &gifts);
    // A checkout went as far as the amount to pay: PaymentTotal from now on.
    void setPaymentTotal(Money total) { PaymentTotal = total; }
    // A finished checkout: "Print this session" usable, hint 8.
    void checkoutFinished();
    // Distribute over the favourites: the gifts on rowsToClear go back whole
    // (fees and record with them), then every favourite found gets the same
    // share, as a currency amount also in the percentage mode.
    // favouriteRows has one row per favourite in menu order, -1 for one not
    // in the list: it counts in the division and its share stays in the
    // balance. The share is the most in whole cents for which all the gifts
    // and what the session takes for them fit. When not even a cent each
    // fits, the maximum donation is shown once and nothing changes. False
    // when nothing was shared.
    // With weights (one per favourite, each 1 or more) the shares follow
    // them instead (ShareBalance): when a cent for the lightest does not fit,
    // the same refusal.
    bool distribute(const QList<int> &rowsToClear, const QList<int> &favouriteRows,
                    const QList<qint64> &weights = {});
    // Fee handling is fixed from the first gift until New Session; the menu
    // commands and the wizard's answer then change nothing.
    bool feeHandlingLocked() const { return !m_state.feeMenusEnabled || !m_state.feeOptionEnabled; }

    // Shared procedures.
    void PrepareDonation();
    void WriteDonationRow();
    void RecalcTotalDonated();
    void ShowBudgetBalance();
    void EnsurePaymentMethod();
    void ShowHint(qint16 number);
    // nullopt when the amounts are too large to hold.
    std::optional<Money> ComputeCardFee();
    void UpdateEstimate();

    // Donation entry.
    void EnterBudget();
    void EnterDonation();
    // These three return true when the donor took the budget adjustment.
    bool RefuseDonation(int boxIndex, Money cardFee);
    bool ShowMaxDonation(Money cardFee);
    bool OfferBudgetAdjust(Money cardFee);

    // Box events (index 0 Budget, 1 Balance, 2 Donation).
    static bool isAcceptedKey(QChar ch);   // digits, the period, Backspace
    // What a pasted or dropped text keeps: only digits and periods.
    static QString filterBoxText(const QString &text);
    void budgetTextChanged(const QString &text);
    void donationTextChanged(const QString &text);
    void boxGotFocus(int index);
    void boxLostFocus(int index);
    void boxEnterReleased(int index);      // Enter or Tab

    // Session commands.
    void NewSession();
    void ClearRow();
    void CorrectRow();
    void chooseCurrency();
    void choosePercentOfBalance();
    void chooseAddFees();
    void chooseDeductFees();
    void feeOptionReleased(int index);
    void donorNameClicked(DonorName choice);
    void donorNameCleared();               // the choice taken away without a click
    void deliveryClicked(Delivery delivery);
    void comboTextChanged(const QString &text);
    void comboItemsChanged(const QStringList &items);
    void comboLostFocus();
    void proofClicked(bool checked);
    void certificateClicked(bool checked);
    void selectRow(int row);
    void listLeftReleased();               // after the selected row was set
    void listRightReleased();
    // What the contact dialog's Ok asks of the main window.
    void applyContactAction(const ContactOkAction &action);
    // The year-to-date refresh and the pop-up menu are the window's.

    // Takes the pending focus request (the window carries it out).
    std::pair<SessionFocus, bool> takeFocusRequest();
    // Inside a step (a dialog may be up); the window then defers the focus.
    bool busy() const { return m_depth > 0; }

    // Refills the list after New Session emptied it (the program: LoadCatalogue).
    std::function<void(OrganizationModel &)> reloadCatalogue;

signals:
    // Something the controls show changed.
    void changed();
    // New Session ran: the payment method may be changed again and the
    // checkout's pending mark is gone.
    void restarted();
    // A checkout finished (checkoutFinished ran).
    void checkoutDone();

private:
    class Step;
    // Tests only (defined beside their fixture): puts money where no donor
    // step puts it directly, to try the display and spread rules on it.
    friend struct SessionTestAccess;

    QString contactField(int index) const;
    const Gift *selectedGift() const;
    void setGift(int row, const Gift &gift);
    void removeGift(int row);
    void removeAllGifts();
    void emptyDonationBox();
    void donationAmountTooLarge();
    void setDonationEnabledFromChoice();
    void takeGiftBack(int row);
    bool hasSelectedRow() const;
    bool isOrganizationRow(int row) const;
    Money deliveryFee() const;   // of the delivery chosen now
    Money feeOf(Delivery delivery) const;
    QString fromText() const;
    void askContactInfo(std::optional<quint8> reason);
    void beforePrompt();
    std::optional<Money> cardFeeOf(Money amount, Money surcharge);
    void ensureCardRates();
    Money cardSurcharge() const;
    // What the entries take from the balance for each gift of a spread; the
    // e-check fee counts when none of the gifts left stays.
    SpreadCosts spreadCosts(bool firstGift);
    void refuseSpread(int row);

    // The session fields change only through the steps above.
    Money Budget;
    Money Balance;
    Money Donation;
    Money TotalDonated;
    Money RowFee;
    Money PaymentTotal;

    OrganizationModel &m_model;
    SessionPrompts &m_prompts;
    Rates &m_rates;
    SessionState m_state;
    std::map<int, Gift> m_gifts;
    bool m_eCheckFeeTaken = false;
    bool m_applyingContact = false;
    int m_depth = 0;
    // Distribute's shares are money in either entry mode.
    bool m_donationIsMoney = false;
};
