// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The typed session as the checkout, the printed session and the recall
// see it; and the session's recall step.
#include "tst_session_fakes.h"

#include "catalogue/gift.h"
#include "records/sessioncheckout.h"

#include <QTest>

using Col = OrganizationModel::Column;

// Runs a donation session through scripted donor steps and checks what the checkout, the printed
// session and a later recall make of it. The checkout tests enter a budget, pick a row and give an
// amount, then read the session back through CheckoutInputFromSession. The recall tests go the
// other way: PlanRecall reads a stored line, RecallGifts turns the plan into gifts by row, and
// recallSession puts them in the session. Each test builds its own SessionFixture, so no money,
// fees or scripted answers carry over from one to the next.
class tst_SessionCheckout final : public QObject
{
    Q_OBJECT

private slots:
    void inputFromTheSession();
    void feeTotalIsNotCutTo16Bits();
    // Qt Test pairs a _data slot with the test of the same name and runs that test once per row,
    // so the two names must change together.
    void recallPutsGiftsBackAndLocksFees_data();
    void recallPutsGiftsBackAndLocksFees();
    void recallThatDoesNotFitChangesNothing();
    void recallChargesTheDeliveryFee_data();
    void recallChargesTheDeliveryFee();
};

// Enters 40 on row 1 and 30 on row 4 from a budget of 100, so that the budget (100) and the total
// donated (70) differ and a mix-up of the two would show.
void tst_SessionCheckout::inputFromTheSession()
{
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("40"));
    f.pickRow(4);
    // The delivery is chosen after the row is picked and before the amount is entered, so the gift
    // is recorded with it.
    f.session.deliveryClicked(Delivery::StandAlone);
    f.give(QStringLiteral("30"));

    CheckoutChoices choices;
    choices.method = PaymentMethod::ECheck;
    choices.contactFields = f.prompts.contactDetails();
    choices.rankingChecked = true;
    choices.rankOptSetting = QStringLiteral("stored");
    choices.roundTotals = false;
    const auto input = CheckoutInputFromSession(f.session, choices, CheckoutInput());
    QVERIFY(input);
    // The list has five rows, two of them country headings; just the two rows with gifts may reach
    // the checkout.
    QCOMPARE(input->gifts.size(), 2);
    const CheckoutGift &second = input->gifts.at(1);
    QCOMPARE(second.rowRecord, f.cell(4, Col::ColRecord));
    // The list spells this number 00000019; the checkout gets it without the leading zeros.
    QCOMPARE(second.organizationId, QStringLiteral("19"));
    QCOMPARE(second.organizationName, QStringLiteral("Org C"));
    QCOMPARE(second.amountText, QStringLiteral("30.00"));
    QCOMPARE(second.delivery, QStringLiteral("Stand-alone"));
    QCOMPARE(second.from, QStringLiteral("Anonymous"));
    QCOMPARE(input->budget, f.session.budget());
    QCOMPARE(input->totalDonated, *Money::fromWhole(70));
    QCOMPARE(input->feeTotal, f.session.SumRowFees()->feeTotal);
    // The fixture never calls deductFees here, so the default of adding fees on top applies.
    QVERIFY(input->feesAdded);
    QCOMPARE(input->method, PaymentMethod::ECheck);
    QVERIFY(input->rankingChecked && !input->roundTotals);
    QCOMPARE(input->rankOptSetting, QStringLiteral("stored"));
    QCOMPARE(input->contactFields, f.prompts.contactDetails());

    // The printed session shows the same rows.
    const SessionPrint print = SessionPrintFromSession(f.session, QStringLiteral("id,75.00,08-17-2003 @ 14:05"));
    QCOMPARE(print.gifts.size(), 2);
    QCOMPARE(print.gifts.at(0).organization, QStringLiteral("Org A"));
    QCOMPARE(print.budget, f.session.budget());
}

void tst_SessionCheckout::feeTotalIsNotCutTo16Bits()
{
    // Two fees of 20000 dollars: their sum is past a 16-bit count of
    // dollars, and the amount to pay holds all of it.
    SessionFixture f;
    // Each fee alone fits a signed 16-bit number, whose limit is 32767; the sum of 40000 does not.
    f.rates.PoolFee = 20000;
    f.rates.CardPayee = QStringLiteral("card@pay.example");
    f.rates.TransferPayee = QStringLiteral("transfer@pay.example");
    // FakePrompts answers No once its list is empty, so without this entry the question about the
    // large budget would be declined.
    f.prompts.answers = {true};   // yes, the budget is that large
    f.enterBudget(QStringLiteral("1000000"));
    f.pickRow(1);
    f.give(QStringLiteral("100"));
    f.pickRow(2);
    f.give(QStringLiteral("100"));
    CheckoutChoices choices;
    choices.method = PaymentMethod::FundsTransfer;
    choices.roundTotals = false;
    const auto input = CheckoutInputFromSession(f.session, choices, CheckoutInput());
    QVERIFY(input);
    QCOMPARE(input->feeTotal, *Money::fromWhole(40000));
    const auto amount = AmountToPay(input->totalDonated, input->feeTotal, PaymentMethod::FundsTransfer,
                                    f.rates, false);
    // Gifts of 100 + 100 plus fees of 40000 give 40200.00. The fallback text makes an empty result
    // fail the comparison with a readable word instead of dereferencing nothing.
    QCOMPARE(amount.value_or(QStringLiteral("overflow")), QStringLiteral("40200.00"));
}

// A stored line is the date followed by six fields per gift: organization number, amount,
// delivery, donor name, certificate flag and proof flag. The expected budget is the sum of the
// amounts, 25.00 + 10.00 = 35.00, and a zero sum is shown as .00.
void tst_SessionCheckout::recallPutsGiftsBackAndLocksFees_data()
{
    QTest::addColumn<QString>("lastSession");
    QTest::addColumn<QString>("budgetText");
    QTest::addColumn<bool>("balanceRed");

    QTest::newRow("two records") << "08-17-2003,17,25.00,Pool,Anonymous,0,1,19,10.00,Stand-alone,Smith Family,1,0"
                                 << "35.00" << true;
    // Only the date: nothing comes back, yet the fees are locked.
    QTest::newRow("date only") << "08-17-2003" << ".00" << false;
}

void tst_SessionCheckout::recallPutsGiftsBackAndLocksFees()
{
    QFETCH(QString, lastSession);
    QFETCH(QString, budgetText);
    QFETCH(bool, balanceRed);

    SessionFixture f;
    const QString catalogue = QStringLiteral("17,Org A, Health\r\n18,Org B, Education\r\n19,Org C, Relief\r\n");
    QStringList cells;
    // Heading rows are copied too, so that a position in cells equals the row number in the model.
    // Without them Org C would sit at position 2 instead of 4.
    for (int row = 0; row < f.model.rowCount(); ++row)
        cells.append(f.cell(row, Col::ColOrganization));
    const auto plan = PlanRecall(lastSession, catalogue, cells);
    QVERIFY(plan);
    QVERIFY(f.session.recallSession(plan->date, RecallGifts(*plan, f.session)));

    QCOMPARE(f.state().caption, QStringLiteral("Alvora - Last Session: 08-17-2003"));
    QCOMPARE(f.state().budgetText, budgetText);
    QVERIFY(f.state().budgetBold);
    QCOMPARE(f.state().budgetBack, SessionColours::LightGrey);
    QCOMPARE(f.state().balanceFore == SessionColours::Red, balanceRed);
    // The recalled budget is exactly what was given, so nothing is left to spend.
    QCOMPARE(f.session.budget(), f.session.totalDonated());
    QVERIFY(!f.state().feeMenusEnabled && !f.state().feeOptionEnabled);
    QCOMPARE(f.state().feeHandling, FeeHandling::Add);
    // The date-only row ends here, because it has no gifts for the checks below; balanceRed
    // doubles as the sign that gifts came back.
    if (!balanceRed)
        return;
    QCOMPARE(f.cell(1, Col::ColRecord), QStringLiteral("17,25.00,Pool,Anonymous,0,1"));
    QCOMPARE(f.cell(4, Col::ColRecord), QStringLiteral("19,10.00,Stand-alone,Smith Family,1,0"));
    QCOMPARE(f.cell(4, Col::ColFrom), QStringLiteral("Smith Family"));
    // The last two fields of a record are certificate, then proof: row 1 ends in 0,1 and row 4 in
    // 1,0. Opposite values catch a swap of the two.
    QVERIFY(f.session.giftAt(1)->proof && !f.session.giftAt(1)->certificate);
    QVERIFY(f.session.giftAt(4)->certificate && !f.session.giftAt(4)->proof);
    // New Session releases the fee lock.
    f.session.NewSession();
    QVERIFY(f.state().feeMenusEnabled && f.state().feeOptionEnabled);
}

void tst_SessionCheckout::recallThatDoesNotFitChangesNothing()
{
    SessionFixture f;
    Gift huge;
    // Half the 64-bit maximum plus one is 2^62. One such amount fits, but two make 2^63, one past
    // the maximum.
    huge.amount = Money::fromRaw(std::numeric_limits<qint64>::max() / 2 + 1);
    const QString captionBefore = f.state().caption;
    QVERIFY(!f.session.recallSession(QStringLiteral("08-17-2003"), {{1, huge}, {2, huge}}));
    QCOMPARE(f.state().caption, captionBefore);
    // Row 1 must stay empty although its own amount fits: the recall has to be refused before the
    // first gift is written.
    QVERIFY(f.cell(1, Col::ColRecord).isEmpty());
    QVERIFY(f.state().feeMenusEnabled);
}

void tst_SessionCheckout::recallChargesTheDeliveryFee_data()
{
    QTest::addColumn<bool>("giftBefore");      // row 1 holds a gift before the recall
    QTest::addColumn<bool>("deductFees");
    QTest::addColumn<QString>("delivery");     // of the recalled gift
    QTest::addColumn<bool>("giveAgain");       // the recalled gift is then entered again
    QTest::newRow("empty row, pool") << false << false << "Pool" << false;
    QTest::newRow("empty row, stand-alone") << false << false << "Stand-alone" << false;
    QTest::newRow("row with a gift") << true << false << "Pool" << false;
    QTest::newRow("row with a gift and a card fee") << true << true << "Pool" << false;
    QTest::newRow("entered again after the recall") << false << false << "Pool" << true;
}

// Compares the Fee cell before and after a recall, for rows with and without an earlier gift, and
// then checks that SumRowFees agrees with the cell.
void tst_SessionCheckout::recallChargesTheDeliveryFee()
{
    // A recalled session used to keep the Fee cells as they were: on a new
    // session's empty rows that was no fee, and its checkout charged none.
    QFETCH(bool, giftBefore);
    QFETCH(bool, deductFees);
    QFETCH(QString, delivery);
    QFETCH(bool, giveAgain);
    SessionFixture f;
    f.rates.PoolFee = 2;
    f.rates.StandAloneFee = 3;
    // Chosen before the gift is entered, so the gift of 40 is made with fees already being
    // deducted.
    if (deductFees)
        f.deductFees();
    if (giftBefore) {
        f.enterBudget(QStringLiteral("100"));
        f.pickRow(1);
        f.give(QStringLiteral("40"));
    }
    // Both cells are read before the recall, which may rewrite the row.
    const QString feeBefore = f.cell(1, Col::ColFee);
    const QString cardFeeBefore = f.cell(1, Col::ColCardFee);
    QCOMPARE(feeBefore.isEmpty(), !giftBefore);

    const QString catalogue = QStringLiteral("17,Org A, Health\r\n19,Org C, Relief\r\n");
    QStringList cells;
    for (int row = 0; row < f.model.rowCount(); ++row)
        cells.append(f.cell(row, Col::ColOrganization));
    const auto plan = PlanRecall(QStringLiteral("08-17-2003,17,25.00,%1,Anonymous,0,1").arg(delivery), catalogue, cells);
    QVERIFY(plan);
    QVERIFY(f.session.recallSession(plan->date, RecallGifts(*plan, f.session)));
    // The recalled amount replaces the earlier 40 instead of adding to it.
    QCOMPARE(f.cell(1, Col::ColAmount), QStringLiteral("25.00"));
    // A fee already shown stays; an empty row takes its delivery's fee.
    const QString deliveryFee = delivery == QLatin1String("Pool") ? QStringLiteral("2") : QStringLiteral("3");
    QCOMPARE(f.cell(1, Col::ColFee), giftBefore ? feeBefore : deliveryFee);
    QCOMPARE(f.cell(1, Col::ColCardFee), cardFeeBefore);
    // The displayed text is not enough; the cell must also carry a money value under MoneyRole.
    QVERIFY(f.model.data(f.model.index(1, Col::ColFee), OrganizationModel::MoneyRole).isValid());
    // The checkout charges it.
    const auto fees = f.session.SumRowFees();
    QVERIFY(fees);
    // Row 1 holds the single gift, so the total equals its cell: 3 for a stand-alone gift on an
    // empty row.
    QCOMPARE(fees->feeTotal.toPlainText(), f.cell(1, Col::ColFee));
    if (!giveAgain)
        return;
    f.pickRow(1);
    // The recall left a budget of 25, so 20 fits. Entering it again must leave the cell and the
    // gift's own fee in agreement.
    f.give(QStringLiteral("20"));
    QCOMPARE(f.cell(1, Col::ColFee), f.session.giftAt(1)->fee.toPlainText());
}

// No GUI application is created; FakePrompts takes the place of the dialogs.
QTEST_GUILESS_MAIN(tst_SessionCheckout)
#include "tst_sessioncheckout.moc"
