// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/givingstatement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <optional>

// Checks how the giving history is read into checkouts and yearly statements, and how a statement
// is written as CSV. Most tests build a small history text or use the fixture file, read it, and
// look at the gifts, fees, unreadable lines and totals that come out. The CSV tests then send
// statements through the writer and back through a strict reader defined here, so that quoting and
// line ends are judged independently of the writer. Other tests compare reading one year with
// reading the whole file, stop a read midway, and write to places that can't take a file.
Q_DECLARE_METATYPE(UnreadableLine::Reason)
Q_DECLARE_METATYPE(std::optional<Money>)

namespace {

// The expected totals, years and line numbers below are tied to this file's content, so a line
// added there shifts them.
const QString Fixture = QStringLiteral(ALVORA_TEST_DATA "/statement/history.dat");
// Record lines after the date line start with these thirteen blanks.
const QString Indent(13, QLatin1Char(' '));

// For literals known to be valid: the result is dereferenced unchecked, so a text that does not
// parse must not be passed.
Money money(const char *text)
{
    return *Money::fromValueText(QString::fromLatin1(text));
}

// A strict RFC 4180 reader: records end at CR LF, quoted fields may hold
// anything with quotes doubled. Anything else (a bare LF or CR, a quote in
// an unquoted field, text after a closing quote) fails the read.
std::optional<QList<QStringList>> readCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // A quoted field. In "a""b" the inner pair adds one quote and the scan goes on, giving
        // a"b; a single quote ends the field.
        if (text[i] == QLatin1Char('"')) {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (text[i] == QLatin1Char('"')) {
                    // The bound is tested first, since the closing quote may be the last character
                    // of the text.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    // Steps past the closing quote. What follows must be a comma or CR LF, which
                    // the branches below enforce.
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            // An unquoted field runs up to a comma or CR. It may be empty: in "a,\r\n" the loop
            // stops at once and the second field is "".
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r')) {
                if (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\n'))
                    return std::nullopt;
                field += text[i++];
            }
        }
        if (i >= n)
            return std::nullopt;   // the last record must end with CR LF too
        if (text[i] == QLatin1Char(',')) {
            row.append(field);
            field.clear();
            ++i;
        } else if (text.mid(i, 2) == QStringLiteral("\r\n")) {
            row.append(field);
            field.clear();
            rows.append(row);
            row.clear();
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return rows;
}

QString column(const QList<QStringList> &rows, int row, const char *name)
{
    const int at = int(rows.first().indexOf(QLatin1StringView(name)));
    return at < 0 || row >= rows.size() ? QStringLiteral("<none>") : rows[row].value(at);
}

// A complete checkout with one gift, whose sums agree: 0.5 given, 2 service fee and 0.5 card fee
// make the payment of 3. In a statement it gives four CSV rows: headings, gift, payment and total.
StatementCheckout oneCheckout(const QString &from, const QString &organization)
{
    StatementCheckout c;
    c.lineNumber = 1;
    c.date = QDate(2026, 2, 3);
    c.time = QTime(10, 0);
    c.transactionId = QStringLiteral("1-2-202623A");
    StatementGift gift;
    gift.lineNumber = 3;
    gift.organization = organization;
    gift.amount = money("0.5");
    gift.from = from;
    gift.method = QStringLiteral("Pool");
    c.gifts.append(gift);
    c.payment = money("3");
    c.serviceFee = money("2");
    c.cardFee = money("0.5");
    return c;
}

} // namespace

class TestGivingStatement final : public QObject
{
    Q_OBJECT

private slots:
    void fixtureYearsAndTotals_data();
    void fixtureYearsAndTotals();
    void fixtureDetails();
    void giftLine_data();
    void giftLine();
    void paymentLine_data();
    void paymentLine();
    void recordShape_data();
    void recordShape();
    void yearAloneReadsAsTheWholeFile_data();
    void yearAloneReadsAsTheWholeFile();
    void totalsOverflowIsReported();
    void encodings_data();
    void encodings();
    void missingAndUnreadableFile();
    void csvOfFixtureReadsBack();
    void csvQuotesNamesWithCommasQuotesAndBreaks_data();
    void csvQuotesNamesWithCommasQuotesAndBreaks();
    void csvGuardsFormulaText_data();
    void csvGuardsFormulaText();
    void readingReportsProgressAndStops_data();
    void readingReportsProgressAndStops();
    void checkedWriter();
};

void TestGivingStatement::fixtureYearsAndTotals_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("checkouts");
    QTest::addColumn<int>("gifts");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("serviceFees");
    QTest::addColumn<QString>("cardFees");
    QTest::addColumn<QString>("fees");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<int>("unreadable");

    // The columns tie together: fees are 13.35 + 0.65 = 14, and 135 + 14 gives the 149 paid.
    QTest::newRow("2025") << 2025 << 2 << 4 << "135" << "13.35" << "0.65" << "14" << "149" << 0;
    // The damaged gift line of January is counted apart, not added in.
    QTest::newRow("2026") << 2026 << 2 << 2 << "1050" << "34.3" << "5.7" << "40" << "1090" << 1;
    // Asking for a year that is not in the file gives an empty statement with zero sums, not an
    // error.
    QTest::newRow("a year without checkouts") << 2024 << 0 << 0 << "0" << "0" << "0" << "0" << "0" << 0;
}

void TestGivingStatement::fixtureYearsAndTotals()
{
    QFETCH(int, year);
    QFETCH(int, checkouts);
    QFETCH(int, gifts);
    QFETCH(QString, given);
    QFETCH(QString, serviceFees);
    QFETCH(QString, cardFees);
    QFETCH(QString, fees);
    QFETCH(QString, paid);
    QFETCH(int, unreadable);

    const GivingHistory history = GivingHistory::readFile(Fixture);
    QCOMPARE(history.status(), GivingHistory::Status::Read);
    // Years come newest first, although the checkouts keep the order of the file.
    QCOMPARE(history.years(), QList<int>({2026, 2025}));
    // Counted over the whole file, so it is 1 in each row, also for the years that have no damage
    // themselves.
    QCOMPARE(history.unreadableCount(), 1);

    const YearStatement s = history.statementFor(year);
    QCOMPARE(s.year, year);
    QCOMPARE(s.checkouts.size(), checkouts);
    QCOMPARE(s.giftCount(), gifts);
    QCOMPARE(s.unreadableCount(), unreadable);
    // Equal to the unreadable count just because the fixture has one bad line in one checkout; two
    // bad lines in a checkout would set the counts apart.
    QCOMPARE(s.incompleteCount(), unreadable);
    // Checked before the sums are dereferenced, as a sum that does not fit has no value.
    QVERIFY(!s.totals.overflowed());
    QCOMPARE(s.totals.given->toPlainText(), given);
    QCOMPARE(s.totals.serviceFees->toPlainText(), serviceFees);
    QCOMPARE(s.totals.cardFees->toPlainText(), cardFees);
    QCOMPARE(s.totals.fees->toPlainText(), fees);
    QCOMPARE(s.totals.paid->toPlainText(), paid);
}

void TestGivingStatement::fixtureDetails()
{
    const GivingHistory history = GivingHistory::readFile(Fixture);
    QCOMPARE(history.checkouts().size(), 4);
    QVERIFY(history.undated().isEmpty());

    const StatementCheckout &first = history.checkouts().at(0);
    QCOMPARE(first.lineNumber, 1);
    QCOMPARE(CheckoutDateText(first), QStringLiteral("03-02-2025 @ 09:15"));
    QCOMPARE(first.transactionId, QStringLiteral("33300-412345-202532C"));
    QCOMPARE(first.budget, std::optional<Money>(money("100")));
    QVERIFY(first.isComplete());
    const StatementGift &beta = first.gifts.at(1);
    QCOMPARE(beta.lineNumber, 4);
    QCOMPARE(beta.organization, QStringLiteral("Beta Care"));
    // The name holds a comma, quotes and a dash, all of which occur in the line's own layout or in
    // CSV, and is reused in the CSV test below.
    QCOMPARE(beta.from, QStringLiteral("Smith, Jones & \"Co\" - Partners"));
    QCOMPARE(beta.method, QStringLiteral("Stand-alone"));
    QVERIFY(beta.sendProof);
    QVERIFY(beta.taxCertificate);

    // An 8-bit name of the Latin-1 writer.
    const StatementCheckout &january = history.checkouts().at(2);
    QCOMPARE(january.gifts.at(0).from, QStringLiteral("M\u00fcller, Anna"));
    QCOMPARE(january.unreadable.size(), 1);
    const UnreadableLine &bad = january.unreadable.first();
    QCOMPARE(bad.lineNumber, 16);
    QCOMPARE(bad.reason, UnreadableLine::Reason::BadAmount);
    // The damaged line's text is kept, so that the user can be shown what could not be read.
    QVERIFY(bad.text.contains(QStringLiteral("Delta Hope")));
    QVERIFY(january.hasPaymentLine());
    // A payment line alone does not make a checkout complete; one unreadable line is enough to
    // spoil it.
    QVERIFY(!january.isComplete());
}

void TestGivingStatement::giftLine_data()
{
    QTest::addColumn<QString>("body");   // the line after its 13 blanks
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("organization");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("proof");
    QTest::addColumn<bool>("certificate");
    QTest::addColumn<UnreadableLine::Reason>("reason");

    // A filler for rows that read well, where the reason is not compared.
    const auto ok = UnreadableLine::Reason::UnknownLine;   // not looked at
    QTest::newRow("proof")
        << "Organization: Alpha Aid -  Amount: $25.00 -  From: Anonymous -  Method: Pool - Send Proof: [X]" << true
        << "Alpha Aid" << "25" << "Anonymous" << "Pool" << true << false << ok;
    QTest::newRow("certificate")
        << "Organization: Beta Care -  Amount: $10.00 -  From: Smith Family -  Method: Stand-alone - Tax Certificate: [X]"
        << true << "Beta Care" << "10" << "Smith Family" << "Stand-alone" << false << true << ok;
    QTest::newRow("both marks, proof first")
        << "Organization: A -  Amount: $1.00 -  From: B -  Method: Pool - Send Proof: [X] - Tax Certificate: [X]"
        << true << "A" << "1" << "B" << "Pool" << true << true << ok;
    QTest::newRow("both marks, other order")
        << "Organization: A -  Amount: $1.00 -  From: B -  Method: Pool - Tax Certificate: [X] - Send Proof: [X]"
        << true << "A" << "1" << "B" << "Pool" << true << true << ok;
    // An amount under a dollar is written without a leading zero, and $.50 must read as 0.5.
    QTest::newRow("no marks, under a dollar")
        << "Organization: A -  Amount: $.50 -  From: B -  Method: Pool" << true << "A" << "0.5" << "B" << "Pool"
        << false << false << ok;
    QTest::newRow("from with dashes and commas")
        << "Organization: A -  Amount: $2.00 -  From: Smith, Jones - and Co., Ltd -  Method: Pool" << true << "A"
        << "2" << "Smith, Jones - and Co., Ltd" << "Pool" << false << false << ok;
    // The From text starts at the first From label and runs to the last Method label. Stopping at
    // the first Method would give "X -  From: Y" as the name and lose the rest.
    QTest::newRow("from holding the literals")
        << "Organization: A -  Amount: $2.00 -  From: X -  From: Y -  Method: Z -  Amount: $9 -  Method: Pool"
        << true << "A" << "2" << "X -  From: Y -  Method: Z -  Amount: $9" << "Pool" << false << false << ok;
    // A mark counts only after the method. Inside the From text it is part of the name, so the
    // gift has no proof flag.
    QTest::newRow("from holding a mark")
        << "Organization: A -  Amount: $2.00 -  From: me - Send Proof: [X] -  Method: Pool" << true << "A" << "2"
        << "me - Send Proof: [X]" << "Pool" << false << false << ok;
    // A gift may have no From text, whereas an empty organization or method makes the line
    // unreadable, as the rows below show.
    QTest::newRow("empty from") << "Organization: A -  Amount: $2.00 -  From:  -  Method: Pool" << true << "A"
                                << "2" << "" << "Pool" << false << false << ok;
    // The amount holds the letter O in place of a zero. Reading just the leading 1 would record a
    // wrong gift without a word.
    QTest::newRow("letter in the amount")
        << "Organization: A -  Amount: $1O.00 -  From: B -  Method: Pool" << false << "" << "" << "" << ""
        << false << false << UnreadableLine::Reason::BadAmount;
    QTest::newRow("thousands separator")
        << "Organization: A -  Amount: $1,000.00 -  From: B -  Method: Pool" << false << "" << "" << "" << ""
        << false << false << UnreadableLine::Reason::BadAmount;
    // The digits are well formed, but the value is beyond what Money can hold, so it is refused
    // rather than wrapped.
    QTest::newRow("amount beyond money")
        << "Organization: A -  Amount: $99999999999999999999.00 -  From: B -  Method: Pool" << false << "" << ""
        << "" << "" << false << false << UnreadableLine::Reason::BadAmount;
    // The label is there but no number follows, which counts as a bad amount and not as a missing
    // field.
    QTest::newRow("empty amount") << "Organization: A -  Amount: $ -  From: B -  Method: Pool" << false << ""
                                  << "" << "" << "" << false << false << UnreadableLine::Reason::BadAmount;
    QTest::newRow("no method") << "Organization: A -  Amount: $1.00 -  From: B" << false << "" << "" << "" << ""
                               << false << false << UnreadableLine::Reason::MissingField;
    QTest::newRow("empty method") << "Organization: A -  Amount: $1.00 -  From: B -  Method: " << false << ""
                                  << "" << "" << "" << false << false << UnreadableLine::Reason::MissingField;
    QTest::newRow("no from") << "Organization: A -  Amount: $1.00 -  Method: Pool" << false << "" << "" << ""
                             << "" << false << false << UnreadableLine::Reason::MissingField;
    // A line that ends in the middle of a label, as an interrupted write leaves it.
    QTest::newRow("cut short") << "Organization: Alpha Aid -  Amo" << false << "" << "" << "" << "" << false
                               << false << UnreadableLine::Reason::MissingField;
    QTest::newRow("no organization") << "Organization:  -  Amount: $1.00 -  From: B -  Method: Pool" << false
                                     << "" << "" << "" << "" << false << false
                                     << UnreadableLine::Reason::MissingField;
}

void TestGivingStatement::giftLine()
{
    QFETCH(QString, body);
    QFETCH(bool, read);
    QFETCH(QString, organization);
    QFETCH(QString, amount);
    QFETCH(QString, from);
    QFETCH(QString, method);
    QFETCH(bool, proof);
    QFETCH(bool, certificate);
    QFETCH(UnreadableLine::Reason, reason);

    const QString text = QStringLiteral("-- 08-17-2003 @ 14:05\r\n") + Indent
        + QStringLiteral("Transaction ID: 1-2-2003817A - Budget: $35\r\n") + Indent + body + QStringLiteral("\r\n")
        + Indent + QStringLiteral("Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $.\r\n\r\n");
    const GivingHistory history = GivingHistory::fromText(text);
    QCOMPARE(history.checkouts().size(), 1);
    const StatementCheckout &c = history.checkouts().first();
    QVERIFY(history.undated().isEmpty());
    // A failing row carries empty texts for the fields, and returning here keeps them from being
    // compared.
    if (!read) {
        QVERIFY(c.gifts.isEmpty());
        QCOMPARE(c.unreadable.size(), 1);
        QCOMPARE(c.unreadable.first().lineNumber, 3);
        // The kept text includes the indent but not the line end.
        QCOMPARE(c.unreadable.first().text, Indent + body);
        QCOMPARE(c.unreadable.first().reason, reason);
        return;
    }
    QVERIFY(c.unreadable.isEmpty());
    QCOMPARE(c.gifts.size(), 1);
    const StatementGift &g = c.gifts.first();
    QCOMPARE(g.lineNumber, 3);
    QCOMPARE(g.organization, organization);
    QCOMPARE(g.amount.toPlainText(), amount);
    QCOMPARE(g.from, from);
    QCOMPARE(g.method, method);
    QCOMPARE(g.sendProof, proof);
    QCOMPARE(g.taxCertificate, certificate);
}

void TestGivingStatement::paymentLine_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<std::optional<Money>>("payment");
    QTest::addColumn<std::optional<Money>>("serviceFee");
    QTest::addColumn<std::optional<Money>>("cardFee");

    // A payment line is read as a whole or not at all: one bad part leaves all three amounts
    // without a value.
    const std::optional<Money> none;
    // A lone point reads as zero. The expected value is an optional holding Money(), which differs
    // from no value, so a zero fee can't pass for an unread one.
    QTest::newRow("lone points for zero fees")
        << "Payment: $40.00 - ALV Fee: $ . - CC Fee: $." << std::optional(money("40")) << std::optional(Money())
        << std::optional(Money());
    QTest::newRow("whole dollars after rounding")
        << "Payment: $110 - ALV Fee: $ 6. - CC Fee: $3.37" << std::optional(money("110"))
        << std::optional(money("6")) << std::optional(money("3.37"));
    QTest::newRow("payment under a dollar")
        << "Payment: $.50 - ALV Fee: $ .5 - CC Fee: $.07" << std::optional(money("0.5"))
        << std::optional(money("0.5")) << std::optional(money("0.07"));
    // With the fees deducted the card difference may come out below zero.
    QTest::newRow("negative card difference")
        << "Payment: $106.00 - ALV Fee: $ 6. - CC Fee: $-.5" << std::optional(money("106"))
        << std::optional(money("6")) << std::optional(money("-0.5"));
    QTest::newRow("letters in a fee") << "Payment: $40.00 - ALV Fee: $ five - CC Fee: $." << none << none << none;
    QTest::newRow("no card fee") << "Payment: $40.00 - ALV Fee: $ 5." << none << none << none;
    // The labels must stand in the order written, even though each part would read well by itself.
    QTest::newRow("fees swapped") << "Payment: $40.00 - CC Fee: $. - ALV Fee: $ 5." << none << none << none;
    QTest::newRow("text after the card fee") << "Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $. x" << none << none
                                             << none;
}

void TestGivingStatement::paymentLine()
{
    QFETCH(QString, body);
    QFETCH(std::optional<Money>, payment);
    QFETCH(std::optional<Money>, serviceFee);
    QFETCH(std::optional<Money>, cardFee);

    const QString text = QStringLiteral("-- 08-17-2003 @ 14:05\r\n") + Indent
        + QStringLiteral("Transaction ID: 1-2-2003817A - Budget: $35\r\n") + Indent + body + QStringLiteral("\r\n\r\n");
    const GivingHistory history = GivingHistory::fromText(text);
    QCOMPARE(history.checkouts().size(), 1);
    const StatementCheckout &c = history.checkouts().first();
    QCOMPARE(c.payment, payment);
    QCOMPARE(c.serviceFee, serviceFee);
    QCOMPARE(c.cardFee, cardFee);
    // A refused payment line is kept among the checkout's unreadable lines, so it is not lost.
    QCOMPARE(c.unreadable.size(), payment ? 0 : 1);
    // There are no gift lines in this record, so completeness hangs on the payment line alone.
    QCOMPARE(c.isComplete(), payment.has_value());
}

void TestGivingStatement::recordShape_data()
{
    QTest::addColumn<QString>("text");   // "|" stands for the 13 blanks
    QTest::addColumn<int>("checkouts");
    QTest::addColumn<int>("gifts");      // all checkouts together
    QTest::addColumn<int>("inRecords");  // unreadable lines inside records
    QTest::addColumn<int>("undated");
    QTest::addColumn<int>("complete");

    const QString date = QStringLiteral("-- 08-17-2003 @ 14:05\r\n");
    const QString id = QStringLiteral("|Transaction ID: 50700.5-523117-2003817A - Budget: $35\r\n");
    const QString gift = QStringLiteral("|Organization: Alpha Aid -  Amount: $25.00 -  From: Anonymous -  Method: Pool\r\n");
    const QString pay = QStringLiteral("|Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $.\r\n");
    const QString record = date + id + gift + pay + QStringLiteral("\r\n");

    QTest::newRow("empty file") << QString() << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("one record") << record << 1 << 1 << 0 << 0 << 1;
    QTest::newRow("two records") << record + record << 2 << 2 << 0 << 0 << 2;
    // A date line begins a new checkout even where the empty line before it is absent.
    QTest::newRow("no empty line between records") << date + id + gift + pay + record << 2 << 2 << 0 << 0 << 2;
    // One record with lone CRs is followed by one with lone LFs, so both kinds must be split
    // within a single text. The copies are needed because replace() alters its object.
    QTest::newRow("lone CR and LF line ends")
        << QString(record).replace(QStringLiteral("\r\n"), QStringLiteral("\r")) + QString(record).replace(
               QStringLiteral("\r\n"), QStringLiteral("\n"))
        << 2 << 2 << 0 << 0 << 2;
    QTest::newRow("no gifts") << date + id + pay << 1 << 0 << 0 << 0 << 1;
    // Without a payment line the checkout is kept with its gift, but it is not complete.
    QTest::newRow("cut after a gift (write failed)") << date + id + gift << 1 << 1 << 0 << 0 << 0;
    QTest::newRow("date line only") << date << 1 << 0 << 0 << 0 << 0;
    // Four undated lines: the date line itself, then the transaction, gift and payment. They must
    // not be added to another checkout, and the sound record after the empty line is read as
    // usual.
    QTest::newRow("damaged date: the record is undated")
        << QStringLiteral("-- 13-45-2003 @ 14:05\r\n") + id + gift + pay + QStringLiteral("\r\n") + record << 1 << 1
        << 0 << 4 << 1;
    // The day is within 1 to 31 but does not exist in that month, so a check of number ranges
    // would not be enough.
    QTest::newRow("damaged date: no 30th of February")
        << QStringLiteral("-- 02-30-2003 @ 14:05\r\n") + id + gift + pay + QStringLiteral("\r\n") + record << 1 << 1
        << 0 << 4 << 1;
    QTest::newRow("damaged date: hour 24")
        << QStringLiteral("-- 08-17-2003 @ 24:05\r\n") + id + gift + pay + QStringLiteral("\r\n") + record << 1 << 1
        << 0 << 4 << 1;
    QTest::newRow("damaged date: a letter in the year")
        << QStringLiteral("-- 08-17-20O3 @ 14:05\r\n") + id + gift + pay + QStringLiteral("\r\n") + record << 1 << 1
        << 0 << 4 << 1;
    // Three lines are undated here, as this record has no gift line.
    QTest::newRow("date without time") << QStringLiteral("-- 08-17-2003\r\n") + id + pay << 0 << 0 << 0 << 3 << 0;
    QTest::newRow("lines before the first record") << gift + QStringLiteral("junk\r\n") + record << 1 << 1 << 0
                                                    << 2 << 1;
    // The empty line has closed the record, so a gift after it can't be credited to that checkout.
    QTest::newRow("stray line after the empty line") << record + gift << 1 << 1 << 0 << 1 << 1;
    // One misspelt label leaves the other lines of the record readable; it adds one unreadable
    // line and makes the checkout incomplete.
    QTest::newRow("unknown line in a record") << date + id + QStringLiteral("|Organisation: x\r\n") + gift + pay
                                              << 1 << 1 << 1 << 0 << 0;
    // A repeated payment line counts as unreadable rather than being summed or silently replacing
    // the other.
    QTest::newRow("second payment line") << date + id + gift + pay + pay << 1 << 1 << 1 << 0 << 0;
    QTest::newRow("second transaction line") << date + id + id + gift + pay << 1 << 1 << 1 << 0 << 0;
    // A line of blanks closes the record like an empty one. The gift and payment after it are
    // undated, which leaves a checkout with no gifts and no payment.
    QTest::newRow("blank-only line ends a record") << date + id + QStringLiteral("   \r\n") + gift + pay << 1 << 0
                                                   << 0 << 2 << 0;
    QTest::newRow("binary junk") << QStringLiteral("\u0001\u0002\uFFFD\r\n") + record << 1 << 1 << 0 << 1 << 1;
}

void TestGivingStatement::recordShape()
{
    QFETCH(QString, text);
    QFETCH(int, checkouts);
    QFETCH(int, gifts);
    QFETCH(int, inRecords);
    QFETCH(int, undated);
    QFETCH(int, complete);

    // Done here and not in the table, so that the rows stay short; QFETCH gives a local copy that
    // may be changed.
    text.replace(QLatin1Char('|'), Indent);
    const GivingHistory history = GivingHistory::fromText(text);
    QCOMPARE(history.checkouts().size(), checkouts);
    int giftCount = 0, inRecordCount = 0, completeCount = 0;
    for (const StatementCheckout &c : history.checkouts()) {
        giftCount += int(c.gifts.size());
        inRecordCount += int(c.unreadable.size());
        completeCount += c.isComplete() ? 1 : 0;
    }
    QCOMPARE(giftCount, gifts);
    QCOMPARE(inRecordCount, inRecords);
    QCOMPARE(history.undated().size(), undated);
    QCOMPARE(completeCount, complete);
    // The file's count joins both groups, those inside checkouts and those without a date.
    QCOMPARE(history.unreadableCount(), inRecords + undated);
    // Every line is either read or kept: the undated ones reach each year.
    for (int year : history.years())
        QCOMPARE(history.statementFor(year).undated.size(), undated);
}

// A checkout as text, every field read from the file but line numbers.
QString described(const StatementCheckout &c)
{
    // A missing amount shows as "-" and a zero as "0", so that the two can't compare as equal.
    const auto money = [](const std::optional<Money> &m) { return m ? m->toPlainText() : QStringLiteral("-"); };
    QString text = c.date.toString(Qt::ISODate) + QLatin1Char(' ') + c.time.toString() + QLatin1Char(' ')
        + c.transactionId + QLatin1Char(' ') + money(c.budget) + QLatin1Char(' ') + money(c.payment)
        + QLatin1Char(' ') + money(c.serviceFee) + QLatin1Char(' ') + money(c.cardFee);
    // The four texts go in with one arg() call, so a "%2" inside an organization's name is not
    // taken for a placeholder.
    for (const StatementGift &g : c.gifts)
        text += QStringLiteral(" | %1 %2 %3 %4 %5%6").arg(g.organization, g.amount.toPlainText(), g.from, g.method)
                    .arg(int(g.sendProof)).arg(int(g.taxCertificate));
    for (const UnreadableLine &u : c.unreadable)
        text += QStringLiteral(" ! %1 %2").arg(u.text).arg(int(u.reason));
    return text;
}

void TestGivingStatement::yearAloneReadsAsTheWholeFile_data()
{
    // Every shape of record, then whole files: the fixtures, several years
    // mixed, a year's records running into the next year's without an empty
    // line, a blank line of Latin-1 no-break spaces, a byte-order mark.
    recordShape_data();
    // Latin-1 turns each byte into the character of the same number, so the test can later turn
    // the text back into bytes.
    const auto file = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    // The five zeros fill columns declared by recordShape_data(). This test does not fetch them,
    // but a row has to supply a value for each column.
    QTest::newRow("statement fixture") << file(Fixture) << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("year fixture") << file(QStringLiteral(ALVORA_TEST_DATA "/year/history.dat")) << 0 << 0 << 0 << 0
                                  << 0;
    // The record has no empty line at its end, so joining two of them makes one run straight into
    // the next.
    const auto record = [](const QString &date, const QString &amount) {
        return QStringLiteral("-- %1 @ 10:00\r\n|Transaction ID: 1-2-3A - Budget: $50\r\n"
                              "|Organization: M\u00fcller Aid -  Amount: $%2 -  From: Anonymous -  Method: Pool\r\n"
                              "|Payment: $55.00 - ALV Fee: $ 5. - CC Fee: $.\r\n").arg(date, amount);
    };
    // 2024 occurs in two places, with 2025 between them, so a reader that stops at the first later
    // year would miss the July record. The stray line after the no-break spaces must not be added
    // to a checkout in one reading and left out in the other.
    const QString years = record(QStringLiteral("12-31-2023"), QStringLiteral("1.00")) + QStringLiteral("\r\n")
        + record(QStringLiteral("01-01-2024"), QStringLiteral("2.00")) + record(QStringLiteral("06-30-2024"), QStringLiteral("3.00"))
        + record(QStringLiteral("01-01-2025"), QStringLiteral("4.00")) + QStringLiteral("\u00a0\u00a0\r\n|Organization: x\r\n")
        + record(QStringLiteral("07-04-2024"), QStringLiteral("5.00")) + QStringLiteral("\r\n");
    QTest::newRow("years mixed") << years << 0 << 0 << 0 << 0 << 0;
    // The three characters are written out as the bytes EF BB BF by the test, which makes them a
    // real byte-order mark.
    QTest::newRow("byte-order mark") << QStringLiteral("\u00ef\u00bb\u00bf") + years << 0 << 0 << 0 << 0 << 0;
}

void TestGivingStatement::yearAloneReadsAsTheWholeFile()
{
    QFETCH(QString, text);
    text.replace(QLatin1Char('|'), Indent);
    // The text's characters are the file's bytes, but for the names, which
    // go in as UTF-8 so that both decodings are met.
    QByteArray bytes;
    // U+00A0 becomes the single byte A0, which is not valid UTF-8 on its own, while the u-umlaut
    // becomes C3 BC. One file thus holds both encodings, and each has to be read correctly line by
    // line.
    for (const QChar c : std::as_const(text))
        bytes += c.unicode() < 0x100 && c != QChar(0xfc) ? QByteArray(1, char(c.unicode())) : QString(c).toUtf8();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.dat"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    // Closing flushes the buffered bytes; the readers open the path anew and would otherwise see a
    // short file.
    out.close();

    const GivingHistory whole = GivingHistory::readFile(path);
    // A text with no readable checkout has no years, and then just the empty year added below is
    // tried.
    QList<int> years = whole.years();
    years.append(1999);   // a year with nothing
    for (const int year : std::as_const(years)) {
        const GivingHistory alone = GivingHistory::readYear(path, year);
        QCOMPARE(alone.status(), GivingHistory::Status::Read);
        QStringList expected, got;
        // The whole-file reading serves as the reference: filtered by year it must give the same
        // checkouts in the same order.
        for (const StatementCheckout &c : whole.checkouts()) {
            if (c.date.year() == year)
                expected.append(described(c));
        }
        for (const StatementCheckout &c : alone.checkouts())
            got.append(described(c));
        QCOMPARE(got, expected);
    }
    QCOMPARE(GivingHistory::readYear(dir.filePath(QStringLiteral("none.dat")), 2024).status(),
             GivingHistory::Status::Missing);
}

void TestGivingStatement::totalsOverflowIsReported()
{
    // Two gifts that each fit; their sum does not.
    const QString big = QStringLiteral("900000000000000.00");
    const QString text = QStringLiteral("-- 08-17-2003 @ 14:05\r\n") + Indent
        + QStringLiteral("Transaction ID: 1-2-2003817A - Budget: $35\r\n") + Indent
        + QStringLiteral("Organization: A -  Amount: $%1 -  From: B -  Method: Pool\r\n").arg(big) + Indent
        + QStringLiteral("Organization: C -  Amount: $%1 -  From: D -  Method: Pool\r\n").arg(big) + Indent
        + QStringLiteral("Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $.\r\n\r\n");
    // Adding up is left to the statement, so the reading itself succeeds and both gifts are
    // present.
    const YearStatement s = GivingHistory::fromText(text).statementFor(2003);
    QCOMPARE(s.giftCount(), 2);
    QVERIFY(s.totals.overflowed());
    // The sum is withheld rather than given wrapped or cut off at the limit.
    QVERIFY(!s.totals.given.has_value());
    // One sum that does not fit leaves the others usable.
    QCOMPARE(s.totals.paid, std::optional<Money>(money("40")));
    QCOMPARE(StatementMoneyText(s.totals.given), QStringLiteral("overflow"));
    // Row 4 is the total: the headings are row 0, the two gifts 1 and 2, and the payment 3. The
    // word is written where a reader expects the number, so the gap can't be overlooked.
    QCOMPARE(column(*readCsv(QString::fromUtf8(StatementCsv(s))), 4, "Amount"), QStringLiteral("overflow"));
}

void TestGivingStatement::encodings_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ASCII") << QByteArray("Smith") << QStringLiteral("Smith");
    // The byte FC can't occur in UTF-8, so this name must be read as Latin-1.
    QTest::newRow("Latin-1") << QByteArray("M\xfcller") << QStringLiteral("M\u00fcller");
    // C3 BC is the u-umlaut and E2 82 AC the euro sign. Read as Latin-1 they would come out as two
    // and three characters.
    QTest::newRow("UTF-8") << QByteArray("M\xc3\xbcller \xe2\x82\xac") << QStringLiteral("M\u00fcller \u20ac");
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xef\xbb\xbf") + "M\xc3\xbcller"
                                                  << QStringLiteral("M\u00fcller");
}

void TestGivingStatement::encodings()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    // The byte-order mark, when there is one, stands before the first record.
    const bool bom = name.startsWith("\xef\xbb\xbf");
    // The mark is taken off the name with mid(3) and put at the very start of the bytes. The
    // record has neither a transaction nor a payment line, as the gift is read without them.
    const QByteArray bytes = QByteArray(bom ? "\xef\xbb\xbf" : "") + "-- 08-17-2003 @ 14:05\r\n" + Indent.toLatin1()
        + "Organization: A -  Amount: $1.00 -  From: " + name.mid(bom ? 3 : 0) + " -  Method: Pool\r\n";
    const GivingHistory history = GivingHistory::fromBytes(bytes);
    QCOMPARE(history.checkouts().size(), 1);
    // If the mark were left in the text, the date line would not start with its dashes, and its
    // lines would be counted here.
    QCOMPARE(history.unreadableCount(), 0);
    QCOMPARE(history.checkouts().first().gifts.size(), 1);
    QCOMPARE(history.checkouts().first().gifts.first().from, expected);
}

void TestGivingStatement::missingAndUnreadableFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const GivingHistory missing = GivingHistory::readFile(dir.filePath(QStringLiteral("history.dat")));
    // A missing file has a status of its own, which lets a caller tell "no history yet" from a
    // history that can't be read.
    QCOMPARE(missing.status(), GivingHistory::Status::Missing);
    QVERIFY(missing.years().isEmpty());
    // A folder in the file's place cannot be read, even by root.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("history.dat")));
    const GivingHistory unreadable = GivingHistory::readFile(dir.filePath(QStringLiteral("history.dat")));
    QCOMPARE(unreadable.status(), GivingHistory::Status::Unreadable);
    QVERIFY(unreadable.checkouts().isEmpty());
}

void TestGivingStatement::csvOfFixtureReadsBack()
{
    const GivingHistory history = GivingHistory::readFile(Fixture);
    for (int year : {2025, 2026}) {
        const QByteArray bytes = StatementCsv(history.statementFor(year));
        // The last row ends with CR LF as well, which the strict reader also insists on.
        QVERIFY(bytes.endsWith("\r\n"));
        const auto rows = readCsv(QString::fromUtf8(bytes));
        QVERIFY2(rows.has_value(), "not RFC 4180");
        QCOMPARE(rows->first(), QStringList({"Kind", "Date", "ISO Date", "Time", "Transaction ID", "Organization", "Amount",
                                             "From", "Method", "Send Proof", "Tax Certificate", "Payment",
                                             "ALV Fee", "CC Fee", "Line", "Note"}));
        // All rows, the total included, have as many cells as the headings, so columns stay
        // aligned in a program that opens the file.
        for (const QStringList &row : *rows)
            QCOMPARE(row.size(), rows->first().size());
    }

    const auto rows = *readCsv(QString::fromUtf8(StatementCsv(history.statementFor(2025))));
    // Header, two gifts and a payment per checkout, the totals.
    QCOMPARE(rows.size(), 8);
    // Row 2 is the second gift of the first checkout, row 3 its payment, row 5 the second gift of
    // the second checkout, and row 7 the total.
    QCOMPARE(column(rows, 2, "Kind"), QStringLiteral("Gift"));
    QCOMPARE(column(rows, 2, "Date"), QStringLiteral("03-02-2025"));
    QCOMPARE(column(rows, 2, "ISO Date"), QStringLiteral("2025-03-02"));
    QCOMPARE(column(rows, 2, "Time"), QStringLiteral("09:15"));
    QCOMPARE(column(rows, 2, "Transaction ID"), QStringLiteral("33300-412345-202532C"));
    QCOMPARE(column(rows, 2, "Organization"), QStringLiteral("Beta Care"));
    // Amounts in the file have two decimals, unlike the shortest form used for the totals in the
    // test above.
    QCOMPARE(column(rows, 2, "Amount"), QStringLiteral("40.00"));
    QCOMPARE(column(rows, 2, "From"), QStringLiteral("Smith, Jones & \"Co\" - Partners"));
    QCOMPARE(column(rows, 2, "Method"), QStringLiteral("Stand-alone"));
    QCOMPARE(column(rows, 2, "Send Proof"), QStringLiteral("Yes"));
    QCOMPARE(column(rows, 2, "Tax Certificate"), QStringLiteral("Yes"));
    // The line number points back to the history file, not to a row of the CSV.
    QCOMPARE(column(rows, 2, "Line"), QStringLiteral("4"));
    QCOMPARE(column(rows, 3, "Kind"), QStringLiteral("Payment"));
    QCOMPARE(column(rows, 3, "Payment"), QStringLiteral("109.00"));
    QCOMPARE(column(rows, 3, "ALV Fee"), QStringLiteral("8.35"));
    // Below one dollar the leading zero is left out, as in the history file.
    QCOMPARE(column(rows, 3, "CC Fee"), QStringLiteral(".65"));
    QCOMPARE(column(rows, 5, "From"), QStringLiteral("The \"Best\" Friends -  From: Club"));
    QCOMPARE(column(rows, 5, "Send Proof"), QStringLiteral("No"));
    QCOMPARE(column(rows, 7, "Kind"), QStringLiteral("Total"));
    // The total row agrees with itself: 135.00 + 13.35 + .65 = 149.00.
    QCOMPARE(column(rows, 7, "Amount"), QStringLiteral("135.00"));
    QCOMPARE(column(rows, 7, "Payment"), QStringLiteral("149.00"));
    QCOMPARE(column(rows, 7, "ALV Fee"), QStringLiteral("13.35"));
    QCOMPARE(column(rows, 7, "CC Fee"), QStringLiteral(".65"));

    // The damaged line of 2026 has a row of its own, with its record's date.
    const auto rows2026 = *readCsv(QString::fromUtf8(StatementCsv(history.statementFor(2026))));
    QCOMPARE(column(rows2026, 1, "From"), QStringLiteral("M\u00fcller, Anna"));
    QCOMPARE(column(rows2026, 3, "Kind"), QStringLiteral("Unreadable"));
    QCOMPARE(column(rows2026, 3, "Date"), QStringLiteral("01-05-2026"));
    QCOMPARE(column(rows2026, 3, "Line"), QStringLiteral("16"));
    QVERIFY(column(rows2026, 3, "Note").contains(QStringLiteral("Amount: $1O.00")));
    QVERIFY(column(rows2026, 6, "Note").contains(QStringLiteral("1 unreadable lines")));
}

void TestGivingStatement::csvQuotesNamesWithCommasQuotesAndBreaks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("organization");
    QTest::addColumn<QString>("field");   // how the From field is written
    QTest::newRow("plain") << "Smith" << "A" << "Smith";
    QTest::newRow("comma") << "Smith, Anna" << "A" << "\"Smith, Anna\"";
    // Each quote is doubled and the whole is enclosed, so a name ending in a quote ends with three
    // of them.
    QTest::newRow("quotes") << "The \"Best\"" << "A" << "\"The \"\"Best\"\"\"";
    // A lone LF needs quoting just as CR LF does, or the strict reader would reject the row. The
    // organization tries CR LF in the same row.
    QTest::newRow("line feed") << "Line\none" << "A\r\nB" << "\"Line\none\"";
    QTest::newRow("carriage return") << "Line\rone" << "A" << "\"Line\rone\"";
    QTest::newRow("everything") << "\"a\",\r\nb" << "x,\"y\"" << "\"\"\"a\"\",\r\nb\"";
    // One quote becomes four: the enclosing pair and the doubled one between them.
    QTest::newRow("only a quote") << "\"" << "A" << "\"\"\"\"";
    // Characters outside ASCII call for no quotes; they are written as UTF-8.
    QTest::newRow("euro and umlaut") << "M\u00fcller \u20ac" << "A" << "M\u00fcller \u20ac";
}

void TestGivingStatement::csvQuotesNamesWithCommasQuotesAndBreaks()
{
    QFETCH(QString, from);
    QFETCH(QString, organization);
    QFETCH(QString, field);

    QCOMPARE(CsvField(from), field);
    YearStatement s;
    s.year = 2026;
    s.checkouts.append(oneCheckout(from, organization));
    // The statement is put together by hand, so its totals have to be filled in before writing;
    // the last check below reads the total row.
    s.totals = TotalsOf(s.checkouts);
    const QByteArray bytes = StatementCsv(s);
    // Looks at the raw bytes, since a reader alone would also accept quotes around a field that
    // needs none.
    QVERIFY(bytes.contains(field.toUtf8()));
    const auto rows = readCsv(QString::fromUtf8(bytes));
    QVERIFY2(rows.has_value(), bytes.constData());
    QCOMPARE(rows->size(), 4);
    QCOMPARE(column(*rows, 1, "From"), from);
    QCOMPARE(column(*rows, 1, "Organization"), organization);
    QCOMPARE(column(*rows, 1, "Amount"), QStringLiteral(".50"));
    QCOMPARE(column(*rows, 3, "CC Fee"), QStringLiteral(".50"));
}

void TestGivingStatement::csvGuardsFormulaText_data()
{
    QTest::addColumn<QString>("text");      // an organization name, a From text and a transaction id
    QTest::addColumn<QString>("written");   // how each of those cells reads back
    // A leading =, @, +, -, tab or CR gets an apostrophe in front, so that a spreadsheet takes the
    // cell as text. The expected value has no CSV quotes, as it is compared after reading back.
    QTest::newRow("formula") << "=HYPERLINK(\"http://x.example/\",\"pay\")"
                             << "'=HYPERLINK(\"http://x.example/\",\"pay\")";
    QTest::newRow("at sign") << "@SUM(A1:A9)" << "'@SUM(A1:A9)";
    QTest::newRow("plus") << "+1+1" << "'+1+1";
    QTest::newRow("minus") << "-2+3" << "'-2+3";
    QTest::newRow("tab") << "\t=1" << "'\t=1";
    QTest::newRow("carriage return") << "\r=1" << "'\r=1";
    // Just the first character matters; signs further in leave the text unchanged.
    QTest::newRow("sign inside") << "Smith=Jones + Co" << "Smith=Jones + Co";
    // A blank before the sign is enough for the text to be left as it is.
    QTest::newRow("blank first") << " =1" << " =1";
    QTest::newRow("plain") << "Alpha Aid" << "Alpha Aid";
}

void TestGivingStatement::csvGuardsFormulaText()
{
    QFETCH(QString, text);
    QFETCH(QString, written);

    QCOMPARE(GuardedCsvText(text), written);
    YearStatement s;
    s.year = 2026;
    // The same text goes into the organization, the From field and the transaction id, to show
    // that the guard is applied to all three.
    StatementCheckout c = oneCheckout(text, text);
    c.transactionId = text;
    // A negative fee is a number the program wrote, not a formula.
    c.cardFee = Money().checkedSub(money("1.5"));
    s.checkouts.append(c);
    s.totals = TotalsOf(s.checkouts);
    const auto rows = readCsv(QString::fromUtf8(StatementCsv(s)));
    QVERIFY(rows.has_value());
    QCOMPARE(column(*rows, 1, "Organization"), written);
    QCOMPARE(column(*rows, 1, "From"), written);
    QCOMPARE(column(*rows, 1, "Transaction ID"), written);
    QCOMPARE(column(*rows, 1, "ISO Date"), QStringLiteral("2026-02-03"));
    // Row 2 is the payment and row 3 the total; both must show the bare number.
    QCOMPARE(column(*rows, 2, "CC Fee"), QStringLiteral("-1.50"));
    QCOMPARE(column(*rows, 3, "CC Fee"), QStringLiteral("-1.50"));
    QCOMPARE(column(*rows, 1, "Amount"), QStringLiteral(".50"));
}

void TestGivingStatement::readingReportsProgressAndStops_data()
{
    QTest::addColumn<int>("stopAt");   // the report that answers false; 0 for none
    QTest::newRow("runs through") << 0;
    QTest::newRow("stopped at once") << 1;
    QTest::newRow("stopped midway") << 3;
}

void TestGivingStatement::readingReportsProgressAndStops()
{
    QFETCH(int, stopAt);
    QString text;
    // Each round adds three lines, namely the date, the gift and an empty one, so 2000 rounds make
    // the 6000 expected as the total.
    for (int i = 0; i < 2000; ++i) {
        text += QStringLiteral("-- 08-17-2003 @ 14:05\r\n") + Indent
            + QStringLiteral("Organization: A -  Amount: $1.00 -  From: B -  Method: Pool\r\n\r\n");
    }
    QList<qint64> done;
    qint64 total = -1;
    const GivingHistory history = GivingHistory::fromText(text, [&](qint64 d, qint64 t) {
        done.append(d);
        total = t;
        // The size is at least 1 after the append, so with stopAt 0 this is true each time and the
        // read is never stopped. With 3 the third report answers false.
        return done.size() != stopAt;
    });
    QCOMPARE(total, 6000);
    QVERIFY(std::is_sorted(done.cbegin(), done.cend()));
    if (stopAt == 0) {
        QCOMPARE(history.status(), GivingHistory::Status::Read);
        QCOMPARE(history.checkouts().size(), 2000);
        // More than a first and a last report, so there is a chance to stop in between.
        QVERIFY(done.size() > 2);
        QCOMPARE(done.first(), 0);
        QCOMPARE(done.last(), total);
    } else {
        // No further report may come once one has answered false.
        QCOMPARE(done.size(), stopAt);
        QCOMPARE(history.status(), GivingHistory::Status::Cancelled);
        // A stopped read gives back nothing of what it had gathered, so a partial history can't be
        // taken for a whole one.
        QVERIFY(history.checkouts().isEmpty());
        QVERIFY(history.years().isEmpty());
    }
}

void TestGivingStatement::checkedWriter()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("statement.csv"));
    QString error;
    QVERIFY(WriteStatementFile(path, "a,b\r\n", &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a,b\r\n"));
    file.close();

    // A folder that is not there: nothing written, a reason given.
    error.clear();
    QVERIFY(!WriteStatementFile(dir.filePath(QStringLiteral("none/statement.csv")), "x", &error));
    QVERIFY(!error.isEmpty());
    // The writer must not create the folder by itself to make the write succeed.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none/statement.csv"))));

    // A folder in the file's place stays as it is.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.csv")));
    error.clear();
    QVERIFY(!WriteStatementFile(dir.filePath(QStringLiteral("taken.csv")), "x", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.csv"))).isDir());
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"statement.csv"}));
}

// Runs without an application object, so the code tested here must not need an event loop.
QTEST_APPLESS_MAIN(TestGivingStatement)
#include "tst_givingstatement.moc"
