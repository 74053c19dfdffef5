// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/money.h"
#include "core/numbers.h"
#include "session/rates.h"

#include <QTest>

// One lenient reading behind the double and the money forms: both must read
// the same number from every text.
class TestNumbers final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot ending in _data instead fills the table for
    // the slot of the same name, which then runs once per row, so the two names must stay in step.
    void oneReading_data();
    void oneReading();
    void beyondRange_data();
    void beyondRange();
    void rateFieldsReadAlike_data();
    void rateFieldsReadAlike();
};

void TestNumbers::oneReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");   // Money::fromValueText, ten-thousandths

    QTest::newRow("exponent") << "1e3" << 1000.0 << qint64(10000000);
    QTest::newRow("capital exponent, negative") << "1E-2" << 0.01 << qint64(100);
    QTest::newRow("exponent with plus and point") << "2.5e+1" << 25.0 << qint64(250000);
    // The mantissa has five decimals, one more than raw keeps, so the exponent has to be applied
    // before rounding: 12.34567e2 is 1234.567, raw 12345670. Rounding first would give 12.3457e2,
    // raw 12345700.
    QTest::newRow("exponent moves decimals in") << "12.34567e2" << 1234.567 << qint64(12345670);
    // An E without digits behind it is no exponent. Reading ends there and keeps the mantissa, so
    // the result is 1 and not a failure.
    QTest::newRow("exponent without digits") << "1e" << 1.0 << qint64(10000);
    QTest::newRow("exponent sign without digits") << "1e+" << 1.0 << qint64(10000);
    QTest::newRow("exponent then letter") << "1ex" << 1.0 << qint64(10000);
    QTest::newRow("exponent without mantissa") << "e3" << 0.0 << qint64(0);
    QTest::newRow("exponent after point only") << ".e3" << 0.0 << qint64(0);
    // Blanks are skipped even between mantissa, E and exponent, so this reads as 1e2.
    QTest::newRow("blanks in exponent") << "1 e 2" << 100.0 << qint64(1000000);
    QTest::newRow("D is no exponent") << "1d3" << 1.0 << qint64(10000);
    QTest::newRow("sign blank") << " 12" << 12.0 << qint64(120000);
    QTest::newRow("tab") << "\t3" << 3.0 << qint64(30000);
    QTest::newRow("blanks inside") << "1 000" << 1000.0 << qint64(10000000);
    QTest::newRow("blank after sign") << "- 5" << -5.0 << qint64(-50000);
    // A comma is no thousands separator but ends the number, so 1,000 is 1 while 1 000 is 1000.
    QTest::newRow("comma ends") << "1,000" << 1.0 << qint64(10000);
    QTest::newRow("letters end") << "12abc" << 12.0 << qint64(120000);
    QTest::newRow("empty") << "" << 0.0 << qint64(0);
    QTest::newRow("leading point") << ".5" << 0.5 << qint64(5000);
    QTest::newRow("trailing point") << "5." << 5.0 << qint64(50000);
    QTest::newRow("sign only") << "-" << 0.0 << qint64(0);
    // Only one sign is taken. The second ends the reading before any digit, which gives 0.
    QTest::newRow("two signs") << "--5" << 0.0 << qint64(0);
    QTest::newRow("plus") << "+7" << 7.0 << qint64(70000);
    QTest::newRow("hexadecimal prefix") << "&H10" << 0.0 << qint64(0);
    QTest::newRow("octal prefix") << "&O17" << 0.0 << qint64(0);
    QTest::newRow("C hexadecimal") << "0x10" << 0.0 << qint64(0);
    QTest::newRow("second point ends") << "1.2.3" << 1.2 << qint64(12000);
    QTest::newRow("leading zeros") << "00000042" << 42.0 << qint64(420000);
    QTest::newRow("tiny exponent") << "1e-999" << 0.0 << qint64(0);
    // Halves go to the even neighbour. 5e-5 is 0.5 ten-thousandths and becomes 0, 1.5e-4 is 1.5
    // and becomes 2. 5.000001e-5 is 0.5000001, no longer a tie, so it must go up to 1.
    QTest::newRow("fifth decimal tie to even") << "5e-5" << 5e-5 << qint64(0);
    QTest::newRow("fifth decimal tie to odd") << "1.5e-4" << 1.5e-4 << qint64(2);
    QTest::newRow("just above the tie") << "5.000001e-5" << 5.000001e-5 << qint64(1);
}

void TestNumbers::oneReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(qint64, raw);
    // QCOMPARE lets doubles differ by a tiny relative amount. The raw values below are integers
    // and must match exactly.
    QCOMPARE(Numbers::readValue(text), value);
    QCOMPARE(Numbers::readValueChecked(text).value(), value);
    const auto money = Money::fromValueText(text);
    // QVERIFY leaves the function on failure, so the next line dereferences only a present value.
    QVERIFY(money);
    QCOMPARE(money->raw(), raw);
}

void TestNumbers::beyondRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fitsDouble");   // whether a double still holds it
    QTest::newRow("huge exponent") << "1e999" << false;
    // This exponent does not fit a 64-bit integer itself, so it must not wrap round to a small one
    // while its digits are read.
    QTest::newRow("exponent past the limit") << "1e99999999999999999999" << false;
    QTest::newRow("negative huge exponent") << "-1e999" << false;
    // A qint64 ends near 9.22e18, so 1e19 is too large for raw even before the scaling by 10000. A
    // double reaches about 1.8e308.
    QTest::newRow("overflow by exponent") << "1e19" << true;
    QTest::newRow("money overflow by digits") << QString(20, QLatin1Char('9')) << true;
    QTest::newRow("four hundred digits") << QString(400, QLatin1Char('9')) << false;
}

void TestNumbers::beyondRange()
{
    // Too large is reported, never read as some other number.
    QFETCH(QString, text);
    QFETCH(bool, fitsDouble);
    QVERIFY(!Money::fromValueText(text));
    QCOMPARE(Numbers::readValueChecked(text).has_value(), fitsDouble);
    if (!fitsDouble)
        QCOMPARE(Numbers::readValue(text), 0.0);
    // Whole numbers are refused for every row, also for 1e19 and the twenty nines, which a double
    // still holds.
    QVERIFY(!Numbers::readWholeNumber(text));
}

void TestNumbers::rateFieldsReadAlike_data()
{
    // The fee table mixes whole-dollar fees and money fields: one field text
    // must mean the same number in either.
    QTest::addColumn<QString>("answer");
    // The three results come from the first, third and fifth field of the answer.
    QTest::addColumn<int>("poolFee");
    QTest::addColumn<qint64>("cardFeeRate");
    QTest::addColumn<qint64>("eCheckFee");
    QTest::newRow("plain") << "2,3,2.9,0.3,5,a,b" << 2 << qint64(29000) << qint64(50000);
    QTest::newRow("exponents") << "2e0,3,29e-1,0.3,5e0,a,b" << 2 << qint64(29000) << qint64(50000);
    // The values here and in the blanks row differ from the defaults, so a wrong fallback would
    // show.
    QTest::newRow("same text in both kinds") << "1e1,3,1e1,0.3,1e1,a,b" << 10 << qint64(100000) << qint64(100000);
    QTest::newRow("sign blanks") << " 4,3, 3.5,0.3, 6,a,b" << 4 << qint64(35000) << qint64(60000);
    // A fee beyond a double falls back to the defaults, as any bad fee does.
    QTest::newRow("fee beyond a double") << QString(400, QLatin1Char('9')) + ",3,2.9,0.3,5,a,b" << 2 << qint64(29000)
                                         << qint64(50000);
    // One unreadable field drops the whole answer: the good 7 and 8 are not kept either, and all
    // three results are the defaults.
    QTest::newRow("rate beyond money") << "7,3,1e999,0.3,8,a,b" << 2 << qint64(29000) << qint64(50000);
}

void TestNumbers::rateFieldsReadAlike()
{
    QFETCH(QString, answer);
    QFETCH(int, poolFee);
    QFETCH(qint64, cardFeeRate);
    QFETCH(qint64, eCheckFee);
    const Rates rates = ParseRates(answer);
    QCOMPARE(int(rates.PoolFee), poolFee);
    QCOMPARE(rates.CardFeeRate.raw(), cardFeeRate);
    QCOMPARE(rates.ECheckFee.raw(), eCheckFee);
}

// The tests need no event loop, so main creates no application object.
QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
