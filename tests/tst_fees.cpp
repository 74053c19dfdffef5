// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tst_session_fakes.h"

#include <QTest>

class tst_Fees final : public QObject
{
    Q_OBJECT

private slots:
    void cardFee_data();
    void cardFee();
    void zeroRatesTakeUsualOnes();
    void sumRowFees_data();
    void sumRowFees();
    void manyGiftsAllCharged();
    void feeCellsFollowFeeHandling_data();
    void feeCellsFollowFeeHandling();
};

void tst_Fees::cardFee_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("rowFee");
    QTest::addColumn<QString>("donation");
    QTest::addColumn<QString>("fee");

    QTest::newRow("U.S.A.") << "U.S.A." << 3 << "100" << "3.287";
    QTest::newRow("u.s.a. any case") << "u.S.a." << 3 << "100" << "3.287";
    QTest::newRow("Canada one point more") << "Canada" << 3 << "100" << "4.317";
    QTest::newRow("refused 95") << "U.S.A." << 2 << "95" << "3.113";
    QTest::newRow("94") << "U.S.A." << 2 << "94" << "3.084";
    QTest::newRow("nothing given") << "U.S.A." << 0 << "0" << "0.3";
}

void tst_Fees::cardFee()
{
    QFETCH(QString, country);
    QFETCH(int, rowFee);
    QFETCH(QString, donation);
    QFETCH(QString, fee);

    SessionFixture f;
    f.prompts.contact[5] = country;
    // The gift prepared as Enter prepares it, with a pool fee of rowFee.
    f.rates.PoolFee = qint16(rowFee);
    f.session.donationTextChanged(donation);
    f.session.PrepareDonation();
    QCOMPARE(f.session.rowFee(), *Money::fromWhole(rowFee));
    QCOMPARE(f.session.donation(), *Money::fromValueText(donation));
    QCOMPARE(f.session.ComputeCardFee()->toPlainText(), fee);
    // The surcharge never changes the stored rate, so it is not added twice.
    QCOMPARE(f.session.ComputeCardFee()->toPlainText(), fee);
    QCOMPARE(f.rates.CardFeeRate.toPlainText(), QStringLiteral("2.9"));
}

void tst_Fees::zeroRatesTakeUsualOnes()
{
    SessionFixture f;
    f.rates = ParseRates(QStringLiteral("2,3,0,0.5,5,A,B"));
    QVERIFY(f.rates.CardFeeRate.isZero());
    f.session.deliveryClicked(Delivery::StandAlone);
    f.session.donationTextChanged(QStringLiteral("100"));
    f.session.PrepareDonation();
    QCOMPARE(f.session.rowFee(), *Money::fromWhole(3));
    QCOMPARE(f.session.ComputeCardFee()->toPlainText(), QStringLiteral("3.287"));
    QCOMPARE(f.rates.CardFeeRate.toPlainText(), QStringLiteral("2.9"));
    QCOMPARE(f.rates.CardFeeFixed.toPlainText(), QStringLiteral("0.3"));
}

void tst_Fees::sumRowFees_data()
{
    QTest::addColumn<QStringList>("fees");
    QTest::addColumn<QStringList>("cardFees");
    QTest::addColumn<int>("feeTotal");
    QTest::addColumn<QString>("cardTotal");

    QTest::newRow("three fees") << QStringList {"2", "3", "2"} << QStringList {"", "", ""} << 7 << "0";
    QTest::newRow("card fees") << QStringList {"2", "2", ""} << QStringList {"3.113", "1.5", ""} << 4 << "4.613";
    QTest::newRow("fees round half to even") << QStringList {"2.5", "3.5", ""} << QStringList {"", "", ""} << 6 << "0";
    // Nothing is dropped at the 16-bit limit: the checkout charges it all.
    QTest::newRow("beyond the 16-bit limit") << QStringList {"32767", "32767", "1"} << QStringList {"", "", ""} << 65535 << "0";
}

void tst_Fees::sumRowFees()
{
    QFETCH(QStringList, fees);
    QFETCH(QStringList, cardFees);
    QFETCH(int, feeTotal);
    QFETCH(QString, cardTotal);

    SessionFixture f;
    const int rows[] = {1, 2, 4};
    QList<std::pair<int, Gift>> gifts;
    for (int i = 0; i < 3; ++i) {
        if (fees[i].isEmpty())
            continue;
        Gift gift;
        gift.amount = *Money::fromWhole(1);
        gift.fee = *Money::fromValueText(fees[i]);
        gift.cardFee = Money::fromValueText(cardFees[i]).value_or(Money());
        gifts.append({rows[i], gift});
    }
    QVERIFY(f.session.putGiftsBack(gifts));
    const auto totals = f.session.SumRowFees();
    QVERIFY(totals);
    QCOMPARE(totals->feeTotal, *Money::fromWhole(feeTotal));
    QCOMPARE(totals->cardTotal.toPlainText(), cardTotal);
    // The list shows the same fees the totals are made of.
    QCOMPARE(f.cell(1, OrganizationModel::ColFee), fees[0]);
    QCOMPARE(f.cell(1, OrganizationModel::ColCardFee), cardFees[0]);
}

// More gifts than a 16-bit total of two-dollar fees can count.
void tst_Fees::manyGiftsAllCharged()
{
    OrganizationModel model;
    QByteArray text("[Land]\r\n");
    const int gifts = 20000;
    for (int i = 1; i <= gifts; ++i)
        text += QByteArray::number(10000000 + i) + ",Org " + QByteArray::number(i) + ", Relief\r\n";
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(text, *store);
    model.reset(std::move(store));
    FakePrompts prompts;
    Rates rates;
    DonationSession session(model, prompts, rates);
    session.comboItemsChanged({QStringLiteral("Ann Donor")});
    prompts.answers = {true};   // a very large amount, yes
    session.budgetTextChanged(QStringLiteral("100000"));
    session.EnterBudget();
    session.selectRow(1);
    session.listLeftReleased();
    session.donorNameClicked(DonorName::Anonymous);
    for (int row = 1; row <= gifts; ++row) {
        session.selectRow(row);
        session.donationTextChanged(QStringLiteral("1"));
        session.EnterDonation();
    }
    QCOMPARE(session.gifts().size(), gifts);
    QCOMPARE(session.SumRowFees()->feeTotal, *Money::fromWhole(2 * gifts));
    QCOMPARE(session.totalDonated(), *Money::fromWhole(gifts));
}

void tst_Fees::feeCellsFollowFeeHandling_data()
{
    QTest::addColumn<bool>("deducted");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("feeCell");
    QTest::addColumn<QString>("cardCell");
    QTest::addColumn<QString>("balance");

    QTest::newRow("added, card") << false << int(PaymentMethod::CreditCard) << "2" << "" << "60.00";
    QTest::newRow("deducted, card") << true << int(PaymentMethod::CreditCard) << "2" << "1.518" << "56.48";
    QTest::newRow("deducted, transfer") << true << int(PaymentMethod::FundsTransfer) << "2" << "" << "58.00";
    QTest::newRow("deducted, e-check once") << true << int(PaymentMethod::ECheck) << "2" << "" << "53.00";
}

void tst_Fees::feeCellsFollowFeeHandling()
{
    QFETCH(bool, deducted);
    QFETCH(int, method);
    QFETCH(QString, feeCell);
    QFETCH(QString, cardCell);
    QFETCH(QString, balance);

    SessionFixture f;
    f.prompts.method = PaymentMethod(method);
    if (deducted)
        f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("40"));
    QCOMPARE(f.cell(1, OrganizationModel::ColFee), feeCell);
    QCOMPARE(f.cell(1, OrganizationModel::ColCardFee), cardCell);
    QCOMPARE(f.state().balanceText, balance);
}

QTEST_APPLESS_MAIN(tst_Fees)
#include "tst_fees.moc"
