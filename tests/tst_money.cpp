// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/money.h"

#include <QTest>

#include <limits>

// Checks Money, which holds an amount as a 64-bit count of ten-thousandths, and the Numbers
// helpers that read and write numbers as text. Most tests are tables of raw counts and expected
// results, so no rounding in the test itself can hide an error. Rounding differs by operation:
// text with two decimals rounds half a cent away from zero, conversions and products round ties to
// even, and shares round down. Results that do not fit come back as an empty optional, which the
// tests check right at the ends of the 64-bit range.
class TestMoney final : public QObject
{
    Q_OBJECT

private slots:
    void textForms_data();
    void textForms();
    void fromDoubleRoundsHalfEven_data();
    void fromDoubleRoundsHalfEven();
    void multiplyThenRound_data();
    void multiplyThenRound();
    void percent_data();
    void percent();
    void overflowIsReported();
    void shareOf_data();
    void shareOf();
    void readValue_data();
    void readValue();
    void fromValueText_data();
    void fromValueText();
    void isNumeric_data();
    void isNumeric();
    void wholeNumbers_data();
    void wholeNumbers();
    void signedText_data();
    void signedText();
};

// Short form for the tables: 10000 raw units make 1, so m(12500) is 1.25 and one cent is 100
// units.
static Money m(qint64 raw)
{
    return Money::fromRaw(raw);
}

// The four forms differ in zeros and separators. Plain keeps up to four decimals and a leading
// zero; grouped and fixed2 have two decimals and no leading zero, and only grouped has commas. The
// optional form drops trailing zeros but keeps the point, so 3 becomes "3." and zero is a lone
// ".".
void TestMoney::textForms_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("fixed2");
    QTest::addColumn<QString>("optional");

    QTest::newRow("whole") << qint64(30000) << "3" << "3.00" << "3.00" << "3.";
    QTest::newRow("half") << qint64(25000) << "2.5" << "2.50" << "2.50" << "2.5";
    QTest::newRow("four decimals") << qint64(3495) << "0.3495" << ".35" << ".35" << ".35";
    QTest::newRow("thousands") << qint64(12345000) << "1234.5" << "1,234.50" << "1234.50" << "1234.5";
    QTest::newRow("millions") << qint64(12345678900000) << "1234567890" << "1,234,567,890.00" << "1234567890.00" << "1234567890.";
    QTest::newRow("under one") << qint64(5000) << "0.5" << ".50" << ".50" << ".5";
    QTest::newRow("three quarters") << qint64(7500) << "0.75" << ".75" << ".75" << ".75";
    QTest::newRow("zero") << qint64(0) << "0" << ".00" << ".00" << ".";
    QTest::newRow("negative") << qint64(-12500) << "-1.25" << "-1.25" << "-1.25" << "-1.25";
    QTest::newRow("negative under one") << qint64(-5000) << "-0.5" << "-.50" << "-.50" << "-.5";
    // Exactly half a cent moves away from zero whether the cent before it is even or odd: 1.225
    // gives 1.23 and 1.235 gives 1.24. Rounding to even, as checkedMul does, would give 1.22 for
    // the first.
    QTest::newRow("half cent away from zero") << qint64(12250) << "1.225" << "1.23" << "1.23" << "1.23";
    QTest::newRow("half cent odd") << qint64(12350) << "1.235" << "1.24" << "1.24" << "1.24";
    QTest::newRow("negative half cent") << qint64(-1250) << "-0.125" << "-.13" << "-.13" << "-.13";
    QTest::newRow("below half cent") << qint64(12249) << "1.2249" << "1.22" << "1.22" << "1.22";
    // The carry runs through to the whole part, and the optional form drops zeros after rounding,
    // not before: 9.9999 becomes 10.00 and then "10.".
    QTest::newRow("rounds into next dollar") << qint64(99999) << "9.9999" << "10.00" << "10.00" << "10.";
    QTest::newRow("card fee") << qint64(31130) << "3.113" << "3.11" << "3.11" << "3.11";
    // The smallest count has no positive counterpart in 64 bits, so its digits cannot be had by
    // negating it first.
    QTest::newRow("minimum") << std::numeric_limits<qint64>::min() << "-922337203685477.5808"
                             << "-922,337,203,685,477.58" << "-922337203685477.58" << "-922337203685477.58";
    QTest::newRow("maximum") << std::numeric_limits<qint64>::max() << "922337203685477.5807"
                             << "922,337,203,685,477.58" << "922337203685477.58" << "922337203685477.58";
}

void TestMoney::textForms()
{
    QFETCH(qint64, raw);
    QFETCH(QString, plain);
    QFETCH(QString, grouped);
    QFETCH(QString, fixed2);
    QFETCH(QString, optional);
    QCOMPARE(m(raw).toPlainText(), plain);
    QCOMPARE(m(raw).toGroupedText(), grouped);
    QCOMPARE(m(raw).toFixed2Text(), fixed2);
    QCOMPARE(m(raw).toOptionalDecimalsText(), optional);
    // An amount kept in whole cents is the one its two-decimal text shows.
    QCOMPARE(m(raw).roundedToCents(), Money::fromValueText(fixed2));
    const std::optional<Money> floor = m(raw).flooredToCents();
    // The smallest amount ends in 5808 units, and the next whole cent below it lies outside the
    // 64-bit range. It is the one row without a floored value.
    QCOMPARE(bool(floor), raw != std::numeric_limits<qint64>::min());
    // Three conditions pin the result: not above the amount, a whole number of cents, and less
    // than one cent away. Negative amounts thus go down, not towards zero: -1250 has to give
    // -1300, because -1200 lies above it. The test for the smallest amount comes first and also
    // keeps raw - 100 from overflowing.
    if (floor)
        QVERIFY(*floor <= m(raw) && floor->raw() % 100 == 0 && floor->raw() > raw - 100);
}

// The ties are 10312.5, which goes to the even 10312, and 10937.5, which goes to the even 10938.
// 3.113 has no exact binary form, so the product with 10000 may land slightly off 31130 and has to
// be rounded, not cut.
void TestMoney::fromDoubleRoundsHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("exact") << 2.5 << qint64(25000);
    // 33/32 and 35/32 are exact in binary, so ×10000 lands exactly on a tie.
    QTest::newRow("tie to even down") << 1.03125 << qint64(10312);
    QTest::newRow("tie to even up") << 1.09375 << qint64(10938);
    QTest::newRow("negative") << -3.113 << qint64(-31130);
    QTest::newRow("card fee product") << 3.113 << qint64(31130);
}

void TestMoney::fromDoubleRoundsHalfEven()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);
    const auto money = Money::fromDouble(value);
    QVERIFY(money);
    QCOMPARE(money->raw(), raw);
}

// The raw counts are multiplied, divided by 10000 and rounded once at the end. 12345 * 67890 =
// 838102050, which gives 83810.205 and so 83810.
void TestMoney::multiplyThenRound_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("product");
    QTest::newRow("dollars") << qint64(20000) << qint64(30000) << qint64(60000);
    QTest::newRow("rounds to nearest") << qint64(1) << qint64(5000) << qint64(0);          // 0.00005 -> tie, even 0
    QTest::newRow("rounds tie up to even") << qint64(3) << qint64(5000) << qint64(2);      // 0.00015 -> 0.0002
    QTest::newRow("negative") << qint64(-25000) << qint64(25000) << qint64(-62500);
    QTest::newRow("rate") << qint64(1000000) << qint64(29000) << qint64(2900000);       // 100 * 2.9
    QTest::newRow("fractions") << qint64(12345) << qint64(67890) << qint64(83810);      // 8.3810205
    QTest::newRow("large") << qint64(10000000000) << qint64(10000000) << qint64(10000000000000);
    // The product before the division is about 9.2 * 10^22, far beyond 64 bits, yet the result
    // fits. Only the final value may decide about overflow, so the calculation needs a wider
    // intermediate.
    QTest::newRow("minimum times one") << std::numeric_limits<qint64>::min() << qint64(10000)
                                       << std::numeric_limits<qint64>::min();
    QTest::newRow("maximum times minus one") << std::numeric_limits<qint64>::max() << qint64(-10000)
                                             << -std::numeric_limits<qint64>::max();
}

void TestMoney::multiplyThenRound()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, product);
    const auto r = m(a).checkedMul(m(b));
    QVERIFY(r);
    QCOMPARE(r->raw(), product);
}

// The rate is itself a Money and counts in percent, so 29000 means 2.9 percent and not a factor of
// 2.9. With 300 and 500000 the product is 150000000; divided by 10000 and by 100 that leaves 150,
// which is 0.015, so the result is not rounded to cents.
void TestMoney::percent_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<qint64>("result");
    QTest::newRow("2.9 percent of 100") << qint64(1000000) << qint64(29000) << qint64(29000);
    QTest::newRow("50 percent of 0.03") << qint64(300) << qint64(500000) << qint64(150);
    QTest::newRow("10 percent of 33.33") << qint64(333300) << qint64(100000) << qint64(33330);
}

void TestMoney::percent()
{
    QFETCH(qint64, amount);
    QFETCH(qint64, rate);
    QFETCH(qint64, result);
    const auto r = m(amount).percent(m(rate));
    QVERIFY(r);
    QCOMPARE(r->raw(), result);
}

// The cases sit as close to the edge as the operation allows. Adding or subtracting one unit is
// enough at either end, and the smallest amount times -1 misses the largest by a single unit.
// Not-a-number and infinity are refused as well, since they have no count to convert to.
void TestMoney::overflowIsReported()
{
    const Money max = m(std::numeric_limits<qint64>::max());
    const Money min = m(std::numeric_limits<qint64>::min());
    QVERIFY(!max.checkedAdd(m(1)));
    QVERIFY(!min.checkedSub(m(1)));
    QVERIFY(!max.checkedMul(m(20000)));
    QVERIFY(!min.checkedMul(m(-10000)));
    QVERIFY(!m(std::numeric_limits<qint64>::max() / 2).checkedMul(m(30000)));
    QVERIFY(!Money::fromWhole(std::numeric_limits<qint64>::max() / 1000));
    QVERIFY(!Money::fromDouble(1e300));
    QVERIFY(!Money::fromDouble(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY(!Money::fromDouble(std::numeric_limits<double>::infinity()));
    // Money has no unchecked sum: a sum that cannot be held is reported.
    QVERIFY(!min.checkedNegate());
    // The largest amount can be negated because the negative side reaches one unit further; only
    // the smallest has no opposite.
    QCOMPARE(max.checkedNegate()->raw(), -std::numeric_limits<qint64>::max());
    // Guards against a check that is too strict: a sum equal to the largest amount is still valid.
    QVERIFY(max.checkedAdd(m(0)));
}

// A share is the amount times part, divided by whole, rounded down. Thirds of 10000 give 3333 and
// 6666, together 9999, so code that splits an amount into shares has to account for the unit left
// over. Refused are negative amounts, parts below zero or above the whole, a whole of zero and one
// above MaxShareWhole. As no valid share is negative, -1 is free to mark a refusal.
void TestMoney::shareOf_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("part");
    QTest::addColumn<qint64>("whole");
    QTest::addColumn<qint64>("share");   // -1: refused

    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    constexpr qint64 Whole = Money::MaxShareWhole;
    QTest::newRow("a third rounds down") << qint64(10000) << qint64(1) << qint64(3) << qint64(3333);
    QTest::newRow("two thirds round down") << qint64(10000) << qint64(2) << qint64(3) << qint64(6666);
    QTest::newRow("exact") << qint64(100000) << qint64(3) << qint64(10) << qint64(30000);
    QTest::newRow("all") << Max << qint64(7) << qint64(7) << Max;
    QTest::newRow("none") << Max << qint64(0) << qint64(7) << qint64(0);
    // Past 64 bits in the product, still exact: Max = 2^63 - 1.
    QTest::newRow("largest, half") << Max << Whole / 2 << Whole << Max / 2;
    // With a whole of 2^31, Max / Whole is just under 2^32. Leaving out one part and rounding down
    // therefore takes 2^32 units off the amount. An intermediate held in a double would lose these
    // low digits.
    QTest::newRow("largest, nearly all") << Max << Whole - 1 << Whole << Max - (qint64(1) << 32);
    QTest::newRow("negative amount") << qint64(-1) << qint64(1) << qint64(2) << qint64(-1);
    QTest::newRow("part beyond whole") << qint64(10) << qint64(3) << qint64(2) << qint64(-1);
    QTest::newRow("negative part") << qint64(10) << qint64(-1) << qint64(2) << qint64(-1);
    QTest::newRow("zero whole") << qint64(10) << qint64(0) << qint64(0) << qint64(-1);
    QTest::newRow("whole too large") << qint64(10) << qint64(1) << Whole + 1 << qint64(-1);
}

void TestMoney::shareOf()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, part);
    QFETCH(qint64, whole);
    QFETCH(qint64, share);
    const std::optional<Money> result = m(raw).shareOf(part, whole);
    // The sign of the expected share says whether there should be a result, so the value is looked
    // at only when one exists.
    QCOMPARE(bool(result), share >= 0);
    if (result)
        QCOMPARE(result->raw(), share);
}

// Reads as much of the start of the text as forms a number and gives 0 when nothing does, so this
// call cannot tell "abc" from a real zero. Blanks are skipped even between digits, which makes "
// 1 2.5" 12.5. A comma ends the number: "1,234.50" is 1.
void TestMoney::readValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("plain") << "25" << 25.0;
    QTest::newRow("decimals") << "12.50" << 12.5;
    QTest::newRow("comma ends") << "1,234.50" << 1.0;
    QTest::newRow("blanks skipped") << "  1 2.5" << 12.5;
    QTest::newRow("sign blank") << " 1" << 1.0;
    QTest::newRow("negative") << "-3.5" << -3.5;
    QTest::newRow("stops at letter") << "42abc" << 42.0;
    QTest::newRow("version") << "1.0023" << 1.0023;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("leading point") << ".75" << 0.75;
    QTest::newRow("dollar sign") << "$5" << 0.0;
}

void TestMoney::readValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Numbers::readValue(text), value);
}

void TestMoney::fromValueText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("plain") << "100" << true << qint64(1000000);
    QTest::newRow("cents") << "12.34" << true << qint64(123400);
    QTest::newRow("fifth decimal tie even") << "0.00005" << true << qint64(0);
    QTest::newRow("fifth decimal tie odd") << "0.00015" << true << qint64(2);
    QTest::newRow("fifth decimal above tie") << "0.000051" << true << qint64(1);
    QTest::newRow("comma ends") << "1,000" << true << qint64(10000);
    QTest::newRow("negative") << "-2.5" << true << qint64(-25000);
    // Text without a number counts as zero and fits. An empty result stands for an amount out of
    // range, so bad input has to be caught by other means, such as isNumeric.
    QTest::newRow("garbage") << "x" << true << qint64(0);
    QTest::newRow("largest") << "922337203685477.5807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << "-922337203685477.5808" << true << std::numeric_limits<qint64>::min();
    // One unit past each end of the range. The raw value in these rows is a filler that is not
    // compared.
    QTest::newRow("too small") << "-922337203685477.5809" << false << qint64(0);
    QTest::newRow("too large") << "922337203685477.5808" << false << qint64(0);
    QTest::newRow("far too large") << "99999999999999999999999999999999" << false << qint64(0);
}

void TestMoney::fromValueText()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(qint64, raw);
    const auto money = Money::fromValueText(text);
    QCOMPARE(bool(money), fits);
    if (fits)
        QCOMPARE(money->raw(), raw);
}

// The whole text has to be a number, where readValue is content with its start: "12a" and "." are
// refused here. Commas are accepted when they group by thousands, so "1,234.50" passes although
// readValue would take just 1 from it. A caller must not take a yes from here as proof that
// readValue reads the full amount.
void TestMoney::isNumeric_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << " " << false;
    QTest::newRow("digits") << "123" << true;
    QTest::newRow("decimal") << "12.5" << true;
    QTest::newRow("leading point") << ".5" << true;
    QTest::newRow("signed") << "-4" << true;
    QTest::newRow("plus") << "+4" << true;
    QTest::newRow("thousands") << "1,234.50" << true;
    QTest::newRow("bad grouping") << "12,34" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("point only") << "." << false;
    QTest::newRow("surrounding blanks") << " 7 " << true;
}

void TestMoney::isNumeric()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(Numbers::isNumeric(text), numeric);
}

// Ties go to the even neighbour, so 7.5 and 8.5 both give 8, and -2.5 gives -2 rather than -3.
void TestMoney::wholeNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("whole");
    QTest::newRow("7.5 up") << 7.5 << qint64(8);
    QTest::newRow("8.5 down") << 8.5 << qint64(8);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("2.4") << 2.4 << qint64(2);
}

void TestMoney::wholeNumbers()
{
    QFETCH(double, value);
    QFETCH(qint64, whole);
    QCOMPARE(Numbers::roundHalfEven(value), whole);
    // The same numbers once more as text, to show that both ways round alike. QString::number
    // keeps six significant digits by default, enough for these values to arrive unchanged.
    QCOMPARE(Numbers::readWholeNumber(QString::number(value)).value(), whole);
}

// A number that is not negative gets a blank where the minus sign would stand, so 1 and -1 take up
// the same width. readValue skips that blank, as its row " 1" shows.
void TestMoney::signedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1.0 << " 1";
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("negative") << -1.0 << "-1";
    QTest::newRow("fraction") << 1.5 << " 1.5";
}

void TestMoney::signedText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Numbers::signedText(value), text);
    // There are separate overloads for double and qint64, and they must agree on whole values. The
    // fraction is left out, because the cast would turn 1.5 into 1 and its text into " 1".
    if (value == static_cast<qint64>(value))
        QCOMPARE(Numbers::signedText(static_cast<qint64>(value)), text);
}

// Money and Numbers are used here without an application object, so none is created.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
