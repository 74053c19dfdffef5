// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Finds a window's control by its object name ("Text1_0", "Option1_2",
// "mnuRound"), failing the test when it is missing; MainWindowControls finds
// all of the main window's at once, named as the program names them.

#include "core/gui/hoverlabel.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/shapecontrol.h"
#include "shell/gui/organizationview.h"
#include "catalogue/organizationmodel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Gives tests typed pointers to a window's child objects and drives two of its widgets as a user
// would. control() does the search: menuItem() fixes its type to QAction, MainWindowControls calls
// it for each of its pointers while it is built, and clickListRow() and typeAndEnter() use it to
// find their target. The pointers stay the window's and are valid only while it lives. A missing
// object marks the running test as failed but does not stop it, so a null pointer comes back and
// the caller goes on.
template<class T>
T *control(const QObject &window, const QString &name)
{
    // The search goes through the whole tree of children, and name and type must both match:
    // "Text1_0" asked for as a QLabel is missing even when a QLineEdit has that name. The window
    // itself is not searched, only what is below it.
    T *found = window.findChild<T *>(name);
    // QVERIFY2 leaves its function with a plain return, which does not compile in one that returns
    // a pointer. The lambda returns void and takes that return, so the failure is recorded with
    // the name as its message and control() still reaches its own return, with null.
    [&] { QVERIFY2(found, qPrintable(name)); }();
    return found;
}

// Takes plain string literals. The text is read as Latin-1, so a name outside that range needs the
// QString form.
template<class T>
T *control(const QObject &window, const char *name)
{
    return control<T>(window, QString::fromLatin1(name));
}

inline QAction *menuItem(const QObject &window, const char *name)
{
    return control<QAction>(window, name);
}

// A snapshot of pointers taken once, in the constructor. An object that the window deletes or
// replaces afterwards leaves its member here dangling, so build a new one after such a change. The
// reference members also mean that it can be copied but not assigned to.
struct MainWindowControls
{
    explicit MainWindowControls(MainWindow &w);

    // References to the lists that menuArray() hands out, not copies: entries added to or removed
    // from those lists later are seen here too. Like the pointers, they must not be used once the
    // window is gone.
    QList<QAction *> &mnuFavs;
    QList<QAction *> &lclist;
    QList<QAction *> &qhelp1;
    QWidget *background = nullptr;
    QLabel *Label4 = nullptr;
    OrganizationView *ListView1 = nullptr;
    QFrame *Frame2 = nullptr;
    // Members that are arrays stand for objects named with an index: Label1[2] is "Label1_2". The
    // size here and the loop bound in the constructor must be changed together; a smaller bound
    // would leave null entries without any test failure.
    QLabel *Label1[4] = {};
    QLabel *Label2 = nullptr;
    QLineEdit *Text1[3] = {};
    QLabel *Label7[2] = {};
    QLabel *Label3 = nullptr;
    QLabel *Label10 = nullptr;
    ShapeControl *Shape1 = nullptr;
    QRadioButton *Option3[2] = {};
    QLabel *Label9 = nullptr;
    QLabel *Label8 = nullptr;
    HoverLabel *Label12 = nullptr;
    ShapeControl *Shape5 = nullptr;
    ShapeControl *Shape7 = nullptr;
    // A single pointer although its name ends in an index: only "Command1_1" is looked up, so
    // there is no array to index.
    QPushButton *Command1_1 = nullptr;
    QTimer *Timer1 = nullptr;
    QFrame *Frame5 = nullptr;
    QFrame *Picture2 = nullptr;
    QLabel *Label6 = nullptr;
    HoverLabel *Label11[2] = {};
    ShapeControl *Shape6[2] = {};
    QLabel *Label5 = nullptr;
    QFrame *Frame6 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1[3] = {};
    QComboBox *Combo1 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QRadioButton *Option2[2] = {};
    QGroupBox *Frame4 = nullptr;
    QCheckBox *Check1 = nullptr;
    QGroupBox *Frame7 = nullptr;
    QCheckBox *Check2 = nullptr;
    QFrame *Frame9 = nullptr;
    HoverLabel *Image1 = nullptr;
    QLabel *iLbl = nullptr;
    ShapeControl *Shape2 = nullptr;
    QTimer *Timer2 = nullptr;
    // The groups need the suffix because the plain names are taken by the button arrays above.
    // Option1Group is the object "Option1", while Option1[0] is the object "Option1_0".
    QButtonGroup *Option1Group = nullptr;
    QButtonGroup *Option2Group = nullptr;
    QButtonGroup *Option3Group = nullptr;
    QMenu *TFile = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuPrntSession = nullptr;
    QAction *mnuHistory = nullptr;
    QAction *mnuPrtHistory = nullptr;
    QAction *mnuUpdateList = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *TEdit = nullptr;
    QAction *mnuCls = nullptr;
    QAction *mnuCorrect = nullptr;
    QMenu *TFavs = nullptr;
    QAction *mnuDistribFavs = nullptr;
    QAction *mnuFavAddTop = nullptr;
    QAction *mnuCancelRemove = nullptr;
    QAction *mnuFavsRemove = nullptr;
    QMenu *Tprefs = nullptr;
    QAction *mnuChgPayMethod = nullptr;
    QAction *mnuRound = nullptr;
    // The prefix does not tell the type: mnuRound is a QAction but mnuTyped a QMenu. A member
    // declared with the wrong one of the two makes its lookup fail.
    QMenu *mnuTyped = nullptr;
    QAction *mnuDirectCurr = nullptr;
    QAction *mnuPercentBal = nullptr;
    QMenu *mnuFees = nullptr;
    QAction *mnuAddFees = nullptr;
    QAction *mnuDeductFees = nullptr;
    QAction *mnuSettings = nullptr;
    QAction *mnuWiz = nullptr;
    QMenu *TResources = nullptr;
    QAction *mnuSearch = nullptr;
    QMenu *mnuLocate = nullptr;
    QAction *mnuShowWiz = nullptr;
    QAction *mnuMoreInfo = nullptr;
    QAction *mnuContactThem = nullptr;
    QAction *mnuGotheirWeb = nullptr;
    QAction *mnuRecallSession = nullptr;
    QAction *mnuSendCopy = nullptr;
    QMenu *THelp = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *gotoALVweb = nullptr;
    QAction *mnuHelp = nullptr;
    QMenu *mnuQhelp = nullptr;
    QAction *mnuSubmitList = nullptr;
    QMenu *TMMenu = nullptr;
    QAction *MMTellMe = nullptr;
    QAction *MMContactThem = nullptr;
    QAction *MMGoWeb = nullptr;
    QAction *mnuFavAdd = nullptr;
    QAction *MMHelp = nullptr;
    QMenu *mnuWhatis = nullptr;
    QAction *whatisBtn1 = nullptr;

private:
    // Passes on to control() and so keeps its rule: a missing object fails the test and gives
    // null, and the constructor goes on to the next name. One run therefore reports missing
    // controls until Qt Test's limit on messages, not just the first.
    template<class T>
    static T *find(MainWindow &w, const QString &name)
    {
        return control<T>(w, name);
    }
};

// The three lists are bound in the initializer list because a reference cannot be set later in the
// body. The definition is inline so that several test programs' sources may include this header
// without clashing definitions.
inline MainWindowControls::MainWindowControls(MainWindow &w)
    : mnuFavs(w.menuArray(QStringLiteral("mnuFavs")))
    , lclist(w.menuArray(QStringLiteral("lclist")))
    , qhelp1(w.menuArray(QStringLiteral("qhelp1")))
{
    // The one widget whose object name differs from the member's by more than an index or the
    // Group suffix. Asking for QWidget accepts whatever widget class carries the name.
    background = find<QWidget>(w, QStringLiteral("frmALV_background"));
    Label4 = find<QLabel>(w, QStringLiteral("Label4"));
    ListView1 = find<OrganizationView>(w, QStringLiteral("ListView1"));
    Frame2 = find<QFrame>(w, QStringLiteral("Frame2"));
    // Builds "Label1_0" to "Label1_3"; the loops below make their names in the same way.
    for (int i = 0; i < 4; ++i)
        Label1[i] = find<QLabel>(w, "Label1_" + QString::number(i));
    Label2 = find<QLabel>(w, QStringLiteral("Label2"));
    for (int i = 0; i < 3; ++i)
        Text1[i] = find<QLineEdit>(w, "Text1_" + QString::number(i));
    for (int i = 0; i < 2; ++i)
        Label7[i] = find<QLabel>(w, "Label7_" + QString::number(i));
    Label3 = find<QLabel>(w, QStringLiteral("Label3"));
    Label10 = find<QLabel>(w, QStringLiteral("Label10"));
    Shape1 = find<ShapeControl>(w, QStringLiteral("Shape1"));
    for (int i = 0; i < 2; ++i)
        Option3[i] = find<QRadioButton>(w, "Option3_" + QString::number(i));
    Label9 = find<QLabel>(w, QStringLiteral("Label9"));
    Label8 = find<QLabel>(w, QStringLiteral("Label8"));
    Label12 = find<HoverLabel>(w, QStringLiteral("Label12"));
    Shape5 = find<ShapeControl>(w, QStringLiteral("Shape5"));
    Shape7 = find<ShapeControl>(w, QStringLiteral("Shape7"));
    Command1_1 = find<QPushButton>(w, QStringLiteral("Command1_1"));
    Timer1 = find<QTimer>(w, QStringLiteral("Timer1"));
    Frame5 = find<QFrame>(w, QStringLiteral("Frame5"));
    Picture2 = find<QFrame>(w, QStringLiteral("Picture2"));
    Label6 = find<QLabel>(w, QStringLiteral("Label6"));
    for (int i = 0; i < 2; ++i)
        Label11[i] = find<HoverLabel>(w, "Label11_" + QString::number(i));
    for (int i = 0; i < 2; ++i)
        Shape6[i] = find<ShapeControl>(w, "Shape6_" + QString::number(i));
    Label5 = find<QLabel>(w, QStringLiteral("Label5"));
    Frame6 = find<QFrame>(w, QStringLiteral("Frame6"));
    Frame1 = find<QGroupBox>(w, QStringLiteral("Frame1"));
    for (int i = 0; i < 3; ++i)
        Option1[i] = find<QRadioButton>(w, "Option1_" + QString::number(i));
    Combo1 = find<QComboBox>(w, QStringLiteral("Combo1"));
    Frame3 = find<QGroupBox>(w, QStringLiteral("Frame3"));
    for (int i = 0; i < 2; ++i)
        Option2[i] = find<QRadioButton>(w, "Option2_" + QString::number(i));
    Frame4 = find<QGroupBox>(w, QStringLiteral("Frame4"));
    Check1 = find<QCheckBox>(w, QStringLiteral("Check1"));
    Frame7 = find<QGroupBox>(w, QStringLiteral("Frame7"));
    Check2 = find<QCheckBox>(w, QStringLiteral("Check2"));
    Frame9 = find<QFrame>(w, QStringLiteral("Frame9"));
    Image1 = find<HoverLabel>(w, QStringLiteral("Image1"));
    iLbl = find<QLabel>(w, QStringLiteral("iLbl"));
    Shape2 = find<ShapeControl>(w, QStringLiteral("Shape2"));
    Timer2 = find<QTimer>(w, QStringLiteral("Timer2"));
    // Matches the group object by its exact name. The radio buttons "Option1_0" to "Option1_2" do
    // not get in the way, since findChild compares whole names, not beginnings.
    Option1Group = find<QButtonGroup>(w, QStringLiteral("Option1"));
    Option2Group = find<QButtonGroup>(w, QStringLiteral("Option2"));
    Option3Group = find<QButtonGroup>(w, QStringLiteral("Option3"));
    TFile = find<QMenu>(w, QStringLiteral("TFile"));
    mnuNew = find<QAction>(w, QStringLiteral("mnuNew"));
    mnuPrntSession = find<QAction>(w, QStringLiteral("mnuPrntSession"));
    mnuHistory = find<QAction>(w, QStringLiteral("mnuHistory"));
    mnuPrtHistory = find<QAction>(w, QStringLiteral("mnuPrtHistory"));
    mnuUpdateList = find<QAction>(w, QStringLiteral("mnuUpdateList"));
    mnuExit = find<QAction>(w, QStringLiteral("mnuExit"));
    TEdit = find<QMenu>(w, QStringLiteral("TEdit"));
    mnuCls = find<QAction>(w, QStringLiteral("mnuCls"));
    mnuCorrect = find<QAction>(w, QStringLiteral("mnuCorrect"));
    TFavs = find<QMenu>(w, QStringLiteral("TFavs"));
    mnuDistribFavs = find<QAction>(w, QStringLiteral("mnuDistribFavs"));
    mnuFavAddTop = find<QAction>(w, QStringLiteral("mnuFavAddTop"));
    mnuCancelRemove = find<QAction>(w, QStringLiteral("mnuCancelRemove"));
    mnuFavsRemove = find<QAction>(w, QStringLiteral("mnuFavsRemove"));
    Tprefs = find<QMenu>(w, QStringLiteral("Tprefs"));
    mnuChgPayMethod = find<QAction>(w, QStringLiteral("mnuChgPayMethod"));
    mnuRound = find<QAction>(w, QStringLiteral("mnuRound"));
    mnuTyped = find<QMenu>(w, QStringLiteral("mnuTyped"));
    mnuDirectCurr = find<QAction>(w, QStringLiteral("mnuDirectCurr"));
    mnuPercentBal = find<QAction>(w, QStringLiteral("mnuPercentBal"));
    mnuFees = find<QMenu>(w, QStringLiteral("mnuFees"));
    mnuAddFees = find<QAction>(w, QStringLiteral("mnuAddFees"));
    mnuDeductFees = find<QAction>(w, QStringLiteral("mnuDeductFees"));
    mnuSettings = find<QAction>(w, QStringLiteral("mnuSettings"));
    mnuWiz = find<QAction>(w, QStringLiteral("mnuWiz"));
    TResources = find<QMenu>(w, QStringLiteral("TResources"));
    mnuSearch = find<QAction>(w, QStringLiteral("mnuSearch"));
    mnuLocate = find<QMenu>(w, QStringLiteral("mnuLocate"));
    mnuShowWiz = find<QAction>(w, QStringLiteral("mnuShowWiz"));
    mnuMoreInfo = find<QAction>(w, QStringLiteral("mnuMoreInfo"));
    mnuContactThem = find<QAction>(w, QStringLiteral("mnuContactThem"));
    mnuGotheirWeb = find<QAction>(w, QStringLiteral("mnuGotheirWeb"));
    mnuRecallSession = find<QAction>(w, QStringLiteral("mnuRecallSession"));
    mnuSendCopy = find<QAction>(w, QStringLiteral("mnuSendCopy"));
    THelp = find<QMenu>(w, QStringLiteral("THelp"));
    mnuAbout = find<QAction>(w, QStringLiteral("mnuAbout"));
    gotoALVweb = find<QAction>(w, QStringLiteral("gotoALVweb"));
    mnuHelp = find<QAction>(w, QStringLiteral("mnuHelp"));
    mnuQhelp = find<QMenu>(w, QStringLiteral("mnuQhelp"));
    mnuSubmitList = find<QAction>(w, QStringLiteral("mnuSubmitList"));
    TMMenu = find<QMenu>(w, QStringLiteral("TMMenu"));
    MMTellMe = find<QAction>(w, QStringLiteral("MMTellMe"));
    MMContactThem = find<QAction>(w, QStringLiteral("MMContactThem"));
    MMGoWeb = find<QAction>(w, QStringLiteral("MMGoWeb"));
    mnuFavAdd = find<QAction>(w, QStringLiteral("mnuFavAdd"));
    MMHelp = find<QAction>(w, QStringLiteral("MMHelp"));
    mnuWhatis = find<QMenu>(w, QStringLiteral("mnuWhatis"));
    whatisBtn1 = find<QAction>(w, QStringLiteral("whatisBtn1"));
}

// A click in the middle of a list row's Organization cell, the row scrolled
// into view first, as the donor's mouse gives it.
inline void clickListRow(MainWindow &window, int row)
{
    OrganizationView *view = control<OrganizationView>(window, "ListView1");
    // A row outside the model gives an invalid index here, and the check of the rectangle below
    // then fails instead of a click landing somewhere else.
    const QModelIndex cell = view->model()->index(row, OrganizationModel::ColOrganization);
    // Must come before visualRect(), whose answer depends on the scroll position: a row scrolled
    // out of sight would give a point outside the viewport.
    view->scrollTo(cell);
    const QRect rect = view->visualRect(cell);
    // On failure this returns from the helper only. The calling test runs on unless it asks
    // QTest::currentTestFailed().
    QVERIFY(rect.isValid());
    // visualRect() answers in the viewport's coordinates, and the viewport is what receives mouse
    // events in an item view, so the click goes there and not to the view itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    // Confirms that the click took effect, so that a test does not carry on with another row
    // selected.
    QCOMPARE(view->selectedRow(), row);
}

// Types into one of the main window's boxes (Text1_0 to Text1_2) and
// presses Enter there.
inline void typeAndEnter(MainWindow &window, int box, const QString &text)
{
    // Box 1 gives "Text1_1". Any number without such a box gives null here, after the failure has
    // been recorded.
    QLineEdit *edit = control<QLineEdit>(window, QStringLiteral("Text1_%1").arg(box));
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before setFocus().
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    // Nothing empties the box first: the text goes in at the cursor, or over a selection if there
    // is one. Typing "5" after an existing "10" gives "105", so clear the box beforehand when it
    // may hold something.
    QTest::keyClicks(edit, text);
    // The main Return key; the keypad's Enter is a different key code, Qt::Key_Enter.
    QTest::keyClick(edit, Qt::Key_Return);
}
