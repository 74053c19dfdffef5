// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"
#include "server/relay.h"
#include "core/settingstable.h"   // DefaultMaxRequestLineBytes
#include "session/paymentmethod.h"
#include "session/rates.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QtGlobal>

#include <functional>
#include <optional>

class ServerConnection;

// Closing a donation session: the transaction identity, the notice to the
// service, the amount to pay and the payment page. The checkout reads a typed
// copy of the session and reaches the server, the relay, the settings and the
// history through CheckoutServices, so that it holds no window and no global.

// --- Input --------------------------------------------------------------------

// One donated row of the organization list.
struct CheckoutGift
{
    QString rowRecord;          // column 7: id,amount,delivery,from,certificate,proof
    QString organizationId;     // column 6
    QString organizationName;   // column 1
    QString amountText;         // column 3, "###.#0"
    QString delivery;           // column 4, "Pool" or "Stand-alone"
    QString from;               // column 5
    bool certificate = false;
    bool proof = false;
};

struct CheckoutInput
{
    QList<CheckoutGift> gifts;              // list order; rows without a RowRecord are skipped
    Money budget;
    Money totalDonated;
    Money feeTotal;                         // SumRowFees: whole dollars
    Money cardTotal;                        // SumRowFees: CC Fee cells
    bool feesAdded = true;                  // mnuAddFees checked
    bool roundTotals = true;                // the session's Round Totals
    PaymentMethod method = PaymentMethod::None;
    QStringList contactFields;              // the seven boxes of the contact dialog
    bool rankingChecked = false;            // the contact dialog's donors-ranking box
    QString rankOptSetting;                 // RankOpt as stored
    Rates rates;                            // the rates before this checkout's reload
    QString storedDataKey;                  // scrambler key of the settings store
    QString transmissionKey;                // scrambler key of what goes to the service
    QString serviceUrl;                     // ends in "/"
    QString paymentPageUrl;                 // ends in "/"
    QString serviceMailbox;                 // sender of the notice
    qint64 maxRequestLineBytes = DefaultMaxRequestLineBytes;   // the notice's request line, at most
    QDate date;                             // now
    QTime time;
};

// The keys, addresses and clock from the program's configuration, on top of
// which the caller fills in the session.
CheckoutInput CheckoutInputFromConfig(const SettingsStore &settings);

// --- The pieces -----------------------------------------------------------------

// Seconds since midnight as a single-precision number in its shortest form
// with at most seven significant digits: 45123.45, 45015.5, 0.
QString TransactionTimePart(const QTime &time);
// Year, month and day without leading zeros: 17 August 2003 gives 2003817.
QString TransactionDatePart(const QDate &date);
QString TransactionIdentity(const QTime &time, quint32 randomPart, const QDate &date, PaymentMethod method);

inline constexpr quint32 MaxRandomPart = 1000000;
// A draw in [0, 1) times 1,000,000, rounded half to even; kept in 0..1,000,000.
quint32 RandomPartFromUnit(double unit);
// A draw from the system's seeded generator.
quint32 DrawRandomPart();

// The seven contact fields joined by "," (missing ones empty), scrambled with
// the transmission key; nullopt when it cannot be scrambled (no key).
std::optional<QString> ContactCode(const QStringList &contactFields, const QString &transmissionKey);

// Every non-empty RowRecord, each preceded by ",".
QString RecordList(const QList<CheckoutGift> &gifts);
// "MM-dd-yyyy" and the record list.
QString LastSessionText(const QDate &date, const QString &recordList);
QString RecordDateText(const QDate &date);

// "," and the box's digit; when checked and RankOpt holds a name, "," and the
// name rescrambled with the transmission key. A RankOpt that does not decode
// counts as no name.
QString RankingFields(bool rankingChecked, const QString &rankOptSetting, const QString &storedDataKey,
                      const QString &transmissionKey);

// The payee: TransferPayee for a funds transfer, otherwise CardPayee.
QString PayeeFor(PaymentMethod method, const Rates &rates);

// Budget plus the fee total plus, when fees are added, the card total (card)
// or the e-check fee (e-check). nullopt on overflow.
std::optional<Money> PaymentTotalFor(Money budget, Money feeTotal, Money cardTotal, bool feesAdded,
                                     PaymentMethod method, const Rates &rates);

// The amount charged, "###.#0": a payee other than CardPayee pays the gifts
// and fees; a card adds the card charge and the fixed part; an e-check (also a
// transfer to CardPayee) adds the e-check fee. nullopt on overflow.
std::optional<Money> AmountToPayMoney(Money totalDonated, Money feeTotal, PaymentMethod method, const Rates &rates);
std::optional<QString> AmountToPay(Money totalDonated, Money feeTotal, PaymentMethod method, const Rates &rates,
                                   bool roundTotals);
// Round Totals on an amount text: with a fraction, the next whole dollar
// without decimals (125.50 gives 126); a whole amount stays as written.
QString RoundedAmountText(const QString &amountText);

// The notice: identity, "/", contact code, record list, ranking fields.
QString NoticeBody(const QString &transactionId, const QString &contactCode, const QString &recordList,
                   const QString &rankingFields);

// The payment page request. Every value is percent-encoded, so a payee or
// amount cannot add or change a parameter.
QString PaymentPageAddress(const QString &paymentPageUrl, const QString &payee, const QString &transactionId,
                           const QString &amountToPay, const QString &serviceUrl);

// The identity, ",", the amount, ",", "MM-dd-yyyy @ hh:mm".
QString SessionSummaryText(const QString &transactionId, const QString &amountToPay, const QDate &date,
                           const QTime &time);

// Told to the donor when the payment page opened but the history file could
// not take the session.
QString HistoryNotWrittenText();

// Told to the donor when the notice would be longer than one request may be.
QString SessionTooLargeText();

// --- Services -------------------------------------------------------------------

struct CheckoutRelayAddress
{
    QString relayPath;   // before the first "," of the relay address file
    QString recipient;   // after it: where the notice goes
};

// What the checkout asks of the rest of the program. All calls are
// synchronous.
class CheckoutServices
{
public:
    virtual ~CheckoutServices() = default;

    // CheckServerStatus; the result is ServerOk.
    virtual bool checkServerStatus() = 0;
    virtual bool checkUserRights(const QString &fullName, const QString &email) = 0;
    // LoadRates on top of the rates so far.
    virtual Rates loadRates(const Rates &previous) = 0;
    virtual void writeLastSession(const QString &text) = 0;
    // nullopt when the relay address file is not available.
    virtual std::optional<CheckoutRelayAddress> fetchRelayAddress() = 0;
    // The length in bytes of the request line sendRelayMessage would send
    // for these values, as the transfer sends it.
    virtual qint64 relayRequestLineLength(const CheckoutRelayAddress &relay, const QString &sender,
                                          const QString &recipient, const QString &subject,
                                          const QString &body) = 0;
    // The relay's reply text ("" on any failure).
    virtual QString sendRelayMessage(const CheckoutRelayAddress &relay, const QString &sender,
                                     const QString &recipient, const QString &subject, const QString &body) = 0;
    // Appends the session to the history; the session summary, nullopt when
    // the record could not be written.
    virtual std::optional<QString> writeHistory(const CheckoutInput &input, Money paymentTotal,
                                                const QString &transactionId, const QString &amountToPay) = 0;
};

// The server steps over one ServerConnection and LastSession in the settings
// store; the relay and the history come from the classes that own them.
class ServerCheckoutServices : public CheckoutServices
{
public:
    // The last session is kept in settings.
    ServerCheckoutServices(ServerConnection &connection, const SettingsStore &settings);

    bool checkServerStatus() override;
    bool checkUserRights(const QString &fullName, const QString &email) override;
    Rates loadRates(const Rates &previous) override;
    void writeLastSession(const QString &text) override;

protected:
    ServerConnection &connection() { return m_connection; }

private:
    ServerConnection &m_connection;
    const SettingsStore &m_settings;
};

// --- The run --------------------------------------------------------------------

enum class CheckoutResult {
    Finished,             // payment page opened (see historyWritten)
    NeedsPaymentMethod,   // show the payment options dialog; it resumes the checkout
    ServerUnreachable,    // message 8, title kind 3
    RightsRefused,        // message 55, title kind 0; end the program at once
    ServiceUnavailable,   // ShowServiceUnavailable: message 11, title kind 3
    TooLargeToSend,       // SessionTooLargeText(); nothing was sent
    RecoverableError,     // message 9, title kind 1, the stage as extra (" 2")
};

struct CheckoutMessage
{
    quint8 code = 0;
    quint8 titleKind = 0;
    QString extra;
};

// What the window applies after a run. On every result it sets its pointer
// back to normal.
struct CheckoutOutcome
{
    CheckoutResult result = CheckoutResult::RecoverableError;
    std::optional<CheckoutMessage> message;   // to show with ShowAppMessage
    qint16 stage = 0;                         // 0 start, 2 notice, 4 payment page
    // The checkout still waits to be resumed by a confirmed payment method:
    // after every result but Finished and RecoverableError.
    bool waitsForPaymentMethod = true;
    bool endProgram = false;                  // RightsRefused

    QString transactionId;
    std::optional<Rates> rates;               // reloaded: the program's rates from now on
    std::optional<Money> paymentTotal;        // PaymentTotal from now on
    QString lastSession;                      // as written, when it was
    QString amountToPay;
    QString noticeBody;

    // Finished: frmInfo with this caption, text panel hidden, browser at the address.
    QString infoCaption;
    QString paymentAddress;
    bool historyWritten = false;
    QString sessionSummary;                   // SessionSummary from now on
    bool enablePrintSession = false;          // mnuPrntSession
    std::optional<qint16> hint;               // ShowHint 8
};

class Checkout final
{
public:
    using RandomPartSource = std::function<quint32()>;

    explicit Checkout(CheckoutServices &services, RandomPartSource randomPart = DrawRandomPart);

    // FinishSession on one snapshot of the session. Runs the steps in order
    // and stops at the first that fails; the session itself is not changed,
    // so a second run repeats the checkout with a new identity.
    CheckoutOutcome run(const CheckoutInput &input);

private:
    CheckoutServices &m_services;
    RandomPartSource m_randomPart;
};

// One checkout with the program's own generator.
CheckoutOutcome FinishSession(CheckoutServices &services, const CheckoutInput &input);

// Whether a checkout started with Continue waits for the payment options
// dialog: from the click until the checkout finishes or fails with an
// error. A confirmed payment method resumes a waiting checkout from its
// start; New Session ends the wait.
class PendingCheckout final
{
public:
    void start() { m_waiting = true; }
    void apply(const CheckoutOutcome &outcome) { m_waiting = outcome.waitsForPaymentMethod; }
    void clear() { m_waiting = false; }
    bool isWaiting() const { return m_waiting; }
    // True for a waiting checkout, which then waits no longer.
    bool take()
    {
        const bool waiting = m_waiting;
        m_waiting = false;
        return waiting;
    }

private:
    bool m_waiting = false;
};
