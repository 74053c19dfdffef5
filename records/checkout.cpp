// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/checkout.h"

#include "core/config.h"
#include "core/numbers.h"
#include "core/settingstable.h"
#include "core/scrambler.h"
#include "core/appmessage.h"
#include "server/fetch.h"
#include "server/notices.h"
#include "server/serverconnection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QUrl>

#include <cmath>

namespace {

// The order is that of the contact dialog: full name, address, city, state, postal code, country,
// e-mail. run() reads the name at index 0 and the e-mail at index 6, so reordering the fields
// would break the rights check as well as the notice.
constexpr int ContactFieldCount = 7;
const QLatin1String RatesPath("53rv3r/rates.dat");

QString encoded(const QString &value)
{
    // Everything outside the unreserved characters, "+" and "&" included,
    // so a value can never be read as another parameter or as a blank.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Only blanks, as the stored ranking choice is written with one in front.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace

// Fills only what the configuration, the keys, the settings and the clock supply. Gifts, contact
// fields, sums and the payment method are left for the caller to set before run().
CheckoutInput CheckoutInputFromConfig(const SettingsStore &settings)
{
    const AppConfig &config = Config();
    CheckoutInput input;
    input.storedDataKey = ScrambleKey(ExecutableNameKey);
    input.transmissionKey = ScrambleKey(TransmissionKey);
    input.serviceUrl = config.serviceUrl;
    input.paymentPageUrl = config.paymentPageUrl;
    input.serviceMailbox = config.serviceMailbox;
    input.maxRequestLineBytes = Settings::maxRequestLineBytes(settings);
    // The clock is read once, so date and time belong to the same moment. Two separate reads
    // around midnight could pair the old date with the new day's time.
    const QDateTime now = QDateTime::currentDateTime();
    input.date = now.date();
    input.time = now.time();
    return input;
}

QString TransactionTimePart(const QTime &time)
{
    // The clock's seconds since midnight are a single-precision number, and
    // its shortest text has at most seven significant digits.
    const float seconds = static_cast<float>(time.isValid() ? time.msecsSinceStartOfDay() / 1000.0 : 0.0);
    // Noon gives "43200" and 15:30:15.123 gives "55815.12". An invalid time counts as midnight and
    // gives "0".
    return QString::number(static_cast<double>(seconds), 'g', 7);
}

QString TransactionDatePart(const QDate &date)
{
    // Month and day are not padded: 5 March 2026 gives "202635".
    return QString::number(date.year()) + QString::number(date.month()) + QString::number(date.day());
}

// Noon on 5 March 2026 with the random part 517 gives "43200-517-202635", followed by the letter
// of the payment method. The method is therefore part of the identity and has to be known before
// it is built.
QString TransactionIdentity(const QTime &time, quint32 randomPart, const QDate &date, PaymentMethod method)
{
    return TransactionTimePart(time) + QLatin1Char('-') + QString::number(randomPart) + QLatin1Char('-')
        + TransactionDatePart(date) + PaymentMethodLetter(method);
}

quint32 RandomPartFromUnit(double unit)
{
    // Not-a-number, the infinities and values not above zero end here, before the multiplication
    // and the conversion to an integer.
    if (!std::isfinite(unit) || unit <= 0.0)
        return 0;
    const qint64 part = Numbers::roundHalfEven(unit * MaxRandomPart);
    // A unit of 1 gives MaxRandomPart itself, and a larger one is cut down to it, so the cast to
    // 32 bits cannot wrap.
    return static_cast<quint32>(qBound<qint64>(0, part, MaxRandomPart));
}

quint32 DrawRandomPart()
{
    // The system generator is seeded once from the operating system, so two
    // checkouts in the same second still get different identities.
    return RandomPartFromUnit(QRandomGenerator::global()->generateDouble());
}

// A longer list is cut to seven fields and a shorter one is padded with empty ones, so the number
// of fields stays fixed: "Ann" and "Main St" become "Ann,Main St,,,,," before scrambling. A failed
// or empty result gives nullopt, which run() reports as a recoverable error.
std::optional<QString> ContactCode(const QStringList &contactFields, const QString &transmissionKey)
{
    QStringList fields = contactFields.mid(0, ContactFieldCount);
    while (fields.size() < ContactFieldCount)
        fields.append(QString());
    QString code = fields.join(QLatin1Char(','));
    if (!Scramble(code, transmissionKey, ScrambleEncode) || code.isEmpty())
        return std::nullopt;
    return code;
}

QString RecordList(const QList<CheckoutGift> &gifts)
{
    QString list;
    for (const CheckoutGift &gift : gifts) {
        // Each record brings its own comma in front: "A", an empty record and "B" give ",A,B", and
        // no gifts give the empty text. This lets the list be appended directly to a date or a
        // contact code.
        if (!gift.rowRecord.isEmpty())
            list += QLatin1Char(',') + gift.rowRecord;
    }
    return list;
}

QString RecordDateText(const QDate &date)
{
    // Padded, unlike the date in the transaction identity: 5 March 2026 gives "03-05-2026".
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

QString LastSessionText(const QDate &date, const QString &recordList)
{
    return RecordDateText(date) + recordList;
}

// The stored choice and the notice use different keys, so the choice is unscrambled with one and
// scrambled again with the other. " 3Acme" goes out as ",1," followed by the scrambled "3Acme".
// When the choice is empty or a step fails, the donor still takes part, with ",1" alone.
QString RankingFields(bool rankingChecked, const QString &rankOptSetting, const QString &storedDataKey,
                      const QString &transmissionKey)
{
    QString fields = rankingChecked ? QStringLiteral(",1") : QStringLiteral(",0");
    if (!rankingChecked)
        return fields;
    QString name = rankOptSetting;
    if (!Scramble(name, storedDataKey, ScrambleDecode))
        return fields;
    name = trimBlanks(name);
    if (name.isEmpty() || !Scramble(name, transmissionKey, ScrambleEncode))
        return fields;
    return fields + QLatin1Char(',') + name;
}

// AmountToPayMoney compares this result with CardPayee to decide whether charges apply, so a
// change here also changes the amount.
QString PayeeFor(PaymentMethod method, const Rates &rates)
{
    return method == PaymentMethod::FundsTransfer ? rates.TransferPayee : rates.CardPayee;
}

// Budget 100.00 and fees 5.00 give 105.00. With feesAdded, a credit card adds the cardTotal given
// by the caller, an e-check adds ECheckFee and other methods add nothing.
std::optional<Money> PaymentTotalFor(Money budget, Money feeTotal, Money cardTotal, bool feesAdded,
                                     PaymentMethod method, const Rates &rates)
{
    auto total = budget.checkedAdd(feeTotal);
    // A failed sum leaves here as nullopt too, so total can be dereferenced below.
    if (!total || !feesAdded)
        return total;
    if (method == PaymentMethod::CreditCard)
        return total->checkedAdd(cardTotal);
    if (method == PaymentMethod::ECheck)
        return total->checkedAdd(rates.ECheckFee);
    return total;
}

std::optional<Money> AmountToPayMoney(Money totalDonated, Money feeTotal, PaymentMethod method, const Rates &rates)
{
    const auto gifts = totalDonated.checkedAdd(feeTotal);
    if (!gifts)
        return std::nullopt;
    // The payee decides, not the method: a funds transfer goes without charges only while its
    // payee differs from the card payee.
    if (PayeeFor(method, rates) != rates.CardPayee)
        return gifts;
    if (method == PaymentMethod::CreditCard) {
        // The percentage is taken from gifts and fees together, and the fixed part is added
        // afterwards, so it is not itself charged. With 100.00, a charge of 3.00 and a fixed fee
        // of 0.30, the result is 103.30.
        const auto charge = gifts->percent(rates.CardFeeRate);
        if (!charge)
            return std::nullopt;
        const auto withCharge = charge->checkedAdd(*gifts);
        return withCharge ? withCharge->checkedAdd(rates.CardFeeFixed) : std::nullopt;
    }
    return gifts->checkedAdd(rates.ECheckFee);
}

// Rounds up to a whole number: "12.34" gives "13". A whole amount keeps its text, so "12.00" stays
// "12.00", and a text that cannot be read as money comes back unchanged.
QString RoundedAmountText(const QString &amountText)
{
    const auto amount = Money::fromValueText(amountText);
    if (!amount)
        return amountText;
    const qint64 raw = amount->raw();
    if (raw % Money::Scale == 0)
        return amountText;
    // Integer division cuts toward zero, so -2.50 gives -2 here. It is lowered to -3 below, and
    // the final step up returns -2; without the correction the result would be -1.
    qint64 whole = raw / Money::Scale;
    if (raw < 0)
        --whole;   // the integer part rounded down, also below zero
    return QString::number(whole + 1);
}

std::optional<QString> AmountToPay(Money totalDonated, Money feeTotal, PaymentMethod method, const Rates &rates,
                                   bool roundTotals)
{
    const auto amount = AmountToPayMoney(totalDonated, feeTotal, method, rates);
    if (!amount)
        return std::nullopt;
    const QString text = amount->toFixed2Text();
    return roundTotals ? RoundedAmountText(text) : text;
}

QString NoticeBody(const QString &transactionId, const QString &contactCode, const QString &recordList,
                   const QString &rankingFields)
{
    // Only the slash is added here, since the record list and the ranking fields start with their
    // own commas. Records "A" and "B" with the ranking box unchecked give the identity, "/", the
    // contact code and ",A,B,0".
    return transactionId + QLatin1Char('/') + contactCode + recordList + rankingFields;
}

QString PaymentPageAddress(const QString &paymentPageUrl, const QString &payee, const QString &transactionId,
                           const QString &amountToPay, const QString &serviceUrl)
{
    // Only the values are encoded, as the fixed text carries the separators. Both base addresses
    // are joined without a slash of their own, so they must already end in one.
    return paymentPageUrl + QLatin1String("xclick/business=") + encoded(payee)
        + QLatin1String("&item_name=") + encoded(QLatin1String("Alvora - ID Transaction: ") + transactionId)
        + QLatin1String("&item_number=") + encoded(transactionId)
        + QLatin1String("&amount=") + encoded(amountToPay)
        + QLatin1String("&no_shipping=1&return=") + encoded(serviceUrl + QLatin1String("thank.html"))
        + QLatin1String("&cancel_return=") + encoded(serviceUrl + QLatin1String("cncl.html"))
        + QLatin1String("&no_note=1&tax=0&currency_code=USD");
}

QString SessionSummaryText(const QString &transactionId, const QString &amountToPay, const QDate &date,
                           const QTime &time)
{
    // An amount of "25.00" at noon on 5 March 2026 gives the identity followed by
    // ",25.00,03-05-2026 @ 12:00".
    return transactionId + QLatin1Char(',') + amountToPay + QLatin1Char(',') + RecordDateText(date)
        + QLatin1String(" @ ") + time.toString(QStringLiteral("HH:mm"));
}

QString HistoryNotWrittenText()
{
    return QCoreApplication::translate("Checkout", "This session could not be added to the history file. "
                                                "Please print it now to keep a copy.");
}

QString SessionTooLargeText()
{
    return QCoreApplication::translate("Checkout", "This session is too large to be sent at once. "
                                                "Please split it into two sessions");
}

// --- ServerCheckoutServices -------------------------------------------------------

ServerCheckoutServices::ServerCheckoutServices(ServerConnection &connection, const SettingsStore &settings)
    : m_connection(connection)
    , m_settings(settings)
{
}

bool ServerCheckoutServices::checkServerStatus()
{
    m_connection.checkServerStatus();
    return m_connection.serverOk();
}

bool ServerCheckoutServices::checkUserRights(const QString &fullName, const QString &email)
{
    return CheckUserRights(m_connection, fullName, email);
}

Rates ServerCheckoutServices::loadRates(const Rates &previous)
{
    // Every failure gives the defaults.
    const ServerAnswer answer = m_connection.fetchServerText(RatesPath);
    return ParseRates(answer.ok() ? answer.text : QString(), previous);
}

void ServerCheckoutServices::writeLastSession(const QString &text)
{
    Settings::setLastSession(m_settings, text);
}

// --- Checkout ---------------------------------------------------------------------

Checkout::Checkout(CheckoutServices &services, RandomPartSource randomPart)
    : m_services(services)
    , m_randomPart(randomPart ? std::move(randomPart) : RandomPartSource(DrawRandomPart))
{
}

// Local checks come first, then the server, the rights, the rates and the sums. Only then is the
// notice measured and sent, the payment address built and the history written. Each exit goes
// through finish(), so a failed outcome still carries what the earlier steps filled in. Each run
// starts a fresh outcome and draws a new random part, so a retry does not reuse the old identity
// on purpose.
CheckoutOutcome Checkout::run(const CheckoutInput &input)
{
    CheckoutOutcome out;
    qint16 stage = 0;
    // The text produced last; when a step fails before producing it, the
    // stage reported is one higher, so the two cases can be told apart.
    QString working;

    // Works on out and stage by reference, so the stage reported is the one reached when it is
    // called.
    auto finish = [&](CheckoutResult result, std::optional<CheckoutMessage> message) {
        out.result = result;
        out.message = std::move(message);
        out.stage = stage;
        return out;
    };
    // A failed contact code shows " 1", a failed sum " 0" because working then holds the contact
    // code, and an unusable payment address " 5".
    auto recoverable = [&] {
        if (working.isEmpty())
            ++stage;
        out.waitsForPaymentMethod = false;
        return finish(CheckoutResult::RecoverableError,
                      CheckoutMessage{AppMessageCode::NormalOperation, AppMessageTitleKind::RecoverableError,
                                      QLatin1Char(' ') + QString::number(stage)});
    };
    // Unlike recoverable(), this leaves the stage and waitsForPaymentMethod as they are.
    auto serviceUnavailable = [&] {
        return finish(CheckoutResult::ServiceUnavailable,
                      CheckoutMessage{AppMessageCode::ServiceUnavailable, AppMessageTitleKind::FailedToConnect,
                                      QString()});
    };

    if (input.method == PaymentMethod::None)
        return finish(CheckoutResult::NeedsPaymentMethod, std::nullopt);

    const auto contactCode = ContactCode(input.contactFields, input.transmissionKey);
    if (!contactCode)
        return recoverable();
    working = *contactCode;

    // An invalid date would otherwise put "000" into the identity, and an invalid time would pass
    // for midnight.
    if (!input.date.isValid() || !input.time.isValid())
        return recoverable();
    // The source can be supplied by the caller, so its number is limited here as well.
    const quint32 randomPart = qMin(m_randomPart(), MaxRandomPart);
    out.transactionId = TransactionIdentity(input.time, randomPart, input.date, input.method);

    if (!m_services.checkServerStatus())
        return finish(CheckoutResult::ServerUnreachable,
                      CheckoutMessage{AppMessageCode::ServerBusy, AppMessageTitleKind::FailedToConnect, QString()});

    // value() gives an empty text for a missing index, so a short contact list cannot be read out
    // of bounds. A refusal also tells the caller, through endProgram, to end the program.
    if (!m_services.checkUserRights(input.contactFields.value(0), input.contactFields.value(6))) {
        out.endProgram = true;
        return finish(CheckoutResult::RightsRefused,
                      CheckoutMessage{AppMessageCode::RightsRefused, AppMessageTitleKind::Plain, QString()});
    }

    const Rates rates = m_services.loadRates(input.rates);
    // Set before the sums, so the caller receives the loaded rates even when a later step fails.
    out.rates = rates;
    const QString payee = PayeeFor(input.method, rates);

    const QString recordList = RecordList(input.gifts);
    out.lastSession = LastSessionText(input.date, recordList);
    // Written before the sums and the notice, so a run that fails further down has already
    // replaced the last session.
    m_services.writeLastSession(out.lastSession);

    const QString ranking =
        RankingFields(input.rankingChecked, input.rankOptSetting, input.storedDataKey, input.transmissionKey);

    // This total starts from the budget and goes to the history. The amount computed next starts
    // from totalDonated and goes to the payment page; the two can differ.
    out.paymentTotal =
        PaymentTotalFor(input.budget, input.feeTotal, input.cardTotal, input.feesAdded, input.method, rates);
    if (!out.paymentTotal)
        return recoverable();

    const auto amount = AmountToPay(input.totalDonated, input.feeTotal, input.method, rates, input.roundTotals);
    if (!amount)
        return recoverable();
    out.amountToPay = *amount;

    const auto relay = m_services.fetchRelayAddress();
    if (!relay)
        return serviceUnavailable();

    out.noticeBody = NoticeBody(out.transactionId, *contactCode, recordList, ranking);
    // Measured before anything goes out: a notice the server would refuse
    // is not sent, no payment page opens and no history is written, and a
    // retry could only fail the same way.
    if (m_services.relayRequestLineLength(*relay, input.serviceMailbox, relay->recipient, out.transactionId,
                                          out.noticeBody)
        > input.maxRequestLineBytes)
        return finish(CheckoutResult::TooLargeToSend, std::nullopt);

    stage = 2;
    // The server's answer replaces the contact code in working. Without an acknowledgement the run
    // ends here, so no payment address is handed out for a notice the server did not confirm.
    working = m_services.sendRelayMessage(*relay, input.serviceMailbox, relay->recipient, out.transactionId,
                                          out.noticeBody);
    if (!IsRelayAcknowledgement(working))
        return serviceUnavailable();

    stage = 4;
    working = PaymentPageAddress(input.paymentPageUrl, payee, out.transactionId, out.amountToPay, input.serviceUrl);
    if (!isWebAddress(working)) {
        // Only a web address goes to the browser.
        working.clear();
        return recoverable();
    }
    out.paymentAddress = working;
    out.infoCaption = QCoreApplication::translate("Checkout", " Secure Funds Transfer");

    // Reached only after the notice was acknowledged and the address accepted. A missing summary
    // is not a failure: historyWritten becomes false, the fallback summary is used and the run
    // still ends as Finished.
    const auto summary = m_services.writeHistory(input, *out.paymentTotal, out.transactionId, out.amountToPay);
    out.historyWritten = summary.has_value();
    // Printing the session still works when the history could not take it.
    out.sessionSummary = summary.value_or(SessionSummaryText(out.transactionId, out.amountToPay, input.date, input.time));

    out.enablePrintSession = true;
    out.hint = 8;
    out.waitsForPaymentMethod = false;
    return finish(CheckoutResult::Finished, std::nullopt);
}

CheckoutOutcome FinishSession(CheckoutServices &services, const CheckoutInput &input)
{
    // The Checkout lives only for this call; its outcome is returned by value.
    return Checkout(services).run(input);
}
