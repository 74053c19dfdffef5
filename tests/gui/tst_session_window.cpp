// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../tst_session_fakes.h"

#include "core/datapaths.h"
#include "core/textfile.h"
#include "profile/contactinfo.h"
#include "profile/donorprofile.h"
#include "shell/gui/contactdialogbinding.h"
#include "core/scrambler.h"
#include "core/gui/messagebox.h"
#include "server/gui/programend.h"
#include "shell/gui/sessioncontroller.h"
#include "shell/gui/windowsessionprompts.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/organizationview.h"
#include "testsandbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>

using Col = OrganizationModel::Column;

namespace {

// The contact dialog while it is shown, found as the donor sees it.
QWidget *shownContactDialog()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // A closed dialog can stay in the list until it is deleted, so being visible is part of
        // the test. contactDialogOkReachesTheSession() relies on null after Ok.
        if (top->objectName() == QLatin1String("frmPersInfo") && top->isVisible())
            return top;
    }
    return nullptr;
}

// Radio buttons and check boxes take clicks on their indicator and caption
// only, not on the empty rest of their width.
void clickButton(QWidget *button)
{
    // Eight pixels from the left edge at half height hits the indicator in a left-to-right layout.
    // A real click also moves the focus and runs the click handlers, which setting the check mark
    // in code would not do.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Messages go the real way (the message handler answers them); the payment
// method and the contact details are the fake's.
struct WindowTestPrompts final : SessionPrompts
{
    // The real prompts get pointers to this object's own contact binding and profile, so they must
    // not be used after it is gone.
    WindowTestPrompts(MainWindow &w, const SettingsStore &settings, const DataPaths &paths)
        : profile(settings)
        , contact(profile, end, settings, paths)
        , real(w, nullptr, &contact, &profile, &paths)
    {
    }
    // The order of these members matters: they are built from top to bottom, contact takes profile
    // and end, and real takes contact and profile.
    DonorProfile profile;
    ProgramEnd end;
    ContactDialogBinding contact;
    WindowSessionPrompts real;
    FakePrompts fake;
    // Runs while a box or dialog is up, as the event loop of a real one would.
    std::function<void()> whileShown;
    // The real contact dialog instead of the fake's.
    bool realContactDialog = false;

    // Called by askYesNo, showAppMessage and askContactInfo before they answer. The other prompts
    // don't run whileShown, so a test can't use it to act during showInputError, for example.
    void shown()
    {
        if (whileShown)
            whileShown();
    }
    bool askYesNo(const QString &text, const QString &title, Icon icon) override
    {
        shown();
        return real.askYesNo(text, title, icon);
    }
    // Coded messages don't open a box; the fake notes them, and tests read the code and the extra
    // text from fake.notices.
    void showAppMessage(quint8 code, quint8 titleKind, QString &extra) override
    {
        shown();
        fake.showAppMessage(code, titleKind, extra);
    }
    void showInputError(const QString &text, const QString &title) override { real.showInputError(text, title); }
    PaymentMethod ensurePaymentMethod() override { return fake.ensurePaymentMethod(); }
    PaymentMethod paymentMethod() const override { return fake.paymentMethod(); }
    void clearPaymentMethod() override { fake.clearPaymentMethod(); }
    // The real path notes the reason in the fake's list by hand, so contactRequests tells a test
    // about the request whichever dialog answered it.
    std::optional<ContactOkAction> askContactInfo(std::optional<quint8> reason) override
    {
        shown();
        if (realContactDialog) {
            fake.contactRequests.append(reason);
            return real.askContactInfo(reason);
        }
        return fake.askContactInfo(reason);
    }
    QStringList contactDetails() const override
    {
        // Follows the same switch as askContactInfo(), so that the details read afterwards come
        // from the dialog that was answered.
        return realContactDialog ? real.contactDetails() : fake.contactDetails();
    }
    void appendOtherName(const QString &name) override { fake.appendOtherName(name); }
};

} // namespace

// init() builds window, prompts and controller anew for each test and cleanup() takes them down,
// so a test starts without budget or gifts and must not count on an earlier one. The sandbox alone
// lives through the whole run. The tests work through clicks and keys on controls found by name
// and compare what the window, the model and the session then hold.
class tst_SessionWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void feesAddedWithFundsTransfer();
    void feesDeductedWithCreditCard();
    void keyFilterAndTab();
    void pasteIsFilteredInTheBox_data();
    void pasteIsFilteredInTheBox();
    void menuShortcutsWinOverBoxes();
    void selectAllInTheNameBox();
    void rowClicksAndPopupMenu();
    void rowKeysPickLikeAClick();
    void modeSwitchesAndCommands();
    void focusLeavesWhileBoxIsShown();
    void contactDialogDisablesWindow();
    void contactDialogOkReachesTheSession();
    void deliveryToolTipsFollowRates();
    void closingWindowLetsGoOfControlsFirst_data();
    void closingWindowLetsGoOfControlsFirst();

private:
    // The window's controls by object name, whatever the window's members.
    template<typename T>
    T *find(const QString &name) const
    {
        // The search covers the window's whole tree and asks for name and type together. qFatal
        // ends the program, so callers can use the result without a null check.
        T *control = m_window->findChild<T *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    // Index 0 is the Budget box, 1 the balance and 2 the Donation box.
    QLineEdit *textBox(int index) const { return find<QLineEdit>(QStringLiteral("Text1_%1").arg(index)); }
    // Option1 is the donor's name: 0 own name, 1 another name, 2 anonymous. Option2 is the
    // delivery: 0 pool, 1 stand-alone. Option3 is the fee handling: 0 add, 1 deduct.
    QRadioButton *radio(const char *group, int index) const
    {
        return find<QRadioButton>(QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(index));
    }
    QComboBox *combo() const { return find<QComboBox>(QStringLiteral("Combo1")); }
    QAction *action(const char *name) const { return find<QAction>(QLatin1String(name)); }
    OrganizationView *listView() const { return find<OrganizationView>(QStringLiteral("ListView1")); }
    // Dereferences the sum without a check, so call it only when the session can total the fees of
    // its rows.
    RowFeeTotals feeTotals() const { return *m_controller->session().SumRowFees(); }

    void typeInto(int box, const QString &keys);
    void pressEnter(int box);
    void clickRow(int row);
    // The expected text is built with the sign Label3 shows at the moment, $ or %, so call this
    // after a mode switch and not before it.
    QString hint(int number) const { return HintText(number, find<QLabel>(QStringLiteral("Label3"))->text()); }

    // One settings folder for the whole run.
    TestSandbox m_sandbox;
    // Declared after the sandbox and so destroyed before it, since the window is built on the
    // sandbox's settings.
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<WindowTestPrompts> m_prompts;
    // The controller works with this very object: deliveryToolTipsFollowRates() assigns new rates
    // after the controller is built and expects them to show.
    Rates m_rates;
    // Not owned here: the window deletes the controller, so this pointer must be cleared whenever
    // the window is reset.
    SessionController *m_controller = nullptr;
};

void tst_SessionWindow::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
    // Set once for the run; init() clears the queued answers and the recorded messages, but not
    // this.
    m_sandbox.answer = QMessageBox::No;
}

// The order counts: the catalogue and the name list are filled before the controller is created,
// and the controller needs the window, the rates and the prompts.
void tst_SessionWindow::init()
{
    m_sandbox.messages.clear();
    m_sandbox.answers.clear();
    m_rates = Rates();
    m_window = std::make_unique<MainWindow>(m_sandbox.settings());
    FillSmallCatalogue(*m_window->organizations());
    combo()->addItem(QStringLiteral("Ann Donor"));
    // The first item added to an empty combo box becomes the current one and its text appears in
    // the edit field; a test must start with no name entered.
    combo()->setEditText(QString());
    m_prompts = std::make_unique<WindowTestPrompts>(*m_window, m_sandbox.settings(), m_sandbox.dataPaths());
    m_controller = new SessionController(*m_window, m_rates, m_prompts.get());
    // Starting a new session empties the list and calls this, which brings back the same five
    // rows.
    m_controller->session().reloadCatalogue = [](OrganizationModel &m) { FillSmallCatalogue(m); };
    m_window->show();
    // Rows have a place to click, and controls can take the focus, only after the window is really
    // on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
}

// The controller holds a plain pointer to the prompts, so the window that owns it has to go before
// they do.
void tst_SessionWindow::cleanup()
{
    m_window.reset();   // owns the controller
    m_controller = nullptr;
    m_prompts.reset();
}

// Clicks into the box, then makes sure of window activation and focus for platforms where the
// click alone doesn't bring them. Old text is not removed; a caller clears the box first where it
// would mix with the new keys.
void tst_SessionWindow::typeInto(int box, const QString &keys)
{
    QLineEdit *edit = textBox(box);
    QTest::mouseClick(edit, Qt::LeftButton);
    QApplication::setActiveWindow(m_window.get());
    edit->setFocus();
    QTest::keyClicks(edit, keys);
}

void tst_SessionWindow::pressEnter(int box)
{
    // Sends press and release straight to the box, whether or not it has the focus.
    // focusLeavesWhileBoxIsShown() sends a lone release to show that the press is what enters.
    QTest::keyClick(textBox(box), Qt::Key_Return);
}

// A failed check leaves this helper but not the test that called it; the test runs on and is
// marked as failed.
void tst_SessionWindow::clickRow(int row)
{
    OrganizationView *view = listView();
    const QRect rect = view->visualRect(view->model()->index(row, Col::ColOrganization));
    QVERIFY(rect.isValid());
    // An item view gets its mouse events through the viewport, and visualRect() is in the
    // viewport's coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(view->selectedRow(), row);
}

// With added fees the budget goes to the gifts in full: 40 and 60 use up the 100, and the fees of
// 2 and 3 are counted apart from it.
void tst_SessionWindow::feesAddedWithFundsTransfer()
{
    MainWindow &w = *m_window;
    OrganizationModel &model = *w.organizations();
    m_prompts->fake.method = PaymentMethod::None;
    // No method is set yet, so entering the first budget has to ask for one, which ensureCalls
    // shows to happen once.
    m_prompts->fake.chosenByDialog = PaymentMethod::FundsTransfer;

    QVERIFY(!textBox(2)->isEnabled());
    QVERIFY(!find<QPushButton>(QStringLiteral("Command1_1"))->isEnabled());
    typeInto(0, QStringLiteral("100"));
    pressEnter(0);
    QCOMPARE(m_prompts->fake.ensureCalls, 1);
    QCOMPARE(textBox(0)->text(), QStringLiteral("100.00"));
    QCOMPARE(textBox(1)->text(), QStringLiteral("100.00"));
    QCOMPARE(Colours::background(textBox(0)), Colours::fromOle(SessionColours::LightGrey));
    QCOMPARE(Colours::background(textBox(1)), Colours::fromOle(SessionColours::InactiveCaptionText));
    QCOMPARE(Colours::foreground(textBox(1)), QColor(Qt::black));
    QVERIFY(textBox(0)->font().bold());
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(7));
    QVERIFY(listView()->hasFocus());

    clickRow(1);
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(1));
    QVERIFY(radio("Option1", 0)->isEnabled() && radio("Option2", 0)->isEnabled() && combo()->isEnabled());
    QVERIFY(action("mnuMoreInfo")->isEnabled() && action("MMTellMe")->isEnabled());
    // The row alone doesn't open the Donation box; a donor name choice has to be made as well. The
    // delivery needs no click, as the Pool in the record below shows.
    QVERIFY(!textBox(2)->isEnabled());
    clickButton(radio("Option1", 2));
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(2));
    QVERIFY(textBox(2)->isEnabled());

    typeInto(2, QStringLiteral("40"));
    QVERIFY(find<QLabel>(QStringLiteral("Label8"))->isVisible());
    // While the donor types, Label8 shows what would be left, 100 - 40 = 60. It disappears once
    // the gift is entered.
    QCOMPARE(find<QLabel>(QStringLiteral("Label8"))->text(), QStringLiteral(" 60 "));
    pressEnter(2);
    QCOMPARE(model.cell(1, Col::ColAmount), QStringLiteral("40.00"));
    QCOMPARE(model.cell(1, Col::ColPool), QStringLiteral("Pool"));
    QCOMPARE(model.cell(1, Col::ColFrom), QStringLiteral("Anonymous"));
    QCOMPARE(model.cell(1, Col::ColFee), QStringLiteral("2"));
    // The record repeats the row's choices: id, amount, delivery, donor name and two flags. The
    // second gift below, with Check2 set, has 1 as the first flag.
    QCOMPARE(model.cell(1, Col::ColRecord), model.cell(1, Col::ColId) + QStringLiteral(",40.00,Pool,Anonymous,0,0"));
    QCOMPARE(textBox(1)->text(), QStringLiteral("60.00"));
    QVERIFY(textBox(2)->text().isEmpty());
    QVERIFY(!find<QLabel>(QStringLiteral("Label8"))->isVisible());
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(7));
    // With 60 still to give the button stays off. It comes on below when nothing is left, and in
    // the next test when the rest is no more than a fee.
    QVERIFY(!find<QPushButton>(QStringLiteral("Command1_1"))->isEnabled());
    // Fee handling is fixed from the first gift on.
    QVERIFY(!action("mnuAddFees")->isEnabled() && !radio("Option3", 1)->isEnabled());

    clickRow(2);
    clickButton(radio("Option2", 1));
    QVERIFY(radio("Option2", 1)->isChecked());
    clickButton(find<QCheckBox>(QStringLiteral("Check2")));
    QVERIFY(find<QCheckBox>(QStringLiteral("Check2"))->isChecked());
    typeInto(2, QStringLiteral("60"));
    pressEnter(2);
    QCOMPARE(model.cell(2, Col::ColRecord), model.cell(2, Col::ColId) + QStringLiteral(",60.00,Stand-alone,Anonymous,1,0"));
    QCOMPARE(model.cell(2, Col::ColFee), QStringLiteral("3"));
    // A funds transfer costs no card fee, and the cell stays empty instead of showing a zero.
    QCOMPARE(model.cell(2, Col::ColCardFee), QString());
    QCOMPARE(textBox(1)->text(), QStringLiteral("0.00"));
    QCOMPARE(Colours::foreground(textBox(1)), QColor(Qt::red));
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(6));
    QVERIFY(find<QPushButton>(QStringLiteral("Command1_1"))->isEnabled());
    // Counts the gifts alone, 40 + 60; the fees of 2 + 3 = 5 are in the totals that follow.
    QCOMPARE(m_controller->session().totalDonated().toPlainText(), QStringLiteral("100"));
    const RowFeeTotals totals = feeTotals();
    QCOMPARE(totals.feeTotal, *Money::fromWhole(5));
    QVERIFY(totals.cardTotal.isZero());
    QVERIFY(m_sandbox.messages.isEmpty());
}

// With deducted fees the budget has to cover gift, delivery fee and card fee: 94 + 2 + 3.084 =
// 99.084 leaves 0.916 of 100.
void tst_SessionWindow::feesDeductedWithCreditCard()
{
    MainWindow &w = *m_window;
    OrganizationModel &model = *w.organizations();
    m_prompts->fake.method = PaymentMethod::CreditCard;

    // The radio button and the menu item are two views of one setting, so a click on one must move
    // the check mark of the other.
    clickButton(radio("Option3", 1));
    QVERIFY(action("mnuDeductFees")->isChecked() && !action("mnuAddFees")->isChecked());
    QVERIFY(textBox(0)->hasFocus());

    QTest::keyClicks(textBox(0), QStringLiteral("100"));
    pressEnter(0);
    clickRow(1);
    clickButton(radio("Option1", 0));
    QCOMPARE(combo()->currentText(), QStringLiteral("Ann Donor"));
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(3));
    QVERIFY(textBox(2)->isEnabled());

    // After the delivery fee of 2, a gift of 95 leaves 3 of the 100, and even the smaller gift of
    // 94 costs 3.084 in card fees. Label8 says Error while typing, and Enter refuses it.
    typeInto(2, QStringLiteral("95"));
    QCOMPARE(find<QLabel>(QStringLiteral("Label8"))->text(), QStringLiteral("Error"));
    pressEnter(2);
    QCOMPARE(m_prompts->fake.notices.size(), 1);
    QCOMPARE(m_prompts->fake.notices[0].code, AppMessageCode::MaximumDonation);
    // The limit is passed on unrounded; 94 lies below it and 95 above.
    QCOMPARE(m_prompts->fake.notices[0].extra, QStringLiteral("94.887"));
    QVERIFY(model.sessionRows().isEmpty());
    // The refused amount stays selected to be typed over.
    QVERIFY(textBox(2)->hasFocus());
    QCOMPARE(textBox(2)->selectedText(), QStringLiteral("95"));

    // Typed without clearing the box: the selected 95 is replaced, where an unselected one would
    // be joined to the new digits.
    QTest::keyClicks(textBox(2), QStringLiteral("94"));
    QCOMPARE(find<QLabel>(QStringLiteral("Label8"))->text(), QStringLiteral(" 0.916 "));
    pressEnter(2);
    QCOMPARE(model.cell(1, Col::ColAmount), QStringLiteral("94.00"));
    QCOMPARE(model.cell(1, Col::ColFrom), QStringLiteral("Ann Donor"));
    QCOMPARE(model.cell(1, Col::ColFee), QStringLiteral("2"));
    QCOMPARE(model.cell(1, Col::ColCardFee), QStringLiteral("3.084"));
    QCOMPARE(model.cell(1, Col::ColRecord), model.cell(1, Col::ColId) + QStringLiteral(",94.00,Pool,Ann Donor,0,0"));
    // The box rounds 0.916 to two places and leaves out the zero before the point, while Label8
    // above showed the exact rest.
    QCOMPARE(textBox(1)->text(), QStringLiteral(".92"));
    QCOMPARE(Colours::foreground(textBox(1)), QColor(Qt::black));
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(7));
    QVERIFY(find<QPushButton>(QStringLiteral("Command1_1"))->isEnabled());   // 0.916 is not more than the fee

    // A second gift is more than what is left: the budget adjustment is offered.
    clickRow(4);
    // No choice is made again here: donor name and delivery stay as they were for the first gift.
    typeInto(2, QStringLiteral("5"));
    m_sandbox.answers = {QMessageBox::Yes};
    pressEnter(2);
    QCOMPARE(m_sandbox.messages.size(), 1);
    QCOMPARE(m_sandbox.messages[0].title, QStringLiteral("Alvora - Input Error"));
    // The 0.916 left doesn't even cover the delivery fee of 2, so the maximum comes out negative.
    QVERIFY(m_sandbox.messages[0].text.startsWith(QStringLiteral("With the present options the maximum donation is: $-")));
    QCOMPARE(m_sandbox.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // Yes lowers the budget to what is already spent, 99.084 shown as 99.08, so the balance
    // becomes zero and turns red. The gift of 5 itself is not entered.
    QCOMPARE(textBox(0)->text(), QStringLiteral("99.08"));
    QCOMPARE(textBox(1)->text(), QStringLiteral(".00"));
    QCOMPARE(Colours::foreground(textBox(1)), QColor(Qt::red));
    QCOMPARE(find<QLabel>(QStringLiteral("Label8"))->text(), QStringLiteral("0"));
    QVERIFY(model.cell(4, Col::ColAmount).isEmpty());

    const RowFeeTotals totals = feeTotals();
    QCOMPARE(totals.feeTotal, *Money::fromWhole(2));
    QCOMPARE(totals.cardTotal.toPlainText(), QStringLiteral("3.084"));
}

void tst_SessionWindow::menuShortcutsWinOverBoxes()
{
    MainWindow &w = *m_window;
    // Qt runs shortcuts for the active window only, so the test waits for activation before it
    // sends them.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QSignalSpy about(action("mnuAbout"), &QAction::triggered);
    QSignalSpy newSession(action("mnuNew"), &QAction::triggered);
    textBox(0)->setText(QStringLiteral("12"));
    textBox(0)->setFocus();
    QCOMPARE(QApplication::focusWidget(), textBox(0));
    // A menu shortcut pressed in a box runs its menu item.
    QTest::keyClick(textBox(0), Qt::Key_N, Qt::ControlModifier);
    // The new session empties the boxes, which is why the text is set again for the Ctrl+A check.
    QCOMPARE(newSession.count(), 1);
    // Ctrl+A inside a text box selects all, as on the desktop; no About.
    textBox(0)->setText(QStringLiteral("12"));
    textBox(0)->setFocus();
    QTest::keyClick(textBox(0), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(about.count(), 0);
    QCOMPARE(textBox(0)->selectedText(), QStringLiteral("12"));
    // Keys that are no menu shortcut keep working in the box.
    QTest::keyClick(textBox(0), Qt::Key_Home);
    QCOMPARE(textBox(0)->text(), QStringLiteral("12"));
}

// The name box is a combo box with an edit field inside, so its Ctrl+A is tested apart from the
// plain text boxes.
void tst_SessionWindow::selectAllInTheNameBox()
{
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QSignalSpy about(action("mnuAbout"), &QAction::triggered);
    // The donor-name box, opened as the donor opens it.
    m_prompts->fake.method = PaymentMethod::FundsTransfer;
    typeInto(0, QStringLiteral("200"));
    pressEnter(0);
    clickRow(1);
    clickButton(radio("Option1", 1));
    QVERIFY(combo()->hasFocus());
    QTest::keyClicks(combo(), QStringLiteral("Bob"));
    // Puts the cursor into the middle with nothing selected, so a full selection afterwards can
    // only come from Ctrl+A.
    combo()->lineEdit()->setCursorPosition(1);
    QTest::keyClick(combo()->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(about.count(), 0);
    QCOMPARE(combo()->lineEdit()->selectedText(), QStringLiteral("Bob"));
    // Elsewhere Ctrl+A is About.
    listView()->setFocus();
    QTest::keyClick(listView(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(about.count(), 1);
}

// Covers the Budget box: which keys it takes, when Tab enters a sum, and when it must merely move
// on.
void tst_SessionWindow::keyFilterAndTab()
{
    MainWindow &w = *m_window;
    m_prompts->fake.method = PaymentMethod::FundsTransfer;
    // Of these eight characters 1, 2 and 5 stay; letters, minus, comma and space are dropped.
    typeInto(0, QStringLiteral("1a-,2 5e"));
    QCOMPARE(textBox(0)->text(), QStringLiteral("125"));
    QTest::keyClick(textBox(0), Qt::Key_Backspace);
    QCOMPARE(textBox(0)->text(), QStringLiteral("12"));
    // A pasted text keeps only digits and periods.
    textBox(0)->selectAll();
    textBox(0)->insert(QStringLiteral("-1,000"));
    QCOMPARE(textBox(0)->text(), QStringLiteral("1000"));
    // Tab enters a typed sum as Enter does: the amount is formatted and the focus jumps to the
    // list.
    QTest::keyClick(textBox(0), Qt::Key_Tab);
    QCOMPARE(textBox(0)->text(), QStringLiteral("1,000.00"));
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(7));
    QVERIFY(listView()->hasFocus());
    // A Tab after the Enter that entered a sum adds nothing more, even where
    // the box never saw the focus leave (a dialog came and went meanwhile).
    textBox(0)->clear();
    typeInto(0, QStringLiteral("5"));
    pressEnter(0);
    // A later sum is added to the budget and doesn't replace it: 1000 + 5 = 1005.
    QCOMPARE(m_controller->session().budget().toPlainText(), QStringLiteral("1005"));
    QTest::keyClick(textBox(0), Qt::Key_Tab);
    QCOMPARE(m_controller->session().budget().toPlainText(), QStringLiteral("1005"));
    // Tabbing through the shown budget moves on and adds nothing.
    textBox(0)->setFocus();
    QTest::keyClick(textBox(0), Qt::Key_Tab);
    QCOMPARE(m_controller->session().budget().toPlainText(), QStringLiteral("1005"));
    QVERIFY(!textBox(0)->hasFocus());
    // With no sum to enter, Tab goes to the next control in the ordinary way instead of jumping to
    // the list.
    QVERIFY(!listView()->hasFocus());

    // Too large for the program: refused with a message, nothing changes.
    textBox(0)->clear();
    // Twenty digits pass the key filter, so the limit has to be checked when the sum is entered.
    // The focus stays in the box so the donor can correct it.
    typeInto(0, QStringLiteral("99999999999999999999"));
    pressEnter(0);
    QCOMPARE(m_sandbox.messages.size(), 1);
    QCOMPARE(m_sandbox.messages[0].title, QStringLiteral("Alvora - Input Error"));
    QCOMPARE(m_controller->session().budget().toPlainText(), QStringLiteral("1005"));
    QVERIFY(textBox(0)->hasFocus());
}

// Rows start from a budget of 100 and no gift. The amount column counts for the Donation box
// alone, so the Budget rows leave it empty.
void tst_SessionWindow::pasteIsFilteredInTheBox_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("way");   // 0 Ctrl+V, 1 the context menu's Paste, 2 paste()
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("amount");   // the row's Amount after Enter
    QTest::addColumn<QString>("balance");

    // The minus is dropped, so 50 is given and 100 - 50 = 50 remains.
    QTest::newRow("minus into Donation, Ctrl+V") << 2 << "-50" << 0 << "50" << "50.00" << "50.00";
    QTest::newRow("letters into Donation, menu") << 2 << "12abc" << 1 << "12" << "12.00" << "88.00";
    // The dollar sign and the comma go and the period stays: "$1,0.5" becomes 10.5, and 100 - 10.5
    // = 89.50.
    QTest::newRow("separators into Donation, paste()") << 2 << "$1,0.5" << 2 << "10.5" << "10.50" << "89.50";
    // Nothing of "-x" survives the filter; Enter on the empty box makes no gift and the balance
    // stays at 100.
    QTest::newRow("nothing left to enter") << 2 << "-x" << 0 << "" << "" << "100.00";
    // Pasted into the Budget box, the 50 is added to the 100 already there.
    QTest::newRow("minus into Budget, Ctrl+V") << 0 << "-50" << 0 << "50" << "" << "150.00";
    QTest::newRow("letters into Budget, menu") << 0 << "2e3" << 1 << "23" << "" << "123.00";
}

// What the clipboard brings is filtered in the box as typing is: the box
// shows exactly what Enter will enter.
void tst_SessionWindow::pasteIsFilteredInTheBox()
{
    QFETCH(int, box);
    QFETCH(QString, clip);
    QFETCH(int, way);
    QFETCH(QString, shown);
    QFETCH(QString, amount);
    QFETCH(QString, balance);

    OrganizationModel &model = *m_window->organizations();
    m_prompts->fake.method = PaymentMethod::FundsTransfer;
    // A budget, a row and the anonymous choice are what the Donation box needs before it can take
    // a paste.
    typeInto(0, QStringLiteral("100"));
    pressEnter(0);
    clickRow(1);
    clickButton(radio("Option1", 2));

    QLineEdit *edit = textBox(box);
    // The Budget box still shows the first sum, which would otherwise stand next to the pasted
    // text.
    edit->clear();
    edit->setFocus();
    QGuiApplication::clipboard()->setText(clip);
    if (way == 0) {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (way == 1) {
        // The menu belongs to the caller, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QAction *paste = nullptr;
        for (QAction *item : menu->actions()) {
            // Compares the beginning only, since the item's text can carry the shortcut after the
            // name.
            if (item->text().startsWith(QLatin1String("&Paste")))
                paste = item;
        }
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
    } else {
        edit->paste();
    }
    QCOMPARE(edit->text(), shown);
    pressEnter(box);
    if (box == 2) {
        QCOMPARE(model.cell(1, Col::ColAmount), amount);
        // A row without an amount has no gift in the session to compare with.
        if (!amount.isEmpty())
            QCOMPARE(m_controller->session().gifts().value(0).gift.amount, *Money::fromValueText(amount));
    }
    QCOMPARE(textBox(1)->text(), balance);
    // A minus that got past the filter could turn up as a negative amount, so the exact balance is
    // checked besides its text.
    QVERIFY(m_controller->session().balance() >= Money());
}

// Checks what a click on a row switches on or off: before a budget, on an organization, on a
// country heading, and with the right button.
void tst_SessionWindow::rowClicksAndPopupMenu()
{
    MainWindow &w = *m_window;
    // Before a budget: the choices stay off and the Budget box gets the focus.
    clickRow(1);
    QVERIFY(!radio("Option1", 0)->isEnabled() && !combo()->isEnabled());
    QVERIFY(textBox(0)->hasFocus());

    typeInto(0, QStringLiteral("50"));
    pressEnter(0);
    clickRow(1);
    clickButton(radio("Option1", 2));
    QVERIFY(textBox(2)->isEnabled());
    // A country heading turns the Donation box and the organization items off.
    clickRow(3);
    QVERIFY(!textBox(2)->isEnabled());
    QVERIFY(!action("mnuMoreInfo")->isEnabled() && !action("MMGoWeb")->isEnabled());

    // The right button opens the pop-up menu at the pointer.
    OrganizationView *view = listView();
    const QRect rect = view->visualRect(view->model()->index(4, Col::ColOrganization));
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, rect.center());
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, rect.center());
    // The menu may come up a little after the button event, so the test polls for it.
    QTRY_VERIFY(find<QMenu>(QStringLiteral("TMMenu"))->isVisible());
    // The heading picked before had turned the organization items off; that this one is on again
    // shows that the right button also picked row 4.
    QVERIFY(action("MMTellMe")->isEnabled());
    find<QMenu>(QStringLiteral("TMMenu"))->hide();
}

// Moving through the list with the arrow keys has to switch the controls just as clickRow() does
// in the other tests.
void tst_SessionWindow::rowKeysPickLikeAClick()
{
    MainWindow &w = *m_window;
    m_prompts->fake.method = PaymentMethod::FundsTransfer;
    typeInto(0, QStringLiteral("50"));
    pressEnter(0);
    OrganizationView *view = listView();
    QVERIFY(view->hasFocus());
    // Rows: 0 [U.S.A.], 1 Org A, 2 Org B, 3 [Canada], 4 Org C.
    view->selectRow(0);
    QVERIFY(!action("mnuMoreInfo")->isEnabled());
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->selectedRow(), 1);
    // As after a click: the choices are on, hint 1 is shown.
    QVERIFY(radio("Option1", 0)->isEnabled() && radio("Option2", 1)->isEnabled() && combo()->isEnabled());
    QVERIFY(action("mnuMoreInfo")->isEnabled());
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(1));
    // Space checks the focused radio button, so this choice is made from the keyboard as well.
    radio("Option1", 2)->setFocus();
    QTest::keyClick(radio("Option1", 2), Qt::Key_Space);
    QVERIFY(radio("Option1", 2)->isChecked());
    QVERIFY(textBox(2)->isEnabled());
    // Down to the next country heading: the Donation box goes off again.
    view->setFocus();
    // From row 1 the first Down reaches Org B in row 2, the second the heading in row 3.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->selectedRow(), 3);
    QVERIFY(!textBox(2)->isEnabled());
    QVERIFY(!action("mnuMoreInfo")->isEnabled());
}

// One session from start to end: percent entry, back to dollars, a correction, a cleared gift and
// a new session. The later steps build on the gift of the earlier ones.
void tst_SessionWindow::modeSwitchesAndCommands()
{
    MainWindow &w = *m_window;
    OrganizationModel &model = *w.organizations();
    m_prompts->fake.method = PaymentMethod::FundsTransfer;
    action("mnuPercentBal")->trigger();
    QVERIFY(action("mnuPercentBal")->isChecked() && !action("mnuDirectCurr")->isChecked());
    QCOMPARE(find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("%"));

    typeInto(0, QStringLiteral("200"));
    pressEnter(0);
    clickRow(1);
    clickButton(radio("Option1", 1));
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(4));
    QVERIFY(combo()->hasFocus());
    QTest::keyClicks(combo(), QStringLiteral("Bob"));
    QVERIFY(textBox(2)->isEnabled());
    typeInto(2, QStringLiteral("25"));
    // In percent mode the 25 means a quarter of the 200, so 50 is given and 150 would be left. The
    // row below holds the money amount, not the percentage.
    QCOMPARE(find<QLabel>(QStringLiteral("Label8"))->text(), QStringLiteral(" 150 "));
    // The new name is handed on once, when the donor leaves the name box for the Donation box, not
    // with each key.
    QCOMPARE(m_prompts->fake.appendedNames, QStringList {"Bob"});
    QCOMPARE(combo()->count(), 2);
    pressEnter(2);
    QCOMPARE(model.cell(1, Col::ColAmount), QStringLiteral("50.00"));
    QCOMPARE(model.cell(1, Col::ColFrom), QStringLiteral("Bob"));

    action("mnuDirectCurr")->trigger();
    QCOMPARE(find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("$"));
    // Round Totals has no command: a click leaves its check mark and the
    // session's flag as they were.
    QVERIFY(action("mnuRound")->isChecked());
    action("mnuRound")->trigger();
    QVERIFY(action("mnuRound")->isChecked());
    QVERIFY(m_controller->session().roundTotals());

    // Correct takes the present choices, Clear takes the gift back.
    clickButton(radio("Option1", 2));
    // Correct rewrites the selected row's gift with the current donor choice and keeps the amount:
    // Bob becomes Anonymous, the 50.00 stays.
    action("mnuCorrect")->trigger();
    QCOMPARE(model.cell(1, Col::ColFrom), QStringLiteral("Anonymous"));
    QVERIFY(model.cell(1, Col::ColRecord).endsWith(QStringLiteral(",50.00,Pool,Anonymous,0,0")));
    action("mnuCls")->trigger();
    QVERIFY(model.sessionRows().isEmpty());
    // Taking the gift back returns its 50 to the balance.
    QCOMPARE(textBox(1)->text(), QStringLiteral("200.00"));

    action("mnuNew")->trigger();
    // The list is filled again through the reloadCatalogue hook set in init().
    QCOMPARE(model.count(), 5);
    QVERIFY(textBox(0)->text().isEmpty() && textBox(1)->text().isEmpty());
    QCOMPARE(Colours::background(textBox(0)), Colours::fromOle(SessionColours::WindowBackground));
    QCOMPARE(find<QLabel>(QStringLiteral("Label6"))->text(), hint(9));
    QVERIFY(!radio("Option1", 0)->isEnabled() && !textBox(2)->isEnabled());
    QVERIFY(!radio("Option1", 1)->isChecked());
    // The first gift had locked fee handling; a new session opens it again, along with the change
    // of payment method.
    QVERIFY(action("mnuAddFees")->isEnabled() && radio("Option3", 0)->isEnabled() && action("mnuChgPayMethod")->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("Alvora"));
    // The payment method is forgotten too, so the next budget has to ask for it again.
    QCOMPARE(m_prompts->fake.method, PaymentMethod::None);
    QCOMPARE(listView()->selectedRow(), -1);
}

// Repeats the refused gift and the budget question of feesDeductedWithCreditCard(), but takes the
// focus away while the prompt is up. The session must not treat that as the donor leaving the box.
void tst_SessionWindow::focusLeavesWhileBoxIsShown()
{
    MainWindow &w = *m_window;
    OrganizationModel &model = *w.organizations();
    m_prompts->fake.method = PaymentMethod::CreditCard;
    clickButton(radio("Option3", 1));
    typeInto(0, QStringLiteral("100"));
    pressEnter(0);
    clickRow(1);
    clickButton(radio("Option1", 2));
    // A real box takes the focus from the main window while it is up.
    m_prompts->whileShown = [] {
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
    };

    typeInto(2, QStringLiteral("95"));
    pressEnter(2);
    QCOMPARE(m_prompts->fake.notices.size(), 1);
    // The refused entry has locked fee handling all the same.
    QVERIFY(!action("mnuAddFees")->isEnabled() && !action("mnuDeductFees")->isEnabled());
    QVERIFY(!radio("Option3", 0)->isEnabled() && !radio("Option3", 1)->isEnabled());
    QVERIFY(textBox(2)->hasFocus());
    QCOMPARE(textBox(2)->selectedText(), QStringLiteral("95"));

    // The Enter that closed the box comes back as a release in the Donation
    // box; it was not pressed there, so it enters nothing.
    QTest::keyRelease(textBox(2), Qt::Key_Return);
    QCOMPARE(m_prompts->fake.notices.size(), 1);

    // The budget question: the adjustment stays on the window.
    clickRow(2);
    // The refused 95 is still in the box, and typing after a click would add to it.
    textBox(2)->clear();
    typeInto(2, QStringLiteral("94"));
    pressEnter(2);
    QCOMPARE(model.cell(2, Col::ColAmount), QStringLiteral("94.00"));
    clickRow(4);
    typeInto(2, QStringLiteral("5"));
    m_sandbox.answers = {QMessageBox::Yes};
    pressEnter(2);
    QCOMPARE(m_sandbox.messages.size(), 1);
    // The figures are those of the test without the focus change: 94 + 2 + 3.084 = 99.084. Leaving
    // the box must not undo or repeat the adjustment.
    QCOMPARE(textBox(0)->text(), QStringLiteral("99.08"));
    QCOMPARE(textBox(1)->text(), QStringLiteral(".00"));
    QCOMPARE(Colours::foreground(textBox(1)), QColor(Qt::red));
    QVERIFY(find<QPushButton>(QStringLiteral("Command1_1"))->isEnabled());
    QVERIFY(textBox(2)->text().isEmpty());
    QCOMPARE(find<QLabel>(QStringLiteral("Label8"))->text(), QStringLiteral("0"));
}

// A disabled window makes isEnabled() false for the controls inside it, whatever their own
// setting. The session must therefore not conclude from that answer that a control was off.
void tst_SessionWindow::contactDialogDisablesWindow()
{
    MainWindow &w = *m_window;
    // With "--" as the first name the donor's own name is not known yet, so choosing it asks for
    // the contact details. A real name there, as in feesDeductedWithCreditCard(), is used without
    // asking.
    combo()->setItemText(0, QStringLiteral("--"));
    combo()->setEditText(QString());
    typeInto(0, QStringLiteral("2000"));
    pressEnter(0);
    clickRow(1);
    // Like the contact dialog: the main window is unusable while it is open.
    m_prompts->whileShown = [&w] { w.setEnabled(false); };
    clickButton(radio("Option1", 0));
    QCOMPARE(m_prompts->fake.contactRequests.size(), 1);
    // Shows that whileShown really ran: nothing has enabled the window again since.
    QVERIFY(!w.isEnabled());
    // The controls' own settings can be read again only after this.
    w.setEnabled(true);
    // What the choice enabled before the dialog opened is still enabled.
    QVERIFY(find<QCheckBox>(QStringLiteral("Check1"))->isEnabled() && find<QCheckBox>(QStringLiteral("Check2"))->isEnabled());
    QVERIFY(action("mnuDistribFavs")->isEnabled());
    QVERIFY(!combo()->isEnabled());
    QVERIFY(radio("Option1", 0)->isEnabled() && radio("Option2", 0)->isEnabled());

    // A step while the window is disabled turns off what it turns off.
    m_prompts->whileShown = {};
    w.setEnabled(false);
    // Entering a name and emptying it again has to end with the Donation box off, although the box
    // already reports itself as disabled during both steps.
    combo()->setEditText(QStringLiteral("Zed"));
    combo()->setEditText(QString());
    w.setEnabled(true);
    QVERIFY(!textBox(2)->isEnabled());
    QVERIFY(find<QCheckBox>(QStringLiteral("Check2"))->isEnabled());
}

// The contact dialog hands its Ok back; the session puts the name first and
// makes the choice the Ok asks for.
void tst_SessionWindow::contactDialogOkReachesTheSession()
{
    m_sandbox.useDataFolder();
    QString countries = QStringLiteral("Canada,U.S.A.,");
    // Scramble changes the string in place, so the encoded text is what goes into wlist.res.
    QVERIFY(Scramble(countries, WordListKey, ScrambleEncode));
    QVERIFY(TextFile::writeLines(m_sandbox.dataPaths().donorFile(QStringLiteral("wlist.res")), {countries}));

    m_prompts->realContactDialog = true;
    combo()->setItemText(0, QStringLiteral("--"));
    combo()->setEditText(QString());
    typeInto(0, QStringLiteral("100"));
    pressEnter(0);
    clickRow(1);
    // In the order of the dialog's boxes Text1_0 onwards. The list must have exactly
    // ContactFieldCount entries: the loop reads that many, and the profile is compared with the
    // whole list.
    const QStringList details {"Ann Lee", "1 Main St", "Springfield", "IL", "62701", "U.S.A.", "ann@example.org"};
    bool shown = false;
    // The dialog keeps clickButton() below from returning, so its answer is scheduled beforehand
    // and runs inside the dialog's own event loop. A failed QVERIFY would leave only this lambda,
    // so the finding goes into shown and is checked outside.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = shownContactDialog();
        shown = dialog != nullptr;
        if (!dialog)
            return;
        for (int i = 0; i < ContactFieldCount; ++i)
            dialog->findChild<QLineEdit *>(QStringLiteral("Text1_%1").arg(i))->setText(details.at(i));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Command1_1")), Qt::LeftButton);
    });
    clickButton(radio("Option1", 0));
    QVERIFY(shown);
    QCOMPARE(m_prompts->fake.contactRequests, (QList<std::optional<quint8>> {quint8(1)}));
    QVERIFY(!shownContactDialog());
    QCOMPARE(m_prompts->profile.contactFields(), details);

    const SessionState &v = m_controller->session().state();
    // The name from the dialog takes the place of "--" at the head of the list.
    QCOMPARE(v.comboItems.value(0), QStringLiteral("Ann Lee"));
    QCOMPARE(v.comboText, QStringLiteral("Ann Lee"));
    QCOMPARE(v.donorName, DonorName::Own);
    QVERIFY(radio("Option1", 0)->isChecked());
    QCOMPARE(combo()->itemText(0), QStringLiteral("Ann Lee"));
    QVERIFY(textBox(2)->isEnabled());
    typeInto(2, QStringLiteral("10"));
    pressEnter(2);
    QCOMPARE(m_window->organizations()->cell(1, Col::ColFrom), QStringLiteral("Ann Lee"));
}

void tst_SessionWindow::deliveryToolTipsFollowRates()
{
    MainWindow &w = *m_window;
    // The rates arrive during the window's load, before any session event.
    m_rates = ParseRates(QStringLiteral("4,6,2.9,0.3,5,A,B"), m_rates);
    for (int i = 0; i < 2; ++i) {
        // Sends the event that resting the pointer would cause, so the test need not wait for it.
        // The controller gets no other call after the rates change, so the tip text has to be
        // brought up to date on this event.
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), radio("Option2", i)->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(radio("Option2", i), &help);
    }
    QCOMPARE(radio("Option2", 0)->toolTip(), QStringLiteral("Donation goes out with donations sent by other ALV users  Fee: $4"));
    QCOMPARE(radio("Option2", 1)->toolTip(), QStringLiteral("This donation is sent alone  Fee: $6"));
    // Takes down the tip so that it doesn't stay on the screen after the test.
    QToolTip::hideText();
}

// The control that has the focus sends a focus event when it is destroyed, so the closing is tried
// with the focus in different places.
void tst_SessionWindow::closingWindowLetsGoOfControlsFirst_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("budget box") << QStringLiteral("Text1_0");
    QTest::newRow("balance box") << QStringLiteral("Text1_1");
    QTest::newRow("list") << QStringLiteral("ListView1");
}

// The controls go one by one and send focus and destroy events on their
// way; a controller still watching then reads controls already freed.
void tst_SessionWindow::closingWindowLetsGoOfControlsFirst()
{
    QFETCH(QString, focused);
    auto *target = m_window->findChild<QWidget *>(focused);
    QVERIFY(target);
    target->setFocus();
    // The focus may sit in a child of the control, which counts as well.
    QTRY_VERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));

    // Turns null by itself when the controller is destroyed; a plain pointer could not tell
    // whether it still lives.
    QPointer<SessionController> controller = m_controller;
    QStringList destroyedWhileWatched;
    QList<QWidget *> watched {textBox(0), textBox(1), textBox(2), radio("Option2", 0),
                              radio("Option2", 1), combo(), listView()};
    for (QWidget *control : watched) {
        // The name is copied now, because the control is already being torn down when the signal
        // comes.
        const QString name = control->objectName();
        // The lambda refers to a local list, which works because the controls are destroyed by the
        // reset below, while the list still exists.
        connect(control, &QObject::destroyed, [&destroyedWhileWatched, controller, name] {
            if (controller)
                destroyedWhileWatched << name;
        });
    }
    m_window.reset();
    m_controller = nullptr;
    // The test deleted nothing but the window, so this also shows that the window takes the
    // controller with it.
    QVERIFY(controller.isNull());
    // An empty list means that the controller was gone before the first of the watched controls;
    // otherwise the names tell which ones went too early.
    QCOMPARE(destroyedWhileWatched, QStringList());
}

QTEST_MAIN(tst_SessionWindow)
#include "tst_session_window.moc"
