// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/gui/donrankgwindow.h"
#include "profile/ranking.h"
#include "core/scrambler.h"
#include "core/settings.h"
#include "testsandbox.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

// Drives the donors ranking dialog by mouse and keyboard and checks what it shows, what it signals
// and what it leaves under RankOpt in the settings. Stored values are scrambled, so the tests
// encode before writing and decode after reading. A fresh sandbox supplies the settings for each
// test and data row, and a stored value has to be in place before a dialog is built on it. Tests
// that depend on focus go through showDialog, which waits for an active window, while others build
// a dialog on the stack and read its controls. Declaring the metatype lets RankingChoice travel in
// a data column.
Q_DECLARE_METATYPE(RankingChoice)

namespace {

// A radio button takes clicks on its circle and caption only.
void clickOption(DonRankgWindow &d, int index)
{
    QRadioButton *option = d.Option1[index];
    // Without a position the click would land in the middle of the widget, which on a wide button
    // can lie past the end of the caption. Six pixels in at half height hits the circle.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Scramble changes its argument in place, so the value is copied out of the settings first and
// decoded with the same key and routine that the tests encode with.
QString storedPlain(const SettingsStore &settings)
{
    QString text = Setting::read(settings, "RankOpt");
    Scramble(text, ExecutableNameKey, ScrambleDecode);
    return text;
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    // A widget without an accessible interface gives an empty name, so the comparison in the
    // caller fails instead of the test crashing.
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class TestFrmDonRankg final : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so no row sees a RankOpt left
    // by another.
    void init();
    void cleanup();

    void controls();
    // Qt pairs a slot ending in _data with the test slot of the same name and runs that test once
    // for each row.
    void loadsStoredChoice_data();
    void loadsStoredChoice();
    void optionSetsBusinessBox();
    void releaseOverBusinessOptionFocusesBox();
    void ok_data();
    void ok();
    void businessChoiceWithoutNameStays_data();
    void businessChoiceWithoutNameStays();
    void closeBoxDoesNotSave();
    void keyboard();
    void ownerEnabledAgainOnClose_data();
    void ownerEnabledAgainOnClose();

private:
    // A dialog shown and holding the keys, as the donor meets it.
    DonRankgWindow *showDialog();

    std::optional<TestSandbox> m_sandbox;
    // Turns null by itself when the dialog is destroyed. That lets cleanup delete a dialog that
    // may be gone already, and lets tests wait for the destruction.
    QPointer<DonRankgWindow> m_dialog;
};

void TestFrmDonRankg::init()
{
    m_sandbox.emplace();
    // A failure here makes Qt skip the test function that would have followed.
    QVERIFY(m_sandbox->isValid());
}

void TestFrmDonRankg::cleanup()
{
    // The dialog goes before the sandbox, because it was built on the sandbox's settings. After a
    // test that closed its dialog the pointer is null and the delete does nothing; after one that
    // stopped halfway it clears away the dialog left open.
    delete m_dialog.data();
    m_sandbox.reset();
}

DonRankgWindow *TestFrmDonRankg::showDialog()
{
    // Made on the heap because the dialog deletes itself when closed. The tests that close one all
    // come through here or through ShowDonorsRanking.
    m_dialog = new DonRankgWindow(m_sandbox->settings());
    m_dialog->show();
    m_dialog->activateWindow();
    // Focus checks mean nothing in an inactive window. QVERIFY cannot be used in a function that
    // returns a value, so null is returned and the caller's QVERIFY(d) fails; m_dialog stays set
    // for cleanup.
    if (!QTest::qWaitForWindowActive(m_dialog))
        return nullptr;
    return m_dialog;
}

void TestFrmDonRankg::controls()
{
    // On the stack this works as long as the dialog is not closed, since closing would make it
    // delete itself.
    DonRankgWindow d(m_sandbox->settings());
    QCOMPARE(d.objectName(), QStringLiteral("frmDonRankg"));
    QCOMPARE(d.windowTitle(), QStringLiteral(" Donors Ranking"));
    QVERIFY(!(d.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(d.testAttribute(Qt::WA_DeleteOnClose));

    const QList<QPair<QWidget *, const char *>> named = {
        {d.Label1[1], "Label1_1"}, {d.Label1[0], "Label1_0"}, {d.Option1[0], "Option1_0"},
        {d.Option1[1], "Option1_1"}, {d.Option1[2], "Option1_2"}, {d.Text1, "Text1"}, {d.Command1, "Command1"}};
    for (const auto &[widget, name] : named) {
        QVERIFY2(widget, name);
        QCOMPARE(widget->objectName(), QString::fromLatin1(name));
        // Looking the name up as well shows that the search ends at this very widget and not at
        // another one of the same name.
        QCOMPARE(d.findChild<QWidget *>(QString::fromLatin1(name)), widget);
    }
    QCOMPARE(d.Label1[1]->text(),
             QStringLiteral("What name would you like to use for your entry on the Donors Ranking?"));
    QCOMPARE(d.Label1[0]->text(), QStringLiteral("Business Name"));
    QCOMPARE(d.Option1[0]->text(), QStringLiteral("My Name"));
    QCOMPARE(d.Option1[1]->text(), QStringLiteral("My Business"));
    QCOMPARE(d.Option1[2]->text(), QStringLiteral("Both"));
    QCOMPARE(d.Command1->text(), QStringLiteral("&Ok"));

    // Design state.
    QVERIFY(d.Option1[0]->isChecked());
    QVERIFY(!d.Text1->isEnabled());
    QVERIFY(d.Text1->text().isEmpty());
    // A default-built RankingOption equals the opening state: the first option with no business
    // name.
    QCOMPARE(d.chosen(), RankingOption{});

    // A screen reader names every control by its caption.
    QCOMPARE(accessibleName(d.Text1), QStringLiteral("Business Name"));
    // The ampersand in "&Ok" marks the shortcut letter and is not part of the spoken name.
    QCOMPARE(accessibleName(d.Command1), QStringLiteral("Ok"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(accessibleName(d.Option1[i]), d.Option1[i]->text());
}

void TestFrmDonRankg::loadsStoredChoice_data()
{
    QTest::addColumn<QString>("storedPlain");   // scrambled before storing; "" stored as ""
    QTest::addColumn<int>("checked");
    QTest::addColumn<QString>("name");

    QTest::newRow("nothing stored") << "" << 0 << "";
    // The stored form is a blank, a digit and the name. The digit is one above the option's index:
    // 2 selects Option1[1] and 3 selects Option1[2].
    QTest::newRow("my business") << " 2Acme Supplies" << 1 << "Acme Supplies";
    QTest::newRow("both") << " 3Acme Supplies" << 2 << "Acme Supplies";
    QTest::newRow("blanks come back without them") << "  3  Acme Supplies  " << 2 << "Acme Supplies";
    // An unknown digit falls back to the first option, and the name stored behind it is dropped as
    // well.
    QTest::newRow("digit the dialog never writes") << " 7Acme Supplies" << 0 << "";
}

void TestFrmDonRankg::loadsStoredChoice()
{
    QFETCH(QString, storedPlain);
    QFETCH(int, checked);
    QFETCH(QString, name);

    QString stored = storedPlain;
    Scramble(stored, ExecutableNameKey, ScrambleEncode);
    Setting::write(m_sandbox->settings(), "RankOpt", stored);

    DonRankgWindow d(m_sandbox->settings());
    // The expected number doubles as the index into Option1; since the options exclude one
    // another, one check is enough.
    QVERIFY(d.Option1[checked]->isChecked());
    QCOMPARE(d.Text1->text(), name);
    // The box is open for options 1 and 2 and closed for option 0.
    QCOMPARE(d.Text1->isEnabled(), checked != 0);
}

void TestFrmDonRankg::optionSetsBusinessBox()
{
    DonRankgWindow *d = showDialog();
    QVERIFY(d);
    clickOption(*d, 2);
    QVERIFY(d->Text1->isEnabled());
    d->Text1->setText(QStringLiteral("Acme Supplies"));
    // Moving between the two business options must keep the name already typed.
    clickOption(*d, 1);
    QVERIFY(d->Text1->isEnabled());
    QCOMPARE(d->Text1->text(), QStringLiteral("Acme Supplies"));

    // My Name empties the box and disables it, from the keyboard as well.
    d->Option1[1]->setFocus();
    // The arrow key moves the choice within the group, from option 1 back to option 0, without a
    // mouse event. The box must follow the choice itself and not the click.
    QTest::keyClick(d->Option1[1], Qt::Key_Up);
    QVERIFY(d->Option1[0]->isChecked());
    QVERIFY(!d->Text1->isEnabled());
    QVERIFY(d->Text1->text().isEmpty());
}

void TestFrmDonRankg::releaseOverBusinessOptionFocusesBox()
{
    DonRankgWindow *d = showDialog();
    QVERIFY(d);
    clickOption(*d, 1);
    // Waits, because the focus may move after the click has been handled.
    QTRY_COMPARE(QApplication::focusWidget(), d->Text1);
    clickOption(*d, 0);
    // Choosing My Name must leave the focus on the option; its box is disabled and could not take
    // the keys.
    QTRY_COMPARE(QApplication::focusWidget(), d->Option1[0]);
}

void TestFrmDonRankg::ok_data()
{
    QTest::addColumn<QString>("before");   // RankOpt unscrambled before the dialog opens
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");    // unscrambled after Ok
    QTest::addColumn<RankingChoice>("choice");

    QTest::newRow("both") << "" << 2 << "Acme Supplies" << " 3Acme Supplies" << RankingChoice::Both;
    QTest::newRow("my business") << "" << 1 << "Acme Supplies" << " 2Acme Supplies" << RankingChoice::MyBusiness;
    // Blanks around the name are trimmed before storing, so "  Acme Supplies " is stored just as
    // the row above.
    QTest::newRow("blanks around the name") << "" << 1 << "  Acme Supplies " << " 2Acme Supplies"
                                            << RankingChoice::MyBusiness;
    // Going back to My Name empties the stored value and does not write a digit for it.
    QTest::newRow("my name after a business") << " 3Acme Supplies" << 0 << "" << "" << RankingChoice::MyName;
}

void TestFrmDonRankg::ok()
{
    QFETCH(QString, before);
    QFETCH(int, option);
    QFETCH(QString, name);
    QFETCH(QString, after);
    QFETCH(RankingChoice, choice);

    QString stored = before;
    Scramble(stored, ExecutableNameKey, ScrambleEncode);
    // Written before showDialog, because the dialog loads the stored choice while it is being
    // built.
    Setting::write(m_sandbox->settings(), "RankOpt", stored);

    DonRankgWindow *d = showDialog();
    QVERIFY(d);
    // Both spies have to be connected before Ok is pressed. They live on the stack and keep their
    // counts after the dialog is gone.
    QSignalSpy accepted(d, &DonRankgWindow::accepted);
    QSignalSpy closed(d, &DonRankgWindow::closed);
    clickOption(*d, option);
    if (option != 0)
        d->Text1->setText(name);
    QTest::mouseClick(d->Command1, Qt::LeftButton);

    QCOMPARE(storedPlain(m_sandbox->settings()), after);
    if (after.isEmpty())
        QCOMPARE(Setting::read(m_sandbox->settings(), "RankOpt"), QString());   // not scrambled
    QCOMPARE(accepted.count(), 1);
    // The first argument of the first accepted signal carries the choice and the name together.
    QCOMPARE(accepted.at(0).at(0).value<RankingOption>().choice, choice);
    QCOMPARE(closed.count(), 1);
    // Deletion on close is deferred to the event loop, so this has to wait. From here on d points
    // to nothing and must not be used.
    QTRY_VERIFY(m_dialog.isNull());   // destroyed on close

    // The next showing starts from what was stored.
    DonRankgWindow again(m_sandbox->settings());
    QVERIFY(again.Option1[option]->isChecked());
    // mid(2) drops the blank and the digit: " 3Acme Supplies" gives "Acme Supplies", and an empty
    // value stays empty.
    QCOMPARE(again.Text1->text(), after.mid(2));
    QCOMPARE(again.Text1->isEnabled(), option != 0);
}

void TestFrmDonRankg::businessChoiceWithoutNameStays_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("name");
    QTest::newRow("my business, empty") << 1 << "";
    // Blanks alone count as no name.
    QTest::newRow("both, blanks only") << 2 << "   ";
}

void TestFrmDonRankg::businessChoiceWithoutNameStays()
{
    QFETCH(int, option);
    QFETCH(QString, name);

    // A valid earlier entry is stored first, so that a refused Ok can be shown to leave it
    // untouched.
    SaveRankingOption(m_sandbox->settings(), {RankingChoice::Both, QStringLiteral("Old Name")});
    const QString stored = Setting::read(m_sandbox->settings(), "RankOpt");

    DonRankgWindow *d = showDialog();
    QVERIFY(d);
    QSignalSpy closed(d, &DonRankgWindow::closed);
    clickOption(*d, option);
    d->Text1->setText(name);
    // Choosing a business option has already put the focus in the box. Moving it to Ok first makes
    // the focus check below prove that the refusal sent it back.
    d->Command1->setFocus();
    QTest::mouseClick(d->Command1, Qt::LeftButton);

    QVERIFY(d->isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(QApplication::focusWidget(), d->Text1);
    // Comparing the scrambled text directly is enough to show that nothing was written.
    QCOMPARE(Setting::read(m_sandbox->settings(), "RankOpt"), stored);
}

void TestFrmDonRankg::closeBoxDoesNotSave()
{
    SaveRankingOption(m_sandbox->settings(), {RankingChoice::MyBusiness, QStringLiteral("Acme Supplies")});
    const QString stored = Setting::read(m_sandbox->settings(), "RankOpt");

    DonRankgWindow *d = showDialog();
    QVERIFY(d);
    QSignalSpy accepted(d, &DonRankgWindow::accepted);
    QSignalSpy closed(d, &DonRankgWindow::closed);
    // Both the option and the name are changed, so a save on closing would show up as a different
    // stored value.
    clickOption(*d, 2);
    d->Text1->setText(QStringLiteral("Other Name"));
    QVERIFY(d->close());

    QCOMPARE(Setting::read(m_sandbox->settings(), "RankOpt"), stored);
    // Closing this way reports closed but not accepted, so a listener can tell the two endings
    // apart.
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(m_dialog.isNull());
}

void TestFrmDonRankg::keyboard()
{
    DonRankgWindow *d = showDialog();
    QVERIFY(d);

    // Tab reaches the options, the box and Ok in order.
    d->Option1[0]->setFocus();
    QTest::keyClick(d->Option1[0], Qt::Key_Down);
    QVERIFY(d->Option1[1]->isChecked());
    QCOMPARE(QApplication::focusWidget(), d->Option1[1]);   // arrows do not jump into the box
    // Keys go to whichever widget has the focus, so a step that landed in the wrong place makes
    // the next comparison fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->Text1);
    QTest::keyClick(d->Text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->Command1);

    // Enter on Ok with no name: the keys go to the box.
    QTest::keyClick(d->Command1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d->Text1);
    QVERIFY(d->isVisible());

    // Enter in the box confirms.
    QTest::keyClicks(d->Text1, QStringLiteral("Acme Supplies"));
    QTest::keyClick(d->Text1, Qt::Key_Return);
    QCOMPARE(storedPlain(m_sandbox->settings()), QStringLiteral(" 2Acme Supplies"));
    // The first dialog must be gone before showDialog runs again, since m_dialog can follow one
    // dialog at a time.
    QTRY_VERIFY(m_dialog.isNull());

    // Escape leaves without storing.
    d = showDialog();
    QVERIFY(d);
    // The second dialog starts from the entry confirmed above, which proves that it was stored and
    // can be loaded.
    QVERIFY(d->Option1[1]->isChecked());
    d->Option1[1]->setFocus();
    // Changes the choice to Both, so that Escape has something to discard.
    QTest::keyClick(d->Option1[1], Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(m_dialog.isNull());
    QCOMPARE(storedPlain(m_sandbox->settings()), QStringLiteral(" 2Acme Supplies"));
}

void TestFrmDonRankg::ownerEnabledAgainOnClose_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("ok") << true;
    QTest::newRow("close box") << false;
}

void TestFrmDonRankg::ownerEnabledAgainOnClose()
{
    QFETCH(bool, confirm);

    QWidget owner;
    // Placed away from the screen's corner and large enough for the check of the dialog's centre
    // further down.
    owner.setGeometry(150, 120, 400, 300);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    owner.setEnabled(false);   // as the contact dialog does before asking
    m_dialog = ShowDonorsRanking(m_sandbox->settings(), &owner);
    QVERIFY(m_dialog);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(m_dialog->isEnabled());
    // Opening the dialog must not enable the owner; that waits for the close.
    QVERIFY(!owner.isEnabled());
    // Tests the centre alone, which leaves room for differing dialog and frame sizes.
    QVERIFY(owner.frameGeometry().contains(m_dialog->frameGeometry().center()));

    // Nothing is stored, so My Name is checked and Ok goes through without a business name.
    if (confirm)
        m_dialog->okClick();
    else
        m_dialog->close();
    // Checked without waiting: the owner has to be usable as soon as the dialog closes, not when
    // it is destroyed later.
    QVERIFY(owner.isEnabled());
    QTRY_VERIFY(m_dialog.isNull());
}

QTEST_MAIN(TestFrmDonRankg)
#include "tst_frmdonrankg.moc"
