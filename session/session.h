#pragma once

#include "profile/contactinfo.h"
#include "session/paymentmethod.h"
#include "core/money.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

class OrganizationModel;
struct Rates;

// What the session needs from the rest of the program: questions, notices,
// dialogs and the donor's contact details. The window answers with the real
// dialogs; tests answer with fakes.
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
    // the method chosen, None when the dialog was closed without one.
    virtual PaymentMethod ensurePaymentMethod() = 0;
    virtual PaymentMethod paymentMethod() const = 0;
    // Deselects the payment methods (New Session).
    virtual void clearPaymentMethod() = 0;
    // Opens the contact dialog with the main window unusable until it
    // closes; a reason, when given, becomes ContactInfoReason first. Returns
    // what Ok asks of the session (nullopt when the dialog was cancelled).
    virtual std::optional<ContactOkAction> askContactInfo(std::optional<quint8> reason) = 0;
    // Full name, address, city, state, postal code, country, e-mail.
    virtual QStringList contactDetails() const = 0;
    // Adds a donor name to the names file.
    virtual void appendOtherName(const QString &name) = 0;
};

// Which widget the session wants the keyboard focus on next.
enum class SessionFocus { Unchanged, List, Budget, Balance, Donation, Combo };

// Colours of the boxes, as the program names them (OLE colour values).
namespace SessionColours {
inline constexpr quint32 WindowBackground = 0x80000005;      // system window background
inline constexpr quint32 InactiveCaptionText = 0x80000013;   // balance box after a budget
inline constexpr quint32 LightGrey = 0x00E0E0E0;             // budget box after a budget
inline constexpr quint32 Black = 0;
inline constexpr quint32 Red = 255;
}

// The session controls of the main window as plain values. The logic
// changes them; the window shows them after each step.
struct SessionView
{
    // Text1(0..2)
    QString budgetText;
    QString balanceText;
    QString donationText;
    bool budgetEnabled = true;
    bool donationEnabled = false;
    bool budgetBold = false;          // 9 point bold after a budget, else 8 point
    quint32 budgetBack = SessionColours::WindowBackground;
    quint32 balanceBack = SessionColours::WindowBackground;
    quint32 balanceFore = SessionColours::Black;

    // Option1: -1 none, 0 My Name, 1 Other Name, 2 Anonymous
    int donorName = -1;
    bool donorNameEnabled = false;
    // Option2: 0 Donors Pool, 1 Stand-alone
    int delivery = 0;
    bool deliveryEnabled = false;
    // Option3: 0 Add to Budget, 1 Deduct from Budget; -1 neither
    int feeOption = 0;
    bool feeOptionEnabled = true;

    bool proof = false;               // Check1
    bool proofEnabled = false;
    bool certificate = false;         // Check2
    bool certificateEnabled = false;

    QString comboText;                // Combo1
    QStringList comboItems;
    bool comboEnabled = false;

    bool mnuDirectCurr = true;
    bool mnuPercentBal = false;
    bool mnuAddFees = true;
    bool mnuDeductFees = false;
    bool feeMenusEnabled = true;      // mnuAddFees, mnuDeductFees
    bool mnuRound = true;
    bool mnuChgPayMethodEnabled = false;
    bool mnuDistribFavsEnabled = false;
    bool mnuPrntSessionEnabled = false;
    bool organizationMenusEnabled = false;   // the six organization items

    QString label3 = QStringLiteral("$");
    QString label6 = QStringLiteral("Type a Dollar amount in the Budget box and press <Enter>");
    QString label8 = QStringLiteral("0");
    bool label8Visible = false;

    bool continueEnabled = false;     // Command1(1)
    QString continueTag;
    QString caption;                  // window caption; empty until New Session

    int selectedRow = -1;             // the list's selected item, -1 none

    // One-shot requests the window carries out and then resets.
    SessionFocus focus = SessionFocus::Unchanged;
    bool selectAllInFocus = false;
};

// The fee totals of the rows, for the checkout.
struct RowFeeTotals
{
    qint16 feeTotal = 0;   // whole dollars
    Money cardTotal;
};

// Adds the Fee and CC Fee cells of every row to the totals given.
void SumRowFees(const OrganizationModel &model, qint16 &feeTotal, Money &cardTotal);
RowFeeTotals SumRowFees(const OrganizationModel &model);

// The hint texts shown in Label6; U is the unit caption ("$" or "%").
QString HintText(int number, const QString &unit);

// One donation session on the main window's organization list.
class DonationSession final
{
public:
    DonationSession(OrganizationModel &model, SessionPrompts &prompts, Rates &rates);
    Q_DISABLE_COPY_MOVE(DonationSession)

    // Session fields.
    Money Budget;
    Money Balance;
    Money Donation;
    Money TotalDonated;
    Money RowFee;
    Money PaymentTotal;

    SessionView view;

    OrganizationModel &model() { return m_model; }
    bool feesDeducted() const { return view.mnuDeductFees; }
    bool percentMode() const { return view.mnuPercentBal; }
    bool hasSelectedRow() const;

    // Shared procedures.
    void PrepareDonation();
    void WriteDonationRow();
    void BuildRowRecord();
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
    // What a pasted text keeps: only digits and periods.
    static QString filterBoxText(const QString &text);
    void donationTextChanged(const QString &text);
    void boxGotFocus(int index);
    void boxLostFocus(int index);
    void boxEnterReleased(int index);      // Enter or Tab

    // Session commands.
    void NewSession();                     // the caller reloads the catalogue
    void ClearRow();
    void CorrectRow();
    void chooseCurrency();
    void choosePercentOfBalance();
    void chooseAddFees();
    void chooseDeductFees();
    void feeOptionReleased(int index);
    void toggleRoundTotals() { view.mnuRound = !view.mnuRound; }
    void donorNameClicked(int index);
    void comboTextChanged(const QString &text);
    void comboLostFocus();
    void proofClicked(bool checked);
    void certificateClicked(bool checked);
    void listLeftReleased();               // after the selected row was set
    void listRightReleased();
    // The year-to-date refresh and the pop-up menu are the window's.

    // Refills the list after New Session emptied it (LoadCatalogue).
    std::function<void(OrganizationModel &)> reloadCatalogue;

    // The e-check fee has been taken from the balance in this session.
    bool eCheckFeeTaken() const { return m_eCheckFeeTaken; }

private:
    QString contactField(int index) const;
    Money oldShare(int row) const;
    Money cellMoney(int row, int column) const;
    void emptySessionCells(int row);
    void emptyDonationBox();
    void donationAmountTooLarge();
    void setDonationEnabledFromChoice();
    void takeGiftBack(int row);
    bool cardPayment() const;
    std::optional<Money> deliveryFee() const;

    OrganizationModel &m_model;
    SessionPrompts &m_prompts;
    Rates &m_rates;
    bool m_eCheckFeeTaken = false;
};
