// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/rates.h"

#include <QTest>

// Checks how the server's comma-separated answer becomes fees, rates, payees and tooltips, and
// what remains when the answer cannot be used. A usable answer replaces the numbers and payees; a
// refused one brings back the default numbers but keeps the payees of the previous rates. That is
// why parsing takes the previous rates as well as the answer. The tooltips follow a rule of their
// own: they keep the fees of the first successful load.
class tst_Rates final : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void failureKeepsPayeesAndToolTips();
    void toolTipsKeepFirstLoad();
    void currentRatesFollowAnswers();
};

void tst_Rates::parse_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("standAlone");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("eCheck");
    QTest::addColumn<QString>("cardPayee");
    QTest::addColumn<QString>("transferPayee");

    // The previous payees are "old-card" and "old-transfer".
    QTest::newRow("valid, line end kept") << "2,3,2.9,0.3,5,A,B\r\n" << 2 << 3 << "2.9" << "0.3" << "5" << "A" << "B\r\n";
    QTest::newRow("other numbers") << "4,6,3.5,0.45,7.25,card@x,transfer@y" << 4 << 6 << "3.5" << "0.45" << "7.25"
                                   << "card@x" << "transfer@y";
    // Only the first six commas separate fields, so the last payee takes the rest of the answer,
    // "B,C".
    QTest::newRow("seventh field holds commas") << "2,3,2.9,0.3,5,A,B,C" << 2 << 3 << "2.9" << "0.3" << "5" << "A" << "B,C";
    // A tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Ordinary rounding would
    // give 3 for the first.
    QTest::newRow("fees round half to even") << "2.5,3.5,2.9,0.3,5,A,B" << 2 << 4 << "2.9" << "0.3" << "5" << "A" << "B";
    // Numbers are read from the front, so " 7 x" gives 7 and "1.25abc" gives 1.25.
    QTest::newRow("blanks and trailing text") << " 7 x, 8,  1.25abc,0.3,5,A,B" << 7 << 8 << "1.25" << "0.3" << "5" << "A" << "B";
    QTest::newRow("non-numeric reads 0") << "x,3,y,0.3,5,A,B" << 0 << 3 << "0" << "0.3" << "5" << "A" << "B";
    // Both ends of the 16-bit range are accepted; one more, 32768, is refused in a row below.
    QTest::newRow("largest 16-bit fee") << "32767,-32768,2.9,0.3,5,A,B" << 32767 << -32768 << "2.9" << "0.3" << "5" << "A" << "B";

    const QString oldCard = QStringLiteral("old-card");
    const QString oldTransfer = QStringLiteral("old-transfer");
    QTest::newRow("empty answer") << "" << 2 << 3 << "2.9" << "0.3" << "5" << oldCard << oldTransfer;
    // This page has six commas, enough for a full answer, so it must be refused for being a page
    // and not for its field count.
    QTest::newRow("html page") << "<html>9,9,9,9,9,A,B</html>" << 2 << 3 << "2.9" << "0.3" << "5" << oldCard << oldTransfer;
    QTest::newRow("only five commas") << "7,8,1.5,0.5,6,A" << 2 << 3 << "2.9" << "0.3" << "5" << oldCard << oldTransfer;
    QTest::newRow("no comma") << "7" << 2 << 3 << "2.9" << "0.3" << "5" << oldCard << oldTransfer;
    // One number out of range refuses the whole answer: the valid 3, 1.5, 0.5 and 6 are not taken,
    // nor are the payees.
    QTest::newRow("pool fee too large") << "32768,3,1.5,0.5,6,A,B" << 2 << 3 << "2.9" << "0.3" << "5" << oldCard << oldTransfer;
    QTest::newRow("stand-alone fee too large") << "7,99999999999,1.5,0.5,6,A,B" << 2 << 3 << "2.9" << "0.3" << "5" << oldCard
                                               << oldTransfer;
    QTest::newRow("rate beyond money") << "7,8,99999999999999999999,0.5,6,A,B" << 2 << 3 << "2.9" << "0.3" << "5" << oldCard
                                       << oldTransfer;
}

void tst_Rates::parse()
{
    QFETCH(QString, answer);
    QFETCH(int, pool);
    QFETCH(int, standAlone);
    QFETCH(QString, rate);
    QFETCH(QString, fixed);
    QFETCH(QString, eCheck);
    QFETCH(QString, cardPayee);
    QFETCH(QString, transferPayee);

    // The previous fees differ from the defaults on purpose. A refused answer must give 2 and 5,
    // not 11 or the raw 123, while the old payees stay.
    Rates previous;
    previous.PoolFee = 11;
    previous.ECheckFee = Money::fromRaw(123);
    previous.CardPayee = QStringLiteral("old-card");
    previous.TransferPayee = QStringLiteral("old-transfer");

    const Rates rates = ParseRates(answer, previous);
    // QCOMPARE needs both sides of one type, and the table holds int, so the expected fee is
    // narrowed. Each expected value fits 16 bits.
    QCOMPARE(rates.PoolFee, qint16(pool));
    QCOMPARE(rates.StandAloneFee, qint16(standAlone));
    QCOMPARE(rates.CardFeeRate.toPlainText(), rate);
    QCOMPARE(rates.CardFeeFixed.toPlainText(), fixed);
    QCOMPARE(rates.ECheckFee.toPlainText(), eCheck);
    QCOMPARE(rates.CardPayee, cardPayee);
    QCOMPARE(rates.TransferPayee, transferPayee);
}

void tst_Rates::failureKeepsPayeesAndToolTips()
{
    const Rates fresh;
    // A failing answer after fields 1 and 2 were readable must not leave a
    // fee in the tooltips that the rates do not hold.
    const Rates rates = ParseRates(QStringLiteral("9,9,1,1,1,A"), fresh);
    QCOMPARE(rates.poolToolTip, QStringLiteral("Donation goes out with donations sent by other ALV users"));
    QCOMPARE(rates.standAloneToolTip, QStringLiteral("This donation is sent alone"));
    const Rates html = ParseRates(QStringLiteral("<p>"), fresh);
    QCOMPARE(html.poolToolTip, fresh.poolToolTip);
}

void tst_Rates::toolTipsKeepFirstLoad()
{
    const Rates first = ParseRates(QStringLiteral("2,3,2.9,0.3,5,A,B"), Rates());
    QCOMPARE(first.poolToolTip, QStringLiteral("Donation goes out with donations sent by other ALV users  Fee: $2"));
    QCOMPARE(first.standAloneToolTip, QStringLiteral("This donation is sent alone  Fee: $3"));

    // Parsing on top of the first result moves the fees to 4 and 6, yet the tooltips go on showing
    // $2 and $3.
    const Rates second = ParseRates(QStringLiteral("4,6,2.9,0.3,5,A,B"), first);
    QCOMPARE(second.PoolFee, qint16(4));
    QCOMPARE(second.StandAloneFee, qint16(6));
    QCOMPARE(second.poolToolTip, first.poolToolTip);
    QCOMPARE(second.standAloneToolTip, first.standAloneToolTip);
}

void tst_Rates::currentRatesFollowAnswers()
{
    Rates rates;
    ApplyRatesAnswer(rates, QStringLiteral("4,6,3,0.5,7,P,Q"));
    QCOMPARE(rates.PoolFee, qint16(4));
    QCOMPARE(rates.CardPayee, QStringLiteral("P"));
    // The rates are updated in place and serve as their own previous state: an empty answer resets
    // the pool fee from 4 to 2 and the card rate from 3 to 2.9, but P and Q stay.
    ApplyRatesAnswer(rates, QString());
    QCOMPARE(rates.PoolFee, qint16(2));
    QCOMPARE(rates.CardFeeRate.toPlainText(), QStringLiteral("2.9"));
    QCOMPARE(rates.CardPayee, QStringLiteral("P"));
    QCOMPARE(rates.TransferPayee, QStringLiteral("Q"));
}

QTEST_APPLESS_MAIN(tst_Rates)
#include "tst_rates.moc"
