// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tst_session_fakes.h"

#include <QTest>

// Checks the label that tells a donor what would remain of the balance if the typed amount were
// given. The data-driven test puts earlier gifts back, enters the budget, selects a row, types an
// amount and reads the label from the fixture's state. The label is a number between two spaces or
// the word Error. The other tests show that an estimate leaves balance and rows as they were and
// needs a selected row.
class tst_Estimate final : public QObject
{
    Q_OBJECT

private slots:
    void estimate_data();
    void estimate();
    void changesNothing();
    void noSelectedRow();
};

void tst_Estimate::estimate_data()
{
    QTest::addColumn<QString>("budget");      // typed once the gifts are back
    QTest::addColumn<QString>("balance");     // what the budget leaves
    QTest::addColumn<bool>("deducted");
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("rowAmount");   // the selected row's cells
    QTest::addColumn<QString>("rowFee");
    QTest::addColumn<QString>("given");       // TotalDonated
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");

    const int card = int(PaymentMethod::CreditCard);
    const int transfer = int(PaymentMethod::FundsTransfer);
    const int eCheck = int(PaymentMethod::ECheck);
    // Fees are added on top here, so they do not reduce the label: 100 - 40 = 60.
    QTest::newRow("added, 40 of 100") << "100" << "100" << false << transfer << false << "" << "" << "0" << "40" << " 60 ";
    // 95 is within the balance by itself, but a deducted fee has to fit as well, and here it does
    // not.
    QTest::newRow("deducted card, 95 too much") << "100" << "100" << true << card << false << "" << "" << "0" << "95" << "Error";
    // The fee takes the difference: 100 - 94 - 0.916 = 5.084. The label keeps fractions of a cent.
    QTest::newRow("deducted card, 94") << "100" << "100" << true << card << false << "" << "" << "0" << "94" << " 0.916 ";
    // 100 - 10 - 83 leaves a fee of 7 while nothing has been given yet. In the next row 100 - 10 -
    // 88 leaves 2, so an earlier gift lowers the fee.
    QTest::newRow("deducted e-check, nothing given") << "100" << "100" << true << eCheck << false << "" << "" << "0" << "10" << " 83 ";
    QTest::newRow("deducted e-check, after a gift") << "110" << "100" << true << eCheck << false << "" << "" << "10" << "10" << " 88 ";
    // The typed 25 is a percentage: 25 % of 200 is 50, which leaves 150.
    QTest::newRow("percent of 200") << "200" << "200" << false << transfer << true << "" << "" << "0" << "25" << " 150 ";
    // The row's old gift is taken back before the new one counts: 50 + 30 + 2 = 82, then 82 - 50
    // and a fee of 2 leave 30.
    QTest::newRow("re-entry on a donated row") << "82" << "50" << true << transfer << false << "30.00" << "2" << "30" << "50" << " 30 ";
    // Zero returns the old gift with its fee and costs no new fee, so the whole 82 is shown.
    QTest::newRow("zero on a donated row") << "82" << "50" << true << transfer << false << "30.00" << "2" << "30" << "0" << " 82 ";
    // With fees added, just the amount comes back: 0 + 30 - 32 = -2, and the label shows the
    // negative number.
    QTest::newRow("not clamped") << "30" << "0" << false << transfer << false << "30.00" << "2" << "30" << "32" << " -2 ";
    QTest::newRow("more than the balance") << "100" << "100" << false << transfer << false << "" << "" << "0" << "100.01" << "Error";
    // Text that is no number counts as 0, whereas the number in the next row, too large for Money,
    // gives Error.
    QTest::newRow("non-numeric counts 0") << "100" << "100" << false << transfer << false << "" << "" << "0" << "1.2.3" << " 100 ";
    QTest::newRow("beyond money") << "100" << "100" << false << transfer << false << "" << "" << "0" << "99999999999999999999" << "Error";
}

void tst_Estimate::estimate()
{
    QFETCH(QString, budget);
    QFETCH(QString, balance);
    QFETCH(bool, deducted);
    QFETCH(int, method);
    QFETCH(bool, percent);
    QFETCH(QString, rowAmount);
    QFETCH(QString, rowFee);
    QFETCH(QString, given);
    QFETCH(QString, typed);
    QFETCH(QString, label);

    SessionFixture f;
    f.prompts.method = PaymentMethod(method);
    if (deducted)
        f.session.chooseDeductFees();
    if (percent)
        f.session.choosePercentOfBalance();
    // The gifts given so far: the one on the row, the rest on another row.
    QList<std::pair<int, Gift>> gifts;
    // The total minus the selected row's gift goes to row 2. A total of 10 with no row amount
    // gives one gift of 10 there; a total of 30 with 30 on the row leaves nothing for it.
    Money others = *Money::fromValueText(given);
    if (!rowAmount.isEmpty()) {
        Gift gift;
        gift.amount = *Money::fromValueText(rowAmount);
        // Parsed only in this branch, because the fee text is empty when the row has no gift.
        gift.fee = *Money::fromValueText(rowFee);
        gifts.append({1, gift});
        others = *others.checkedSub(gift.amount);
    }
    if (!others.isZero()) {
        Gift gift;
        gift.amount = others;
        gifts.append({2, gift});
    }
    if (!gifts.isEmpty())
        QVERIFY(f.session.putGiftsBack(gifts));
    QCOMPARE(f.session.totalDonated(), *Money::fromValueText(given));
    f.enterBudget(budget);
    // Confirms the starting point before the estimate is judged, such as 82 - 30 - 2 = 50 with
    // deducted fees.
    QCOMPARE(f.session.balance(), *Money::fromValueText(balance));
    f.session.selectRow(1);
    f.session.donationTextChanged(typed);
    // changesNothing() reads the label without this call, so here a repeated estimate must give
    // the same result.
    f.session.UpdateEstimate();
    QCOMPARE(f.state().estimateText, label);
}

void tst_Estimate::changesNothing()
{
    SessionFixture f;
    f.prompts.method = PaymentMethod::CreditCard;
    f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.session.donationTextChanged(QStringLiteral("40"));
    QVERIFY(f.state().estimateText != QLatin1String("Error"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("100"));
    QVERIFY(f.model.sessionRows().isEmpty());
    // Switching the fee handling re-runs the estimate on the typed amount.
    f.session.chooseAddFees();
    QCOMPARE(f.state().estimateText, QStringLiteral(" 60 "));
}

void tst_Estimate::noSelectedRow()
{
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    // Taken after the budget is entered, since the claim is that typing without a selected row
    // leaves the label alone.
    const QString before = f.state().estimateText;
    f.session.donationTextChanged(QStringLiteral("40"));
    f.session.UpdateEstimate();
    QCOMPARE(f.state().estimateText, before);
}

QTEST_APPLESS_MAIN(tst_Estimate)
#include "tst_estimate.moc"
