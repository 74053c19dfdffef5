// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/favorites.h"
#include "tst_session_fakes.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using Col = OrganizationModel::Column;

// Lets the payment method be a QTest column and be read with QFETCH.
Q_DECLARE_METATYPE(PaymentMethod)

class tst_Session final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots and feeds each one from the slot of the same name with _data, where
    // there is one. The tests that need a session build their own SessionFixture, so none depends
    // on what an earlier one left behind.
    void startState();
    void budgetEntry_data();
    void budgetEntry();
    void largeBudgetRefusedWithGifts();
    void budgetAsksPaymentMethodBeforeFirstGift();
    void balanceDisplay_data();
    void balanceDisplay();
    void giftWritesRowAndRecord_data();
    void giftWritesRowAndRecord();
    void percentageOfBalance();
    void refusedCardGiftShowsMaximum();
    void refusalMessageInPercentMode();
    void budgetAdjustOffered_data();
    void budgetAdjustOffered();
    void reEntryGivesOldFeesBack();
    void zeroEntry();
    void overshootSmallerThanFeeStaysPositive();
    void laterBudgetKeepsDeductedFees();
    void eCheckFeeTakenOnce();
    void boxWithoutNumberEntersNothing_data();
    void boxWithoutNumberEntersNothing();
    void continueFollowsRowFee();
    void refusalKeepsGiftsCardFee();
    void amountsTooLargeChangeNothing_data();
    void amountsTooLargeChangeNothing();
    void missingCountryAsksForDetails();
    void headingRowTakesNoGift();
    void clearTakesTheGiftBack();
    void correctRewritesChoices();
    void newSession();
    void feeHandlingLocksAtFirstGift();
    void listClicks_data();
    void listClicks();
    void donorNameChoices();
    void proofAvailability_data();
    void proofAvailability();
    void checkBoxesNeedAddress();
    void otherNamesRemembered();
    void keyFilter();
    void wholeSessionReadsAsMoney();
    void contactOkApplied_data();
    void contactOkApplied();
    void distributeGivesToARow();
    void distributeOverFavourites_data();
    void distributeOverFavourites();
    void distributeGivesEveryFavourite_data();
    void distributeGivesEveryFavourite();
    void giftsAreWhatTheirCellsShow_data();
    void giftsAreWhatTheirCellsShow();
    void lockedFeeHandlingIgnoresCommands_data();
    void lockedFeeHandlingIgnoresCommands();
    void giftsPutBack();
};

// Before a budget is entered the Budget box is the one control in use. The defaults matter to the
// other tests: fees are added on top of the gifts, so a gift takes just its own amount from the
// balance unless a test calls deductFees().
void tst_Session::startState()
{
    SessionFixture f;
    const SessionState &v = f.state();
    QVERIFY(v.budgetEnabled);
    QVERIFY(!v.donationEnabled && !v.donorNameEnabled && !v.deliveryEnabled && !v.comboEnabled);
    QVERIFY(!v.proofEnabled && !v.certificateEnabled && !v.continueEnabled);
    QCOMPARE(v.feeHandling, FeeHandling::Add);
    QVERIFY(v.entryMode == EntryMode::Dollars && v.roundTotals);
    QCOMPARE(v.unit(), QStringLiteral("$"));
    QCOMPARE(v.delivery, Delivery::DonorsPool);
    QCOMPARE(v.donorName, DonorName::None);
    QVERIFY(f.session.budget().isZero() && f.session.balance().isZero() && f.session.rowFee().isZero());
}

// The question is tied to the new total, not to what was typed: 9,998 passes silently, 9,999 asks,
// and 4,999 on top of 5,000 asks too. An empty balanceText marks the rows in which the entry has
// no effect on the session.
void tst_Session::budgetEntry_data()
{
    QTest::addColumn<QString>("previous");   // typed before, answered Yes
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("budgetText");
    QTest::addColumn<QString>("balanceText");

    QTest::newRow("9998 no question") << "" << "9998" << false << false << "9,998.00" << "9,998.00";
    QTest::newRow("9999 asked, yes") << "" << "9999" << true << true << "9,999.00" << "9,999.00";
    // With nothing given yet, No empties both boxes instead of keeping the refused figure.
    QTest::newRow("9999 asked, no") << "" << "9999" << true << false << "" << "";
    QTest::newRow("new total counts") << "5000" << "4999" << true << true << "9,999.00" << "9,999.00";
    QTest::newRow("adds to budget") << "100" << "50" << false << false << "150.00" << "150.00";
    // Cents are rounded away with ties going to the even dollar, so 12.5 becomes 12 and not 13.
    QTest::newRow("whole dollars, half to even") << "" << "12.5" << false << false << "12.00" << "12.00";
    QTest::newRow("pasted separators") << "" << "1,000.00" << false << false << "1,000.00" << "1,000.00";
    QTest::newRow("zero stops") << "" << "0" << false << false << "0" << "";
    QTest::newRow("not numeric ignored") << "" << "1.2.3" << false << false << "1.2.3" << "";
}

// Enters the earlier budget first, if there is one, and then clears the recorded questions, so
// that the count belongs to the entry under test.
void tst_Session::budgetEntry()
{
    QFETCH(QString, previous);
    QFETCH(QString, typed);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    QFETCH(QString, budgetText);
    QFETCH(QString, balanceText);

    SessionFixture f;
    if (!previous.isEmpty())
        f.enterBudget(previous);
    f.prompts.answers = {answer};
    f.prompts.questions.clear();
    f.enterBudget(typed);
    QCOMPARE(f.prompts.questions.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(f.prompts.questions[0].text,
                 QStringLiteral("You have entered a very large amount of money. Are you sure this is correct"));
        QCOMPARE(f.prompts.questions[0].title, QStringLiteral("Alert! "));
        QCOMPARE(f.prompts.questions[0].icon, SessionPrompts::Icon::Question);
    }
    QCOMPARE(f.state().budgetText, budgetText);
    QCOMPARE(f.state().balanceText, balanceText);
    // Colours, hint and payment total change only with an accepted entry, so these checks are left
    // out where no balance is expected.
    if (!balanceText.isEmpty()) {
        QCOMPARE(f.state().budgetBack, SessionColours::LightGrey);
        QCOMPARE(f.state().balanceBack, SessionColours::InactiveCaptionText);
        QVERIFY(f.state().budgetBold);
        // Without gifts there are no fees to add, so the donor pays just the budget.
        QCOMPARE(f.session.paymentTotal(), f.session.budget());
        QCOMPARE(f.state().hintText, HintText(7, QStringLiteral("$")));
        QVERIFY(!f.state().estimateVisible);
    }
}

// Refusing the large total does not bring back the former 100. Once gifts exist, the budget falls
// to what has been given, here 30, and the balance to zero. That also opens Continue, because
// nothing is left to distribute.
void tst_Session::largeBudgetRefusedWithGifts()
{
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("30"));
    f.prompts.answers = {false};
    f.enterBudget(QStringLiteral("10000"));
    QCOMPARE(f.session.budget().toPlainText(), QStringLiteral("30"));
    QVERIFY(f.session.balance().isZero());
    QCOMPARE(f.state().balanceText, QStringLiteral("0.00"));
    QCOMPARE(f.state().balanceFore, SessionColours::Red);
    QCOMPARE(f.state().budgetText, QStringLiteral("30.00"));
    QVERIFY(f.state().continueEnabled);
}

// The first budget entry has to settle the payment method. The fake dialog sets CreditCard, and
// the second entry finds a method and does not ask again.
void tst_Session::budgetAsksPaymentMethodBeforeFirstGift()
{
    SessionFixture f;
    f.prompts.method = PaymentMethod::None;
    f.prompts.chosenByDialog = PaymentMethod::CreditCard;
    f.enterBudget(QStringLiteral("100"));
    QCOMPARE(f.prompts.ensureCalls, 1);
    f.enterBudget(QStringLiteral("10"));
    QCOMPARE(f.prompts.ensureCalls, 1);   // a method is chosen now
}

// The raw columns count ten-thousandths, so 10 is 0.001 and 20000 is 2.00. Two rules are pinned at
// their edges: a balance up to 0.001 shows as used up, in red with hint 6, and Continue opens once
// the balance is no larger than the fee of the last prepared gift.
void tst_Session::balanceDisplay_data()
{
    QTest::addColumn<qint64>("balanceRaw");
    QTest::addColumn<qint64>("rowFeeRaw");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    QTest::addColumn<int>("hint");
    QTest::addColumn<bool>("continueOn");

    // The two rules differ here: 0.001 already shows as used up, yet it is more than the row fee
    // of 0, so Continue stays off.
    QTest::newRow("0.001 is used up") << qint64(10) << qint64(0) << "0.00" << true << 6 << false;
    QTest::newRow("0.0011 is left") << qint64(11) << qint64(0) << ".00" << false << 7 << false;
    QTest::newRow("balance equals RowFee") << qint64(20000) << qint64(20000) << "2.00" << false << 7 << true;
    // Shows the same 2.00 as the row above but is 0.0001 over the fee: the comparison has to use
    // the exact balance, not the rounded text.
    QTest::newRow("one ten-thousandth more") << qint64(20001) << qint64(20000) << "2.00" << false << 7 << false;
    QTest::newRow("no gift, zero") << qint64(0) << qint64(0) << "0.00" << true << 6 << true;
    QTest::newRow("large") << qint64(12345670000) << qint64(20000) << "1,234,567.00" << false << 7 << false;
}

void tst_Session::balanceDisplay()
{
    QFETCH(qint64, balanceRaw);
    QFETCH(qint64, rowFeeRaw);
    QFETCH(QString, text);
    QFETCH(bool, red);
    QFETCH(int, hint);
    QFETCH(bool, continueOn);

    SessionFixture f;
    // The fee of the gift prepared last, as Enter prepares it.
    if (rowFeeRaw != 0) {
        // The rate is in whole dollars, so a raw 20000 becomes a fee of 2. PrepareDonation()
        // copies it into the session as the row fee without entering a gift.
        f.rates.PoolFee = qint16(rowFeeRaw / Money::Scale);
        f.session.PrepareDonation();
    }
    QCOMPARE(f.session.rowFee(), Money::fromRaw(rowFeeRaw));
    // The refresh on its own, with no budget entered.
    SessionTestAccess::setMoney(f.session, Money(), Money::fromRaw(balanceRaw));
    f.session.ShowBudgetBalance();
    QCOMPARE(f.state().balanceText, text);
    QCOMPARE(f.state().balanceFore, red ? SessionColours::Red : SessionColours::Black);
    QCOMPARE(f.state().hintText, HintText(hint, QStringLiteral("$")));
    QCOMPARE(f.state().continueEnabled, continueOn);
    QCOMPARE(f.state().budgetText, QStringLiteral(".00"));
    QCOMPARE(f.state().focus, SessionFocus::List);
}

// The delivery column is 0 for the pool and 1 for stand-alone; donorName is 0 for the own name, 1
// for another and 2 for anonymous. A record reads id, amount, delivery, name, certificate, proof,
// with 1 for a ticked box.
void tst_Session::giftWritesRowAndRecord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<int>("donorName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("certificate");
    QTest::addColumn<bool>("proof");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("fee");

    QTest::newRow("anonymous, proof") << "25" << 0 << 2 << "" << false << true << "17,25.00,Pool,Anonymous,0,1" << "2";
    // Amounts in a record have no zero before the point and, as the last row shows, no thousands
    // separator: 0.5 is written .50 and 1234.5 is written 1234.50.
    QTest::newRow("half a dollar") << "0.5" << 0 << 2 << "" << true << false << "17,.50,Pool,Anonymous,1,0" << "2";
    // The name goes into the record unquoted, so its comma adds one more. A reader cannot simply
    // split the record into six parts at the commas.
    QTest::newRow("stand-alone other name with comma") << "12" << 1 << 1 << "Smith, John" << false << false
                                                       << "17,12.00,Stand-alone,Smith, John,0,0" << "3";
    QTest::newRow("my name") << "1234.5" << 0 << 0 << "" << true << true << "17,1234.50,Pool,Ann Donor,1,1" << "2";
}

// Makes the choices before typing the amount, because Enter writes the row from whatever is chosen
// at that moment. The other name is typed after pickRow(), which selects the donor name.
void tst_Session::giftWritesRowAndRecord()
{
    QFETCH(QString, typed);
    QFETCH(int, delivery);
    QFETCH(int, donorName);
    QFETCH(QString, name);
    QFETCH(bool, certificate);
    QFETCH(bool, proof);
    QFETCH(QString, record);
    QFETCH(QString, fee);

    SessionFixture f;
    QCOMPARE(f.cell(1, Col::ColId).toInt(), 17);
    f.enterBudget(QStringLiteral("5000"));
    f.session.deliveryClicked(delivery ? Delivery::StandAlone : Delivery::DonorsPool);
    f.pickRow(1, donorName);
    if (donorName == 1)
        f.session.comboTextChanged(name);
    f.session.certificateClicked(certificate);
    f.session.proofClicked(proof);
    f.session.donationTextChanged(typed);
    f.session.EnterDonation();
    // Proof of mailing is offered for large gifts only; tick it afterwards
    // and correct the row to see the digit in the record.
    if (proof && !f.state().proof) {
        f.session.proofClicked(true);
        f.session.CorrectRow();
    }
    // The record names the catalogue's own id text.
    record.replace(0, 2, f.cell(1, Col::ColId));
    QCOMPARE(f.cell(1, Col::ColRecord), record);
    QCOMPARE(f.cell(1, Col::ColFee), fee);
    QCOMPARE(f.cell(1, Col::ColCardFee), QString());
    // The fee stands in its own cell and is not part of what was donated.
    QCOMPARE(f.session.totalDonated(), *Money::fromValueText(typed));
    QCOMPARE(f.state().donationText, QString());
    QCOMPARE(f.state().focus, SessionFocus::List);
}

// In this mode the box holds a percentage of what is left: 25 % of 200 is 50. Fees are added on
// top here, so the balance drops by the gift alone, to 150.
void tst_Session::percentageOfBalance()
{
    SessionFixture f;
    f.session.choosePercentOfBalance();
    f.enterBudget(QStringLiteral("200"));
    f.pickRow(1);
    f.give(QStringLiteral("25"));
    QCOMPARE(f.cell(1, Col::ColAmount), QStringLiteral("50.00"));
    QCOMPARE(f.state().balanceText, QStringLiteral("150.00"));
}

// The maximum is worked out with the fees of the amount that was tried. For 95 the card fee is 97
// x 2.9 % + 0.3 = 3.113, and 100 - 2 - 3.113 leaves 94.887. The refusal must change no money, and
// it keeps the typed text selected so that the donor can type over it.
void tst_Session::refusedCardGiftShowsMaximum()
{
    SessionFixture f;
    f.prompts.method = PaymentMethod::CreditCard;
    f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("95"));
    QCOMPARE(f.prompts.notices.size(), 1);
    QCOMPARE(f.prompts.notices[0].code, AppMessageCode::MaximumDonation);
    QCOMPARE(f.prompts.notices[0].titleKind, AppMessageTitleKind::InputError);
    QCOMPARE(f.prompts.notices[0].extra, QStringLiteral("94.887"));
    QVERIFY(f.model.sessionRows().isEmpty());
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("100"));
    QVERIFY(f.session.totalDonated().isZero());
    QCOMPARE(f.state().focus, SessionFocus::Donation);
    QVERIFY(f.state().selectAllInFocus);
    QCOMPARE(f.state().donationText, QStringLiteral("95"));
    // The entry ran all the same: fee handling is locked.
    QVERIFY(!f.state().feeMenusEnabled);

    // 94 fits: its card fee is 96 x 2.9 % + 0.3 = 3.084, and 94 + 2 + 3.084 takes 99.084 of the
    // 100. The 0.916 left is less than the fee of another gift, so Continue opens.
    f.give(QStringLiteral("94"));
    QCOMPARE(f.cell(1, Col::ColCardFee), QStringLiteral("3.084"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("0.916"));
    QCOMPARE(f.state().balanceText, QStringLiteral(".92"));
    QVERIFY(f.state().continueEnabled);
}

// The second percentage applies to the 70 still left, so 200 % means 140. The message gives the
// maximum in money, 70, and then the percentage as typed. With fees added on top, the whole
// balance may be given.
void tst_Session::refusalMessageInPercentMode()
{
    SessionFixture f;
    f.session.choosePercentOfBalance();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("30"));    // 30 of 100
    f.pickRow(2);
    f.give(QStringLiteral("200"));   // 140 of 70
    QCOMPARE(f.prompts.notices.size(), 1);
    QCOMPARE(f.prompts.notices[0].extra, QStringLiteral("70 A Donation of 200 % is larger than the Budget"));
}

// Yes lowers the budget by the 1.00 that is left, from 100 to 99, and uses up the balance; No
// leaves both as they were.
void tst_Session::budgetAdjustOffered_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("balanceText");

    QTest::newRow("yes") << true << "99.00" << ".00";
    QTest::newRow("no") << false << "100.00" << "1.00";
}

// The first gift takes 97 + 2 with the fee deducted, which leaves 1. That is less than the fee of
// 2, so no second gift can fit, and the donor is asked about the budget.
void tst_Session::budgetAdjustOffered()
{
    QFETCH(bool, answer);
    QFETCH(QString, budget);
    QFETCH(QString, balanceText);

    SessionFixture f;
    f.prompts.method = PaymentMethod::FundsTransfer;
    f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("97"));          // balance 1
    f.pickRow(2);
    f.prompts.answers = {answer};
    f.give(QStringLiteral("5"));           // maximum 1 - 0 - 2 < 0
    QCOMPARE(f.prompts.questions.size(), 1);
    QCOMPARE(f.prompts.questions[0].text,
             QStringLiteral("With the present options the maximum donation is: $-1.   Would you like to adjust the Budget instead?   "));
    QCOMPARE(f.prompts.questions[0].title, QStringLiteral("Alvora - Input Error"));
    QCOMPARE(f.prompts.questions[0].icon, SessionPrompts::Icon::Information);
    QCOMPARE(f.state().budgetText, budget);
    QCOMPARE(f.state().balanceText, balanceText);
    // Neither answer enters the refused gift: adjusting the budget gets rid of the rest, it does
    // not make room for the 5.
    QVERIFY(f.cell(2, Col::ColAmount).isEmpty());
    if (answer) {
        QCOMPARE(f.state().balanceFore, SessionColours::Red);
        QVERIFY(f.state().continueEnabled);
        // After a Yes the entry is finished, so the box and the estimate are emptied.
        QCOMPARE(f.state().estimateText, QStringLiteral("0"));
        QVERIFY(f.state().donationText.isEmpty());
    }
}

// An entry on a row that already has a gift replaces it. The old amount with both its fees goes
// back first, so the balance is that of a single gift: 200 - 10 - 2 - 0.648 = 187.352. Adding the
// 10 to the old gift, or keeping the old fees, would show up here.
void tst_Session::reEntryGivesOldFeesBack()
{
    SessionFixture f;
    f.prompts.method = PaymentMethod::CreditCard;
    f.deductFees();
    f.enterBudget(QStringLiteral("200"));
    f.pickRow(1);
    f.give(QStringLiteral("40"));   // 40 + 2 + 1.518
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("156.482"));
    f.give(QStringLiteral("10"));   // old share back, then 10 + 2 + 0.648
    QCOMPARE(f.cell(1, Col::ColAmount), QStringLiteral("10.00"));
    QCOMPARE(f.cell(1, Col::ColCardFee), QStringLiteral("0.648"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("187.352"));
    QCOMPARE(f.session.totalDonated().toPlainText(), QStringLiteral("10"));
}

// Zero is the way to take a gift back. The 30 and its deducted fee of 2 return to the balance, the
// gift's cells are emptied, and the organization itself stays in the list.
void tst_Session::zeroEntry()
{
    SessionFixture f;
    f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("30"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("68"));
    f.give(QStringLiteral("0"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("100"));
    for (int c : {Col::ColAmount, Col::ColPool, Col::ColFrom, Col::ColRecord, Col::ColFee, Col::ColCardFee})
        QVERIFY(f.cell(1, c).isEmpty());
    QVERIFY(!f.cell(1, Col::ColId).isEmpty());
    // What is given is counted again, so a later budget starts from it.
    QVERIFY(f.session.totalDonated().isZero());
    // With nothing given, the new balance is simply the whole budget, 100 + 50. An old total still
    // counted as given would show here.
    f.enterBudget(QStringLiteral("50"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("150"));

    // A zero on an empty row writes nothing.
    f.pickRow(2);
    // The number of the row is valid and zero is a number, but without a gift there is nothing to
    // take back.
    f.give(QStringLiteral("0"));
    QVERIFY(f.model.sessionRows().isEmpty());
}

// Fees are added on top here, so after the first gift of 1 the balance is zero while the row still
// carries a fee of 2. A higher entry on the same row is then cut down to the money there is, and
// the session must not go below zero.
void tst_Session::overshootSmallerThanFeeStaysPositive()
{
    SessionFixture f;
    f.prompts.method = PaymentMethod::FundsTransfer;
    f.enterBudget(QStringLiteral("1"));
    f.pickRow(1);
    f.give(QStringLiteral("1"));
    QCOMPARE(f.cell(1, Col::ColFee), QStringLiteral("2"));
    // 1.5 fits the row's old share (1 + fee 2) but overshoots the money by
    // less than the fee: the gift keeps what there is instead of turning negative.
    f.give(QStringLiteral("1.5"));
    QCOMPARE(f.cell(1, Col::ColAmount), QStringLiteral("1.00"));
    QVERIFY(f.session.balance().isZero());
    QCOMPARE(f.session.totalDonated().toPlainText(), QStringLiteral("1"));

    // An overshoot larger than the fee still has the fee carved out.
    SessionFixture g;
    g.prompts.method = PaymentMethod::FundsTransfer;
    g.enterBudget(QStringLiteral("10"));
    g.pickRow(1);
    g.give(QStringLiteral("9"));
    // 11 less the row's fee of 2 gives the 9 expected below, which is still positive; in the first
    // session 1.5 less 2 would not have been.
    g.give(QStringLiteral("11"));
    QCOMPARE(g.cell(1, Col::ColAmount), QStringLiteral("9.00"));
    QVERIFY(g.session.balance().isZero());
}

// A later budget entry must build on the present balance. Worked out anew as budget less gifts, it
// would be 150 - 40 = 110 and would hand back the 3.518 of fees already taken.
void tst_Session::laterBudgetKeepsDeductedFees()
{
    SessionFixture f;
    f.prompts.method = PaymentMethod::CreditCard;
    f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("40"));   // 40 + 2 + 1.518
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("56.482"));
    // Adding 50 to the budget adds 50 to what is left, not the fees back.
    f.enterBudget(QStringLiteral("50"));
    QCOMPARE(f.session.budget().toPlainText(), QStringLiteral("150"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("106.482"));

    // The same with the e-check fee of 5, which belongs to the session and not to a row: 100 - 5 -
    // 42 leaves 53, and 10 more makes 63.
    SessionFixture e;
    e.prompts.method = PaymentMethod::ECheck;
    e.deductFees();
    e.enterBudget(QStringLiteral("100"));
    e.pickRow(1);
    e.give(QStringLiteral("40"));   // e-check 5, then 40 + 2
    QCOMPARE(e.session.balance().toPlainText(), QStringLiteral("53"));
    e.enterBudget(QStringLiteral("10"));
    QCOMPARE(e.session.balance().toPlainText(), QStringLiteral("63"));
}

// The e-check fee of 5 is taken from the balance together with the first gift that goes in, not
// per gift. The test follows that state through a refusal, two gifts, taking all gifts back, and a
// new budget.
void tst_Session::eCheckFeeTakenOnce()
{
    SessionFixture f;
    f.prompts.method = PaymentMethod::ECheck;
    f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("95"));   // 95 + 2 > 95: refused
    // The refused entry must not leave the fee of 5 taken; it was counted just for the trial. The
    // maximum below is 100 - 5 - 2 = 93.
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("100"));
    QCOMPARE(f.prompts.notices.size(), 1);
    QCOMPARE(f.prompts.notices[0].extra, QStringLiteral("93"));
    f.give(QStringLiteral("50"));
    // Now the fee is really taken: 100 - 5 - 50 - 2 = 43. The second gift pays 10 + 2 and no
    // further 5, which leaves 31.
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("43"));
    f.pickRow(2);
    f.give(QStringLiteral("10"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("31"));
    // Taking every gift back does not charge the fee a second time.
    f.give(QStringLiteral("0"));
    f.pickRow(1);
    f.give(QStringLiteral("0"));
    // Both gifts are back with their pool fees, but the 5 stays taken, so the balance is 95 and
    // not 100. The gift after it pays 12, down to 83.
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("95"));
    f.give(QStringLiteral("10"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("83"));

    // A budget entry with nothing given starts the balance from the budget
    // alone, so the next gift takes the fee again.
    f.give(QStringLiteral("0"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("95"));
    f.enterBudget(QStringLiteral("50"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("150"));
    f.give(QStringLiteral("10"));
    // 150 - 5 - 10 - 2 = 133: the fee counts as not yet taken after the new budget. The re-entry
    // below gives 12 back and takes 22, so the 5 is not charged again.
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("133"));
    f.give(QStringLiteral("20"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("123"));
}

// Four texts that are no number, each in both entry modes, because the box turns its text into
// money by a different rule in each.
void tst_Session::boxWithoutNumberEntersNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("percent");
    for (const bool percent : {false, true}) {
        const char *mode = percent ? "percent" : "currency";
        QTest::addRow("empty box, %s", mode) << QString() << percent;
        QTest::addRow("a period, %s", mode) << QStringLiteral(".") << percent;
        QTest::addRow("two periods, %s", mode) << QStringLiteral("1.2.3") << percent;
        QTest::addRow("typo, %s", mode) << QStringLiteral("5..0") << percent;
    }
}

void tst_Session::boxWithoutNumberEntersNothing()
{
    // Enter in the Donation box once held on to the last amount: after a
    // gift of 50, Enter on the empty box (or on "1.2.3") gave the next
    // organization 50 too, an amount the donor never saw there.
    QFETCH(QString, typed);
    QFETCH(bool, percent);
    SessionFixture f;
    f.enterBudget(QStringLiteral("200"));
    if (percent)
        f.session.choosePercentOfBalance();
    f.pickRow(1);
    f.session.donationTextChanged(QStringLiteral("50"));
    // Box 2 is the Donation box and box 0 the Budget box. The call stands for the Enter key in
    // that box, so this test runs the path of a key press, not EnterDonation() directly.
    f.session.boxEnterReleased(2);
    const QString first = f.cell(1, Col::ColAmount);
    // The same 50 means 50 dollars or half of the 200.
    QCOMPARE(first, percent ? QStringLiteral("100.00") : QStringLiteral("50.00"));
    const QString balance = f.session.balance().toPlainText();

    f.pickRow(2);
    f.session.boxGotFocus(2);
    f.session.donationTextChanged(QString());
    // The estimate of an empty box serves as the yardstick: after any text that is no number the
    // estimate has to be back at this value.
    const QString nothingTyped = f.state().estimateText;
    // Typed key by key: the estimate of a number typed on the way ("5" of
    // "5..0") does not stay once the text is no number.
    for (qsizetype n = 1; n <= typed.size(); ++n)
        f.session.donationTextChanged(typed.left(n));
    QCOMPARE(f.state().estimateText, nothingTyped);
    f.session.boxEnterReleased(2);
    QCOMPARE(f.cell(2, Col::ColAmount), QString());
    QCOMPARE(f.session.balance().toPlainText(), balance);
    QCOMPARE(f.state().donationText, typed);
    // What the donor typed stays, selected, to be typed over.
    const auto [focus, selectAll] = f.session.takeFocusRequest();
    if (!typed.isEmpty()) {
        QCOMPARE(focus, SessionFocus::Donation);
        QVERIFY(selectAll);
    }
    // A number then goes in as usual.
    f.session.donationTextChanged(QStringLiteral("10"));
    f.session.boxEnterReleased(2);
    QVERIFY(!f.cell(2, Col::ColAmount).isEmpty());
}

// Fees are added here, so giving 98 leaves exactly 2, which equals the pool fee and is just small
// enough for Continue. The hint is still the one for money left, because 2 is not used up.
void tst_Session::continueFollowsRowFee()
{
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    QVERIFY(!f.state().continueEnabled);
    f.pickRow(1);
    f.give(QStringLiteral("98"));   // balance 2 = RowFee
    QVERIFY(f.state().continueEnabled);
    QCOMPARE(f.state().hintText, HintText(7, QStringLiteral("$")));
    // Budget box focus hides Continue while money is left; leaving brings it back.
    f.session.boxGotFocus(0);
    QVERIFY(!f.state().continueEnabled);
    QVERIFY(!f.state().budgetBold);
    f.session.boxLostFocus(0);
    QVERIFY(f.state().continueEnabled);
}

// A refused re-entry must leave the stored card fee of the gift alone. The attempt with 500 would
// cost 502 x 2.9 % + 0.3 = 14.858; if that replaced the 1.518, taking the gift back would return
// too much. Ending at exactly 100 proves it did not.
void tst_Session::refusalKeepsGiftsCardFee()
{
    SessionFixture f;
    f.prompts.method = PaymentMethod::CreditCard;
    f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("40"));
    f.give(QStringLiteral("500"));  // refused re-entry
    QCOMPARE(f.prompts.notices.size(), 1);
    QCOMPARE(f.cell(1, Col::ColCardFee), QStringLiteral("1.518"));
    QCOMPARE(f.session.SumRowFees()->cardTotal.toPlainText(), QStringLiteral("1.518"));
    f.give(QStringLiteral("0"));
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("100"));
}

// Money is a 64-bit count of ten-thousandths, so it ends a little above 922 trillion. The
// twenty-digit texts do not fit at all. 899,999,999,999,999 fits once but not twice, and in the
// last row the percentage fits as a number while its product with the balance does not.
void tst_Session::amountsTooLargeChangeNothing_data()
{
    QTest::addColumn<bool>("budget");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("typed");

    QTest::newRow("budget beyond money") << true << false << "99999999999999999999";
    QTest::newRow("budget sum beyond money") << true << false << "899999999999999";
    QTest::newRow("gift beyond money") << false << false << "99999999999999999999";
    QTest::newRow("percentage beyond money") << false << true << "900000000000000";
}

void tst_Session::amountsTooLargeChangeNothing()
{
    QFETCH(bool, budget);
    QFETCH(bool, percent);
    QFETCH(QString, typed);

    SessionFixture f;
    // Such budgets raise the question about large amounts; answering Yes makes sure that the size
    // check, not the donor, stops the entry.
    f.prompts.answers = {true, true, true};
    f.enterBudget(QStringLiteral("899999999999999"));
    QCOMPARE(f.prompts.inputErrors.size(), 0);
    if (percent)
        f.session.choosePercentOfBalance();
    f.pickRow(1);
    const Money budgetBefore = f.session.budget();
    const Money balanceBefore = f.session.balance();
    // An amount that is too large must not lock the fee handling either, whereas a gift refused
    // for lack of money does.
    const bool locksBefore = f.state().feeMenusEnabled;
    if (budget)
        f.enterBudget(typed);
    else
        f.give(typed);
    QCOMPARE(f.prompts.inputErrors.size(), 1);
    QCOMPARE(f.prompts.inputErrors[0], QStringLiteral("This amount is too large. Please type a smaller amount."));
    QCOMPARE(f.session.budget(), budgetBefore);
    QCOMPARE(f.session.balance(), balanceBefore);
    QCOMPARE(f.state().feeMenusEnabled, locksBefore);
    QVERIFY(f.model.sessionRows().isEmpty());
    // The typed text stays selected in its box, ready to be typed over.
    QVERIFY(f.state().selectAllInFocus);
}

// Enter with incomplete contact details asks for them and does nothing else: no gift is written
// and the fee handling stays open. The request has no reason attached, unlike those from My Name
// and the two check boxes.
void tst_Session::missingCountryAsksForDetails()
{
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.prompts.contact[5].clear();
    f.give(QStringLiteral("10"));
    QCOMPARE(f.prompts.contactRequests.size(), 1);
    QVERIFY(!f.prompts.contactRequests[0].has_value());
    QVERIFY(f.model.sessionRows().isEmpty());
    QVERIFY(f.state().feeMenusEnabled);

    // Without a selected row Enter stops before it looks at the contact details, so no second
    // request appears.
    f.session.selectRow(-1);
    f.session.EnterDonation();
    QCOMPARE(f.prompts.contactRequests.size(), 1);
}

// Enter acts on the selected row, which can change while the box keeps its text. A heading is
// passed over without a message, and the focus goes back to the list so that an organization can
// be picked.
void tst_Session::headingRowTakesNoGift()
{
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    // Locate selects a country row while the Donation box keeps the focus.
    f.session.selectRow(3);
    f.give(QStringLiteral("50"));
    QVERIFY(f.model.sessionRows().isEmpty());
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("100"));
    QVERIFY(f.session.totalDonated().isZero());
    QCOMPARE(f.state().focus, SessionFocus::List);
    QVERIFY(f.prompts.notices.isEmpty());
    QVERIFY(f.state().feeMenusEnabled);
}

// ClearRow() has to do more than empty the cells: the gift of 30 and its deducted fee of 2 return
// to the balance. It also drops the unfinished 7 in the box.
void tst_Session::clearTakesTheGiftBack()
{
    SessionFixture f;
    f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("30"));
    f.session.donationTextChanged(QStringLiteral("7"));
    f.session.ClearRow();
    QVERIFY(f.state().donationText.isEmpty());
    // Nothing of the row is left for the checkout, and the money is back.
    QVERIFY(f.model.sessionRows().isEmpty());
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("100"));
    QVERIFY(f.session.totalDonated().isZero());
    QCOMPARE(f.state().balanceText, QStringLiteral("100.00"));

    f.session.selectRow(-1);
    f.session.ClearRow();   // no row: nothing
}

// CorrectRow() rewrites delivery, name and check boxes of an existing gift but no money. The fee
// cell keeps the value of the pool gift although a new stand-alone gift would cost 3, and the
// balance stays at 70.
void tst_Session::correctRewritesChoices()
{
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("30"));
    const QString fee = f.cell(1, Col::ColFee);
    f.session.deliveryClicked(Delivery::StandAlone);
    f.session.donorNameClicked(DonorName::Other);
    f.session.comboTextChanged(QStringLiteral("Bob"));
    f.session.certificateClicked(true);
    f.session.CorrectRow();
    QCOMPARE(f.cell(1, Col::ColPool), QStringLiteral("Stand-alone"));
    QCOMPARE(f.cell(1, Col::ColFrom), QStringLiteral("Bob"));
    QVERIFY(f.cell(1, Col::ColRecord).endsWith(QStringLiteral(",30.00,Stand-alone,Bob,1,0")));
    QCOMPARE(f.cell(1, Col::ColFee), fee);
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("70"));

    f.session.selectRow(2);    // no gift: nothing
    f.session.CorrectRow();
    QVERIFY(f.cell(2, Col::ColPool).isEmpty() && f.cell(2, Col::ColRecord).isEmpty());
}

// Separates what a new session drops from what it keeps. Money, gifts, texts, donor name,
// certificate and payment method go; the list, the last row fee, the fee handling and the delivery
// stay.
void tst_Session::newSession()
{
    SessionFixture f;
    f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.session.certificateClicked(true);
    f.give(QStringLiteral("30"));
    f.session.deliveryClicked(Delivery::StandAlone);
    // The spy has to be attached before NewSession(), or the signal would be missed.
    QSignalSpy restarted(&f.session, &DonationSession::restarted);
    f.session.NewSession();
    QCOMPARE(restarted.size(), 1);   // the payment method may change again

    const SessionState &v = f.state();
    // The list is as long as before; just the gifts in it are gone.
    QCOMPARE(f.model.count(), 5);
    QVERIFY(f.model.sessionRows().isEmpty());
    QVERIFY(f.session.budget().isZero() && f.session.balance().isZero() && f.session.donation().isZero());
    QVERIFY(f.session.totalDonated().isZero() && f.session.paymentTotal().isZero());
    QCOMPARE(f.session.rowFee().toPlainText(), QStringLiteral("2"));   // not reset
    QCOMPARE(v.hintText, HintText(9, QStringLiteral("$")));
    QVERIFY(v.budgetText.isEmpty() && v.balanceText.isEmpty() && v.donationText.isEmpty());
    QCOMPARE(v.budgetBack, SessionColours::WindowBackground);
    QCOMPARE(v.balanceBack, SessionColours::WindowBackground);
    QVERIFY(v.feeMenusEnabled && v.feeOptionEnabled);
    QCOMPARE(v.feeHandling, FeeHandling::Deduct);   // the check marks stay
    QCOMPARE(v.delivery, Delivery::StandAlone);
    QVERIFY(!v.donationEnabled && !v.donorNameEnabled && !v.deliveryEnabled && !v.comboEnabled);
    QCOMPARE(v.donorName, DonorName::None);
    QVERIFY(!v.certificate);
    QCOMPARE(v.selectedRow, -1);
    QCOMPARE(v.caption, QStringLiteral("Alvora"));
    QCOMPARE(v.estimateText, QStringLiteral("0"));
    QVERIFY(!v.estimateVisible && !v.distributeEnabled && !v.printSessionEnabled);
    QCOMPARE(f.prompts.method, PaymentMethod::None);

    // The method was dropped, so the next budget asks for one. The count of 1 also shows that the
    // first budget in this test did not need to ask.
    f.prompts.chosenByDialog = PaymentMethod::CreditCard;
    f.enterBudget(QStringLiteral("10"));
    QCOMPARE(f.prompts.ensureCalls, 1);
}

// Option 0 adds the fees and option 1 deducts them. Both work until the first entry on an
// organization, and even a zero that writes nothing counts as one. From then on the click is
// ignored and the choice stays at Add.
void tst_Session::feeHandlingLocksAtFirstGift()
{
    SessionFixture f;
    f.session.feeOptionReleased(1);
    QCOMPARE(f.state().feeHandling, FeeHandling::Deduct);
    QCOMPARE(f.state().focus, SessionFocus::Budget);
    f.session.feeOptionReleased(0);
    QCOMPARE(f.state().feeHandling, FeeHandling::Add);
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(2);
    f.give(QStringLiteral("0"));      // writes nothing, locks all the same
    QVERIFY(!f.state().feeMenusEnabled && !f.state().feeOptionEnabled);
    f.session.feeOptionReleased(1);
    QCOMPARE(f.state().feeHandling, FeeHandling::Add);
}

// Three independent conditions are told apart. The organization menus need an organization row,
// the name and delivery controls need a budget, and the Donation box needs both of these and a
// chosen name.
void tst_Session::listClicks_data()
{
    QTest::addColumn<bool>("budget");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("donorName");
    QTest::addColumn<bool>("donation");
    QTest::addColumn<bool>("menus");
    QTest::addColumn<bool>("controls");

    QTest::newRow("organization, name chosen") << true << 1 << 2 << true << true << true;
    QTest::newRow("organization, no name yet") << true << 1 << -1 << false << true << true;
    QTest::newRow("heading, name chosen") << true << 3 << 2 << false << false << true;
    QTest::newRow("before a budget") << false << 1 << 2 << false << true << false;
}

void tst_Session::listClicks()
{
    QFETCH(bool, budget);
    QFETCH(int, row);
    QFETCH(int, donorName);
    QFETCH(bool, donation);
    QFETCH(bool, menus);
    QFETCH(bool, controls);

    SessionFixture f;
    if (budget)
        f.enterBudget(QStringLiteral("100"));
    if (donorName >= 0)
        f.session.donorNameClicked(DonorName(donorName));
    f.session.selectRow(row);
    // Takes the focus request left over from the budget and the name click, so that the focus
    // checked below comes from the list click.
    f.session.takeFocusRequest();
    f.session.listLeftReleased();
    const SessionState &v = f.state();
    QCOMPARE(v.donationEnabled, donation);
    QCOMPARE(v.distributeEnabled, donation);
    QCOMPARE(v.organizationMenusEnabled, menus);
    QCOMPARE(v.donorNameEnabled, controls);
    QCOMPARE(v.deliveryEnabled, controls);
    QCOMPARE(v.comboEnabled, controls);
    if (budget)
        QCOMPARE(v.hintText, HintText(1, QStringLiteral("$")));
    else
        QCOMPARE(v.focus, SessionFocus::Budget);

    // A right click only sets the organization items.
    f.session.selectRow(3);
    f.session.listRightReleased();
    QVERIFY(!f.state().organizationMenusEnabled);
}

// Walks through the three choices in an order in which each must undo what the one before left:
// the own name is put into the combo box, Other empties it again, and Anonymous disables it.
void tst_Session::donorNameChoices()
{
    SessionFixture f;
    // Before a budget the choice only disables the Donation box.
    f.session.selectRow(1);
    f.session.donorNameClicked(DonorName::Anonymous);
    QVERIFY(!f.state().donationEnabled);

    f.enterBudget(QStringLiteral("100"));
    // The budget alone does not open the controls; the click on the selected organization does.
    f.session.listLeftReleased();
    f.session.donorNameClicked(DonorName::Own);
    QCOMPARE(f.state().comboText, QStringLiteral("Ann Donor"));
    QVERIFY(f.state().donationEnabled && f.state().comboEnabled);
    QCOMPARE(f.state().focus, SessionFocus::Combo);

    f.session.donorNameClicked(DonorName::Other);    // the own name makes room for another
    QVERIFY(f.state().comboText.isEmpty());
    // Distribute needs a name to write into the gifts, and Other has none yet. The Donation box
    // opens all the same.
    QVERIFY(!f.state().distributeEnabled);
    QVERIFY(f.state().donationEnabled);   // a choice is made

    f.session.donorNameClicked(DonorName::Anonymous);
    QVERIFY(f.state().comboText.isEmpty());
    QVERIFY(f.state().distributeEnabled && f.state().donationEnabled);
    QVERIFY(!f.state().comboEnabled);

    // Without an own name My Name asks for the contact details.
    f.session.comboItemsChanged({QStringLiteral("--")});
    f.session.donorNameClicked(DonorName::Own);
    QCOMPARE(f.prompts.contactRequests.size(), 1);
    QCOMPARE(f.prompts.contactRequests[0], std::optional<quint8>(1));
}

// Without an amount in the box, proof needs a balance above 1000: 1001 is enough and 1000 is not.
// With an amount typed, the amount decides: it has to be large, where 1000 is enough and 999 is
// not, and no larger than the balance.
void tst_Session::proofAvailability_data()
{
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byName");    // availability after choosing a name
    QTest::addColumn<bool>("byTyping");  // after typing the amount
    QTest::addColumn<bool>("afterGift"); // after Enter emptied the box

    QTest::newRow("balance 1000") << "1000" << "1000" << false << true << false;
    QTest::newRow("balance 1001") << "1001" << "999" << true << false << false;
    QTest::newRow("typed more than the balance") << "1500" << "2000" << true << false << false;
    // After Enter the box is empty and the balance rule applies again: 3500 left keeps proof
    // available, while the 500 left in the next row does not.
    QTest::newRow("large gift, enough left") << "5000" << "1500" << true << true << true;
    QTest::newRow("large gift, little left") << "3000" << "2500" << true << true << false;
}

// Reads the same flag at three moments, because choosing a name, typing and Enter each have to
// work it out anew.
void tst_Session::proofAvailability()
{
    QFETCH(QString, budget);
    QFETCH(QString, typed);
    QFETCH(bool, byName);
    QFETCH(bool, byTyping);
    QFETCH(bool, afterGift);

    SessionFixture f;
    f.enterBudget(budget);
    f.pickRow(1);
    QCOMPARE(f.state().proofEnabled, byName);
    QVERIFY(f.state().certificateEnabled);
    f.session.donationTextChanged(typed);
    QCOMPARE(f.state().proofEnabled, byTyping);
    f.session.EnterDonation();
    QCOMPARE(f.state().proofEnabled, afterGift);
}

// Ticking either box needs a full postal address. Without the state the box stays unticked and the
// contact details are asked for, with reason 2 for the certificate and 4 for the proof. Unticking
// asks for nothing, so two requests are expected in all.
void tst_Session::checkBoxesNeedAddress()
{
    SessionFixture f;
    f.session.proofClicked(true);
    QVERIFY(f.state().proof);
    QVERIFY(f.prompts.contactRequests.isEmpty());
    f.prompts.contact[3].clear();    // state
    f.session.certificateClicked(true);
    QVERIFY(!f.state().certificate);
    f.session.proofClicked(false);
    f.session.proofClicked(true);
    QVERIFY(!f.state().proof);
    QCOMPARE(f.prompts.contactRequests, (QList<std::optional<quint8>> {quint8(2), quint8(4)}));

    // A disabled proof box is unchecked by the next entry.
    f.prompts.contact[3] = QStringLiteral("IL");
    f.session.proofClicked(true);
    // The box can be ticked while it is disabled, since ticking does not look at the balance.
    // PrepareDonation() settles this before a gift is written.
    QVERIFY(f.state().proof && !f.state().proofEnabled);
    f.session.PrepareDonation();
    QVERIFY(!f.state().proof);
}

// A name is added to the list when the focus leaves the combo box. Leaving twice must not add Bob
// twice, and the own name, already first in the list, is not added again.
void tst_Session::otherNamesRemembered()
{
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1, 1);
    f.session.comboTextChanged(QStringLiteral("Bob"));
    f.session.comboLostFocus();
    f.session.comboLostFocus();
    QCOMPARE(f.state().comboItems, (QStringList {"Ann Donor", "Bob"}));
    QCOMPARE(f.prompts.appendedNames, QStringList {"Bob"});
    f.session.comboTextChanged(QStringLiteral("Ann Donor"));
    f.session.comboLostFocus();
    QCOMPARE(f.prompts.appendedNames.size(), 1);

    // With just the placeholder in front there is no own name yet, and Carl is not stored.
    f.session.comboItemsChanged({QStringLiteral("--")});
    f.session.comboTextChanged(QStringLiteral("Carl"));
    f.session.comboLostFocus();
    QCOMPARE(f.prompts.appendedNames.size(), 1);

    // The one rule of the names list: without an own name in front (not
    // even the "--" placeholder) nothing is remembered.
    f.session.comboItemsChanged({});
    f.session.comboTextChanged(QStringLiteral("Dora"));
    f.session.comboLostFocus();
    QVERIFY(f.state().comboItems.isEmpty());
    QCOMPARE(f.prompts.appendedNames, QStringList {"Bob"});
}

// Character 8 is the backspace, which has to pass or the donor could not correct the text. The
// filter for pasted text drops what the keys refuse, the minus sign and the comma included, so
// -1,234.5x becomes 1234.5.
void tst_Session::keyFilter()
{
    for (QChar ch : QStringLiteral("0123456789."))
        QVERIFY(DonationSession::isAcceptedKey(ch));
    QVERIFY(DonationSession::isAcceptedKey(QChar(8)));
    for (QChar ch : QStringLiteral("a-,+ eE$"))
        QVERIFY(!DonationSession::isAcceptedKey(ch));
    QCOMPARE(DonationSession::filterBoxText(QStringLiteral("-1,234.5x")), QStringLiteral("1234.5"));
}

// A whole session played on the session alone, read back as Money.
void tst_Session::wholeSessionReadsAsMoney()
{
    // Plays two gifts that stay and one that is taken back, with fees deducted and paid by card,
    // and compares the typed gifts, the records, the fee totals and the balance with one another.
    SessionFixture f;
    // The list follows every change of the gifts, by the model rules.
    QAbstractItemModelTester tester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    f.prompts.method = PaymentMethod::CreditCard;
    QSignalSpy changed(&f.session, &DonationSession::changed);
    f.deductFees();
    QCOMPARE(changed.size(), 1);   // one step, one redraw
    f.enterBudget(QStringLiteral("500"));
    f.pickRow(1);
    f.give(QStringLiteral("100"));
    // Chosen after the first gift was entered, so that gift must still read DonorsPool below: a
    // gift keeps the choices of its own entry.
    f.session.deliveryClicked(Delivery::StandAlone);
    f.pickRow(4, DonorName::Other);
    f.session.comboTextChanged(QStringLiteral("Smith, John"));
    f.session.certificateClicked(true);
    f.give(QStringLiteral("50"));
    f.pickRow(2);
    f.give(QStringLiteral("25"));
    f.give(QStringLiteral("0"));   // taken back again

    const QList<SessionGift> gifts = f.session.gifts();
    QCOMPARE(gifts.size(), 2);
    QCOMPARE(gifts[0].row, 1);
    QCOMPARE(gifts[0].organizationId, 17);
    QCOMPARE(gifts[0].organizationName, QStringLiteral("Org A"));
    QCOMPARE(gifts[0].gift.amount, *Money::fromWhole(100));
    QCOMPARE(gifts[0].gift.fee, *Money::fromWhole(2));
    QCOMPARE(gifts[0].gift.cardFee.toPlainText(), QStringLiteral("3.258"));   // 102 x 2.9 % + 0.3
    QCOMPARE(gifts[0].gift.delivery, Delivery::DonorsPool);
    QCOMPARE(gifts[0].gift.from, QStringLiteral("Anonymous"));
    QCOMPARE(gifts[1].row, 4);
    QCOMPARE(gifts[1].organizationId, 19);
    QCOMPARE(gifts[1].gift.fee, *Money::fromWhole(3));
    QCOMPARE(gifts[1].gift.delivery, Delivery::StandAlone);
    QCOMPARE(gifts[1].gift.from, QStringLiteral("Smith, John"));
    QVERIFY(gifts[1].gift.certificate && !gifts[1].gift.proof);

    QCOMPARE(f.session.RowRecord(4), QStringLiteral("19,50.00,Stand-alone,Smith, John,1,0"));
    // The gift in row 2 was taken back, so it has neither a record nor a place in the totals.
    QCOMPARE(f.session.RowRecord(2), QString());
    QCOMPARE(f.cell(4, Col::ColRecord), f.session.RowRecord(4));
    const auto fees = f.session.SumRowFees();
    QVERIFY(fees);
    QCOMPARE(fees->feeTotal, *Money::fromWhole(5));
    QCOMPARE(fees->cardTotal, *gifts[0].gift.cardFee.checkedAdd(gifts[1].gift.cardFee));
    // The stand-alone gift costs 53 x 2.9 % + 0.3 = 1.837 by card, and 3.258 + 1.837 = 5.095.
    QCOMPARE(fees->cardTotal.toPlainText(), QStringLiteral("5.095"));
    QCOMPARE(f.session.totalDonated(), *Money::fromWhole(150));
    QCOMPARE(f.session.budget(), *Money::fromWhole(500));
    // What is left is the budget less every gift and fee, to the ten-thousandth.
    QCOMPARE(f.session.balance().toPlainText(), QStringLiteral("339.905"));
    QCOMPARE(f.session.feeHandling(), FeeHandling::Deduct);
    QVERIFY(f.session.roundTotals());
    QCOMPARE(f.session.paymentMethod(), PaymentMethod::CreditCard);

    f.session.NewSession();
    QVERIFY(f.session.gifts().isEmpty());
    QVERIFY(f.model.sessionRows().isEmpty());
    QCOMPARE(f.cell(1, Col::ColAmount), QString());
}

// The reason tells why the contact details were asked for: 1 for the own name, 2 for the
// certificate, 3 for contacting an organization, 4 for the proof. Saving has to finish just what
// that reason began.
void tst_Session::contactOkApplied_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("name");   // the full name Ok saves
    QTest::addColumn<bool>("myName");
    QTest::addColumn<bool>("certificate");
    QTest::addColumn<bool>("proof");
    QTest::addColumn<int>("composer");

    QTest::newRow("My Name") << 1 << "Ann Lee" << true << false << false << 0;
    QTest::newRow("My Name without a name") << 1 << "" << false << false << false << 0;
    QTest::newRow("certificate") << 2 << "Ann Lee" << false << true << false << 0;
    QTest::newRow("proof") << 4 << "Ann Lee" << false << false << true << 0;
    QTest::newRow("contacting an organization") << 3 << "Ann Lee" << false << false << false << 1;
}

// The contact dialog returns what its Ok asks; the session does it as the
// donor's own clicks would.
void tst_Session::contactOkApplied()
{
    QFETCH(int, reason);
    QFETCH(QString, name);
    QFETCH(bool, myName);
    QFETCH(bool, certificate);
    QFETCH(bool, proof);
    QFETCH(int, composer);

    SessionFixture f;
    // Starts with the placeholder in front and one remembered name, to see that saving replaces
    // the first item and keeps the second.
    f.session.comboItemsChanged({QStringLiteral("--"), QStringLiteral("Bob")});
    f.enterBudget(QStringLiteral("2000"));
    f.pickRow(1, DonorName::Anonymous);
    QStringList complete = f.prompts.contact;
    complete[0] = name;
    f.prompts.contact = QStringList(7);   // nothing known yet
    // Fills in the details at the moment the dialog is asked for, as a donor would. The answer
    // prepared below is then carried out against complete details; with the empty ones the
    // session's own clicks would ask again.
    f.prompts.onContactAsked = [&] { f.prompts.contact = complete; };
    f.prompts.contactAnswer = DecideContactOkAction(quint8(reason), complete);
    switch (reason) {
    case 1: f.session.donorNameClicked(DonorName::Own); break;
    case 2: f.session.certificateClicked(true); break;
    case 4: f.session.proofClicked(true); break;
    default:
        // Contacting an organization asks from elsewhere; Ok's answer arrives.
        f.prompts.contact = complete;
        f.session.applyContactAction(*f.prompts.contactAnswer);
        break;
    }
    const SessionState &v = f.state();
    // Item 0 becomes the saved name; without one the placeholder stays.
    QCOMPARE(v.comboItems, (QStringList {name.isEmpty() ? QStringLiteral("--") : name, QStringLiteral("Bob")}));
    QCOMPARE(v.comboText, name);
    QCOMPARE(v.donorName == DonorName::Own, myName);
    if (!myName && reason == 1)
        QCOMPARE(v.donorName, DonorName::None);   // My Name taken away
    QCOMPARE(v.certificate, certificate);
    QCOMPARE(v.proof, proof);
    // The composer opens for the request that came from contacting an organization and for no
    // other.
    QCOMPARE(f.prompts.composerCalls, composer);
    // Asked once, with the reason; Ok's own clicks do not ask again.
    QCOMPARE(f.prompts.contactRequests.size(), reason == 3 ? 0 : 1);
    if (reason != 3)
        QCOMPARE(f.prompts.contactRequests[0], std::optional<quint8>(quint8(reason)));
}

// Distribute enters a gift for a row as Enter would, whatever the box holds.
void tst_Session::distributeGivesToARow()
{
    // The row is passed in and differs from the selected one. Row 2, where the donor was typing a
    // 7, must stay without a gift, and the selection moves to the row that got the money.
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(2);
    f.session.donationTextChanged(QStringLiteral("7"));
    f.session.enterDonationFor(4, *Money::fromWhole(30));
    QCOMPARE(f.cell(4, Col::ColAmount), QStringLiteral("30.00"));
    QCOMPARE(f.session.giftAt(4)->amount, *Money::fromWhole(30));
    QVERIFY(!f.session.giftAt(2));
    QCOMPARE(f.session.balance(), *Money::fromWhole(70));
    QCOMPARE(f.state().selectedRow, 4);
}

void tst_Session::distributeOverFavourites_data()
{
    QTest::addColumn<bool>("deduct");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("share");
    // Three shares of 100, in whole cents; with fees deducted each share's
    // fee of 2 comes out of the balance too.
    QTest::newRow("add, currency") << false << false << "33.33";
    QTest::newRow("deduct, currency") << true << false << "31.33";
    QTest::newRow("add, percent") << false << true << "33.33";
    QTest::newRow("deduct, percent") << true << true << "31.33";
}

// The favourite's old gift goes back whole, fees included, and every found
// favourite gets the same money share, whatever the entry mode.
void tst_Session::distributeOverFavourites()
{
    // The fourth favourite is not needed to see the rule: 100 divided by three is 33.33 in whole
    // cents. With fees deducted, three fees of 2 come off first, and 94 divided by three is 31.33.
    QFETCH(bool, deduct);
    QFETCH(bool, percent);
    QFETCH(QString, share);
    SessionFixture f;
    if (deduct)
        f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    f.give(QStringLiteral("10"));
    QVERIFY(f.session.giftAt(1));
    if (percent)
        f.session.choosePercentOfBalance();

    // Three favourites, the second no longer in the list: its share stays.
    QVERIFY(f.session.distribute({1}, {1, -1, 4}));
    const Money each = *Money::fromValueText(share);
    QCOMPARE(f.session.giftAt(1)->amount, each);
    QCOMPARE(f.session.giftAt(4)->amount, each);
    QCOMPARE(f.session.giftRows(), (QList<int> {1, 4}));
    QCOMPARE(f.session.percentMode(), percent);
    QCOMPARE(f.session.totalDonated(), *each.checkedAdd(each));
    // What the list shows is what the session holds.
    QCOMPARE(f.cell(1, Col::ColAmount), each.toGroupedText());
    // The same rest in all four rows: 100 - 2 x 33.33, or 100 - 2 x (31.33 + 2).
    QCOMPARE(f.session.balance(), *Money::fromValueText(u"33.34"));

    // No favourites: nothing happens.
    QVERIFY(!f.session.distribute({}, {}));
    QCOMPARE(f.session.giftRows(), (QList<int> {1, 4}));
}

namespace {

// A list with one country and eight organizations, rows 1 to 8.
void FillEightOrganizations(OrganizationModel &model)
{
    // The heading comes first and takes row 0, so organization i stands in row i. Its id is eight
    // digits long, from 00000021 to 00000028.
    QByteArray text("[U.S.A.]\r\n");
    for (int i = 1; i <= 8; ++i)
        text += QByteArray("000000") + QByteArray::number(20 + i) + ",Org " + QByteArray::number(i) + ", Health\r\n";
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(text, *store);
    model.reset(std::move(store));
}

// Adds texts as the cells show them. The sum is dereferenced unchecked, so the texts have to be
// valid amounts whose total fits into Money.
Money sumOf(const QStringList &texts)
{
    Money total;
    for (const QString &text : texts)
        total = *total.checkedAdd(*Money::fromValueText(text));
    return total;
}

} // namespace

// Crosses balances, weights, counts, fee handling, entry mode and payment method. A weight list is
// used just with the count that matches its length, which makes nine combinations of weights and
// count, and 648 rows in all.
void tst_Session::distributeGivesEveryFavourite_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("deduct");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<PaymentMethod>("method");
    QTest::addColumn<QList<qint64>>("weights");   // empty: the equal Distribute

    const QList<std::pair<const char *, PaymentMethod>> methods {
        {"card", PaymentMethod::CreditCard}, {"transfer", PaymentMethod::FundsTransfer},
        {"e-check", PaymentMethod::ECheck}};
    const QList<QList<qint64>> patterns{{}, {4}, {1, 3}, {1, 2, 3}, {5, 3, 2}, {3, 1, 4, 1, 5, 9, 2}};
    for (const char *balance : {"0.01", "0.02", "1.00", "1250.00", "1000.01", "99999.99"}) {
        for (const QList<qint64> &weights : patterns) {
            QStringList shares;
            for (qint64 weight : weights)
                shares.append(QString::number(weight));
            const QByteArray by = weights.isEmpty() ? QByteArray() : " by " + shares.join(QLatin1Char('/')).toLatin1();
            for (int count : {1, 2, 3, 7}) {
                if (!weights.isEmpty() && weights.size() != count)
                    continue;
                for (bool deduct : {false, true}) {
                    for (bool percent : {false, true}) {
                        for (const auto &[name, method] : methods) {
                            QTest::addRow("%s over %d%s, %s, %s, %s", balance, count, by.constData(),
                                          deduct ? "deduct" : "add", percent ? "percent" : "currency", name)
                                << QString::fromLatin1(balance) << count << deduct << percent << method << weights;
                        }
                    }
                }
            }
        }
    }
}

// Every favourite gets the same share in whole cents; what is left is less
// than one more cent each (with what the fees take for that cent). A balance
// too small for a cent each is refused once and changes nothing. With
// weights each gift is its share of the largest pot whose exact shares fit
// with their fees, rounded down to cents: never more than balance × w / Σw.
void tst_Session::distributeGivesEveryFavourite()
{
    // Works out the expected result from the fee rules alone and compares it with what
    // distribute() did, first whether it was made at all and then the gifts and the balance.
    QFETCH(QString, balance);
    QFETCH(int, count);
    QFETCH(bool, deduct);
    QFETCH(bool, percent);
    QFETCH(PaymentMethod, method);
    QFETCH(QList<qint64>, weights);

    SessionFixture f;
    FillEightOrganizations(f.model);
    f.prompts.method = f.prompts.chosenByDialog = method;
    if (deduct)
        f.deductFees();
    if (percent)
        f.session.choosePercentOfBalance();
    const Money start = *Money::fromValueText(balance);
    // A whole-dollar balance is a budget as typed; the Budget box takes no
    // cents, so a balance with cents and no gift is put in directly.
    if (start.raw() % Money::Scale == 0) {
        f.enterBudget(balance);
    } else {
        // The small budget brings the session into the state after a budget entry; the exact
        // amount is then put in as both budget and balance. This also avoids the question that
        // 99,999.99 would raise.
        f.enterBudget(QStringLiteral("1"));
        SessionTestAccess::setMoney(f.session, start, start);
    }
    QCOMPARE(f.session.budget(), start);
    QCOMPARE(f.session.balance(), start);
    f.pickRow(1);

    QList<int> rows;
    for (int row = 1; row <= count; ++row)
        rows.append(row);
    const bool shared = f.session.distribute(rows, rows, weights);

    // What one cent each would take from the balance.
    const Money cent = Money::fromRaw(100);
    // Fees concern the balance only when they are deducted. Otherwise fee, card and e-check parts
    // all stay out of the calculation and a cent costs just a cent.
    const bool card = deduct && method == PaymentMethod::CreditCard;
    const Money fee = deduct ? *Money::fromWhole(2) : Money();
    // With a deducted fee of 2 a one-cent gift takes 2.01, and by card also 2.9 % of that and
    // 0.30. Three favourites paid by transfer need at least 6.03, so a balance of 1.00 is refused
    // there.
    Money centCost = *cent.checkedAdd(fee);
    if (card)
        centCost = *centCost.checkedAdd(*centCost.percent(Money::fromRaw(29000))->checkedAdd(Money::fromRaw(3000)));
    // Taken once for the whole session, so it is the starting amount of the sum and not part of
    // the cost of each gift.
    const Money eCheck = deduct && method == PaymentMethod::ECheck ? *Money::fromWhole(5) : Money();
    Money least = eCheck;
    for (int i = 0; i < count; ++i)
        least = *least.checkedAdd(centCost);
    if (weights.isEmpty())
        QCOMPARE(shared, least <= start);

    // What a gift takes from the balance with its fees.
    const auto costOf = [&](Money gift) {
        Money cost = *gift.checkedAdd(fee);
        if (card)
            cost = *cost.checkedAdd(*cost.percent(Money::fromRaw(29000))->checkedAdd(Money::fromRaw(3000)));
        return cost;
    };
    const QList<qint64> w = weights.isEmpty() ? QList<qint64>(count, 1) : weights;
    qint64 sum = 0;
    for (qint64 weight : w)
        sum += weight;
    // The smallest pot that gives the lightest a cent, and what its exact
    // shares take: the distribution is made exactly when that fits.
    const qint64 lightest = *std::min_element(w.begin(), w.end());
    // Rounded up, in ten-thousandths. For weights 5, 3 and 2 the sum is 10 and the lightest 2, so
    // the pot is 500, which is 0.05: the shares are 250, 150 and 100, and the lightest gets
    // exactly one cent.
    const qint64 smallestPot = (100 * sum + lightest - 1) / lightest;
    Money smallestTaken = eCheck;
    for (qint64 weight : w)
        smallestTaken = *smallestTaken.checkedAdd(costOf(Money::fromRaw(smallestPot * weight / sum)));
    // Both conditions are needed: the pot itself has to be covered, and so do its shares with
    // their fees.
    QCOMPARE(shared, smallestPot <= start.raw() && smallestTaken <= start);

    if (!shared) {
        QVERIFY(f.session.giftRows().isEmpty());
        QCOMPARE(f.session.balance(), start);
        // One message in all, either a notice or the question about the budget, and not one for
        // each favourite.
        QCOMPARE(f.prompts.notices.size() + f.prompts.questions.size(), 1);
        return;
    }
    QVERIFY(f.prompts.notices.isEmpty() && f.prompts.questions.isEmpty());
    QCOMPARE(f.session.giftRows(), rows);
    const Money share = f.session.giftAt(1)->amount;
    // A cent is 100 raw units, so a remainder would mean a gift finer than its cell can show.
    QCOMPARE(share.raw() % 100, 0);
    Money total;
    Money oneMore;
    for (int i = 0; i < count; ++i) {
        const Money gift = f.session.giftAt(rows[i])->amount;
        if (weights.isEmpty())
            QCOMPARE(gift, share);
        QCOMPARE(gift.raw() % 100, 0);
        // The limit balance x weight / sum, multiplied out so that no division rounds it.
        QVERIFY(gift.raw() * sum <= start.raw() * w[i]);
        // In proportion: any two gifts are the weights' multiples of one
        // amount, each rounded down by less than a cent.
        for (int j = 0; j < count; ++j)
            QVERIFY(gift.raw() * w[j] - f.session.giftAt(rows[j])->amount.raw() * w[i] < 100 * w[i]);
        total = *total.checkedAdd(gift);
        // Collects what one more cent for each gift would take, fees included. The fixed parts
        // cancel out in the difference, which leaves the cent and its card percentage.
        oneMore = *oneMore.checkedAdd(*costOf(*gift.checkedAdd(cent)).checkedSub(costOf(gift)));
    }
    QCOMPARE(f.session.totalDonated(), total);

    // The balance is the start less the gifts and what the session took.
    const RowFeeTotals fees = *f.session.SumRowFees();
    // With fees added on top, the gifts alone leave the balance. With fees deducted, the row fees,
    // the card fees and the single e-check fee go as well.
    Money taken = total;
    if (deduct)
        taken = *Money::fromRaw(taken.raw() + fees.feeTotal.raw() + fees.cardTotal.raw()).checkedAdd(eCheck);
    QCOMPARE(f.session.balance(), *start.checkedSub(taken));
    QVERIFY(f.session.balance() >= Money());
    // One more cent each would not fit: with a card fee that cent costs a
    // little more than a cent.
    const Money perCent = card ? Money::fromRaw(104) : cent;
    QVERIFY2(f.session.balance().raw() < count * perCent.raw(), qPrintable(f.session.balance().toPlainText()));
    QVERIFY2(f.session.balance() < oneMore, qPrintable(f.session.balance().toPlainText()));
}

// The amounts have more decimals than a cell shows. A gift that kept them would differ from its
// cell by a fraction of a cent, and the sums would drift apart.
void tst_Session::giftsAreWhatTheirCellsShow_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<bool>("deduct");
    QTest::addColumn<PaymentMethod>("method");

    for (bool deduct : {false, true}) {
        for (const auto method : {PaymentMethod::CreditCard, PaymentMethod::ECheck}) {
            const char *fees = deduct ? "deduct" : "add";
            const char *pay = method == PaymentMethod::CreditCard ? "card" : "e-check";
            QTest::addRow("three decimals, %s, %s", fees, pay) << "12.345" << "20.125" << false << deduct << method;
            QTest::addRow("four decimals, %s, %s", fees, pay) << "10.1251" << "7.0051" << false << deduct << method;
            // 1.111 % of 150 is 1.6665: the cell shows 1.67.
            QTest::addRow("percent, %s, %s", fees, pay) << "1.111" << "3.3335" << true << deduct << method;
        }
    }
}

// The Amount, Fee and CC Fee cells and the balance add up to the budget to
// the cent, after the gifts and after the budget changes.
void tst_Session::giftsAreWhatTheirCellsShow()
{
    // Uses two gifts, so that rounding in the first also reaches the second: in percent mode the
    // second amount is worked out from the balance that the first one left.
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, percent);
    QFETCH(bool, deduct);
    QFETCH(PaymentMethod, method);

    SessionFixture f;
    f.prompts.method = f.prompts.chosenByDialog = method;
    if (deduct)
        f.deductFees();
    if (percent)
        f.session.choosePercentOfBalance();
    f.enterBudget(QStringLiteral("150"));
    f.pickRow(1);
    f.give(first);
    f.pickRow(2);
    f.give(second);
    QCOMPARE(f.session.giftRows(), (QList<int> {1, 2}));

    auto check = [&] {
        QStringList cells;
        for (int row : {1, 2}) {
            cells << f.cell(row, Col::ColAmount);
            // The fee cells are filled in both modes but reduce the balance only when fees are
            // deducted, so just then they belong in the sum.
            if (deduct)
                cells << f.cell(row, Col::ColFee) << f.cell(row, Col::ColCardFee);
            QCOMPARE(*Money::fromValueText(f.cell(row, Col::ColAmount)), f.session.giftAt(row)->amount);
        }
        Money shown = sumOf(cells);
        // The e-check fee has no cell of its own, so it is added here once it has been taken.
        if (f.session.eCheckFeeTaken())
            shown = *shown.checkedAdd(f.rates.ECheckFee);
        QCOMPARE(f.session.totalDonated(), sumOf({f.cell(1, Col::ColAmount), f.cell(2, Col::ColAmount)}));
        QCOMPARE(*shown.checkedAdd(f.session.balance()), f.session.budget());
    };
    check();
    // A later budget works out the balance again, and the cells still have to add up to the new
    // total of 200.
    f.enterBudget(QStringLiteral("50"));
    QCOMPARE(f.session.budget(), *Money::fromWhole(200));
    check();
}

void tst_Session::lockedFeeHandlingIgnoresCommands_data()
{
    QTest::addColumn<bool>("deduct");
    QTest::newRow("deducted, then add") << true;
    QTest::newRow("added, then deduct") << false;
}

// From the first gift on, neither fee command changes the session, whoever
// sends it (the menus are disabled, the wizard calls it all the same).
void tst_Session::lockedFeeHandlingIgnoresCommands()
{
    QFETCH(bool, deduct);
    SessionFixture f;
    f.prompts.method = PaymentMethod::CreditCard;
    if (deduct)
        f.deductFees();
    f.enterBudget(QStringLiteral("100"));
    f.pickRow(1);
    // Each amount fits its mode: with a card fee deducted the limit near 94.89 allows 94, while
    // with fees added all of the 100 can be given. The gift has to go in, since the test compares
    // it afterwards.
    f.give(deduct ? QStringLiteral("94") : QStringLiteral("100"));
    QVERIFY(f.session.feeHandlingLocked());
    const Money balance = f.session.balance();
    // A copy, not a reference: the session's own state would change together with the commands.
    const SessionState before = f.state();
    const Gift gift = *f.session.giftAt(1);

    // Sends both commands, so that in either row one of them asks for the opposite of the locked
    // mode.
    f.session.chooseAddFees();
    f.session.chooseDeductFees();
    f.session.chooseAddFees();
    QCOMPARE(f.session.feesDeducted(), deduct);
    QCOMPARE(f.session.balance(), balance);
    QCOMPARE(f.state().estimateText, before.estimateText);
    QCOMPARE(*f.session.giftAt(1), gift);
}

// putGiftsBack() takes pairs of row and gift and needs no budget first. The record is built anew
// from the gift; the delivery was left at its default and reads Pool.
void tst_Session::giftsPutBack()
{
    SessionFixture f;
    Gift gift;
    gift.amount = *Money::fromWhole(20);
    gift.fee = *Money::fromWhole(2);
    gift.from = QStringLiteral("Anonymous");
    QVERIFY(f.session.putGiftsBack({{1, gift}, {4, gift}}));
    QCOMPARE(f.session.totalDonated(), *Money::fromWhole(40));
    QCOMPARE(f.model.sessionRows(), (QList<int> {1, 4}));
    QCOMPARE(f.cell(4, Col::ColRecord), QStringLiteral("19,20.00,Pool,Anonymous,0,0"));

    // A heading, a row beyond the list or a total past what money holds:
    // refused whole.
    Gift huge = gift;
    // Just 10 raw units, or 0.001, below the largest value, so adding a whole dollar to it
    // overflows.
    huge.amount = Money::fromRaw(std::numeric_limits<qint64>::max() - 10);
    // Row 2 would be fine on its own, but row 3 is a heading. A list with one bad entry must leave
    // no trace, so the good entry in front of it may not stay either.
    QVERIFY(!f.session.putGiftsBack({{2, gift}, {3, gift}}));
    QVERIFY(!f.session.putGiftsBack({{2, gift}, {9, gift}}));
    QVERIFY(!f.session.putGiftsBack({{2, huge}}));
    QCOMPARE(f.model.sessionRows(), (QList<int> {1, 4}));
    QCOMPARE(f.session.totalDonated(), *Money::fromWhole(40));

    // Fee totals that money cannot hold are reported, never cut short.
    Gift costly = gift;
    // Half of the largest value plus one: each fee fits into Money, and two of them are past the
    // limit by a single unit. The gifts are accepted, and SumRowFees() returns an empty result.
    costly.cardFee = Money::fromRaw(std::numeric_limits<qint64>::max() / 2 + 1);
    QVERIFY(f.session.putGiftsBack({{1, costly}, {4, costly}}));
    QVERIFY(!f.session.SumRowFees());
}

// Runs without an application object, so nothing tested here may depend on an event loop.
QTEST_APPLESS_MAIN(tst_Session)
#include "tst_session.moc"
