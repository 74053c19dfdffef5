// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/checkout.h"
#include "records/programcheckoutservices.h"
#include "core/config.h"
#include "core/settings.h"
#include "core/scrambler.h"
#include "server/fetch.h"
#include "server/relay.h"
#include "server/serverconnection.h"

#include "servicefixture.h"
#include "testsandbox.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <optional>

namespace {

// Two different keys on purpose: StoredKey is for values kept in the settings, Key for what goes
// to the service. Code that mixed them up would give text that fails the comparisons.
const QString Key = QStringLiteral("Kq7vR2mLp9xT4wZb");
const QString StoredKey = QStringLiteral("alvora");
// A one-digit month, so the tests see both ways of writing it: 2003817 in an identity and
// 08-17-2003 in the session text.
const QDate Aug17(2003, 8, 17);

// Dereferences the parsed value without a check, so the text must be valid money text. Use it for
// literals only.
Money money(const char *text)
{
    return *Money::fromValueText(QString::fromLatin1(text));
}

// The rate is a percentage: "2.9" takes 2.9 % of the sum, and the fixed part is added to that. The
// two payees matter for the fees as well, see amountToPay_data().
Rates ratesWith(const char *rate, const char *fixed, const char *eCheck, const QString &cardPayee,
                const QString &transferPayee)
{
    Rates r;
    r.CardFeeRate = money(rate);
    r.CardFeeFixed = money(fixed);
    r.ECheckFee = money(eCheck);
    r.CardPayee = cardPayee;
    r.TransferPayee = transferPayee;
    return r;
}

// Splits a row record into its six fields: "17,25.00,Pool,Anonymous,0,1" gives organization 17,
// 25.00, Pool, Anonymous, no certificate and a proof. Missing fields come out empty, and a comma
// inside a field would shift the ones after it. The name is not part of the record.
CheckoutGift gift(const QString &rowRecord, const QString &name)
{
    const QStringList f = rowRecord.split(QLatin1Char(','));
    CheckoutGift g;
    g.rowRecord = rowRecord;
    g.organizationId = f.value(0);
    g.organizationName = name;
    g.amountText = f.value(1);
    g.delivery = f.value(2);
    g.from = f.value(3);
    g.certificate = f.value(4) == QLatin1String("1");
    g.proof = f.value(5) == QLatin1String("1");
    return g;
}

// Two gifts, e-check, the service's own rates; no service reached.
CheckoutInput sampleInput()
{
    CheckoutInput in;
    // The empty gift stands between the two real ones, so skipping it must not end the list or
    // leave a gap.
    in.gifts = {gift(QStringLiteral("17,25.00,Pool,Anonymous,0,1"), QStringLiteral("Alpha Aid")),
                CheckoutGift{},   // a row without a gift
                gift(QStringLiteral("230,10.00,Stand-alone,Smith Family,1,0"), QStringLiteral("Beta Care"))};
    // The two gifts add up: 25.00 + 10.00 = 35.
    in.budget = money("35");
    in.totalDonated = money("35");
    in.feeTotal = *Money::fromWhole(5);
    in.method = PaymentMethod::ECheck;
    in.contactFields = {"Ann Lee", "1 Main St", "Springfield", "IL", "62701", "U.S.A.", "ann@example.org"};
    // The payees are marked as old because a run loads the rates again. Finding one of them in a
    // payment address would mean the loaded rates were not used.
    in.rates = ratesWith("2.9", "0.3", "5", QStringLiteral("old-payee"), QStringLiteral("old-transfer"));
    in.storedDataKey = StoredKey;
    in.transmissionKey = Key;
    in.serviceUrl = QStringLiteral("http://service.example/");
    in.paymentPageUrl = QStringLiteral("https://pay.example/");
    in.serviceMailbox = QStringLiteral("service@service.example");
    in.date = Aug17;
    // 14:05:00 is 14 x 3600 + 5 x 60 = 50700 seconds, the number that opens the identities
    // expected below.
    in.time = QTime(14, 5, 0);
    return in;
}

// Scramble() works on its argument in place, so the text is taken by value and the caller's string
// stays as it was.
QString scrambled(QString text, const QString &key)
{
    Scramble(text, key, ScrambleEncode);
    return text;
}

QString unscrambled(QString text, const QString &key)
{
    Scramble(text, key, ScrambleDecode);
    return text;
}

// Answers every step as told and records what it was asked.
class FakeServices final : public CheckoutServices
{
public:
    // Every default lets the step succeed, so an unchanged object leads to a finished checkout and
    // a test changes just the step it is about.
    bool serverOk = true;
    bool rightsOk = true;
    // Same fees as in sampleInput() but other payees, which shows whether a run took over the
    // loaded rates.
    Rates loaded = ratesWith("2.9", "0.3", "5", QStringLiteral("card@pay.example"), QStringLiteral("transfer@pay.example"));
    bool relayAvailable = true;
    // The wording decides about success: the reply has to hold the thanks in this very spelling,
    // see the rows on the reply in failures_data().
    QString reply = QStringLiteral("<p>Thank You. Your message was sent.</p>");
    // Empty means that the history could not be written.
    std::optional<QString> historySummary = QStringLiteral("the summary");

    // One word for each step in the order it was asked; tests compare the whole list or its last
    // entry.
    QStringList calls;
    QStringList rightsAsked;
    QString lastSession;
    struct Sent { QString relayPath, sender, recipient, subject, body; };
    QList<Sent> sent;
    // Counted apart from calls: measuring sends nothing and would otherwise show up among the
    // steps.
    int measured = 0;
    Money historyPaymentTotal;

    bool checkServerStatus() override { calls << "status"; return serverOk; }
    bool checkUserRights(const QString &fullName, const QString &email) override
    {
        calls << "rights";
        rightsAsked = {fullName, email};
        return rightsOk;
    }
    // Leaves the previous rates aside. What happens to them when the server cannot be reached is
    // tested in serverUnreachable() with the real services.
    Rates loadRates(const Rates &) override { calls << "rates"; return loaded; }
    void writeLastSession(const QString &text) override { calls << "lastSession"; lastSession = text; }
    std::optional<CheckoutRelayAddress> fetchRelayAddress() override
    {
        calls << "relayAddress";
        if (!relayAvailable)
            return std::nullopt;
        return CheckoutRelayAddress{QStringLiteral("cgi-bin/relay?"), QStringLiteral("notices@service.example")};
    }
    // As the transfer would send it to the sample's service address.
    qint64 relayRequestLineLength(const CheckoutRelayAddress &relay, const QString &sender, const QString &recipient,
                                  const QString &subject, const QString &body) override
    {
        ++measured;
        // The length covers the full line, address included, so it holds for this service address
        // alone. A test that works out a limit has to use the same one.
        return Net::RequestLine(BuildRelayUrl(QStringLiteral("http://service.example/"), relay.relayPath, sender,
                                              recipient, subject, body),
                                false)
            .size();
    }
    QString sendRelayMessage(const CheckoutRelayAddress &relay, const QString &sender, const QString &recipient,
                             const QString &subject, const QString &body) override
    {
        calls << "send";
        // Recorded before the reply is given, so a notice that gets a bad reply still counts as
        // sent.
        sent.append({relay.relayPath, sender, recipient, subject, body});
        return reply;
    }
    std::optional<QString> writeHistory(const CheckoutInput &, Money paymentTotal, const QString &,
                                        const QString &) override
    {
        calls << "history";
        // Kept because the total for the history and the amount on the payment page are worked out
        // separately and may differ.
        historyPaymentTotal = paymentTotal;
        return historySummary;
    }
};

// The pieces of the payment page request after the page address, decoded.
QList<QPair<QString, QString>> addressParameters(const QString &address, const QString &pageUrl)
{
    QList<QPair<QString, QString>> parameters;
    // The parameters follow "xclick/" directly, with no question mark, so a URL query parser would
    // not find them.
    const QString rest = address.mid(pageUrl.size() + QStringLiteral("xclick/").size());
    // Split first, decode after: an encoded ampersand inside a value must not start a new
    // parameter.
    for (const QString &piece : rest.split(QLatin1Char('&'))) {
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        parameters.append({piece.left(equals), QUrl::fromPercentEncoding(piece.mid(equals + 1).toLatin1())});
    }
    return parameters;
}

} // namespace

// Each value names the one thing failures() spoils in a run that would otherwise finish.
enum class Failure {
    NoMethod, ServerDown, RightsRefused, NoTransmissionKey, PaymentTotalOverflow, AmountOverflow,
    RelayUnavailable, ReplyOtherCase, ReplyEmpty, PaymentPageNotWeb,
};

// The slots go from single functions through whole runs with FakeServices to the real services at
// the end. There is no init() or cleanup(); each test builds what it needs, so no state passes
// between them through members.
class TestCheckout : public QObject
{
    Q_OBJECT

private slots:
    void timePart_data();
    void timePart();
    void identity_data();
    void identity();
    void randomPart_data();
    void randomPart();
    void contactCode();
    void recordsAndRanking_data();
    void recordsAndRanking();
    void paymentTotal_data();
    void paymentTotal();
    void amountToPay_data();
    void amountToPay();
    void paymentAddress();
    void paymentAddressEncodesValues_data();
    void paymentAddressEncodesValues();

    void finishedRun();
    void failures_data();
    void failures();
    void historyNotWritten();
    void noticeAtTheRequestLineLimit_data();
    void noticeAtTheRequestLineLimit();
    void requestLineLimitSetting_data();
    void requestLineLimitSetting();
    void emptyFromIsSentUnchanged();
    void twoCheckoutsGetNewIdentities();

    void againstReferenceService();
    void serverUnreachable();
    void inputFromConfig();
};

// The time part is the seconds since midnight with the fraction behind a point: 12:30:15.500 is
// 45000 + 15.5 = 45015.5. Trailing zeros and a bare point are left out.
void TestCheckout::timePart_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");

    QTest::newRow("half a second") << QTime(12, 30, 15, 500) << "45015.5";
    QTest::newRow("hundredths") << QTime(12, 32, 3, 450) << "45123.45";
    QTest::newRow("midnight") << QTime(0, 0) << "0";
    QTest::newRow("whole second") << QTime(0, 0, 1) << "1";
    QTest::newRow("small") << QTime(0, 0, 0, 10) << "0.01";
    // 36000.123 would have eight digits, so the last one is dropped. Late in the day this leaves
    // hundredths at best.
    QTest::newRow("seven digits at most") << QTime(10, 0, 0, 123) << "36000.12";
    QTest::newRow("last hundredth of the day") << QTime(23, 59, 59, 990) << "86399.99";
}

void TestCheckout::timePart()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(TransactionTimePart(time), text);
}

// An identity is time, random part and date joined by hyphens, with a letter for the method: E for
// e-check, C for card, A for transfer.
void TestCheckout::identity_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<quint32>("randomPart");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<PaymentMethod>("method");
    QTest::addColumn<QString>("identity");

    // Month and day are not padded: 5 January 2004 becomes 200415. The date cannot be read back
    // for certain, since 11 January and 1 November would both give 2004111.
    QTest::newRow("e-check, January") << QTime(12, 30, 15, 500) << 7u << QDate(2004, 1, 5) << PaymentMethod::ECheck
                                      << "45015.5-7-200415E";
    QTest::newRow("card, August") << QTime(12, 32, 3, 450) << 523117u << Aug17 << PaymentMethod::CreditCard
                                  << "45123.45-523117-2003817C";
    // 1000000 is the top of the range, so the random part may have seven digits.
    QTest::newRow("transfer, December") << QTime(0, 0) << 1000000u << QDate(2004, 12, 31)
                                        << PaymentMethod::FundsTransfer << "0-1000000-20041231A";
    // A random part of 0 is written as 0 and not left out, which keeps three parts between the
    // hyphens.
    QTest::newRow("random part 0") << QTime(14, 5) << 0u << QDate(2003, 10, 1) << PaymentMethod::ECheck
                                   << "50700-0-2003101E";
}

void TestCheckout::identity()
{
    QFETCH(QTime, time);
    QFETCH(quint32, randomPart);
    QFETCH(QDate, date);
    QFETCH(PaymentMethod, method);
    QFETCH(QString, identity);
    QCOMPARE(TransactionIdentity(time, randomPart, date, method), identity);
}

// The part is the unit value times a million, rounded and kept within 0 to 1000000.
void TestCheckout::randomPart_data()
{
    QTest::addColumn<double>("unit");
    QTest::addColumn<quint32>("part");

    QTest::newRow("zero") << 0.0 << 0u;
    QTest::newRow("seven") << 0.000007 << 7u;
    QTest::newRow("middle") << 0.523117 << 523117u;
    // 0.9999996 x 1000000 = 999999.6, which rounds to 1000000. The top value can therefore occur
    // and belongs to the range.
    QTest::newRow("rounds up to the top") << 0.9999996 << 1000000u;
    // 12.5 lies halfway and goes to the even neighbour 12; plain rounding up would give 13.
    QTest::newRow("half to even") << 0.0000125 << 12u;
    QTest::newRow("above one is kept in range") << 1.5 << 1000000u;
    QTest::newRow("negative") << -0.25 << 0u;
    // Comparisons with NaN are false, so a simple clamp could let it through to the conversion. It
    // has to come out as 0.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0u;
}

void TestCheckout::randomPart()
{
    QFETCH(double, unit);
    QFETCH(quint32, part);
    QCOMPARE(RandomPartFromUnit(unit), part);

    // The draws are random, so the loop checks their bound and not their values.
    for (int i = 0; i < 1000; ++i)
        QVERIFY(DrawRandomPart() <= MaxRandomPart);
}

void TestCheckout::contactCode()
{
    const CheckoutInput in = sampleInput();
    const auto code = ContactCode(in.contactFields, Key);
    QVERIFY(code);
    QCOMPARE(unscrambled(*code, Key), QStringLiteral("Ann Lee,1 Main St,Springfield,IL,62701,U.S.A.,ann@example.org"));
    // The code is followed by comma-separated records in the notice, so a comma inside it would
    // shift every field after it.
    QVERIFY(!code->contains(QLatin1Char(',')));

    // Missing and empty fields still take their places: always six commas.
    QCOMPARE(unscrambled(*ContactCode({"Ann Lee", "", "Springfield"}, Key), Key), QStringLiteral("Ann Lee,,Springfield,,,,"));
    // Seven fields need six commas, also when there is nothing to put between them.
    QCOMPARE(unscrambled(*ContactCode({}, Key), Key), QStringLiteral(",,,,,,"));
    // The eighth entry is dropped; the count of fields is fixed whatever the caller passes.
    QCOMPARE(unscrambled(*ContactCode({"1", "2", "3", "4", "5", "6", "7", "8"}, Key), Key), QStringLiteral("1,2,3,4,5,6,7"));

    // Without a key there is no code at all, rather than readable contact data. The checkout turns
    // this into the error of the NoTransmissionKey row.
    QVERIFY(!ContactCode(in.contactFields, QString()));
}

void TestCheckout::recordsAndRanking_data()
{
    QTest::addColumn<bool>("rankingChecked");
    QTest::addColumn<QString>("rankOpt");        // as stored
    QTest::addColumn<QString>("rankingTail");    // what follows the record list; "N" stands for the name

    // Stored with blanks around the name, while the expected text has none: the name is trimmed
    // after decoding.
    const QString acme = scrambled(QStringLiteral(" 3Acme Supplies "), StoredKey);
    QTest::newRow("box unchecked") << false << QString() << ",0";
    // The unchecked box decides, so a name left in the settings from before is not sent.
    QTest::newRow("box unchecked, name stored") << false << acme << ",0";
    QTest::newRow("My Name: nothing stored") << true << QString() << ",1";
    QTest::newRow("business name") << true << acme << ",1,N";
    // Blanks alone count as no name once trimmed, so the field is left out and not sent empty.
    QTest::newRow("only blanks stored") << true << scrambled(QStringLiteral("   "), StoredKey) << ",1";
    // A stored value that cannot be decoded is treated like a missing one; it must not stop the
    // checkout.
    QTest::newRow("stored value that does not decode") << true << "not hex" << ",1";
}

void TestCheckout::recordsAndRanking()
{
    QFETCH(bool, rankingChecked);
    QFETCH(QString, rankOpt);
    QFETCH(QString, rankingTail);

    const CheckoutInput in = sampleInput();
    // Each record brings its own leading comma, so the list can be put straight behind a date or a
    // contact code. The empty row of the sample adds nothing.
    const QString list = RecordList(in.gifts);
    QCOMPARE(list, QStringLiteral(",17,25.00,Pool,Anonymous,0,1,230,10.00,Stand-alone,Smith Family,1,0"));
    QCOMPARE(LastSessionText(Aug17, list),
             QStringLiteral("08-17-2003,17,25.00,Pool,Anonymous,0,1,230,10.00,Stand-alone,Smith Family,1,0"));
    // With no gifts the date stands alone, without a trailing comma.
    QCOMPARE(LastSessionText(QDate(2004, 1, 5), QString()), QStringLiteral("01-05-2004"));

    QString tail = rankingTail;
    // The name comes out of the settings under StoredKey and goes into the notice under Key.
    // Comparing the scrambled text works because scrambling the same text with the same key gives
    // the same result.
    tail.replace(QLatin1Char('N'), scrambled(QStringLiteral("3Acme Supplies"), Key));
    const QString ranking = RankingFields(rankingChecked, rankOpt, StoredKey, Key);
    QCOMPARE(ranking, tail);
    QCOMPARE(NoticeBody(QStringLiteral("ID"), QStringLiteral("CODE"), list, ranking),
             QStringLiteral("ID/CODE,17,25.00,Pool,Anonymous,0,1,230,10.00,Stand-alone,Smith Family,1,0") + tail);
}

// The base in each row is 100 + 6 = 106. With fees added, a card brings 3.2 on top and an e-check
// the fee of 5; a transfer adds nothing. With fees deducted it stays at 106.
void TestCheckout::paymentTotal_data()
{
    QTest::addColumn<PaymentMethod>("method");
    QTest::addColumn<bool>("feesAdded");
    QTest::addColumn<QString>("total");   // plain money text; empty: overflow

    QTest::newRow("card, fees added") << PaymentMethod::CreditCard << true << "109.2";
    QTest::newRow("card, fees deducted") << PaymentMethod::CreditCard << false << "106";
    QTest::newRow("e-check, fees added") << PaymentMethod::ECheck << true << "111";
    QTest::newRow("e-check, fees deducted") << PaymentMethod::ECheck << false << "106";
    QTest::newRow("transfer, fees added") << PaymentMethod::FundsTransfer << true << "106";
}

void TestCheckout::paymentTotal()
{
    QFETCH(PaymentMethod, method);
    QFETCH(bool, feesAdded);
    QFETCH(QString, total);

    const Rates rates = ratesWith("2.9", "0.3", "5", "card", "transfer");
    const auto result = PaymentTotalFor(money("100"), money("6"), money("3.2"), feesAdded, method, rates);
    QVERIFY(result);
    QCOMPARE(result->toPlainText(), total);

    // Ten raw units below the largest value. Adding the 6 already passes the limit, so every row
    // must get an empty result and not a wrapped, negative sum.
    const Money top = Money::fromRaw(std::numeric_limits<qint64>::max() - 10);
    QVERIFY(!PaymentTotalFor(top, money("6"), money("3.2"), feesAdded, method, rates));
}

// The amount starts from donations plus fee total and adds the method's fee. The last two columns
// hold the same case without and with Round Totals.
void TestCheckout::amountToPay_data()
{
    QTest::addColumn<PaymentMethod>("method");
    QTest::addColumn<QString>("totalDonated");
    QTest::addColumn<int>("feeTotal");
    QTest::addColumn<QString>("transferPayee");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("rounded");

    const QString other = QStringLiteral("transfer@pay.example");
    const QString same = QStringLiteral("card@pay.example");
    // 106 x 2.9 % = 3.074, plus 0.30 makes 109.374. This is written 109.37, and rounding goes up
    // to the next whole dollar, 110.
    QTest::newRow("card") << PaymentMethod::CreditCard << "100" << 6 << other << "109.37" << "110";
    QTest::newRow("transfer") << PaymentMethod::FundsTransfer << "100" << 6 << other << "106.00" << "106.00";
    QTest::newRow("e-check") << PaymentMethod::ECheck << "100" << 6 << other << "111.00" << "111.00";
    // When card and transfer go to the same payee, a transfer is charged the e-check fee: 106 + 5
    // = 111. In the row for a plain transfer the payees differ and the fee is left out.
    QTest::newRow("transfer to the card payee") << PaymentMethod::FundsTransfer << "100" << 6 << same << "111.00"
                                                << "111.00";
    // Below a dollar there is no leading zero: ".50". A rounded-up amount is written without
    // cents, so it becomes "1".
    QTest::newRow("half a dollar") << PaymentMethod::FundsTransfer << "0.5" << 0 << other << ".50" << "1";
    QTest::newRow("fraction rounds up") << PaymentMethod::FundsTransfer << "122.5" << 3 << other << "125.50"
                                        << "126";
    // Round Totals rewrites an amount only when it has cents; a whole one keeps its two zeros.
    QTest::newRow("whole stays as written") << PaymentMethod::FundsTransfer << "122" << 3 << other << "125.00"
                                            << "125.00";
    // Round Totals reads the written amount: 125.004 is written 125.00.
    QTest::newRow("fraction below a cent") << PaymentMethod::FundsTransfer << "125.004" << 0 << other << "125.00"
                                           << "125.00";
    // Zero is a valid result and is not rounded up to a dollar.
    QTest::newRow("nothing") << PaymentMethod::FundsTransfer << "0" << 0 << other << ".00" << ".00";
    // Fees beyond a 16-bit count of dollars are summed, not cut.
    QTest::newRow("fees past 32767 dollars") << PaymentMethod::FundsTransfer << "100" << 40000 << other
                                             << "40100.00" << "40100.00";
}

void TestCheckout::amountToPay()
{
    QFETCH(PaymentMethod, method);
    QFETCH(QString, totalDonated);
    QFETCH(int, feeTotal);
    QFETCH(QString, transferPayee);
    QFETCH(QString, plain);
    QFETCH(QString, rounded);

    const Rates rates = ratesWith("2.9", "0.3", "5", QStringLiteral("card@pay.example"), transferPayee);
    const Money donated = *Money::fromValueText(totalDonated);
    // An overflow would show as the word "overflow" in the failed comparison, where dereferencing
    // an empty result would be undefined.
    QCOMPARE(AmountToPay(donated, *Money::fromWhole(feeTotal), method, rates, false).value_or("overflow"), plain);
    QCOMPARE(AmountToPay(donated, *Money::fromWhole(feeTotal), method, rates, true).value_or("overflow"), rounded);

    const Money top = Money::fromRaw(std::numeric_limits<qint64>::max() - 10);
    QVERIFY(!AmountToPay(top, *Money::fromWhole(6), method, rates, true));
}

void TestCheckout::paymentAddress()
{
    const QString id = QStringLiteral("45123.45-523117-2003817C");
    // The identity appears twice, as part of the item name and as the item number. The two return
    // addresses are built from the service address with thank.html and cncl.html and are encoded
    // as a whole, slashes and colon included.
    QCOMPARE(PaymentPageAddress(QStringLiteral("https://pay.example/"), QStringLiteral("payee"), id,
                                QStringLiteral("110"), QStringLiteral("http://service.example/")),
             QStringLiteral("https://pay.example/xclick/business=payee"
                            "&item_name=Alvora%20-%20ID%20Transaction%3A%2045123.45-523117-2003817C"
                            "&item_number=45123.45-523117-2003817C&amount=110&no_shipping=1"
                            "&return=http%3A%2F%2Fservice.example%2Fthank.html"
                            "&cancel_return=http%3A%2F%2Fservice.example%2Fcncl.html"
                            "&no_note=1&tax=0&currency_code=USD"));
}

void TestCheckout::paymentAddressEncodesValues_data()
{
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("encodedPayee");
    QTest::addColumn<QString>("encodedAmount");

    // A plain plus sign may be read as a blank by a page that decodes form data, so it has to be
    // encoded.
    QTest::newRow("plus") << "pay+ments@example.org" << "1+1" << "pay%2Bments%40example.org" << "1%2B1";
    // Left as it is, this payee would end at the ampersand and bring in a second amount of 0.
    QTest::newRow("ampersand") << "a&amount=0" << "5&tax=1" << "a%26amount%3D0" << "5%26tax%3D1";
    QTest::newRow("blank") << "Alvora Service" << "1 000" << "Alvora%20Service" << "1%20000";
    // The last field of the rates can carry the line end of its file. It is encoded and not
    // trimmed, so the value still reads back unchanged.
    QTest::newRow("line end of the last rate field") << "transfers@example.org\r\n" << ".50"
                                                     << "transfers%40example.org%0D%0A" << ".50";
}

void TestCheckout::paymentAddressEncodesValues()
{
    QFETCH(QString, payee);
    QFETCH(QString, amount);
    QFETCH(QString, encodedPayee);
    QFETCH(QString, encodedAmount);

    const QString page = QStringLiteral("https://pay.example/");
    const QString address = PaymentPageAddress(page, payee, QStringLiteral("1-2-2003817A"), amount,
                                               QStringLiteral("http://service.example/"));
    // The neighbouring parameter names are part of the text looked for, so the encoded value has
    // to match from its first to its last character.
    QVERIFY(address.contains(QStringLiteral("business=") + encodedPayee + QStringLiteral("&item_name=")));
    QVERIFY(address.contains(QStringLiteral("&amount=") + encodedAmount + QStringLiteral("&no_shipping=1")));

    // The request still has its ten parameters, and each value reads back unchanged.
    const auto parameters = addressParameters(address, page);
    // A value that broke out of its place would raise this count or shift the positions checked
    // next.
    QCOMPARE(parameters.size(), 10);
    QCOMPARE(parameters.at(0), qMakePair(QStringLiteral("business"), payee));
    QCOMPARE(parameters.at(3), qMakePair(QStringLiteral("amount"), amount));
    QCOMPARE(parameters.at(9), qMakePair(QStringLiteral("currency_code"), QStringLiteral("USD")));
}

void TestCheckout::finishedRun()
{
    FakeServices services;
    // A fixed random part makes the whole identity predictable. Without this argument the checkout
    // draws its own.
    Checkout checkout(services, [] { return 523117u; });
    CheckoutInput in = sampleInput();
    in.method = PaymentMethod::CreditCard;
    in.feeTotal = *Money::fromWhole(6);
    in.totalDonated = money("100");
    in.budget = money("100");
    // The card fee for the session total is given here, 100 + 6 + 3.2 = 109.2. The amount for the
    // payment page is worked out from the loaded rates and does not use it.
    in.cardTotal = money("3.2");
    // The sample has no ranking name, so the notice ends in ",1" and nothing follows.
    in.rankingChecked = true;

    const CheckoutOutcome out = checkout.run(in);
    QCOMPARE(out.result, CheckoutResult::Finished);
    QVERIFY(!out.message);
    // The order matters: the status and the rights come before anything is stored, LastSession
    // before the relay is contacted, and the history after the notice went through.
    QCOMPARE(services.calls, QStringList({"status", "rights", "rates", "lastSession", "relayAddress", "send", "history"}));
    // The rights check gets the first and the last contact field, the name and the e-mail address.
    QCOMPARE(services.rightsAsked, QStringList({"Ann Lee", "ann@example.org"}));

    const QString id = QStringLiteral("50700-523117-2003817C");
    QCOMPARE(out.transactionId, id);
    QCOMPARE(services.lastSession, QStringLiteral("08-17-2003,17,25.00,Pool,Anonymous,0,1,230,10.00,Stand-alone,Smith Family,1,0"));
    QCOMPARE(out.lastSession, services.lastSession);

    QCOMPARE(services.sent.size(), 1);
    const FakeServices::Sent &sent = services.sent.first();
    QCOMPARE(sent.relayPath, QStringLiteral("cgi-bin/relay?"));
    // The sender is the service's own mailbox from the input, while the recipient comes with the
    // relay address. The donor's address appears in neither.
    QCOMPARE(sent.sender, QStringLiteral("service@service.example"));
    QCOMPARE(sent.recipient, QStringLiteral("notices@service.example"));
    QCOMPARE(sent.subject, id);
    QCOMPARE(sent.body, id + QLatin1Char('/') + *ContactCode(in.contactFields, Key)
                            + QStringLiteral(",17,25.00,Pool,Anonymous,0,1,230,10.00,Stand-alone,Smith Family,1,0,1"));
    QCOMPARE(out.noticeBody, sent.body);

    // The reloaded rates price the session and name the payee.
    QVERIFY(out.rates);
    QCOMPARE(out.rates->CardPayee, QStringLiteral("card@pay.example"));
    // The session and the history record 109.2, while the payment page asks for 110, which is
    // 109.374 rounded up.
    QCOMPARE(out.paymentTotal.value_or(Money()), money("109.2"));
    QCOMPARE(services.historyPaymentTotal, money("109.2"));
    QCOMPARE(out.amountToPay, QStringLiteral("110"));
    QCOMPARE(out.paymentAddress,
             PaymentPageAddress(in.paymentPageUrl, QStringLiteral("card@pay.example"), id, QStringLiteral("110"),
                                in.serviceUrl));
    // Identities consist of digits, points, hyphens and a letter, none of which is
    // percent-encoded, so the plain text can be counted in the address.
    QCOMPARE(out.paymentAddress.count(id), 2);
    QVERIFY(out.paymentAddress.contains(QStringLiteral("&amount=110&")));

    QCOMPARE(out.infoCaption, QStringLiteral(" Secure Funds Transfer"));
    QVERIFY(out.historyWritten);
    QCOMPARE(out.sessionSummary, QStringLiteral("the summary"));
    QVERIFY(out.enablePrintSession);
    QCOMPARE(out.hint.value_or(0), qint16(8));
    QVERIFY(!out.waitsForPaymentMethod);
    QCOMPARE(out.stage, qint16(4));
    QVERIFY(!out.endProgram);
}

// The rows follow the course of a run, and lastCall shows how far each one got. In the rows with a
// RecoverableError the extra text is the stage behind a blank, and the checkout does not go on
// waiting.
void TestCheckout::failures_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<CheckoutResult>("result");
    QTest::addColumn<int>("code");         // -1: no message
    QTest::addColumn<int>("titleKind");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("waitsForPaymentMethod");
    QTest::addColumn<QString>("lastCall");  // the last service asked; "" none

    // Nothing is asked and no message is shown; the checkout just waits until a method is chosen.
    QTest::newRow("no payment method") << Failure::NoMethod << CheckoutResult::NeedsPaymentMethod << -1 << 0 << ""
                                       << 0 << true << "";
    QTest::newRow("server unreachable") << Failure::ServerDown << CheckoutResult::ServerUnreachable << 8 << 3 << ""
                                        << 0 << true << "status";
    QTest::newRow("rights refused") << Failure::RightsRefused << CheckoutResult::RightsRefused << 55 << 0 << "" << 0
                                    << true << "rights";
    // Found before the first service is asked, so a missing key does not even cause a status
    // check.
    QTest::newRow("no transmission key") << Failure::NoTransmissionKey << CheckoutResult::RecoverableError << 9 << 1
                                         << " 1" << 1 << false << "";
    // Both totals are worked out after LastSession is stored and before the relay address is
    // fetched, so no notice goes out for a session that cannot be priced.
    QTest::newRow("payment total too large") << Failure::PaymentTotalOverflow << CheckoutResult::RecoverableError
                                             << 9 << 1 << " 0" << 0 << false << "lastSession";
    QTest::newRow("amount too large") << Failure::AmountOverflow << CheckoutResult::RecoverableError << 9 << 1
                                      << " 0" << 0 << false << "lastSession";
    QTest::newRow("relay address unavailable") << Failure::RelayUnavailable << CheckoutResult::ServiceUnavailable
                                               << 11 << 3 << "" << 0 << true << "relayAddress";
    // Neither spelling in this reply is the exact "Thank You", so the notice counts as failed
    // although it was handed to the relay.
    QTest::newRow("thank you in other case") << Failure::ReplyOtherCase << CheckoutResult::ServiceUnavailable << 11
                                             << 3 << "" << 2 << true << "send";
    QTest::newRow("empty reply") << Failure::ReplyEmpty << CheckoutResult::ServiceUnavailable << 11 << 3 << "" << 2
                                 << true << "send";
    // The page address is checked after sending, so the notice has gone out by the time this error
    // appears.
    QTest::newRow("payment page not a web address") << Failure::PaymentPageNotWeb
                                                    << CheckoutResult::RecoverableError << 9 << 1 << " 5" << 5 << false
                                                    << "send";
}

void TestCheckout::failures()
{
    QFETCH(Failure, failure);
    QFETCH(CheckoutResult, result);
    QFETCH(int, code);
    QFETCH(int, titleKind);
    QFETCH(QString, extra);
    QFETCH(int, stage);
    QFETCH(bool, waitsForPaymentMethod);
    QFETCH(QString, lastCall);

    FakeServices services;
    CheckoutInput in = sampleInput();
    // Close enough to the largest value that adding the sample's fee of 5 passes it.
    const Money top = Money::fromRaw(std::numeric_limits<qint64>::max() - 10);
    switch (failure) {
    case Failure::NoMethod: in.method = PaymentMethod::None; break;
    case Failure::ServerDown: services.serverOk = false; break;
    case Failure::RightsRefused: services.rightsOk = false; break;
    case Failure::NoTransmissionKey: in.transmissionKey.clear(); break;
    // The budget feeds the payment total and the donated sum feeds the amount to pay. Spoiling one
    // leaves the other within range, so each row meets its own overflow.
    case Failure::PaymentTotalOverflow: in.budget = top; break;
    case Failure::AmountOverflow: in.totalDonated = top; break;
    case Failure::RelayUnavailable: services.relayAvailable = false; break;
    case Failure::ReplyOtherCase: services.reply = QStringLiteral("THANK YOU. thank you"); break;
    case Failure::ReplyEmpty: services.reply.clear(); break;
    case Failure::PaymentPageNotWeb: in.paymentPageUrl = QStringLiteral("javascript:alert(1)//"); break;
    }

    const CheckoutOutcome out = Checkout(services).run(in);
    QCOMPARE(out.result, result);
    // A code of -1 in the table stands for no message.
    QCOMPARE(out.message.has_value(), code >= 0);
    if (out.message) {
        QCOMPARE(int(out.message->code), code);
        QCOMPARE(int(out.message->titleKind), titleKind);
        QCOMPARE(out.message->extra, extra);
    }
    QCOMPARE(int(out.stage), stage);
    QCOMPARE(out.waitsForPaymentMethod, waitsForPaymentMethod);
    // The mark the Continue click set stays only while the checkout waits;
    // a confirmed method takes it once.
    PendingCheckout pending;
    // start() stands for the Continue click and apply() hands over the outcome. take() returns the
    // mark and clears it, so a second take() gives false in every row.
    pending.start();
    pending.apply(out);
    QCOMPARE(pending.isWaiting(), waitsForPaymentMethod);
    QCOMPARE(pending.take(), waitsForPaymentMethod);
    QVERIFY(!pending.isWaiting() && !pending.take());
    // Refused rights are the one failure here that also ends the program.
    QCOMPARE(out.endProgram, result == CheckoutResult::RightsRefused);
    QCOMPARE(services.calls.isEmpty() ? QString() : services.calls.last(), lastCall);

    // Nothing of a failed checkout reaches the payment page or the history.
    QVERIFY(!services.calls.contains("history"));
    QCOMPARE(out.paymentAddress, QString());
    QVERIFY(!out.enablePrintSession);
    QVERIFY(!out.hint);
    // LastSession is written before the relay is reached, also when the notice fails.
    if (services.calls.contains("lastSession"))
        QCOMPARE(services.lastSession, LastSessionText(in.date, RecordList(in.gifts)));
}

void TestCheckout::historyNotWritten()
{
    FakeServices services;
    // An empty summary is how the services report that the record was not written.
    services.historySummary.reset();
    const CheckoutInput in = sampleInput();
    const CheckoutOutcome out = Checkout(services, [] { return 42u; }).run(in);

    // By now the notice is sent, so a missing history record must not turn the checkout into a
    // failure.
    QCOMPARE(out.result, CheckoutResult::Finished);
    QVERIFY(!out.historyWritten);
    QVERIFY(!out.paymentAddress.isEmpty());
    // The session can still be printed.
    QCOMPARE(out.sessionSummary, QStringLiteral("50700-42-2003817E,45.00,08-17-2003 @ 14:05"));
    QCOMPARE(out.sessionSummary, SessionSummaryText(out.transactionId, out.amountToPay, in.date, in.time));
    QVERIFY(out.enablePrintSession);
    QVERIFY(!HistoryNotWrittenText().isEmpty());
}

void TestCheckout::noticeAtTheRequestLineLimit_data()
{
    QTest::addColumn<int>("limitOffset");   // the limit less the notice's request line
    QTest::addColumn<bool>("sent");

    // The limit is the longest line still allowed: a notice of exactly that size goes out, and one
    // byte more stops it.
    QTest::newRow("at the limit") << 0 << true;
    QTest::newRow("one byte under the limit") << 1 << true;
    QTest::newRow("one byte over the limit") << -1 << false;
}

void TestCheckout::noticeAtTheRequestLineLimit()
{
    QFETCH(int, limitOffset);
    QFETCH(bool, sent);

    // The same identity every run, so the request line has one length.
    const auto fixedPart = [] { return 42u; };
    CheckoutInput in = sampleInput();
    FakeServices probe;
    // A first run under the sample's own limit yields the notice; its real length then sets the
    // limit for the second run.
    const CheckoutOutcome measured = Checkout(probe, fixedPart).run(in);
    QCOMPARE(measured.result, CheckoutResult::Finished);
    QCOMPARE(probe.measured, 1);
    const FakeServices::Sent &notice = probe.sent.first();
    const qint64 line = Net::RequestLine(BuildRelayUrl(QStringLiteral("http://service.example/"), notice.relayPath,
                                                       notice.sender, notice.recipient, notice.subject, notice.body),
                                         false)
                            .size();
    // Guards the measurement: an empty or broken line would make the limits below meaningless.
    QVERIFY(line > 100);

    FakeServices services;
    in.maxRequestLineBytes = line + limitOffset;
    const CheckoutOutcome out = Checkout(services, fixedPart).run(in);
    QCOMPARE(out.transactionId, measured.transactionId);
    if (sent) {
        QCOMPARE(out.result, CheckoutResult::Finished);
        QCOMPARE(services.sent.size(), 1);
        return;
    }
    // Nothing sent, opened or recorded; Continue waits as after a failed send,
    // and LastSession holds the session as it would then.
    QCOMPARE(out.result, CheckoutResult::TooLargeToSend);
    QVERIFY(!out.message);
    QVERIFY(services.sent.isEmpty());
    // The relay address is still fetched, because its path is part of the line to be measured.
    QCOMPARE(services.calls, QStringList({"status", "rights", "rates", "lastSession", "relayAddress"}));
    QCOMPARE(services.lastSession, LastSessionText(in.date, RecordList(in.gifts)));
    QVERIFY(out.waitsForPaymentMethod);
    QCOMPARE(int(out.stage), 0);
    QCOMPARE(out.paymentAddress, QString());
    QVERIFY(!out.enablePrintSession);
    QVERIFY(!out.hint);
    QVERIFY(out.sessionSummary.isEmpty());
    QVERIFY(!SessionTooLargeText().isEmpty());
}

void TestCheckout::requestLineLimitSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint64>("limit");

    // An empty text stands for a value that is not there; the test then writes nothing to the
    // settings.
    QTest::newRow("missing") << "" << qint64(8000);
    QTest::newRow("a number") << "16000" << qint64(16000);
    // Leading blanks are accepted here, unlike letters, which make the value fall back to 8000.
    QTest::newRow("blank before it") << " 4096" << qint64(4096);
    QTest::newRow("letters") << "big" << qint64(8000);
    // A limit of zero or less would stop every notice, so such values give the default as well.
    QTest::newRow("zero") << "0" << qint64(8000);
    QTest::newRow("negative") << "-5" << qint64(8000);
}

void TestCheckout::requestLineLimitSetting()
{
    QFETCH(QString, stored);
    QFETCH(qint64, limit);
    QCOMPARE(MaxRequestLineFromSetting(stored), limit);

    TestSandbox sandbox;
    QVERIFY(sandbox.isValid());
    // Skipping the write checks a setting that is really absent and not one that is stored empty.
    if (!stored.isEmpty())
        QVERIFY(Setting::write(sandbox.settings(), "MaxRequestLength", stored));
    QCOMPARE(CheckoutInputFromConfig(sandbox.settings()).maxRequestLineBytes, limit);
}

void TestCheckout::emptyFromIsSentUnchanged()
{
    FakeServices services;
    CheckoutInput in = sampleInput();
    // The From field is empty, which leaves two commas side by side. The place must stay, or the
    // fields behind it would move up by one.
    in.gifts = {gift(QStringLiteral("17,25.00,Pool,,0,1"), QStringLiteral("Alpha Aid"))};
    const CheckoutOutcome out = Checkout(services).run(in);

    QCOMPARE(out.result, CheckoutResult::Finished);
    QCOMPARE(services.sent.size(), 1);
    // The last 0 is the unchecked ranking box and not part of the gift record; LastSession below
    // ends without it.
    QVERIFY(services.sent.first().body.endsWith(QStringLiteral(",17,25.00,Pool,,0,1,0")));
    QCOMPARE(services.lastSession, QStringLiteral("08-17-2003,17,25.00,Pool,,0,1"));
}

void TestCheckout::twoCheckoutsGetNewIdentities()
{
    // The same session at the same moment, twice, with the program's own generator.
    FakeServices services;
    Checkout checkout(services);
    const CheckoutInput in = sampleInput();
    const CheckoutOutcome first = checkout.run(in);
    const CheckoutOutcome second = checkout.run(in);

    QCOMPARE(first.result, CheckoutResult::Finished);
    QCOMPARE(second.result, CheckoutResult::Finished);
    // Time, date and method are the same in both runs, so the random part alone tells the two
    // identities apart.
    QVERIFY(first.transactionId != second.transactionId);
    QCOMPARE(services.sent.size(), 2);
    QCOMPARE(services.sent.at(1).subject, second.transactionId);
    // LastSession holds the date and the gifts but no identity, so it does not change.
    QCOMPARE(first.lastSession, second.lastSession);
}

void TestCheckout::againstReferenceService()
{
    QSKIP_IF_NO_SERVICE();
    TestSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QTemporaryDir logDir;
    QVERIFY(logDir.isValid());
    const QString outbox = logDir.filePath(QStringLiteral("outbox"));
    // The service gets the same transmission key as the input. Without it, it could not read the
    // contact code in the notice, and the ledger check below would fail.
    ServiceFixture service(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"),
                           {"--log", logDir.path(), "--outbox", outbox, "--transmission-key", Key});
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    Net::FetchService fetch;
    ServerConnection connection(fetch, service.baseUrl());
    const QString historyPath = sandbox.filePath(QStringLiteral("history.dat"));
    // These are the program's own services: they write LastSession to the sandbox settings and the
    // records to the history path, which the test reads back.
    ProgramCheckoutServices services(connection, sandbox.settings(), historyPath);

    CheckoutInput in = sampleInput();
    // Replaces the sample's address, so the notice goes to the service just started.
    in.serviceUrl = service.baseUrl();
    in.method = PaymentMethod::FundsTransfer;
    const CheckoutOutcome out = Checkout(services).run(in);

    QCOMPARE(out.result, CheckoutResult::Finished);
    QVERIFY(connection.serverOk());
    QCOMPARE(out.rates->CardPayee, QStringLiteral("payments@alvora-service.example"));
    // Compared by its beginning, because the last field of the rates may still carry a line end.
    QVERIFY(out.rates->TransferPayee.startsWith(QStringLiteral("transfers@alvora-service.example")));
    QVERIFY(out.paymentAddress.contains(QStringLiteral("business=transfers%40alvora-service.example")));
    // 35 donated + 5 in fees = 40. The site names different payees for card and transfer, so no
    // e-check fee is added.
    QCOMPARE(out.amountToPay, QStringLiteral("40.00"));
    QCOMPARE(sandbox.settings().read(SettingsRoot::CurrentUser, SettingsKey, QStringLiteral("LastSession")), out.lastSession);
    QVERIFY(out.historyWritten);

    // The relay got the notice in one piece, and the service could read it.
    QFile log(logDir.filePath(QStringLiteral("relay.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray query = log.readAll();
    QVERIFY(query.contains("subject=" + QUrl::toPercentEncoding(out.transactionId)));
    // The relay expects the body under an empty parameter name, hence "&=". It is encoded as one
    // value, commas and slash included.
    QVERIFY(query.contains("&=" + QUrl::toPercentEncoding(out.noticeBody)));
    QCOMPARE(QDir(outbox).entryList({QStringLiteral("*.eml")}, QDir::Files).size(), 1);
    QFile ledger(QDir(outbox).filePath(QStringLiteral("ledger.txt")));
    QVERIFY(ledger.open(QIODevice::ReadOnly));
    const QByteArray ledgerText = ledger.readAll();
    QVERIFY(ledgerText.contains(out.transactionId.toLatin1()));
    // The name is sent in scrambled form only, so finding it in the ledger shows that the service
    // decoded the contact code.
    QVERIFY(ledgerText.contains("Ann Lee"));

    // The history file holds the record as the donor will read it.
    QFile history(historyPath);
    QVERIFY(history.open(QIODevice::ReadOnly));
    const QByteArray record = history.readAll();
    // Closed so that the same QFile can be opened again after the second checkout.
    history.close();
    QVERIFY(record.startsWith("-- 08-17-2003 @ 14:05\r\n"));
    QVERIFY(record.contains("             Transaction ID: " + out.transactionId.toLatin1() + " - Budget: $35\r\n"));
    QVERIFY(record.contains("             Organization: Alpha Aid -  Amount: $25.00 -  From: Anonymous -  Method: Pool - Send Proof: [X]\r\n"));
    // The fees are written as plain money text, 5 as "5." and zero as a lone point. The card fee
    // is zero because the sample sets none.
    QVERIFY(record.endsWith("             Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $.\r\n\r\n"));
    QCOMPARE(out.sessionSummary, out.transactionId + QStringLiteral(",40.00,08-17-2003 @ 14:05"));

    // Continue again: a new identity, a second notice and a second record.
    const CheckoutOutcome again = Checkout(services).run(in);
    QCOMPARE(again.result, CheckoutResult::Finished);
    QVERIFY(again.transactionId != out.transactionId);
    QCOMPARE(QDir(outbox).entryList({QStringLiteral("*.eml")}, QDir::Files).size(), 2);
    QVERIFY(history.open(QIODevice::ReadOnly));
    const QByteArray both = history.readAll();
    // The second record is appended and the first stays byte for byte as it was.
    QVERIFY(both.startsWith(record));
    QCOMPARE(both.count("-- 08-17-2003 @ 14:05"), 2);

    // The demo site bars one donor.
    in.contactFields.first() = QStringLiteral("Barred Example Donor");
    in.contactFields.last() = QStringLiteral("barred.donor@example.invalid");
    const CheckoutOutcome barred = Checkout(services).run(in);
    QCOMPARE(barred.result, CheckoutResult::RightsRefused);
    QVERIFY(barred.endProgram);
}

void TestCheckout::serverUnreachable()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.isValid());
    // Nothing listens on the discard port of the loopback address.
    Net::FetchService fetch;
    ServerConnection connection(fetch, QStringLiteral("http://127.0.0.1:9/"));
    ProgramCheckoutServices services(connection, sandbox.settings(), sandbox.filePath(QStringLiteral("history.dat")));
    CheckoutInput in = sampleInput();
    // FinishSession() runs a checkout on the given services in one call.
    const CheckoutOutcome out = FinishSession(services, in);
    QCOMPARE(out.result, CheckoutResult::ServerUnreachable);
    QVERIFY(out.waitsForPaymentMethod);
    // The status check fails first, so the run ends before LastSession is stored.
    QCOMPARE(sandbox.settings().read(SettingsRoot::CurrentUser, SettingsKey, QStringLiteral("LastSession")), QString());

    // The rates file on its own: an unreachable server gives the defaults and keeps the payees.
    Rates previous = in.rates;
    // Set to 9 so that the default of 5 can be told apart from a fee that was merely kept.
    previous.ECheckFee = money("9");
    const Rates reloaded = services.loadRates(previous);
    QCOMPARE(reloaded.ECheckFee, money("5"));
    QCOMPARE(reloaded.CardPayee, QStringLiteral("old-payee"));
}

void TestCheckout::inputFromConfig()
{
    TestSandbox sandbox;
    // Starts from the defaults and sets just the fields compared below.
    AppConfig config = AppConfig::defaults();
    config.serviceUrl = QStringLiteral("http://service.example/");
    config.paymentPageUrl = QStringLiteral("https://pay.example/");
    config.serviceMailbox = QStringLiteral("box@service.example");
    config.transmissionKey = Key;
    // The configuration is shared by the whole program: CheckoutInputFromConfig() receives only
    // the settings and takes the rest from here, so this call has to come first.
    SetConfig(config);

    const CheckoutInput in = CheckoutInputFromConfig(sandbox.settings());
    QCOMPARE(in.serviceUrl, config.serviceUrl);
    QCOMPARE(in.paymentPageUrl, config.paymentPageUrl);
    QCOMPARE(in.serviceMailbox, config.serviceMailbox);
    QCOMPARE(in.transmissionKey, Key);
    // This key does not come from the configuration but is the base name of the executable, so a
    // renamed program would use another key for its stored values.
    QCOMPARE(in.storedDataKey, ExecutableBaseName());
    QVERIFY(!in.storedDataKey.isEmpty());
    QVERIFY(in.date.isValid() && in.time.isValid());
    // The method is left open. It has to be chosen before a run, which otherwise stops with
    // NeedsPaymentMethod.
    QCOMPARE(in.method, PaymentMethod::None);
}

QTEST_GUILESS_MAIN(TestCheckout)
#include "tst_checkout.moc"
