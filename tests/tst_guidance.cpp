// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tst_session_fakes.h"

#include <QTest>

// Checks the guidance sentence a donation session shows at each step, both as plain text from
// HintText and as the hintText a running session keeps in its state. The table-driven tests pin
// the exact wording for a number and unit, while the others lead a session through its budget,
// row, donor name and gift steps and read the hint after each one. A SessionFixture is built anew
// for every table row and test, so no unit or hint carries over.
class tst_Guidance final : public QObject
{
    Q_OBJECT

private slots:
    void hintTexts_data();
    void hintTexts();
    void unitSwap_data();
    void unitSwap();
    void anonymousInPercentMode();
    void hintsFollowTheSession();
};

void tst_Guidance::hintTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");

    // Whole strings are compared, so the blank after <Enter> in hints 2, 3 and 4 is part of the
    // expected text.
    QTest::newRow("1") << 1 << "$" << "Choose your preferences: Send Method, Donor Name, Request Certificate, etc";
    QTest::newRow("2 $") << 2 << "$" << "Enter the donation as $ in the Donation box and press <Enter> ";
    QTest::newRow("2 %") << 2 << "%" << "Enter the donation as % in the Donation box and press <Enter> ";
    QTest::newRow("3") << 3 << "$" << "Verify your name shows correctly, then enter the donation as $ in the Donation box and press <Enter> ";
    QTest::newRow("4 %") << 4 << "%" << "Enter a name for this donor, then enter the donation as % in the Donation box and press <Enter> ";
    QTest::newRow("5") << 5 << "$" << "Select from the list an organization to donate to.";
    QTest::newRow("6") << 6 << "$" << "Press the Continue button to finalize this session.";
    QTest::newRow("7") << 7 << "$" << "Select from the list another organization to donate to.";
    QTest::newRow("8") << 8 << "$" << "To start over select New Session from the File menu or press Continue to repeat this session";
    // Hint 9 reads US$ although the unit here is percent. Only a change of unit while it is on
    // show turns it into US%, as unitSwap checks.
    QTest::newRow("9") << 9 << "%" << "Type a Dollar amount for your Budget (US$) on the Budget box + <Enter>";
    // Outside 1 to 9 the text is empty, and ShowHint then clears the caption the session started
    // with.
    QTest::newRow("0 is empty") << 0 << "$" << "";
    QTest::newRow("10 is empty") << 10 << "$" << "";
    QTest::newRow("negative is empty") << -1 << "$" << "";
}

void tst_Guidance::hintTexts()
{
    QFETCH(int, number);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QCOMPARE(HintText(number, unit), text);

    SessionFixture f;
    // The unit is chosen before the hint is shown. The other way round, hint 9 would be rewritten
    // to US% and its row would fail.
    if (unit == QLatin1String("%"))
        f.session.choosePercentOfBalance();
    f.session.ShowHint(qint16(number));
    QCOMPARE(f.state().hintText, text);
}

void tst_Guidance::unitSwap_data()
{
    QTest::addColumn<int>("hint");          // 0: the initial caption
    QTest::addColumn<bool>("toPercent");
    QTest::addColumn<QString>("text");

    // Switching the unit rewrites the sentence on show, here US$ to US%; the hint is not asked for
    // again.
    QTest::newRow("hint 9 to percent") << 9 << true << "Type a Dollar amount for your Budget (US%) on the Budget box + <Enter>";
    QTest::newRow("hint 2 to percent") << 2 << true << "Enter the donation as % in the Donation box and press <Enter> ";
    QTest::newRow("initial caption has no $") << 0 << true << "Type a Dollar amount in the Budget box and press <Enter>";
    QTest::newRow("currency again changes nothing") << 9 << false << "Type a Dollar amount for your Budget (US$) on the Budget box + <Enter>";
}

void tst_Guidance::unitSwap()
{
    QFETCH(int, hint);
    QFETCH(bool, toPercent);
    QFETCH(QString, text);

    SessionFixture f;
    // Hint 0 must not go through ShowHint, which would empty the caption that row wants to see
    // untouched.
    if (hint)
        f.session.ShowHint(qint16(hint));
    if (toPercent)
        f.session.choosePercentOfBalance();
    else
        f.session.chooseCurrency();
    QCOMPARE(f.state().hintText, text);
}

void tst_Guidance::anonymousInPercentMode()
{
    SessionFixture f;
    f.enterBudget(QStringLiteral("100"));
    f.session.choosePercentOfBalance();
    // A second choice does not swap again.
    f.session.choosePercentOfBalance();
    QCOMPARE(f.state().unit(), QStringLiteral("%"));
    // Picking the row brings up hint 2 in the unit chosen earlier; going back to currency then
    // changes that same sentence from % to $.
    f.pickRow(1, 2);
    QCOMPARE(f.state().hintText, QStringLiteral("Enter the donation as % in the Donation box and press <Enter> "));
    f.session.chooseCurrency();
    QCOMPARE(f.state().hintText, QStringLiteral("Enter the donation as $ in the Donation box and press <Enter> "));
    QCOMPARE(f.state().unit(), QStringLiteral("$"));
}

void tst_Guidance::hintsFollowTheSession()
{
    SessionFixture f;
    QCOMPARE(f.state().hintText, QStringLiteral("Type a Dollar amount in the Budget box and press <Enter>"));
    f.enterBudget(QStringLiteral("100"));
    QCOMPARE(f.state().hintText, HintText(7, QStringLiteral("$")));
    f.session.selectRow(1);
    f.session.listLeftReleased();
    QCOMPARE(f.state().hintText, HintText(1, QStringLiteral("$")));
    f.session.donorNameClicked(DonorName::Own);
    QCOMPARE(f.state().hintText, HintText(3, QStringLiteral("$")));
    // With the name text emptied first, choosing Other leads to hint 4, which asks for a name, and
    // not to hint 3, which asks to verify one.
    f.session.comboTextChanged(QString());
    f.session.donorNameClicked(DonorName::Other);
    QCOMPARE(f.state().hintText, HintText(4, QStringLiteral("$")));
    f.session.donorNameClicked(DonorName::Anonymous);
    // The gift of 100 uses up the whole budget of 100, so the hint moves on to the Continue button
    // and not to another organization.
    f.give(QStringLiteral("100"));
    QCOMPARE(f.state().hintText, HintText(6, QStringLiteral("$")));
    // A new session shows hint 9, not the caption of a session just built.
    f.session.NewSession();
    QCOMPARE(f.state().hintText, HintText(9, QStringLiteral("$")));
}

QTEST_APPLESS_MAIN(tst_Guidance)
#include "tst_guidance.moc"
