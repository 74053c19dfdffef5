// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/contactinfo.h"
#include "profile/gui/donrankgwindow.h"
#include "profile/donorprofile.h"
#include "profile/gui/persinfowindow.h"
#include "core/scrambler.h"
#include "core/gui/messagebox.h"
#include "shell/gui/mainwindow.h"
#include "core/textfile.h"
#include "shell/gui/sessioncontroller.h"
#include "testsandbox.h"
#include "controls.h"
#include "shell/gui/alvoraapp.h"
#include "shell/gui/contactdialogbinding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// The order matters: Germany stands before Ghana, so the key G finds Germany first, and index 3 is
// Ghana. Guinea-Bissau is there for its hyphen. No name may contain a comma, because commas
// separate the names in the stored list.
const QStringList Countries = {QStringLiteral("Argentina"), QStringLiteral("Brazil"), QStringLiteral("Germany"),
                               QStringLiteral("Ghana"), QStringLiteral("United States"),
                               QStringLiteral("Guinea-Bissau")};

// In the order of the dialog's boxes: name, address, city, state, postal code, country, e-mail.
// The name contains a blank because Ok refuses one without, and the country is one of the list
// above.
const QStringList Complete = {QStringLiteral("Smith Family"), QStringLiteral("Main St 1"),
                              QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701"),
                              QStringLiteral("United States"), QStringLiteral("smith@example.org")};

} // namespace

// Runs the contact dialog inside a whole AlvoraApp and follows the details from the boxes to the
// donor's profile, the stored settings and the main window. The dialog reads the country list when
// the first dialog() call makes it, so tests prepare files and settings before that call.
// showFor() opens it for a reason, which decides when Ok is enabled and what Ok asks of the
// session. Where a call blocks until the dialog is closed, the answer is queued beforehand with a
// timer.
class TestFrmPersInfo final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captions();
    void loadFillsTheBoxes();
    void damagedRecordLeavesBoxesEmpty();
    void missingCountryListEndsProgram();
    void typedKeysAreFiltered();
    void pastedTextIsFiltered();
    void tabMovesThroughTheBoxes();
    void editingKeysAreNotFiltered_data();
    void editingKeysAreNotFiltered();
    void countryPickerKey();
    void countryTypedKeyByKey_data();
    void countryTypedKeyByKey();
    void countryPickerMirrorsBox();
    void okEnabling_data();
    void okEnabling();
    void okPerReason_data();
    void okPerReason();
    void composerForOrganization();
    void sessionActsOnWhatOkAsks_data();
    void sessionActsOnWhatOkAsks();
    void askReturnsWhatOkAsks_data();
    void askReturnsWhatOkAsks();
    void nameWithoutBlankIsRefused();
    void cancelDropsTheEdits();
    void closeBoxOnlyHides();
    void rankingBox();
    void rankingBoxOpensDonorsRanking();

private:
    // The helpers are no slots, so Qt Test does not take them for tests.
    void setFields(const QStringList &fields);
    void showFor(quint8 reason);

    // The first call after newApp() makes the dialog; later calls give the same one.
    PersInfoWindow &dialog() { return m_app->contactInfo().dialog(); }
    DonorProfile &profile() { return m_app->donorProfile(); }
    // A fresh program run: the next dialog() is made and loaded anew.
    void newApp();

    // The sandbox outlives the program here, so newApp() can start a second run on the same
    // settings and files.
    std::optional<TestSandbox> m_sandbox;
    std::optional<AlvoraApp> m_app;
    MainWindow *m_main = nullptr;
    // Holds controls of the current main window and has to be built again whenever m_app is.
    std::optional<MainWindowControls> m_c;
};

void TestFrmPersInfo::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();

    // The list is written as the program stores it: names joined by commas, with one more comma
    // after the last, then scrambled in place. Both steps are checked, since a test on a broken
    // list would fail far from the cause.
    QString list = Countries.join(QLatin1Char(',')) + QLatin1Char(',');
    QVERIFY(Scramble(list, WordListKey, ScrambleEncode));
    QVERIFY(TextFile::writeLines(m_sandbox->dataPaths().donorFile(QStringLiteral("wlist.res")), {list}));

    // Comes last, so that the sandbox and the country list are ready before a dialog can be made.
    newApp();
}

void TestFrmPersInfo::newApp()
{
    // The controls go before the program whose window they belong to. On the call from init() both
    // are still empty and the resets do nothing. Settings and files stay, as they would between
    // two runs.
    m_c.reset();
    m_app.reset();
    // The dialog as the program wires it to its main window.
    m_app.emplace(m_sandbox->options(), QStringLiteral("http://127.0.0.1:9/"));
    m_main = &m_app->mainWindow();
    m_c.emplace(*m_main);
}

void TestFrmPersInfo::cleanup()
{
    // Reverse order of creation: controls, program, and last the sandbox the program works in.
    m_c.reset();
    m_main = nullptr;
    m_app.reset();
    m_sandbox.reset();
}

void TestFrmPersInfo::setFields(const QStringList &fields)
{
    // value() gives an empty string past the end of the list, so a list that is too short clears
    // the remaining boxes instead of failing.
    for (int i = 0; i < ContactFieldCount; ++i)
        dialog().Text1[i]->setText(fields.value(i));
}

// Opens the dialog as one of the reasons would. A failed check here marks the test as failed but
// returns only from this helper.
void TestFrmPersInfo::showFor(quint8 reason)
{
    // As the program opens it: with a copy of the donor's profile.
    m_app->contactInfo().open(reason);
    QVERIFY(dialog().isVisible());
    // The main window is blocked as long as the contact dialog is open, whatever the reason.
    QVERIFY(!m_main->isEnabled());
}

void TestFrmPersInfo::captions()
{
    PersInfoWindow &d = dialog();
    QCOMPARE(d.objectName(), QStringLiteral("frmPersInfo"));
    QCOMPARE(d.windowTitle(), QStringLiteral(" Contact Information"));
    QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("* All fields must be complteted"));
    QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("Text1_0"))->toolTip(), QStringLiteral("Your name"));
    QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Label1_4"))->text(), QStringLiteral("Postal Code"));
    QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Label1_6"))->text(), QStringLiteral("E-mail"));
    QCOMPARE(d.Check1->text(), QStringLiteral("I want to participate in the Donors Ranking (optional)"));
    QCOMPARE(d.Check1->toolTip(), QStringLiteral("Consult the Help before check marking this option"));
    QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("Command1_1"))->text(), QStringLiteral("&Ok"));
    QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("Command1_0"))->text(), QStringLiteral("&Cancel"));
    // All boxes are empty at this point, so Ok has nothing to accept.
    QVERIFY(!d.Command1[1]->isEnabled());
    QVERIFY(!(d.windowFlags() & Qt::WindowStaysOnTopHint));
    // The comma after the last name must not add an empty entry: six names give six entries.
    QCOMPARE(d.Combo1->count(), Countries.size());
}

void TestFrmPersInfo::loadFillsTheBoxes()
{
    // Stored before the first dialog() call, because the profile is expected to hold these values
    // as soon as the dialog exists.
    SaveContactRecord(m_sandbox->settings(), Complete);
    SaveDonorRanking(m_sandbox->settings(), true);
    PersInfoWindow &d = dialog();
    // Making the dialog must not show it; only opening does.
    QVERIFY(!d.isVisible());
    QCOMPARE(profile().contactFields(), Complete);
    QVERIFY(profile().ranking());
    showFor(ReasonMenu);
    QCOMPARE(d.fields(), Complete);
    QVERIFY(d.Check1->isChecked());
    // The country is shown twice, in its box and in the picker, and loading has to set both.
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("United States"));
    // Created once: asking again gives the same dialog, which keeps what is
    // typed while it is open.
    d.Text1[CityField]->setText(QStringLiteral("Elsewhere"));
    QCOMPARE(&dialog(), &d);
    showFor(ReasonMenu);
    QCOMPARE(dialog().Text1[CityField]->text(), QStringLiteral("Elsewhere"));
}

void TestFrmPersInfo::damagedRecordLeavesBoxesEmpty()
{
    // A value that is no scrambled record. It counts as no record at all: the boxes stay empty and
    // the program runs on.
    Setting::write(m_sandbox->settings(), "UsrInfo", QStringLiteral("dat0 not scrambled^"));
    PersInfoWindow &d = dialog();
    showFor(ReasonMenu);
    // This makes a list of ContactFieldCount empty strings, so the number of fields is checked
    // along with their being empty.
    QCOMPARE(d.fields(), QStringList(ContactFieldCount));
    QCOMPARE(profile().contact(), ContactDetails());
    // Unlike a missing country list, a damaged record is no reason to quit.
    QVERIFY(m_sandbox->quitRequests.isEmpty());
    // Only the donor's Ok replaces what is stored.
    QCOMPARE(Setting::read(m_sandbox->settings(), "UsrInfo"), QStringLiteral("dat0 not scrambled^"));
}

void TestFrmPersInfo::missingCountryListEndsProgram()
{
    // It is enough to remove the file after the program was built, because the list is read only
    // when the dialog is made.
    QFile::remove(m_sandbox->dataPaths().donorFile(QStringLiteral("wlist.res")));
    // Called for its effect alone: making the dialog is what finds the list missing.
    dialog();
    // The sandbox records the request to quit and the message instead of ending the test process
    // or waiting for a click.
    QCOMPARE(m_sandbox->quitRequests.size(), 1);
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("Unrecoverable Error. You must reinstall the program. Quiting"));
}

void TestFrmPersInfo::typedKeysAreFiltered()
{
    PersInfoWindow &d = dialog();
    dialog().open();
    QLineEdit *name = d.Text1[FullNameField];
    // The leading blank, the second of the two blanks, the apostrophe and the comma are all
    // dropped, which leaves "Ann OLee".
    QTest::keyClicks(name, QStringLiteral(" Ann  O'Lee,"));
    QCOMPARE(name->text(), QStringLiteral("Ann OLee"));
    // Return must not add a character to the name either.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(name->text(), QStringLiteral("Ann OLee"));

    // The boxes have different rules. The city loses @, underscore and hyphen but keeps the full
    // stop, so "a@b_c-d.e" becomes "abcd.e".
    QTest::keyClicks(d.Text1[CityField], QStringLiteral("a@b_c-d.e"));
    QCOMPARE(d.Text1[CityField]->text(), QStringLiteral("abcd.e"));
    // The postal code keeps the hyphen that the city drops, but not the underscore.
    QTest::keyClicks(d.Text1[PostalCodeField], QStringLiteral("12-345_"));
    QCOMPARE(d.Text1[PostalCodeField]->text(), QStringLiteral("12-345"));
    // The e-mail box has to let through both the underscore and the @.
    QTest::keyClicks(d.Text1[EmailField], QStringLiteral("ann_lee@mail.org"));
    QCOMPARE(d.Text1[EmailField]->text(), QStringLiteral("ann_lee@mail.org"));

    // The filter must leave Backspace alone, or a typing mistake could not be corrected.
    QTest::keyClick(d.Text1[EmailField], Qt::Key_Backspace);
    QCOMPARE(d.Text1[EmailField]->text(), QStringLiteral("ann_lee@mail.or"));
}

void TestFrmPersInfo::tabMovesThroughTheBoxes()
{
    PersInfoWindow &d = dialog();
    dialog().open();
    // Qt reports a focus widget only for the active window, so the focus checks below depend on
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.Text1[FullNameField]->setFocus();
    QTest::keyClicks(d.Text1[FullNameField], QStringLiteral("Ann Lee"));
    QTest::keyClick(d.Text1[FullNameField], Qt::Key_Tab);
    // Tab is no typed character: it leaves the name as it is and moves on.
    QCOMPARE(d.Text1[FullNameField]->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(QApplication::focusWidget(), d.Text1[AddressField]);
    // Backtab is what Shift+Tab sends; it leads from the address back to the name.
    QTest::keyClick(d.Text1[AddressField], Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), d.Text1[FullNameField]);
}

void TestFrmPersInfo::pastedTextIsFiltered()
{
    PersInfoWindow &d = dialog();
    dialog().open();
    QLineEdit *address = d.Text1[AddressField];
    address->setFocus();
    // What a paste or drop does: an edit that no key press filtered.
    address->insert(QStringLiteral("Main St 1, Apt ^2"));
    // The comma and the caret are gone while the rest stays, so the filter works on the changed
    // text and not only on key presses.
    QCOMPARE(address->text(), QStringLiteral("Main St 1 Apt 2"));
    // Storing and loading again shows that the filtered address comes back whole and still in its
    // own field.
    SaveContactRecord(m_sandbox->settings(), d.fields());
    QCOMPARE(LoadContactRecord(m_sandbox->settings()).value(AddressField), QStringLiteral("Main St 1 Apt 2"));
}

void TestFrmPersInfo::countryPickerKey()
{
    PersInfoWindow &d = dialog();
    dialog().open();
    // Emptied first, so that the next key counts as the first letter.
    d.Combo1->setEditText(QString());
    // Three names start with G. Germany is taken because it comes first in the list.
    QTest::keyClick(d.Combo1->lineEdit(), Qt::Key_G);
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("Germany"));
    QCOMPARE(d.Text1[CountryField]->text(), QStringLiteral("Germany"));
    // The cursor stands behind the last of the seven letters.
    QCOMPARE(d.Combo1->lineEdit()->cursorPosition(), 7);

    // No entry with that letter: the typed text stays.
    d.Combo1->setEditText(QString());
    QTest::keyClick(d.Combo1->lineEdit(), Qt::Key_Q);
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("q"));
    QCOMPARE(d.Text1[CountryField]->text(), QStringLiteral("q"));
}

void TestFrmPersInfo::editingKeysAreNotFiltered_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");
    // Delete as X11 delivers it, with the DEL character as its text.
    QTest::newRow("delete with text") << int(Qt::Key_Delete) << QStringLiteral("\x7f") << 0 << QStringLiteral("nn Lee");
    // With the cursor at 3 in "Ann Lee", Delete takes the blank to its right.
    QTest::newRow("delete") << int(Qt::Key_Delete) << QString() << 3 << QStringLiteral("AnnLee");
    // Backspace from the same position takes the second n to its left, although the key carries a
    // control character as text.
    QTest::newRow("backspace with text") << int(Qt::Key_Backspace) << QStringLiteral("\b") << 3 << QStringLiteral("An Lee");
    // Home only moves the cursor, so the text is unchanged here. The test then goes on with a
    // Delete.
    QTest::newRow("home then delete") << int(Qt::Key_Home) << QString() << 7 << QStringLiteral("Ann Lee");
}

void TestFrmPersInfo::editingKeysAreNotFiltered()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, expected);
    PersInfoWindow &d = dialog();
    dialog().open();
    QLineEdit *name = d.Text1[FullNameField];
    name->setText(QStringLiteral("Ann Lee"));
    name->setFocus();
    name->setCursorPosition(cursor);
    // Built by hand so that the row decides which text comes with the key; that text is what a
    // filter might wrongly take for typing.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent() delivers the key before it returns, so the result can be compared at once.
    QApplication::sendEvent(name, &press);
    QCOMPARE(name->text(), expected);
    // Home has to have worked first: from position 0, Delete removes the A and leaves "nn Lee",
    // whereas from the old position 7 it would remove nothing.
    if (key == Qt::Key_Home) {
        QCOMPARE(name->cursorPosition(), 0);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(name, &del);
        QCOMPARE(name->text(), QStringLiteral("nn Lee"));
    }
}

void TestFrmPersInfo::countryTypedKeyByKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("U.S.A.") << QStringLiteral("U.S.A.") << QStringLiteral("U.S.A.");
    QTest::newRow("Cabo Verde") << QStringLiteral("Cabo Verde") << QStringLiteral("Cabo Verde");
    // Letter case is ignored in the search, and the spelling of the list replaces what was typed.
    QTest::newRow("lower case picks the entry") << QStringLiteral("cabo verde") << QStringLiteral("Cabo Verde");
    QTest::newRow("prefix completes") << QStringLiteral("Cab") << QStringLiteral("Cabo Verde");
    // On the way, "Ca" shows "Cabo Verde". The next letter has to replace the completed rest, not
    // be added behind it, for "Canada" to come out.
    QTest::newRow("Canada") << QStringLiteral("Canada") << QStringLiteral("Canada");
    // Without a matching entry the typed text stands, even if its first letter fits some names.
    QTest::newRow("no such name") << QStringLiteral("Utopia") << QStringLiteral("Utopia");
}

void TestFrmPersInfo::countryTypedKeyByKey()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // Names whose first letters lead elsewhere in the list.
    QString list = QStringLiteral("Cabo Verde,Canada,Uganda,U.S.A.,United Kingdom,");
    QVERIFY(Scramble(list, WordListKey, ScrambleEncode));
    QVERIFY(TextFile::writeLines(m_sandbox->dataPaths().donorFile(QStringLiteral("wlist.res")), {list}));
    // Replaces the program from init(), so that the dialog is made with the list just written.
    newApp();
    PersInfoWindow &d = dialog();
    dialog().open();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.Combo1->setFocus();
    // The keys arrive one at a time, so the completion has a chance to interfere after any of
    // them.
    QTest::keyClicks(d.Combo1, typed);
    QCOMPARE(d.Combo1->currentText(), expected);
    QCOMPARE(d.Text1[CountryField]->text(), expected);
    // A name picked from the list stays as it is.
    d.Combo1->setCurrentIndex(d.Combo1->findText(QStringLiteral("U.S.A.")));
    QCOMPARE(d.Text1[CountryField]->text(), QStringLiteral("U.S.A."));
    // Losing the focus must not complete or filter the picked name again. The event is sent by
    // hand, so the test does not depend on the window system moving the focus.
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(d.Combo1, &focusOut);
    QCOMPARE(d.Text1[CountryField]->text(), QStringLiteral("U.S.A."));
    // Backspace takes back the completed rest, then the typed letters.
    d.Combo1->setEditText(QString());
    d.Combo1->setFocus();
    QTest::keyClicks(d.Combo1, QStringLiteral("Ca"));
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("Cabo Verde"));
    // The first Backspace removes only what the completion added, so the typed "Ca" is left.
    QTest::keyClick(d.Combo1, Qt::Key_Backspace);
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("Ca"));
    // Deleting must not complete again at once, or the donor could never get back to a single
    // letter.
    QTest::keyClick(d.Combo1, Qt::Key_Backspace);
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("C"));
    // Typing after deleting completes again: "C" and "an" make "Can", which fits Canada and no
    // longer Cabo Verde.
    QTest::keyClicks(d.Combo1, QStringLiteral("an"));
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("Canada"));
}

void TestFrmPersInfo::countryPickerMirrorsBox()
{
    PersInfoWindow &d = dialog();
    // From the picker to the box: index 3 is Ghana.
    d.Combo1->setCurrentIndex(3);
    QCOMPARE(d.Text1[CountryField]->text(), QStringLiteral("Ghana"));
    // And the other way round: text set in the box appears in the picker.
    d.Text1[CountryField]->setText(QStringLiteral("Brazil"));
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("Brazil"));
    // The picker's own typing holds to the country box's characters.
    d.Combo1->setEditText(QStringLiteral("C\u00f4te d'Ivoire"));
    // The accented letter and the apostrophe are dropped without a replacement, which leaves "Cte
    // dIvoire".
    QCOMPARE(d.Text1[CountryField]->text(), QStringLiteral("Cte dIvoire"));
    // A name from the list itself reaches the box as it is, also when the
    // picker loses the focus with it.
    d.Combo1->setCurrentIndex(int(Countries.indexOf(QStringLiteral("Guinea-Bissau"))));
    QCOMPARE(d.Text1[CountryField]->text(), QStringLiteral("Guinea-Bissau"));
    QFocusEvent focusOut(QEvent::FocusOut);
    // The focus loss is another moment at which the name might be filtered; the hyphen has to
    // survive it too.
    QApplication::sendEvent(d.Combo1, &focusOut);
    QCOMPARE(d.Text1[CountryField]->text(), QStringLiteral("Guinea-Bissau"));
}

void TestFrmPersInfo::okEnabling_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("enabled");
    // A list of empty strings in which only the city is filled.
    QStringList one(ContactFieldCount);
    one[CityField] = QStringLiteral("Springfield");
    // A single blank in a box counts as empty, so seven of them do not enable Ok.
    QStringList blank(ContactFieldCount, QStringLiteral(" "));
    // From the menu one filled box is enough, since the donor may keep partial details. A
    // certificate needs all of them.
    QTest::newRow("menu, one field") << int(ReasonMenu) << one << true;
    QTest::newRow("menu, single blanks") << int(ReasonMenu) << blank << false;
    QTest::newRow("certificate, one field") << int(ReasonCertificate) << one << false;
    QTest::newRow("certificate, all") << int(ReasonCertificate) << Complete << true;
}

void TestFrmPersInfo::okEnabling()
{
    QFETCH(int, reason);
    QFETCH(QStringList, fields);
    QFETCH(bool, enabled);
    // Opened from the menu first: Ok must follow the reason of this opening.
    SaveContactRecord(m_sandbox->settings(), fields);
    showFor(ReasonMenu);
    // Closes the dialog without storing, so that it can be opened again for another reason.
    dialog().cancelClick();
    // The tables hold the reasons as int; open() takes them as quint8.
    showFor(quint8(reason));
    QCOMPARE(dialog().fields(), fields);
    QCOMPARE(dialog().Command1[1]->isEnabled(), enabled);
}

void TestFrmPersInfo::okPerReason_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("myName");
    QTest::addColumn<bool>("proof");
    QTest::addColumn<bool>("certificate");

    QStringList noEmail = Complete;
    // Six of the seven fields are filled, which is enough for the menu but not for the proof of
    // mailing.
    noEmail[EmailField].clear();
    QTest::newRow("menu") << int(ReasonMenu) << Complete << false << false << false;
    QTest::newRow("my name") << int(ReasonMyName) << Complete << true << false << false;
    QTest::newRow("certificate") << int(ReasonCertificate) << Complete << false << false << true;
    QTest::newRow("proof") << int(ReasonProofOfMailing) << Complete << false << true << false;
    // Ok is enabled here and stores the details with the e-mail left empty, without setting any
    // box in the main window.
    QTest::newRow("proof without e-mail") << int(ReasonMenu) << noEmail << false << false << false;
    // The same fields with the proof as reason leave Ok disabled, so this row takes the early
    // return in okPerReason().
    QTest::newRow("proof without e-mail, reason") << int(ReasonProofOfMailing) << noEmail << false << false << false;
}

void TestFrmPersInfo::okPerReason()
{
    QFETCH(int, reason);
    QFETCH(QStringList, fields);
    QFETCH(bool, myName);
    QFETCH(bool, proof);
    QFETCH(bool, certificate);

    m_c->Option1[0]->setEnabled(true);
    m_c->Check1->setEnabled(false);   // the proof box may be disabled; it is still set
    m_c->Check2->setEnabled(true);
    dialog();
    showFor(quint8(reason));
    // Filled in after opening, so Ok has to follow the edits and not only the loaded values.
    setFields(fields);
    // Ok may be disabled by the rule (all seven for a reason); the click is
    // then the donor's attempt and must change nothing.
    const bool okEnabled = dialog().Command1[1]->isEnabled();
    QTest::mouseClick(dialog().Command1[1], Qt::LeftButton);
    // A click on the disabled button must leave the dialog open and nothing stored. The checks
    // after this block hold only for an accepted Ok.
    if (!okEnabled) {
        QVERIFY(dialog().isVisible());
        QVERIFY(Setting::read(m_sandbox->settings(), "UsrInfo").isEmpty());
        return;
    }

    QVERIFY(!dialog().isVisible());
    QVERIFY(m_main->isEnabled());
    // After Ok the reason falls back to the menu, so that an old reason does not carry over.
    // Cancel leaves it as it was.
    QCOMPARE(dialog().reason(), quint8(ReasonMenu));
    // An accepted Ok has to reach three places: the stored record, the profile in memory and the
    // name list in the main window, whose first entry is the donor's own name.
    QCOMPARE(LoadContactRecord(m_sandbox->settings()), fields);
    QCOMPARE(profile().contactFields(), fields);
    QCOMPARE(m_c->Combo1->itemText(0), fields.at(FullNameField));
    QCOMPARE(m_c->Combo1->currentText(), fields.at(FullNameField));
    QCOMPARE(m_c->Option1[0]->isChecked(), myName);
    // The session took the choices, not only the boxes.
    const SessionState &state = m_app->sessionController()->session().state();
    QCOMPARE(m_c->Check1->isChecked(), proof);
    QCOMPARE(state.proof, proof);
    QCOMPARE(m_c->Check2->isChecked(), certificate);
    QCOMPARE(state.certificate, certificate);
    // The own name belongs to the first option button, so both have to agree with the row.
    QCOMPARE(state.donorName == DonorName::Own, myName);
}

void TestFrmPersInfo::composerForOrganization()
{
    int composed = 0;
    // Only answers that ask for the composer are counted, so a plain accepted signal would leave
    // the count at 0.
    connect(&dialog(), &PersInfoWindow::accepted, this, [&composed](const ContactOkAction &action) {
        composed += action.showComposer ? 1 : 0;
    });
    showFor(ReasonContactOrganization);
    setFields(Complete);
    QTest::mouseClick(dialog().Command1[1], Qt::LeftButton);
    QCOMPARE(composed, 1);
    QVERIFY(!dialog().isVisible());
}

void TestFrmPersInfo::sessionActsOnWhatOkAsks_data()
{
    // The object name of a check box in the main window; control() finds the box by it.
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("ok");
    QTest::newRow("certificate, Ok") << QStringLiteral("Check2") << true;
    QTest::newRow("certificate, Cancel") << QStringLiteral("Check2") << false;
    QTest::newRow("proof, Ok") << QStringLiteral("Check1") << true;
}

void TestFrmPersInfo::sessionActsOnWhatOkAsks()
{
    QFETCH(QString, box);
    QFETCH(bool, ok);
    // The whole way: the box's click makes the session ask for the missing
    // details; the session takes Ok's answer and checks the box itself.
    auto *check = control<QCheckBox>(*m_main, box);
    // click() does nothing on a disabled button.
    check->setEnabled(true);
    bool askedFor = false;
    // The click below does not come back until the dialog is closed, so the donor's answer is
    // queued first and runs inside that wait.
    QTimer::singleShot(0, this, [&] {
        askedFor = dialog().isVisible() && !m_main->isEnabled();
        setFields(Complete);
        // Command1[1] is Ok and Command1[0] is Cancel.
        QTest::mouseClick(dialog().Command1[ok ? 1 : 0], Qt::LeftButton);
    });
    // Ends the wait if the queued click misses its button; the checks below then fail instead of
    // the test hanging.
    QTimer::singleShot(5000, this, [this] { dialog().close(); });
    check->click();
    QVERIFY(askedFor);
    QVERIFY(!dialog().isVisible());
    QVERIFY(m_main->isEnabled());
    // After Cancel the box is unchecked again although it was clicked, the first entry in the name
    // list is empty and nothing is stored.
    QCOMPARE(check->isChecked(), ok);
    QCOMPARE(m_c->Combo1->itemText(0), ok ? Complete.at(FullNameField) : QString());
    QCOMPARE(LoadContactRecord(m_sandbox->settings()).value(FullNameField), ok ? Complete.at(FullNameField) : QString());
}

void TestFrmPersInfo::askReturnsWhatOkAsks_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("ok");
    QTest::newRow("my name, Ok") << int(ReasonMyName) << true;
    QTest::newRow("certificate, Ok") << int(ReasonCertificate) << true;
    QTest::newRow("proof, Cancel") << int(ReasonProofOfMailing) << false;
}

void TestFrmPersInfo::askReturnsWhatOkAsks()
{
    QFETCH(int, reason);
    QFETCH(bool, ok);
    int accepted = 0;
    // Counts how often the signal is sent, which must not happen when the answer is returned by
    // ask().
    connect(&dialog(), &PersInfoWindow::accepted, this, [&accepted] { ++accepted; });
    // Checked only after ask() has returned, because a failing check inside the lambda would not
    // end the test.
    bool disabledWhileShown = false;
    QTimer::singleShot(0, this, [&] {
        disabledWhileShown = !m_main->isEnabled() && dialog().isVisible();
        setFields(Complete);
        QTest::mouseClick(dialog().Command1[ok ? 1 : 0], Qt::LeftButton);
    });
    // Should the click go astray, the close box ends the wait anyway.
    QTimer::singleShot(5000, this, [this] { dialog().close(); });
    const std::optional<ContactOkAction> action = m_app->contactInfo().ask(quint8(reason));
    QVERIFY(disabledWhileShown);
    QVERIFY(m_main->isEnabled());
    QVERIFY(!dialog().isVisible());
    // Ok gives an action, Cancel an empty optional.
    QCOMPARE(action.has_value(), ok);
    QCOMPARE(profile().contactFields(), ok ? Complete : QStringList(ContactFieldCount));
    // The answer goes to the one who asked; the main window is left alone.
    QCOMPARE(accepted, 0);
    // Only the caller may act on the answer, so the option and the certificate box stay as they
    // were even after Ok.
    QVERIFY(!m_c->Option1[0]->isChecked());
    QVERIFY(!m_c->Check2->isChecked());
    // After Cancel the optional is empty and must not be dereferenced below.
    if (!ok)
        return;
    // The expected values come from the rule itself, so this test shows that ask() passes the
    // decision on unchanged, not that the decision is right. okPerReason() covers that.
    const ContactOkAction expected = DecideContactOkAction(quint8(reason), Complete);
    QCOMPARE(action->myName, expected.myName);
    QCOMPARE(action->checkCertificate, expected.checkCertificate);
    QCOMPARE(LoadContactRecord(m_sandbox->settings()), Complete);
}

void TestFrmPersInfo::nameWithoutBlankIsRefused()
{
    showFor(ReasonMenu);
    QStringList fields = Complete;
    // One word without a blank. The menu as reason keeps Ok enabled, so the refusal comes from the
    // click and not from a disabled button.
    fields[FullNameField] = QStringLiteral("Smith");
    setFields(fields);
    QTest::mouseClick(dialog().Command1[1], Qt::LeftButton);
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("First and Last Name is required"));
    QCOMPARE(m_sandbox->messages.first().title, QStringLiteral("Alvora"));
    QCOMPARE(m_sandbox->messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // A refused Ok leaves the donor in the dialog with the main window still blocked and nothing
    // stored.
    QVERIFY(dialog().isVisible());
    QVERIFY(!m_main->isEnabled());
    QVERIFY(Setting::read(m_sandbox->settings(), "UsrInfo").isEmpty());
}

void TestFrmPersInfo::cancelDropsTheEdits()
{
    SaveContactRecord(m_sandbox->settings(), Complete);
    showFor(ReasonCertificate);
    // Differs from the stored city, so that a kept edit would be noticed in the profile, the
    // settings or the boxes.
    dialog().Text1[CityField]->setText(QStringLiteral("Shelbyville"));
    // Enter on the focused button presses it, for donors on the keyboard.
    dialog().Command1[0]->setFocus();
    QTest::keyClick(dialog().Command1[0], Qt::Key_Return);
    QVERIFY(!dialog().isVisible());
    QVERIFY(m_main->isEnabled());
    // Cancel does not reset the reason, whereas an accepted Ok sets it back to the menu.
    QCOMPARE(dialog().reason(), quint8(ReasonCertificate));
    // Neither held nor stored, and gone from the boxes when it opens again.
    QCOMPARE(profile().contactFields(), Complete);
    QCOMPARE(LoadContactRecord(m_sandbox->settings()).value(CityField), QStringLiteral("Springfield"));
    showFor(ReasonMenu);
    QCOMPARE(dialog().Text1[CityField]->text(), QStringLiteral("Springfield"));
}

void TestFrmPersInfo::closeBoxOnlyHides()
{
    showFor(ReasonMenu);
    PersInfoWindow *before = &dialog();
    dialog().Text1[StateField]->setText(QStringLiteral("OH"));
    // close() returns false because the dialog refuses to be closed and hides itself. The checks
    // below make sure it still exists as the same object.
    QVERIFY(!dialog().close());
    QVERIFY(m_app->contactInfo().exists());
    QCOMPARE(&dialog(), before);
    QVERIFY(!dialog().isVisible());
    QVERIFY(m_main->isEnabled());
    // Closing is cancelling: the edit is dropped.
    QCOMPARE(profile().contact().state, QString());
    showFor(ReasonMenu);
    // The boxes are filled from the profile again on opening, which is why the dropped edit is
    // gone.
    QCOMPARE(dialog().Text1[StateField]->text(), QString());
}

void TestFrmPersInfo::rankingBox()
{
    PersInfoWindow &d = dialog();
    // The dialog on its own, without the program's ranking dialog.
    d.onShowDonorsRanking = nullptr;
    showFor(ReasonMenu);
    QTest::mouseClick(d.Check1, Qt::LeftButton);
    // The choice is stored on the click itself, as "1" or "0", without waiting for Ok.
    QCOMPARE(Setting::read(m_sandbox->settings(), "DonRank"), QStringLiteral("1"));
    QVERIFY(profile().ranking());
    // Without the ranking dialog the contact dialog stays usable.
    QVERIFY(d.isEnabled());
    QTest::mouseClick(d.Check1, Qt::LeftButton);
    QCOMPARE(Setting::read(m_sandbox->settings(), "DonRank"), QStringLiteral("0"));
    // The space bar changes the box as a click does, and is kept as well.
    d.Check1->setFocus();
    QTest::keyClick(d.Check1, Qt::Key_Space);
    QVERIFY(d.Check1->isChecked());
    QCOMPARE(Setting::read(m_sandbox->settings(), "DonRank"), QStringLiteral("1"));
    QTest::keyClick(d.Check1, Qt::Key_Space);
    QCOMPARE(Setting::read(m_sandbox->settings(), "DonRank"), QStringLiteral("0"));

    // With a callback set, checking the box calls it once and leaves the contact dialog disabled.
    // The callback here only counts and shows no ranking dialog, so nothing enables it again.
    int shown = 0;
    d.onShowDonorsRanking = [&shown] { ++shown; };
    QTest::mouseClick(d.Check1, Qt::LeftButton);
    QCOMPARE(shown, 1);
    QVERIFY(!d.isEnabled());
}

void TestFrmPersInfo::rankingBoxOpensDonorsRanking()
{
    PersInfoWindow &d = dialog();
    showFor(ReasonMenu);
    QTest::mouseClick(d.Check1, Qt::LeftButton);
    DonRankgWindow *ranking = nullptr;
    // Searches the top-level windows for the ranking dialog. Hidden ones are passed over, since
    // existing is not yet the same as being shown.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *candidate = qobject_cast<DonRankgWindow *>(w); candidate && candidate->isVisible())
            ranking = candidate;
    }
    QVERIFY(ranking);
    QCOMPARE(ranking->windowTitle(), QStringLiteral(" Donors Ranking"));
    // The contact dialog is blocked while the ranking is shown, and closing the ranking has to
    // enable it again, or the donor could neither press Ok nor Cancel.
    QVERIFY(!d.isEnabled());
    ranking->close();
    QVERIFY(d.isEnabled());
}

// A main() of its own makes this a separate test program from the one for the payment dialog.
QTEST_MAIN(TestFrmPersInfo)
#include "tst_frmpersinfo.moc"
