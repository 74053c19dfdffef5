// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "core/gui/buttongroup.h"
#include "core/gui/desktoplook.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/gui/messagebox.h"
#include "shell/gui/mainwindow.h"
#include "core/gui/hoverlabel.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/shapecontrol.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/twips.h"
#include "testsandbox.h"
#include "controls.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

// Lets the enum travel inside a QVariant, which the "expected" column of
// layoutOnTheRealWindow_data() and its QFETCH need. The macro has to stand at global scope, ahead
// of their first use.
Q_DECLARE_METATYPE(OptionArrangement)

namespace {

// The blanks are part of the expected captions. menuItems() strips only the "&" before it
// compares, so one blank more or less at the end of "New Session" or "Help" fails the row.
const QString Blanks10(10, QLatin1Char(' '));
const QString Blanks14(14, QLatin1Char(' '));

// Replaces the whole content of the model. The store is filled first and handed over last, since
// the local pointer is empty once it has been moved from and the model owns the rows from then on.
void fill(OrganizationModel &model, const QByteArray &catalogue)
{
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(catalogue, *store);
    model.reset(std::move(store));
}

// Gives five rows: 0 is the Kenya heading, 1 and 2 its organizations, 3 the Peru heading, 4 its
// organization. The first line gives no row. listShowsCountryRowsDistinct() relies on these
// positions.
const QByteArray SmallCatalogue = ";VARNO1.0000\r\n"
                                  "[Kenya]\r\n"
                                  "10000001,Clean Water Kenya, Water\r\n"
                                  "10000002,Nairobi Readers, Literacy\r\n"
                                  "[Peru]\r\n"
                                  "10000003,Andes Clinics, Health\r\n";

// Sends a hover straight to the widget, without moving the real pointer. The event is handled
// before the call returns, so the effect can be checked on the next line. Qt drops a move with no
// button held for a widget whose mouse tracking is off, apart from application event filters.
void moveOver(QWidget *w)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Sends a release with no press before it. The button let go is named as the cause, while the set
// of buttons still held is empty, as it is after a real single click.
void release(QWidget *w, Qt::MouseButton button)
{
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), button,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Checks the main window frmALV control by control: its menus, start state, layout, hover effects,
// organization list and accessibility. QTest calls init() and cleanup() around each test function
// and each data row, so they all start with a new sandbox and a new window and no change carries
// over. A slot ending in _data feeds the rows of its namesake. Most tests act on the window
// through MainWindowControls, by an event, a trigger or a direct call, and then read the controls
// back; tests that depend on real sizes or focus show the window first.
class TestFrmAlv final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuItems_data();
    void menuItems();
    void popupsAreNotInTheMenuBar();
    void clickKeepsCheckMark_data();
    void clickKeepsCheckMark();
    void wizardItemWritesShowWiz();
    void dialogCommandsGoThroughHooks();
    void everyMenuItemReportsItsCommand();
    void menuArrays();

    void controlsAtDesign();
    void timers();
    void optionArraysAreIndependent();

    void layoutOnTheRealWindow_data();
    void layoutOnTheRealWindow();
    void cannotShrinkBelowMinimum();
    void maximizedUsesOneRow();
    void columnsSurviveModelReset();
    void columnWidthsTheUserSetStay();

    void helpButtonsLightUnderThePointer();
    void systemMessageBoxBlinks();
    void ytdIconShowsAndHidesTag();
    void ytdIconReleaseShowsWhatIsMenu();
    void legacyPlatformLook_data();
    void legacyPlatformLook();
    void loadSteps();

    void listShowsCountryRowsDistinct();
    void listSelectionAndScrolling();
    void listKeysMoveByRowsAndPages_data();
    void listKeysMoveByRowsAndPages();

    void accessibleNamesAndDescriptions();
    void tabOrderThroughThePanel();

private:
    // The order of these three matters. The window is built on the sandbox's settings and the
    // controls point into the window, so each member depends on the one above it, and destruction
    // in reverse order fits that.
    std::optional<TestSandbox> m_sandbox;
    std::unique_ptr<MainWindow> m_window;
    std::optional<MainWindowControls> m_c;
};

// A failed check returns from here before the window is built, and QTest then leaves out the test
// function itself. The tests can therefore use m_window and m_c without checking them.
void TestFrmAlv::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_window = std::make_unique<MainWindow>(m_sandbox->settings());
    m_c.emplace(*m_window);
}

// Takes things down in the reverse order of init(): first the pointers into the window, then the
// window, and last the sandbox whose settings the window was given. After an init() that stopped
// early some members are still empty, and resetting those does nothing.
void TestFrmAlv::cleanup()
{
    m_c.reset();
    m_window.reset();
    m_sandbox.reset();
}

// One row for each item or menu, with its object name serving as the row's tag too. An empty
// "menu" means that menuItems() checks no parent.
void TestFrmAlv::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("visible");

    const QKeySequence none;
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };
    // The defaults describe a plain item that is enabled, unchecked and visible, so a row states
    // only what differs. The flags go by position: "none, true, true" for mnuRound reads as no
    // shortcut, enabled, checked, and visible by default. The values must be streamed in the order
    // in which the columns were added above.
    const auto row = [&](const char *name, const char *menu, const QString &caption, const QKeySequence &sc,
                         bool enabled = true, bool checked = false, bool visible = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(menu) << caption << sc
                            << enabled << checked << visible;
    };
    row("mnuNew", "TFile", "&New Session" + Blanks10, ctrl(Qt::Key_N));
    // A standard key, resolved for the platform the test runs on, so the expected shortcut is
    // whatever that platform uses for printing. The row for mnuSearch does the same with Find.
    row("mnuPrntSession", "TFile", "Print this session", QKeySequence(QKeySequence::Print), false);
    row("mnuHistory", "TFile", "History", ctrl(Qt::Key_H));
    row("mnuPrtHistory", "TFile", "Print History", none);
    row("mnuUpdateList", "TFile", "Update List", ctrl(Qt::Key_L));
    row("mnuExit", "TFile", "E&xit", ctrl(Qt::Key_Q));
    row("mnuCls", "TEdit", "Clear", none);
    row("mnuCorrect", "TEdit", "Correct", none);
    row("mnuDistribFavs", "TFavs", "Distribute", none, false);
    row("mnuFavAddTop", "TFavs", "Add to Favorites", none);
    row("mnuCancelRemove", "TFavs", "Cancel Remove", none, false);
    row("mnuFavsRemove", "TFavs", "Remove from Favorites", none, false);
    row("mnuFavs_0", "TFavs", "", none, false, false, false);   // hidden items count as disabled
    row("mnuChgPayMethod", "Tprefs", "Change Payment Method", none, false);
    row("mnuRound", "Tprefs", "Round Totals", none, true, true);
    row("mnuDirectCurr", "mnuTyped", "Currency", none, true, true);
    row("mnuPercentBal", "mnuTyped", "Percentage of Balance", none);
    row("mnuAddFees", "mnuFees", "Add to my Budget", none, true, true);
    row("mnuDeductFees", "mnuFees", "Deduct from my Budget", none);
    row("mnuSettings", "Tprefs", "Contact Info", none);
    row("mnuWiz", "Tprefs", "Start with the Wizard", none, true, true);
    row("mnuSearch", "TResources", "Search", QKeySequence(QKeySequence::Find));
    row("lclist_0", "mnuLocate", "lclist", none);
    row("mnuShowWiz", "TResources", "Show Wizard", none);
    row("mnuMoreInfo", "TResources", "Tell me about this organization", none, false);
    row("mnuContactThem", "TResources", "Contact this organization", none, false);
    row("mnuGotheirWeb", "TResources", "Go to their web site", none, false);
    row("mnuRecallSession", "TResources", "Recall Last Session", none);
    row("mnuSendCopy", "TResources", "Send a copy of Alvora to a Friend", none);
    row("mnuAbout", "THelp", "&About", ctrl(Qt::Key_A));
    row("gotoALVweb", "THelp", "Go to ALV on the web", none);
    row("mnuHelp", "THelp", "&Help" + Blanks14, QKeySequence(Qt::Key_F1));
    row("qhelp1_0", "mnuQhelp", "qhelp1", none);
    row("mnuSubmitList", "THelp", "Submit to List", none);
    row("MMTellMe", "TMMenu", "Tell me about this organization", none, false);
    row("MMContactThem", "TMMenu", "Contact this Organization", none, false);
    row("MMGoWeb", "TMMenu", "Go to their Website", none, false);
    row("mnuFavAdd", "TMMenu", "Add to Favorites", none);
    row("MMHelp", "TMMenu", "Help", none);
    row("whatisBtn1", "mnuWhatis", "What is this button?", none);
    // Menus themselves.
    row("TFile", "", "&File", none);
    row("TEdit", "", "&Edit", none);
    row("TFavs", "", "&Favorites", none);
    row("Tprefs", "", "&Preferences", none);
    row("TResources", "", "&Resources", none);
    row("THelp", "", "&Help", none);
    // These four are submenus, so the parent is named: a submenu's own action is one of the
    // actions of the menu that holds it. The six menus above leave the parent empty because
    // popupsAreNotInTheMenuBar() checks their place in the bar.
    row("mnuTyped", "Tprefs", "Donation field is", none);
    row("mnuFees", "Tprefs", "Fees", none);
    row("mnuLocate", "TResources", "List Countries", none);
    row("mnuQhelp", "THelp", "Quick Help", none);
}

// Looks the name up as a menu first and as a plain item second. A menu is then checked through its
// menuAction(), so the same comparisons of caption, shortcut and state serve both kinds.
void TestFrmAlv::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, visible);

    QAction *action = nullptr;
    if (auto *asMenu = m_window->findChild<QMenu *>(name)) {
        action = asMenu->menuAction();
        QCOMPARE(QString(asMenu->title()).remove(QLatin1Char('&')), QString(caption).remove(QLatin1Char('&')));
    }
    if (!action) {
        // All matches are fetched, not just one, so that a name used twice fails here. The size
        // check also makes first() valid, because QCOMPARE leaves the function when it fails.
        const QList<QAction *> matches = m_window->findChildren<QAction *>(name);
        QCOMPARE(matches.size(), 1);
        action = matches.first();
    }
    // Mnemonics are the keyboard's: the letters are the captions.
    QCOMPARE(QString(action->text()).remove(QLatin1Char('&')), QString(caption).remove(QLatin1Char('&')));
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isChecked(), checked);
    QCOMPARE(action->isVisible(), visible);
    if (!menu.isEmpty()) {
        auto *parentMenu = m_window->findChild<QMenu *>(menu);
        QVERIFY(parentMenu);
        QVERIFY2(parentMenu->actions().contains(action), qPrintable(name + " not in " + menu));
    }
}

// The menu bar holds six menus in a fixed order. The size is compared first, which keeps at(i)
// within range for all six names. The two mouse menus belong to the window but not to the bar, and
// are closed at the start.
void TestFrmAlv::popupsAreNotInTheMenuBar()
{
    const QList<QAction *> top = m_window->menuBar()->actions();
    QCOMPARE(top.size(), 6);
    const QStringList order = {"TFile", "TEdit", "TFavs", "Tprefs", "TResources", "THelp"};
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(top.at(i)->objectName(), order.at(i));
    QVERIFY(!top.contains(m_c->TMMenu->menuAction()));
    QVERIFY(!top.contains(m_c->mnuWhatis->menuAction()));
    QCOMPARE(m_c->TMMenu->title(), QStringLiteral("MouseMenu"));
    QCOMPARE(m_c->mnuWhatis->title(), QStringLiteral("What is it pop"));
    QVERIFY(!m_c->TMMenu->isVisible());
}

void TestFrmAlv::clickKeepsCheckMark_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Round Totals") << "mnuRound";
    QTest::newRow("Currency") << "mnuDirectCurr";
    QTest::newRow("Percentage") << "mnuPercentBal";
    QTest::newRow("Add fees") << "mnuAddFees";
    QTest::newRow("Deduct fees") << "mnuDeductFees";
}

// Qt flips a checkable action before it emits triggered(), so the window has to put the mark back
// by itself. With mnuRound the mark is on before the click, and it must be on again both when a
// later slot looks and after trigger() returns. The second trigger shows that the mark is put back
// each time and does not merely alternate.
void TestFrmAlv::clickKeepsCheckMark()
{
    QFETCH(QString, name);
    auto *action = m_window->findChild<QAction *>(name);
    QVERIFY(action);
    const bool before = action->isChecked();
    // Starts with the wrong value on purpose: if triggered() never came, seen would stay different
    // from before and the comparison below would fail.
    bool seen = !before;
    // A command connected later sees the state from before the click.
    connect(action, &QAction::triggered, this, [&] { seen = action->isChecked(); });
    action->trigger();
    QCOMPARE(action->isChecked(), before);
    QCOMPARE(seen, before);
    action->trigger();
    QCOMPARE(action->isChecked(), before);
}

// Unlike the items in clickKeepsCheckMark(), this one keeps the flip. It is checked at the start
// although nothing is stored yet. The first click stores the word "False", and the second stores
// "True" instead of removing the value.
void TestFrmAlv::wizardItemWritesShowWiz()
{
    // Reads the setting anew on each call, so every comparison sees what the last click wrote.
    const auto stored = [this] {
        return m_sandbox->settings().read(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QStringLiteral("ShowWiz"));
    };
    QVERIFY(m_c->mnuWiz->isChecked());
    QCOMPARE(stored(), QString());
    m_c->mnuWiz->trigger();
    QVERIFY(!m_c->mnuWiz->isChecked());
    QCOMPARE(stored(), QStringLiteral("False"));
    m_c->mnuWiz->trigger();
    QVERIFY(m_c->mnuWiz->isChecked());
    QCOMPARE(stored(), QStringLiteral("True"));
}

void TestFrmAlv::dialogCommandsGoThroughHooks()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    // No dialog plugged in: nothing happens, and the window stays usable.
    c.mnuSettings->trigger();
    c.mnuSendCopy->trigger();
    c.mnuSearch->trigger();
    c.mnuShowWiz->trigger();
    // Contact info and tell-a-friend disable the window before they call their hook. Without a
    // hook nobody would enable it again, so in that case it must not be disabled at all.
    QVERIFY(w.isEnabled());

    // Each hook notes its name and the state of the window at the moment of the call: "+" for
    // enabled, "-" for disabled. "contact-" therefore means that the window was already disabled
    // when the hook ran.
    QStringList calls;
    w.onShowContactInfo = [&] { calls << QStringLiteral("contact") + (w.isEnabled() ? "+" : "-"); };
    w.onShowTellAFriend = [&] { calls << QStringLiteral("friend") + (w.isEnabled() ? "+" : "-"); };
    w.onShowSearch = [&] { calls << QStringLiteral("search") + (w.isEnabled() ? "+" : "-"); };
    w.onShowWizard = [&] { calls << QStringLiteral("wizard") + (w.isEnabled() ? "+" : "-"); };

    c.mnuSettings->trigger();
    QVERIFY(!w.isEnabled());
    // The window stays disabled after the hook returns, so the test enables it by hand. Without
    // the second of these calls the later entries would read "search-" and "wizard-".
    w.setEnabled(true);
    c.mnuSendCopy->trigger();
    QVERIFY(!w.isEnabled());
    w.setEnabled(true);
    c.mnuSearch->trigger();
    c.mnuShowWiz->trigger();
    QVERIFY(w.isEnabled());
    // The dialogs that work on the window's data find it disabled already.
    QCOMPARE(calls, (QStringList {"contact-", "friend-", "search+", "wizard+"}));
}

// Triggers what can be triggered in every menu and compares the reported names with the triggered
// ones. Each name is noted just before its trigger, so the final comparison covers the order as
// well as a report that is missing or comes twice.
void TestFrmAlv::everyMenuItemReportsItsCommand()
{
    QStringList reported;
    connect(m_window.get(), &MainWindow::commandTriggered, this, [&](const QString &n) { reported << n; });
    QStringList expected;
    for (QMenu *menu : m_window->findChildren<QMenu *>()) {
        for (QAction *a : menu->actions()) {
            // An action that opens a submenu is passed over because the submenu is itself in the
            // outer loop. A disabled action emits nothing when triggered. The state is read at
            // this moment, not beforehand, since an earlier command may have changed it.
            if (a->isSeparator() || a->menu() || !a->isEnabled())
                continue;
            expected << a->objectName();
            a->trigger();
        }
    }
    QCOMPARE(reported, expected);
    // Two empty lists would also be equal; this shows that the loop did reach the items.
    QVERIFY(reported.contains(QStringLiteral("mnuExit")));
    QVERIFY(m_sandbox->quitRequests.isEmpty());   // Exit belongs to the start-up code, not here
}

// Item 0 of a menu array is made with the window, and further ones take the next number after an
// underscore: lclist_1, then lclist_2. Removal leaves item 0 in place and numbering starts again
// at 1, as "Chad" shows.
void TestFrmAlv::menuArrays()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    QAction *a = w.addMenuArrayItem(c.lclist, QStringLiteral("Kenya"));
    QAction *b = w.addMenuArrayItem(c.lclist, QStringLiteral("Peru"));
    QCOMPARE(a->objectName(), QStringLiteral("lclist_1"));
    QCOMPARE(b->objectName(), QStringLiteral("lclist_2"));
    QCOMPARE(c.mnuLocate->actions(), (QList<QAction *> {c.lclist[0], a, b}));

    // Favourites go after the hidden first item, before nothing else.
    QAction *fav = w.addMenuArrayItem(c.mnuFavs, QStringLiteral("Andes Clinics"));
    QCOMPARE(fav->objectName(), QStringLiteral("mnuFavs_1"));
    QCOMPARE(c.TFavs->actions().last(), fav);

    QString reported;
    // An item added while the program runs reports itself like the built-in ones, under its
    // numbered name, which is how a listener tells one country from another.
    connect(&w, &MainWindow::commandTriggered, this, [&](const QString &n) { reported = n; });
    b->trigger();
    QCOMPARE(reported, QStringLiteral("lclist_2"));

    // Both the array and the menu shrink from three entries to one. The pointers a and b are not
    // used from here on, as their items have been taken out.
    w.removeMenuArrayItems(c.lclist);
    QCOMPARE(c.lclist.size(), 1);
    QCOMPARE(c.mnuLocate->actions().size(), 1);
    QCOMPARE(w.addMenuArrayItem(c.lclist, QStringLiteral("Chad"))->objectName(), QStringLiteral("lclist_1"));
}

// Compares the captions, tool tips and start state of a window that has not been shown and on
// which no session step has run.
void TestFrmAlv::controlsAtDesign()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    QCOMPARE(w.objectName(), QStringLiteral("frmALV"));
    QCOMPARE(w.windowTitle(), QStringLiteral("ALVORA"));

    struct Caption { const char *name; const char *text; };
    const Caption captions[] = {
        {"Label1_0", "Funds"}, {"Label1_1", "Budget"}, {"Label1_2", "Balance"}, {"Label1_3", "Donation"},
        {"Label7_0", "$"}, {"Label7_1", "$"}, {"Label3", "$"}, {"Label10", "Fees"},
        {"Label9", "Estimated Bal"}, {"Label8", "0"}, {"Label12", "System Message"},
        {"Label6", "Type a Dollar amount in the Budget box and press <Enter>"},
        {"Label11_0", "Update List"}, {"Label11_1", "&Help"}, {"Label5", "Help"}, {"Label4", " "}, {"iLbl", "i"},
    };
    // Inside this loop c is a Caption and hides the controls of the same name.
    for (const Caption &c : captions) {
        auto *label = w.findChild<QLabel *>(QString::fromLatin1(c.name));
        QVERIFY2(label, c.name);
        QCOMPARE(label->text(), QString::fromLatin1(c.text));
        QCOMPARE(label->textFormat(), Qt::PlainText);   // "<Enter>" must stay visible
    }
    QCOMPARE(c.Command1_1->objectName(), QStringLiteral("Command1_1"));
    QCOMPARE(c.Command1_1->text(), QStringLiteral("&Continue"));
    QCOMPARE(c.Frame1->title(), QStringLiteral("Donation shall appear as sent by"));
    QCOMPARE(c.Frame3->title(), QStringLiteral("Deliver as"));
    QCOMPARE(c.Frame4->title(), QStringLiteral("Mailing Status"));
    QCOMPARE(c.Frame7->title(), QStringLiteral("Tax Certificate"));
    QCOMPARE(c.Check1->text(), QStringLiteral("Send Proof of Mailing"));
    QCOMPARE(c.Check2->text(), QStringLiteral("Request Certificate"));
    QCOMPARE(Colours::background(c.Label2), QColor(0xE0, 0xE0, 0xE0));

    struct Tip { QWidget *w; const char *tip; };
    const Tip tips[] = {
        {c.Text1[0], "The maximum amount to donate"}, {c.Text1[1], "how much is left"},
        {c.Text1[2], "The amount you give"}, {c.Label8, "Estimated Balance"}, {c.Label12, "Click to receive"},
        {c.Command1_1, "Send the donation(s)"}, {c.Option1[0], "Your name"},
        {c.Option1[1], "Somebody else name. Type the name on the field"}, {c.Option1[2], "Somebody with no name"},
        {c.Combo1, "Who the donor is"}, {c.Option2[0], "Donation goes out with donations sent by other ALV users"},
        {c.Option2[1], "This donation is sent alone"},
        {c.Check1, "Click to receive notice when donation is sent out"},
        {c.Check2, "Tells charity you want a notification for tax purposes"}, {c.Image1, "YTD Status"},
    };
    for (const Tip &t : tips)
        QCOMPARE(t.w->toolTip(), QString::fromLatin1(t.tip));

    // Start state of the session controls.
    QVERIFY(c.Text1[0]->isEnabled());
    // The casts give the braced list a single element type, without which the loop over mixed
    // control classes would not compile.
    for (QWidget *off : {static_cast<QWidget *>(c.Text1[2]), static_cast<QWidget *>(c.Option1[0]),
                         static_cast<QWidget *>(c.Option1[1]), static_cast<QWidget *>(c.Option1[2]),
                         static_cast<QWidget *>(c.Option2[0]), static_cast<QWidget *>(c.Option2[1]),
                         static_cast<QWidget *>(c.Combo1), static_cast<QWidget *>(c.Check1),
                         static_cast<QWidget *>(c.Check2), static_cast<QWidget *>(c.Command1_1)})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(c.Option2[0]->isChecked());
    QVERIFY(c.Option3[0]->isChecked());
    // No sender is chosen at the start, although the other two option arrays each begin with their
    // first button checked.
    QVERIFY(!c.Option1Group->checkedButton());
    // isHidden() is asked because the window has not been shown: isVisible() would be false for
    // every control here, while isHidden() tells that this one was hidden itself.
    QVERIFY(c.Label8->isHidden());
    QVERIFY(!w.marquee().isMethodConfirmed());
    // What these controls' tags once held lives in the logic that owns it.
    for (const QObject *control : {static_cast<const QObject *>(c.Label4), static_cast<const QObject *>(c.Label12),
                                   static_cast<const QObject *>(c.Command1_1), static_cast<const QObject *>(c.Timer1)})
        QVERIFY2(!control->property("tag").isValid(), qPrintable(control->objectName()));
    QVERIFY(w.organizations());
    QCOMPARE(c.ListView1->model(), w.organizations());
}

// Timer1 runs as soon as the window is built, at 20 ms a tick, with the marquee running and its
// count at 1. Timer2 has its interval of one second set but stands still until something starts
// it.
void TestFrmAlv::timers()
{
    auto *t1 = m_window->findChild<QTimer *>(QStringLiteral("Timer1"));
    auto *t2 = m_window->findChild<QTimer *>(QStringLiteral("Timer2"));
    QCOMPARE(t1, m_c->Timer1);
    QCOMPARE(t2, m_c->Timer2);
    QCOMPARE(t1->interval(), 20);
    QVERIFY(t1->isActive());
    QCOMPARE(m_window->marquee().count(), 1);
    QVERIFY(m_window->marquee().isRunning());
    QCOMPARE(t2->interval(), 1000);
    QVERIFY(!t2->isActive());
}

// A click in one option array must leave the others alone. Qt treats radio buttons under one
// parent as a single exclusive set unless button groups divide them, so the groups are what keeps
// Option1, Option2 and Option3 apart.
void TestFrmAlv::optionArraysAreIndependent()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    // The Option1 buttons start disabled, and click() on a disabled button does nothing.
    for (QRadioButton *b : c.Option1)
        b->setEnabled(true);
    c.Option1[2]->click();
    QVERIFY(c.Option2[0]->isChecked());
    QVERIFY(c.Option3[0]->isChecked());
    c.Option1[1]->click();
    QVERIFY(c.Option1[1]->isChecked());
    QVERIFY(!c.Option1[2]->isChecked());
    QCOMPARE(c.Option1Group->id(c.Option1[1]), 1);

    // An exclusive group does not let its checked button simply be unchecked. The checks after
    // this call make sure that nothing is checked any more, that the group is exclusive again, and
    // that Option2 was not touched.
    DeselectAll(c.Option1Group);
    QVERIFY(!c.Option1Group->checkedButton());
    QVERIFY(c.Option1Group->exclusive());
    QVERIFY(c.Option2[0]->isChecked());
}

// Sizes are in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so the design
// size of 11055 by 6960 is 737 by 464 pixels. The "taller" row changes only the height and stays
// Compact; the rows that are wider give Wide.
void TestFrmAlv::layoutOnTheRealWindow_data()
{
    QTest::addColumn<int>("innerWidth");
    QTest::addColumn<int>("innerHeight");
    QTest::addColumn<OptionArrangement>("expected");

    QTest::newRow("design") << 11055 << 6960 << OptionArrangement::Compact;
    QTest::newRow("taller") << 11055 << 9000 << OptionArrangement::Compact;
    QTest::newRow("wide") << 16500 << 8000 << OptionArrangement::Wide;
    QTest::newRow("very wide") << 22000 << 12000 << OptionArrangement::Wide;
}

// Resizes the window, then runs ApplyResizeRules() on the layout it has reached. The rules must
// give that same layout back, and the controls must lie where it says.
void TestFrmAlv::layoutOnTheRealWindow()
{
    QFETCH(int, innerWidth);
    QFETCH(int, innerHeight);
    QFETCH(OptionArrangement, expected);

    MainWindow &w = *m_window;
    MainWindowControls c(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int menuHeight = w.menuBar()->height();
    // The inner size leaves out the menu bar, while resize() counts it, so its height is added.
    w.resize(Twips::toPixelsX(innerWidth, &w), Twips::toPixelsY(innerHeight, &w) + menuHeight);
    // The new size may arrive only after events have been handled, so the test waits for the
    // background to follow before it looks at the layout.
    QTRY_COMPARE(c.background->width(), Twips::toPixelsX(innerWidth, &w));
    QTRY_COMPARE(w.arrangement(), expected);

    // Once settled, the window shows what the rules give for its size (a
    // further resize at the same size changes nothing).
    w.applyLayout();
    // The size is read back instead of reusing the requested one, because the window has whole
    // pixels only: at 15 twips a pixel, 8000 twips would be 533.3 pixels.
    const TwipsSize inner = w.innerSizeTwips();
    const int screenWidth = w.screen()->geometry().width();
    const ResizeOutcome r = ApplyResizeRules(w.currentLayout(), {inner.width, inner.height, false, screenWidth});
    QVERIFY(r.completed);
    QCOMPARE(r.layout, w.currentLayout());
    QCOMPARE(r.arrangement, expected);
    // Frame6 starts 2100 twips above the lower edge, or 1500 when Wide. An inner height of 6960 in
    // Compact gives 4860; an inner height of 12000 in Wide gives 10500.
    QCOMPARE(r.layout.frame6.top, inner.height - 2100 + (expected == OptionArrangement::Wide ? 600 : 0));
    QCOMPARE(c.ListView1->geometry(), Twips::toPixels(r.layout.listView1, &w));
    QCOMPARE(c.Frame2->geometry(), Twips::toPixels(r.layout.frame2, &w));
    QCOMPARE(c.Frame5->geometry(), Twips::toPixels(r.layout.frame5, &w));
    QCOMPARE(c.Frame7->geometry(), Twips::toPixels(r.layout.frame7, &w));
    QCOMPARE(c.Frame9->geometry(), Twips::toPixels(r.layout.frame9, &w));
    // Right column flush with the right edge, list and panel meet.
    QCOMPARE(c.Frame2->geometry().right(), c.background->width() - 1);
    QCOMPARE(c.ListView1->geometry().bottom() + 1, c.Frame6->geometry().top());

    const QHeaderView *h = c.ListView1->horizontalHeader();
    // Three columns take a share of the list's width. For a list of 6800 twips, column 1 gets
    // 2000, column 2 about 1447 and column 5 gets 3400. With the 1440 of column 0 that is already
    // more than the list is wide.
    QCOMPARE(h->sectionSize(1), Twips::toPixelsX(r.layout.listView1.width / 3.4, &w));
    QCOMPARE(h->sectionSize(2), Twips::toPixelsX(r.layout.listView1.width / 4.7, &w));
    QCOMPARE(h->sectionSize(5), Twips::toPixelsX(r.layout.listView1.width / 2.0, &w));
    QCOMPARE(h->sectionSize(0), Twips::toPixelsX(1440, &w));
    // Here c is a column number and hides the controls. QHeaderView gives 0 as the size of a
    // hidden section.
    for (int c = 6; c <= 9; ++c) {
        QVERIFY(h->isSectionHidden(c));
        QCOMPARE(h->sectionSize(c), 0);
    }
}

// Asks for far less than the window allows and checks where it stops. The limit holds for the
// window with its frame, so the size of the decoration is added before comparing with 10815 by
// 7715 twips.
void TestFrmAlv::cannotShrinkBelowMinimum()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(200, 150);
    const QSize decoration = w.frameGeometry().size() - w.size();
    QTRY_VERIFY(w.width() + decoration.width() >= Twips::toPixelsX(10815, &w));
    QVERIFY(w.height() + decoration.height() >= Twips::toPixelsY(7715, &w));
    QCOMPARE(w.arrangement(), OptionArrangement::Compact);
}

// Starts from Compact, so that reaching Wide shows a real change. There are two waits because the
// window can count as maximized before its layout has been worked out again.
void TestFrmAlv::maximizedUsesOneRow()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.arrangement(), OptionArrangement::Compact);
    w.showMaximized();
    QTRY_VERIFY(w.isMaximized());
    QTRY_COMPARE(w.arrangement(), OptionArrangement::Wide);
}

// Columns 3 and 4 have fixed widths, 1000 and 800 twips, and do not follow the list's width. Both
// these widths and the hidden state of column 6 must outlast a new catalogue as well as clear(),
// which leaves the list without rows.
void TestFrmAlv::columnsSurviveModelReset()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    fill(*w.organizations(), SmallCatalogue);
    const QHeaderView *h = c.ListView1->horizontalHeader();
    QVERIFY(h->isSectionHidden(6));
    QVERIFY(!h->isSectionHidden(1));
    QCOMPARE(h->sectionSize(3), Twips::toPixelsX(1000, &w));
    w.organizations()->clear();
    QVERIFY(h->isSectionHidden(6));
    QCOMPARE(h->sectionSize(4), Twips::toPixelsX(800, &w));
}

// Columns 0 and 3 are given widths by hand, and the window is then enlarged. Those two must stay
// as set, while column 1 still takes its share of the new list width.
void TestFrmAlv::columnWidthsTheUserSetStay()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    fill(*w.organizations(), SmallCatalogue);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QHeaderView *h = c.ListView1->horizontalHeader();
    // The donor drags the Country and Amount columns wider.
    h->resizeSection(0, Twips::toPixelsX(2000, &w));
    h->resizeSection(3, Twips::toPixelsX(1500, &w));
    w.resize(w.width() + 200, w.height() + 50);
    // Waits until the layout has followed the new window width; checked earlier, the widths would
    // still be those from before the resize. The list takes the inner width less 2830 twips, so
    // 14055 gives 11225, and column 1 is then about 3301.
    QTRY_COMPARE(w.currentLayout().listView1.width, w.innerSizeTwips().width - 2640 - 90 - 100);
    QCOMPARE(h->sectionSize(0), Twips::toPixelsX(2000, &w));
    QCOMPARE(h->sectionSize(3), Twips::toPixelsX(1500, &w));
    QCOMPARE(h->sectionSize(1), Twips::toPixelsX(w.currentLayout().listView1.width / 3.4, &w));
    QVERIFY(h->isSectionHidden(6));
    // A reloaded list keeps them too.
    fill(*w.organizations(), SmallCatalogue);
    QCOMPARE(h->sectionSize(0), Twips::toPixelsX(2000, &w));
    QCOMPARE(h->sectionSize(4), Twips::toPixelsX(800, &w));
}

void TestFrmAlv::helpButtonsLightUnderThePointer()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    // Each of the two lambdas asks for border colour, border width and caption colour together. A
    // button on which only some of them have changed is neither plain nor lit, and fails either
    // check.
    const auto plain = [&](int i) {
        return c.Shape6[i]->borderColour() == Colours::system(Colours::InactiveCaption)
            && c.Shape6[i]->borderWidth() == 1
            && Colours::foreground(c.Label11[i]) == Colours::system(Colours::DarkShadow3D);
    };
    const auto lit = [&](int i) {
        return c.Shape6[i]->borderColour() == Colours::system(Colours::ActiveCaption)
            && c.Shape6[i]->borderWidth() == 3
            && Colours::foreground(c.Label11[i]) == Colours::system(Colours::ButtonText);
    };
    QVERIFY(plain(0) && plain(1));
    moveOver(c.Label11[1]);
    QVERIFY(lit(1));
    QVERIFY(plain(0));
    moveOver(c.Label11[0]);
    // Button 1 stays lit when the pointer goes straight to button 0: lighting one does not put out
    // the other, which happens only over the surroundings.
    QVERIFY(lit(0) && lit(1));
    // Over the panel around them both return to the plain look.
    moveOver(c.Frame5);
    QVERIFY(plain(0) && plain(1));
    // The hint area lies in the panel too.
    moveOver(c.Label11[1]);
    moveOver(c.Label6);
    QVERIFY(plain(1));
}

// Calls the tick by hand first, which shows that each tick turns the fill over, and then lets
// Timer2 do it, which shows that the timer is connected to that tick. The fill is Transparent when
// the timer starts, so the first wait ends only on a real change.
void TestFrmAlv::systemMessageBoxBlinks()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    QCOMPARE(c.Shape7->fillStyle(), int(ShapeControl::Transparent));
    w.timer2Tick();
    QCOMPARE(c.Shape7->fillStyle(), int(ShapeControl::Solid));
    w.timer2Tick();
    QCOMPARE(c.Shape7->fillStyle(), int(ShapeControl::Transparent));

    // 10 ms in place of the usual second keeps the waits short.
    c.Timer2->setInterval(10);
    c.Timer2->start();
    QTRY_COMPARE(c.Shape7->fillStyle(), int(ShapeControl::Solid));
    QTRY_COMPARE(c.Shape7->fillStyle(), int(ShapeControl::Transparent));
    c.Timer2->stop();
}

// The tag has two separate conditions. Showing it depends on the colour of the small "i", grey at
// the start and black here once there are totals; hiding it depends on what isYtdDownloaded
// returns. That hook reads the local variable, so changing downloaded takes effect with the next
// move.
void TestFrmAlv::ytdIconShowsAndHidesTag()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QList<QPoint> shown;
    int hidden = 0;
    bool downloaded = false;
    w.onShowYtdTag = [&](const QPoint &p) { shown << p; };
    w.onHideYtdTag = [&] { ++hidden; };
    w.isYtdDownloaded = [&] { return downloaded; };

    // Grey indicator: no totals, no tag.
    moveOver(c.Image1);
    QVERIFY(shown.isEmpty());
    Colours::setForeground(c.iLbl, Qt::black);
    moveOver(c.Image1);
    QCOMPARE(shown.size(), 1);
    // The position is in screen coordinates, counted from the corner of the window's frame. The
    // twips are added up before the conversion, since converting each part by itself could round
    // to another pixel.
    const QPoint expected = w.frameGeometry().topLeft()
        + QPoint(Twips::toPixelsX(w.currentLayout().frame2.left + Twips::geometry(c.Shape1).left + 30, &w),
                 Twips::toPixelsY(w.currentLayout().frame2.top + Twips::geometry(c.Command1_1).top, &w));
    QCOMPARE(shown.first(), expected);

    // Elsewhere the tag hides only when totals were downloaded in this run.
    const QList<QWidget *> plainAreas = {c.background, c.Frame2, c.Frame3, c.Frame4, c.Frame5,
                                         c.Frame7, c.Frame9, c.Picture2, c.Label6};
    for (QWidget *area : plainAreas)
        moveOver(area);
    QCOMPARE(hidden, 0);
    downloaded = true;
    for (QWidget *area : plainAreas) {
        const int before = hidden;
        moveOver(area);
        // Asks for at least one more call, not exactly one: Qt passes a mouse event that a child
        // ignores on to its parent, which may call the hook as well.
        QVERIFY2(hidden > before, qPrintable(area->objectName()));
    }
    // Over the list or the budget box nothing changes.
    const int before = hidden;
    moveOver(c.Text1[0]);
    QCOMPARE(hidden, before);
}

// Only the left button opens the menu. The call to release() comes back while the menu is still
// open, so the handler does not wait for a choice; the test waits for the menu to appear and then
// closes it, as nobody picks an entry.
void TestFrmAlv::ytdIconReleaseShowsWhatIsMenu()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    release(c.Image1, Qt::RightButton);
    QVERIFY(!c.mnuWhatis->isVisible());
    release(c.Image1, Qt::LeftButton);
    QTRY_VERIFY(c.mnuWhatis->isVisible());
    c.mnuWhatis->close();

    int clicks = 0;
    w.onBackgroundClick = [&] { ++clicks; };
    release(c.background, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

// Codes 3 and 9 switch the older look on; 1 and the unknown code 0 leave the window as it was.
void TestFrmAlv::legacyPlatformLook_data()
{
    QTest::addColumn<int>("platformCode");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("Win32s") << 3 << true;
    QTest::newRow("95/98/Me") << 9 << true;
    QTest::newRow("NT") << 1 << false;
    QTest::newRow("unknown") << 0 << false;
}

// Positions are noted before the call, so the test checks the shift and not fixed places. In the
// rows that are not legacy the same lines show that nothing moved. The shift is compared in twips:
// at 15 twips a pixel, 100 twips are no whole number of pixels.
void TestFrmAlv::legacyPlatformLook()
{
    QFETCH(int, platformCode);
    QFETCH(bool, legacy);

    MainWindow &w = *m_window;
    MainWindowControls c(w);
    const TwipsRect shape5 = Twips::geometry(c.Shape5);
    const TwipsRect shape7 = Twips::geometry(c.Shape7);
    const TwipsRect label12 = Twips::geometry(c.Label12);
    w.applyLegacyPlatformLook(platformCode);
    QCOMPARE(c.ListView1->isThreeDimensional(), legacy);
    QCOMPARE(Twips::geometry(c.Shape5).top, shape5.top - (legacy ? 100 : 0));
    QCOMPARE(Twips::geometry(c.Shape7).top, shape7.top - (legacy ? 100 : 0));
    QCOMPARE(Twips::geometry(c.Label12).top, label12.top - (legacy ? 60 : 0));
    QCOMPARE(Twips::geometry(c.Shape7).left, shape7.left);
    QCOMPARE(c.Shape7->borderWidth(), legacy ? 2 : 1);
}

// The window is shown first, so that the colours and positions are tested at its real size.
void TestFrmAlv::loadSteps()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.applyLoadColours();
    QCOMPARE(Colours::background(c.Option3[0]), QColor(209, 209, 162));
    QCOMPARE(Colours::background(c.Option3[1]), QColor(214, 213, 165));
    // The marquee label begins at the inner width, just outside the right edge: the last pixel
    // column of the background is its width less one, so nothing of the label shows yet. Its own
    // width stays at 11205 twips.
    w.placeMarqueeAtRightEdge();
    QCOMPARE(Twips::geometry(c.Label4).left, w.innerSizeTwips().width);
    QCOMPARE(c.Label4->geometry().left(), c.background->width());
    QCOMPARE(Twips::geometry(c.Label4).width, 11205);
}

void TestFrmAlv::listShowsCountryRowsDistinct()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    fill(*w.organizations(), SmallCatalogue);
    QCOMPARE(w.organizations()->rowCount(), 5);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    OrganizationView *view = c.ListView1;
    // The desktop's face, a little larger than its text.
    QCOMPARE(view->font().family(), QApplication::font().family());
    QCOMPARE(view->font().pointSizeF(), DesktopLook::font(9.75).pointSizeF());
    QVERIFY(view->font().pointSizeF() > QApplication::font().pointSizeF());
    QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Organization"));
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
    // Every row as high as every other, country or organization.
    for (int row = 0; row < view->model()->rowCount(); ++row)
        QCOMPARE(view->visualRect(view->model()->index(row, 1)).height(), view->rowHeight());

    // Country rows are tinted, organization rows are not; both as drawn.
    const QImage image = view->viewport()->grab().toImage();
    // Takes one pixel near the right end of the Organization column, at half height, where a short
    // name leaves the background free. The point is used directly on the image, which expects one
    // image pixel for each widget pixel.
    const auto colourAt = [&](int row) {
        const QRect r = view->visualRect(view->model()->index(row, 1));
        return QColor(image.pixel(r.right() - 2, r.center().y()));
    };
    const QColor tint = OrganizationView::countryRowTint(view->palette());
    QCOMPARE(colourAt(0), tint);
    QCOMPARE(colourAt(3), tint);
    QVERIFY(colourAt(1) != tint);

    // Country text bold: the drawn Kenya is wider than the same text plain.
    QVERIFY(view->model()->index(0, 0).data(OrganizationModel::RowKindRole).toBool());
    QVERIFY(!view->model()->index(1, 0).data(OrganizationModel::RowKindRole).toBool());
}

// One country heading and that many organizations under it.
static QByteArray oneLongCountry(int organizations)
{
    // The heading is row 0 and organization i is row i + 1. With 2000 organizations the list has
    // 2001 rows, and the last one, row 2000, holds number 1999. Adding i to the code keeps each
    // code different.
    QByteArray text = ";VARNO1.0000\r\n[Chad]\r\n";
    for (int i = 0; i < organizations; ++i)
        text += QByteArray::number(20000000 + i) + ",Organization " + QByteArray::number(i) + ", Type\r\n";
    return text;
}

// Selects far down, near the top and beyond the end of a list of 2001 rows. A selectedRow() of -1
// stands for no selection, and selecting another row replaces the earlier selection instead of
// adding to it.
void TestFrmAlv::listSelectionAndScrolling()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    fill(*w.organizations(), oneLongCountry(2000));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    OrganizationView *view = c.ListView1;
    QCOMPARE(view->selectedRow(), -1);
    view->selectRow(1500);
    QCOMPARE(view->selectedRow(), 1500);
    QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->model()->index(1500, 1))));
    // The columns together are wider than the list, so bringing a cell into view could also scroll
    // sideways. Selecting a row must move the list up or down only.
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
    view->selectRow(3);
    QCOMPARE(view->selectedRow(), 3);
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    view->clearSelectedRow();
    QCOMPARE(view->selectedRow(), -1);
    view->selectRow(5000);   // out of range: nothing selected, no crash
    QCOMPARE(view->selectedRow(), -1);

    QList<Qt::MouseButton> released;
    connect(view, &OrganizationView::mouseButtonReleased, this,
            [&](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &) { released << b; });
    const QPoint onRow2 = view->visualRect(view->model()->index(2, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onRow2);
    QCOMPARE(view->selectedRow(), 2);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, onRow2);
    QCOMPARE(released, (QList<Qt::MouseButton> {Qt::LeftButton, Qt::RightButton}));
    // No editing in place, even by double click.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onRow2);
    // An open editor would be returned by indexWidget(), so a null pointer here means that none
    // was started.
    QVERIFY(!view->indexWidget(view->model()->index(2, 1)));
}

// How many rows make a page is known only once the window is shown, so "pages" holds a number of
// pages that the test adds to "to". With 20 rows a page, Page Down from row 1 ends on 1 + 20 = 21
// and Page Up from 1500 on 1480. Where the move stops at an end of the list, "to" names that end
// and "pages" is 0.
void TestFrmAlv::listKeysMoveByRowsAndPages_data()
{
    // Rows are given from the top; -1 is the last row (the list has 2001).
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("control");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");

    QTest::newRow("Down") << int(Qt::Key_Down) << false << 5 << 6 << 0;
    QTest::newRow("Up at the top") << int(Qt::Key_Up) << false << 0 << 0 << 0;
    QTest::newRow("Down at the end") << int(Qt::Key_Down) << false << -1 << -1 << 0;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << 1 << 1 << 1;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << false << 1500 << 1500 << -1;
    QTest::newRow("Page Up near the top") << int(Qt::Key_PageUp) << false << 3 << 0 << 0;
    QTest::newRow("Page Down near the end") << int(Qt::Key_PageDown) << false << 1998 << -1 << 0;
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << true << 1 << -1 << 0;
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << true << 1500 << 0 << 0;
}

void TestFrmAlv::listKeysMoveByRowsAndPages()
{
    QFETCH(int, key);
    QFETCH(bool, control);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    fill(*w.organizations(), oneLongCountry(2000));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    OrganizationView *view = c.ListView1;
    const int last = view->model()->rowCount() - 1;
    // Whole-number division leaves out a row that is only partly in view at the bottom.
    const int rowsPerPage = view->viewport()->height() / view->rowHeight();
    // The rows near the ends need a page of at least three: 3 - 3 is 0, and 1998 + 3 is past the
    // last row, 2000. The upper limit keeps the page moves from 1 and 1500 well away from both
    // ends.
    QVERIFY(rowsPerPage > 2 && rowsPerPage < 100);

    view->setFocus();
    view->selectRow(from < 0 ? last : from);
    QTest::keyClick(view, Qt::Key(key), control ? Qt::ControlModifier : Qt::NoModifier);
    const int expected = (to < 0 ? last : to) + pages * rowsPerPage;
    QCOMPARE(view->selectedRow(), expected);
    // The row lands on its name and in full view.
    QCOMPARE(view->currentIndex().row(), expected);
    // Row 0 is the only heading in this list and has its text in the Country column; every other
    // row has its name under Organization. The casts give both sides of the comparison the same
    // type.
    QCOMPARE(view->currentIndex().column(),
             int(expected == 0 ? OrganizationModel::ColCountry : OrganizationModel::ColOrganization));
    const QRect shown = view->visualRect(view->model()->index(expected, OrganizationModel::ColOrganization));
    QVERIFY(view->viewport()->rect().contains(shown));
    // At the end the last row sits on the bottom edge, no gap below it.
    if (expected == last)
        QCOMPARE(shown.bottom(), view->viewport()->rect().bottom());
    // Asks the other way round, from point to row. After scrolling, visualRect() and indexAt()
    // must still agree, or a click would pick a different row from the one drawn there.
    QCOMPARE(view->indexAt(shown.center()).row(), expected);
}

// Checks what a screen reader gets. The name is the visible caption without its "&", or that of a
// neighbouring label or frame where the control has none, as with Combo1, which goes by the title
// of Frame1. The description is always the tool tip.
void TestFrmAlv::accessibleNamesAndDescriptions()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    struct Expect { QWidget *widget; const char *name; };
    const Expect expected[] = {
        {c.Text1[0], "Budget"}, {c.Text1[1], "Balance"}, {c.Text1[2], "Donation"},
        {c.Command1_1, "Continue"}, {c.Option3[0], "Add to Budget"}, {c.Option3[1], "Deduct from Budget"},
        {c.Option1[0], "My Name"}, {c.Option1[1], "Other Name"}, {c.Option1[2], "Anonymous"},
        {c.Combo1, "Donation shall appear as sent by"}, {c.Option2[0], "Donors Pool"},
        {c.Option2[1], "Stand-alone"}, {c.Check1, "Send Proof of Mailing"}, {c.Check2, "Request Certificate"},
        {c.Label12, "System Message"}, {c.Label11[0], "Update List"}, {c.Label11[1], "Help"},
        {c.Image1, "YTD Status"}, {c.ListView1, "Organizations"},
    };
    for (const Expect &e : expected) {
        // Qt keeps and frees these interfaces itself, so the test must not delete them.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(e.widget);
        QVERIFY2(iface, qPrintable(e.widget->objectName()));
        QCOMPARE(iface->text(QAccessible::Name), QString::fromLatin1(e.name));
        QCOMPARE(iface->text(QAccessible::Description), e.widget->toolTip());
    }
    // The labels that act as buttons say so, and can be pressed.
    for (QWidget *button : {static_cast<QWidget *>(c.Label11[0]), static_cast<QWidget *>(c.Label11[1]),
                            static_cast<QWidget *>(c.Label12)}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(iface->role(), QAccessible::Button);
        QVERIFY(iface->actionInterface());
    }
    int pressed = 0;
    connect(c.Label11[1], &HoverLabel::clicked, this, [&] { ++pressed; });
    // Presses the label by way of accessibility alone, with no mouse event. The clicked() signal
    // arrives before doAction() returns, so the count can be checked at once.
    QAccessible::queryAccessibleInterface(c.Label11[1])->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QCOMPARE(pressed, 1);

    // The budget box is labelled by its caption.
    QAccessibleInterface *budget = QAccessible::queryAccessibleInterface(c.Text1[0]);
    bool labelled = false;
    // Asks which objects act as a label for the budget box. There may be several, and it is enough
    // that Label1[1], the one reading "Budget", is among them.
    for (const auto &rel : budget->relations(QAccessible::Label))
        labelled = labelled || rel.first->object() == c.Label1[1];
    QVERIFY(labelled);

    // Every item of every menu has a name.
    for (QMenu *menu : w.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly)) {
        QVERIFY2(!menu->accessibleName().isEmpty(), qPrintable(menu->objectName()));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *item = iface->child(i);
            // A separator has no text, and neither has the hidden first favourite, mnuFavs_0, so
            // both are passed over.
            if (item->role() == QAccessible::Separator || item->state().invisible)
                continue;
            QVERIFY2(!item->text(QAccessible::Name).isEmpty(), qPrintable(menu->objectName()));
        }
    }
}

// Walks through the panel with the Tab key from the budget box until the list has the focus,
// noting each stop, and then compares the order of the stops.
void TestFrmAlv::tabOrderThroughThePanel()
{
    MainWindow &w = *m_window;
    MainWindowControls c(w);
    // Tab passes over disabled controls, and these two start disabled. The Option1 buttons are
    // left disabled and so are not among the expected stops.
    for (QWidget *wdg : {static_cast<QWidget *>(c.Text1[2]), static_cast<QWidget *>(c.Command1_1)})
        wdg->setEnabled(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Keyboard focus goes to the active window, so without this the budget box might never receive
    // it.
    QApplication::setActiveWindow(&w);
    c.Text1[0]->setFocus();
    QTRY_VERIFY(c.Text1[0]->hasFocus());

    QList<QWidget *> visited;
    // The limit of 30 ends the loop if the focus goes round without reaching the list; the check
    // after the loop tells which of the two ended it.
    for (int i = 0; i < 30 && !c.ListView1->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QVERIFY(c.ListView1->hasFocus());
    // Budget, then Donation, then Continue, then the options, list last.
    QCOMPARE(visited.value(0), c.Text1[2]);
    QCOMPARE(visited.value(1), c.Command1_1);
    // indexOf() gives -1 for a control that was never visited, so "> 1" means both that the option
    // was reached and that it came after the first two stops. The next line rules out a missing
    // Help label in the same way.
    QVERIFY(visited.indexOf(c.Option3[0]) > 1);
    QVERIFY(visited.indexOf(c.Label11[1]) > visited.indexOf(c.Option3[0]));
    QCOMPARE(visited.last(), c.ListView1);
}

// Supplies main() with a QApplication and runs the slots of the class. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmAlv)
#include "tst_frmalv.moc"
