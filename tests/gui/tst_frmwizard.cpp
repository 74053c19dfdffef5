// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/datapaths.h"
#include "server/gui/infowindow.h"
#include "session/gui/wizardwindow.h"
#include "testsandbox.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// Tests a wizard that goes from a welcome page through a fee question to a question on how amounts
// are typed. Answers only enable Continue; pressing Continue emits the choice, and the last press
// also asks for the payment options and hides the wizard. A fee mode fixed from outside turns the
// fee question into a plain notice. init shows a new wizard for each test and collects help
// anchors in m_anchors. The metatype declarations let the modes be used as test columns and read
// back from signal spies.
Q_DECLARE_METATYPE(WizardFeeMode)
Q_DECLARE_METATYPE(WizardEntryMode)
Q_DECLARE_METATYPE(std::optional<WizardFeeMode>)

class TestFrmWizard final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opening();
    void walk_data();
    void walk();
    void continueWaitsForAnAnswer();
    void fixedFeeHandling_data();
    void fixedFeeHandling();
    void helpAnchors();
    void helpInTheInformationWindow();
    void keyboard();
    void reopenStartsAgain();

private:
    // A disabled button ignores the click, so on a question page an answer has to be chosen first.
    void pressContinue() { QTest::mouseClick(m_wizard->Command1, Qt::LeftButton); }
    // On the round mark: a short caption leaves the middle of the button
    // outside the part that takes clicks.
    void clickAnswer(int i)
    {
        // Half the height keeps the click on the mark whatever the font: a button 20 high is
        // clicked at (8, 10).
        QRadioButton *answer = m_wizard->Option1[i];
        QTest::mouseClick(answer, Qt::LeftButton, {}, QPoint(8, answer->height() / 2));
    }

    std::unique_ptr<WizardWindow> m_wizard;
    // The anchors asked for by Help, in the order of the presses.
    QStringList m_anchors;
};

// Replaces the help display with a recorder, so pressing Help opens nothing. The wait is needed
// because later checks use real visibility and mouse clicks.
void TestFrmWizard::init()
{
    m_wizard = std::make_unique<WizardWindow>();
    m_anchors.clear();
    m_wizard->onShowHelp = [this](const QString &anchor) { m_anchors.append(anchor); };
    m_wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_wizard.get()));
}

void TestFrmWizard::cleanup()
{
    m_wizard.reset();
}

// The welcome page asks nothing, so the answers are hidden and Continue is enabled from the start.
void TestFrmWizard::opening()
{
    WizardWindow &w = *m_wizard;
    QCOMPARE(w.objectName(), QStringLiteral("frmWizard"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Alvora Options  Alvora  Wizard"));
    QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!w.isModal());
    QCOMPARE(w.Label1->text(), QStringLiteral("Welcome to Alvora\n\nThis wizard will help you get started"));
    QVERIFY(!w.Option1[0]->isVisible());
    QVERIFY(!w.Option1[1]->isVisible());
    QCOMPARE(w.Command1->text(), QStringLiteral("&Continue"));
    QCOMPARE(w.Command2->text(), QStringLiteral("&Help"));
    QVERIFY(w.Command1->isEnabled());
    QVERIFY(w.Command2->isEnabled());
    QVERIFY(!w.Image1->pixmap().isNull());
    QCOMPARE(w.flow().step(), 1);
    // These widgets are looked up by object name; the name is printed for the one that is not
    // found.
    for (const char *name : {"Label1", "Option1_0", "Option1_1", "Command1", "Command2", "Image1"})
        QVERIFY2(w.findChild<QWidget *>(QLatin1String(name)), name);
}

// Answer 0 stands for adding fees and for currency, answer 1 for deducting and for percent. The
// three rows use each answer of both questions at least once.
void TestFrmWizard::walk_data()
{
    QTest::addColumn<int>("feeAnswer");
    QTest::addColumn<int>("entryAnswer");
    QTest::addColumn<WizardFeeMode>("fee");
    QTest::addColumn<WizardEntryMode>("entry");

    QTest::newRow("add, currency") << 0 << 0 << WizardFeeMode::AddToBudget << WizardEntryMode::Currency;
    QTest::newRow("deduct, percent") << 1 << 1 << WizardFeeMode::DeductFromBudget << WizardEntryMode::PercentOfBalance;
    QTest::newRow("add, percent") << 0 << 1 << WizardFeeMode::AddToBudget << WizardEntryMode::PercentOfBalance;
}

// Goes through all pages and checks after each press which signals have been emitted and which
// have not yet.
void TestFrmWizard::walk()
{
    QFETCH(int, feeAnswer);
    QFETCH(int, entryAnswer);
    QFETCH(WizardFeeMode, fee);
    QFETCH(WizardEntryMode, entry);

    WizardWindow &w = *m_wizard;
    QSignalSpy fees(&w, &WizardWindow::feeModeChosen);
    QSignalSpy entries(&w, &WizardWindow::entryModeChosen);
    QSignalSpy payment(&w, &WizardWindow::paymentOptionsRequested);

    pressContinue();
    QCOMPARE(w.Label1->text(), QStringLiteral("Choose the method you want Fees to be calculated"));
    QCOMPARE(w.Option1[0]->text(), QStringLiteral("Add to my Budget"));
    QCOMPARE(w.Option1[1]->text(), QStringLiteral("Deduct from my Budget"));
    QVERIFY(w.Option1[0]->isVisible() && w.Option1[1]->isVisible());
    QVERIFY(!w.Option1[0]->isChecked() && !w.Option1[1]->isChecked());
    QVERIFY(!w.Command1->isEnabled());
    // A screen reader on an answer hears the question as well.
    QAccessibleInterface *answer = QAccessible::queryAccessibleInterface(w.Option1[1]);
    QVERIFY(answer);
    QCOMPARE(answer->text(QAccessible::Name), QStringLiteral("Deduct from my Budget"));
    // The question is given as the description, so it has to change along with the label.
    QCOMPARE(answer->text(QAccessible::Description), w.Label1->text());
    clickAnswer(feeAnswer);
    QVERIFY(w.Command1->isEnabled());
    QVERIFY(fees.isEmpty());   // only Continue decides

    pressContinue();
    QCOMPARE(fees.size(), 1);
    QCOMPARE(fees.first().first().value<WizardFeeMode>(), fee);
    QCOMPARE(w.Label1->text(), QStringLiteral("The amounts you type as Donation are:"));
    QCOMPARE(w.Option1[0]->text(), QStringLiteral("Currency"));
    QCOMPARE(w.Option1[1]->text(), QStringLiteral("% of Balance"));
    // The new question reuses the same two buttons, so the earlier choice must be cleared and
    // Continue disabled again.
    QVERIFY(!w.Option1[0]->isChecked() && !w.Option1[1]->isChecked());
    QVERIFY(!w.Command1->isEnabled());
    QVERIFY(entries.isEmpty() && payment.isEmpty());

    clickAnswer(entryAnswer);
    QVERIFY(w.Command1->isEnabled());
    pressContinue();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().first().value<WizardEntryMode>(), entry);
    QCOMPARE(payment.size(), 1);
    // Still one: the last press must not report the fee choice a second time.
    QCOMPARE(fees.size(), 1);
    QVERIFY(!w.isVisible());
}

// Calls continueClick directly, because a mouse click would be stopped by the disabled button and
// never reach the check inside.
void TestFrmWizard::continueWaitsForAnAnswer()
{
    WizardWindow &w = *m_wizard;
    QSignalSpy fees(&w, &WizardWindow::feeModeChosen);
    // Leaves the welcome page for the fee question at step 2; the second call must then change
    // nothing.
    w.continueClick();
    w.continueClick();   // no answer: the fees question stays
    QCOMPARE(w.flow().step(), 2);
    QVERIFY(fees.isEmpty());
    QCOMPARE(w.Label1->text(), QStringLiteral("Choose the method you want Fees to be calculated"));
}

// Covers no fixed mode, either mode fixed beforehand, and one fixed while the question is already
// on screen, which has to update the page in place.
void TestFrmWizard::fixedFeeHandling_data()
{
    QTest::addColumn<std::optional<WizardFeeMode>>("fixed");   // nullopt: no gift yet
    QTest::addColumn<bool>("fixedWhileShowing");   // the gift made with the question up

    const std::optional<WizardFeeMode> none;
    QTest::newRow("before a gift") << none << false;
    QTest::newRow("after a gift, fees added") << std::optional(WizardFeeMode::AddToBudget) << false;
    QTest::newRow("after a gift, fees deducted") << std::optional(WizardFeeMode::DeductFromBudget) << false;
    QTest::newRow("a gift made while the question shows")
        << std::optional(WizardFeeMode::DeductFromBudget) << true;
}

// Once the fee handling is fixed, the fee question shows the handling in
// force, disabled, and why; Continue passes it without a choice.
void TestFrmWizard::fixedFeeHandling()
{
    QFETCH(std::optional<WizardFeeMode>, fixed);
    QFETCH(bool, fixedWhileShowing);
    WizardWindow &w = *m_wizard;
    QSignalSpy fees(&w, &WizardWindow::feeModeChosen);
    if (!fixedWhileShowing)
        w.setFixedFeeMode(fixed);
    pressContinue();
    if (fixedWhileShowing)
        w.setFixedFeeMode(fixed);

    const QString question = QStringLiteral("Choose the method you want Fees to be calculated");
    QVERIFY(w.Option1[0]->isVisible() && w.Option1[1]->isVisible());
    if (!fixed) {
        QCOMPARE(w.Label1->text(), question);
        QVERIFY(w.Option1[0]->isEnabled() && w.Option1[1]->isEnabled());
        QVERIFY(!w.Option1[0]->isChecked() && !w.Option1[1]->isChecked());
        QVERIFY(!w.Command1->isEnabled());
        return;
    }
    QCOMPARE(w.Label1->text(),
             question + QStringLiteral("\n\nFees can no longer be changed once a donation has been made"));
    QVERIFY(!w.Option1[0]->isEnabled() && !w.Option1[1]->isEnabled());
    // Follows the order of the answers, 0 for adding and 1 for deducting, so 1 - inForce is always
    // the other one.
    const int inForce = *fixed == WizardFeeMode::AddToBudget ? 0 : 1;
    QVERIFY(w.Option1[inForce]->isChecked());
    QVERIFY(!w.Option1[1 - inForce]->isChecked());
    QVERIFY(w.Command1->isEnabled());
    // The other answer cannot be chosen.
    clickAnswer(1 - inForce);
    QVERIFY(w.Option1[inForce]->isChecked());
    pressContinue();
    // Nothing was chosen, so nothing is reported, although the wizard does move on to step 3.
    QVERIFY(fees.isEmpty());
    QCOMPARE(w.flow().step(), 3);
    QCOMPARE(w.Label1->text(), QStringLiteral("The amounts you type as Donation are:"));
    // The lock belongs to the fee question alone; the shared buttons must be usable again on the
    // next page.
    QVERIFY(w.Option1[0]->isEnabled() && w.Option1[1]->isEnabled());
    QVERIFY(!w.Option1[0]->isChecked() && !w.Option1[1]->isChecked());
    QVERIFY(!w.Command1->isEnabled());

    // New Session frees the question again.
    w.close();
    // Lifting the fixed mode between closing and showing must bring back the plain question,
    // without the notice and with both answers enabled.
    w.setFixedFeeMode(std::nullopt);
    w.show();
    pressContinue();
    QCOMPARE(w.Label1->text(), question);
    QVERIFY(w.Option1[0]->isEnabled() && w.Option1[1]->isEnabled());
}

// Presses Help once on each page. The welcome page has no anchor of its own and gives an empty
// string.
void TestFrmWizard::helpAnchors()
{
    WizardWindow &w = *m_wizard;
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    pressContinue();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    clickAnswer(1);
    pressContinue();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    // Anchors are compared letter for letter, spelling included. The outer parentheses keep the
    // commas in the list from splitting the macro's arguments.
    QCOMPARE(m_anchors, (QStringList{QString(), "Fees assessment", "Donation assesment"}));
    QVERIFY(w.isVisible());   // help leaves the wizard open
}

// Checks the real path from Help to the information window, using a copy of the help page in a
// sandboxed data folder.
void TestFrmWizard::helpInTheInformationWindow()
{
    std::optional<TestSandbox> sandbox(std::in_place);
    QVERIFY(sandbox->isValid());
    sandbox->useDataFolder();
    QVERIFY(sandbox->copyToData(QStringLiteral(ALVORA_SOURCE_DIR "/Resources/qhelp.html")));

    WizardWindow &w = *m_wizard;
    InfoWindow info;
    // Removes the recorder set by init, so that the request goes to the help window given next.
    w.onShowHelp = {};
    w.setHelpWindow(&info, sandbox->dataPaths());
    pressContinue();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QVERIFY(info.isVisible());
    // The address carries no anchor; the page and the place within it are checked separately.
    QCOMPARE(info.currentAddress(), QUrl::fromLocalFile(sandbox->dataPaths().donorFile(QStringLiteral("qhelp.html"))));
    QCOMPARE(info.currentAnchor(), QStringLiteral("Fees assessment"));
    QVERIFY(info.currentPageFound());
}

// Answers both questions with keys only, checking at each step where the focus has gone.
void TestFrmWizard::keyboard()
{
    WizardWindow &w = *m_wizard;
    QSignalSpy fees(&w, &WizardWindow::feeModeChosen);
    QSignalSpy entries(&w, &WizardWindow::entryModeChosen);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Command1->setFocus();
    QTest::keyClick(w.Command1, Qt::Key_Return);
    QCOMPARE(w.flow().step(), 2);
    // The first answer has the keys; the arrow goes to the other one and
    // Space chooses it.
    QCOMPARE(QApplication::focusWidget(), w.Option1[0]);
    QTest::keyClick(w.Option1[0], Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w.Option1[1]);
    // Moving with the arrow only moves the focus. Had it also chosen the answer, Continue would be
    // enabled here.
    QVERIFY(!w.Command1->isEnabled());
    QTest::keyClick(w.Option1[1], Qt::Key_Space);
    QVERIFY(w.Option1[1]->isChecked());
    QVERIFY(w.Command1->isEnabled());
    // One Tab leaves the pair of answers as a whole and lands on Continue.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QTest::keyClick(w.Command1, Qt::Key_Return);
    QCOMPARE(fees.size(), 1);
    QCOMPARE(fees.first().first().value<WizardFeeMode>(), WizardFeeMode::DeductFromBudget);
    // Space chooses the focused answer; Alt+C reaches Continue (which then
    // clicks itself a moment later), Alt+H Help.
    QCOMPARE(QApplication::focusWidget(), w.Option1[0]);
    QTest::keyClick(w.Option1[0], Qt::Key_Space);
    QVERIFY(w.Option1[0]->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // Being held down is enough to show that the shortcut found its button, without waiting for
    // the delayed click.
    QVERIFY(w.Command1->isDown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    QVERIFY(w.Command2->isDown());
    // Return presses Continue at once, so the result can be checked straight away.
    QTest::keyClick(w.Command1, Qt::Key_Return);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().first().value<WizardEntryMode>(), WizardEntryMode::Currency);
}

// Closes the wizard halfway with an answer chosen but not confirmed; showing it again must return
// to the welcome page.
void TestFrmWizard::reopenStartsAgain()
{
    WizardWindow &w = *m_wizard;
    pressContinue();
    clickAnswer(0);
    w.close();
    w.show();
    QCOMPARE(w.flow().step(), 1);
    QCOMPARE(w.Label1->text(), QStringLiteral("Welcome to Alvora\n\nThis wizard will help you get started"));
    // The buttons are the same objects as before, so the old choice has to be cleared and not
    // merely hidden.
    QVERIFY(!w.Option1[0]->isVisible() && !w.Option1[0]->isChecked());
    QVERIFY(w.Command1->isEnabled());
}

QTEST_MAIN(TestFrmWizard)
#include "tst_frmwizard.moc"
