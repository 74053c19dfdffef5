// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told: names and descriptions the windows give,
// the roles of the program's own windows, the list's cells, and the name
// changes of the hint as the session goes on.
#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "profile/gui/persinfowindow.h"
#include "records/gui/payoptwindow.h"
#include "records/paymentoptions.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/splashwindow.h"
#include "shell/gui/organizationview.h"
#include "testsandbox.h"
#include "controls.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Checks the names, descriptions and roles that the program's windows report through QAccessible,
// the interface screen readers use. Each test starts with a new sandbox and main window from
// init(), asks Qt for a widget's accessible interface and compares its answers with fixed texts;
// cleanup() takes both down again. The label test also catches the events Qt sends, through
// recordEvent() into g_events, and the list test fills the window from the small catalogue below.
const QByteArray SmallCatalogue = ";VARNO1.0000\r\n"
                                  "[Kenya]\r\n"
                                  "10000001,Clean Water Kenya, Water\r\n"
                                  "10000002,Nairobi Readers, Literacy\r\n"
                                  "[Peru]\r\n"
                                  "10000003,Andes Clinics, Health\r\n";

// Global because installUpdateHandler() takes a plain function pointer, which cannot carry the
// test object along. The object pointers are there to be compared, not followed.
QList<QPair<QObject *, QAccessible::Event>> g_events;

void recordEvent(QAccessibleEvent *event)
{
    // The event belongs to whoever sends it and may be gone after this call, so its object and
    // type are copied out.
    g_events.append({event->object(), event->type()});
}

} // namespace

class TestAccessibility final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each data row of
    // one, so no row sees what another did to the window.
    void init();
    void cleanup();

    // Qt Test pairs this with the test by the "_data" ending. When one is renamed the other must
    // follow, or the test runs without its rows.
    void changingLabelsAreReadAndAnnounced_data();
    void changingLabelsAreReadAndAnnounced();
    void ownWindowsAreDialogsOrWindows();
    void mainWindowIsNamedByItsCaption_data();
    void mainWindowIsNamedByItsCaption();
    void listCellsNameTheRow();
    void contactCountryPickerIsNamed();

private:
    // Optional, so that init() can build a new one in place for each run. It stands before m_main
    // so that the window is also destroyed first if the members go without cleanup().
    std::optional<TestSandbox> m_sandbox;
    std::unique_ptr<MainWindow> m_main;
};

void TestAccessibility::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();
    // Comes last because the window is built on the sandbox's settings, after the data folder is
    // in place.
    m_main = std::make_unique<MainWindow>(m_sandbox->settings());
}

void TestAccessibility::cleanup()
{
    // The handler goes first, so that taking the window down records nothing and g_events keeps no
    // pointers to deleted widgets. The window goes before the sandbox it was built on.
    QAccessible::installUpdateHandler(nullptr);
    g_events.clear();
    m_main.reset();
    m_sandbox.reset();
}

void TestAccessibility::changingLabelsAreReadAndAnnounced_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("newText");
    QTest::newRow("hint") << QStringLiteral("Label6") << QStringLiteral("Hint")
                          << QStringLiteral("Select from the list another organization to donate to.");
    QTest::newRow("estimate") << QStringLiteral("Label8") << QStringLiteral("Estimated Bal")
                              << QStringLiteral("90.00");
    // The blank at the end belongs to the text: the last check of the test compares the whole
    // string, so the name must keep it.
    QTest::newRow("payment method line") << QStringLiteral("Label4") << QStringLiteral("News line")
                                         << QStringLiteral("e-check Payment method ");
}

void TestAccessibility::changingLabelsAreReadAndAnnounced()
{
    QFETCH(QString, label);
    QFETCH(QString, description);
    QFETCH(QString, newText);
    auto *shown = control<QLabel>(*m_main, label.toLatin1().constData());
    // control() has already recorded a missing label but returned null; this check is what ends
    // the test before the pointer is used.
    QVERIFY(shown);
    shown->show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(iface);
    // The label's text is what is read, with the description saying what it is.
    QCOMPARE(iface->text(QAccessible::Name), shown->text());
    QCOMPARE(iface->text(QAccessible::Description), description);
    // Only the hint's row looks at the frame Picture2 as well, which must carry the name that
    // Label6 has as its description.
    if (label == QLatin1String("Label6"))
        QCOMPARE(QAccessible::queryAccessibleInterface(control<QWidget>(*m_main, "Picture2"))->text(QAccessible::Name),
                 QStringLiteral("Hint"));

    // A new text is sent as a name change (only where a platform bridge is
    // active: not on the offscreen platform; scripts/check-accessibility
    // watches it through AT-SPI).
    QAccessible::installUpdateHandler(recordEvent);
    // A request that the platform may ignore, so isActive() is read back to learn whether events
    // can be expected at all.
    QAccessible::setActive(true);
    const bool active = QAccessible::isActive();
    shown->setText(newText);
    // The result is kept and the handler removed before anything is checked, since a failing
    // QVERIFY returns at once and would leave the handler installed.
    const bool announced = g_events.contains({shown, QAccessible::NameChanged});
    QAccessible::installUpdateHandler(nullptr);
    if (active)
        QVERIFY(announced);
    // Holds with or without events: the interface fetched before the change must give the new
    // text.
    QCOMPARE(iface->text(QAccessible::Name), newText);
}

void TestAccessibility::mainWindowIsNamedByItsCaption_data()
{
    // Titles to set one after the other; the empty list leaves the window with the title it was
    // built with.
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("design") << QStringList{};
    QTest::newRow("loaded") << QStringList{"Alvora"};
    QTest::newRow("last session recalled") << QStringList{"Alvora", "Alvora - Last Session: 08-17-2003"};
    QTest::newRow("recalled twice") << QStringList{"Alvora - Last Session: 08-17-2003",
                                                   "Alvora - Last Session: 01-05-2004"};
}

void TestAccessibility::mainWindowIsNamedByItsCaption()
{
    QFETCH(QStringList, captions);
    for (const QString &caption : captions)
        m_main->setWindowTitle(caption);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m_main.get());
    QVERIFY(iface);
    // The last title counts: "recalled twice" sets the 2003 session and then the 2004 one, and
    // only the latter may be the name. With no titles the expected name is the capitals of the
    // design.
    QCOMPARE(iface->text(QAccessible::Name), captions.isEmpty() ? QStringLiteral("ALVORA") : captions.last());
}

void TestAccessibility::ownWindowsAreDialogsOrWindows()
{
    SplashWindow splash;
    PaymentOptions options;
    // Takes the options declared above it, which therefore outlive the window.
    PayOptWindow payOpt(options, m_sandbox->dataPaths());
    struct Expect { QWidget *window; QAccessible::Role role; QString name; };
    const Expect expected[] = {
        {&splash, QAccessible::Window, QStringLiteral("Alvora")},
        {&payOpt, QAccessible::Dialog, QStringLiteral(" Payment Options")},
        {m_main.get(), QAccessible::Window, QStringLiteral("ALVORA")},
    };
    for (const Expect &e : expected) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(e.window);
        // The object name in the message tells which of the three windows failed, as the line
        // number is the same for all.
        QVERIFY2(iface, qPrintable(e.window->objectName()));
        QCOMPARE(iface->role(), e.role);
        QCOMPARE(iface->text(QAccessible::Name), e.name);
    }
    // A control inside keeps its own role.
    QCOMPARE(QAccessible::queryAccessibleInterface(payOpt.Option1[0])->role(), QAccessible::RadioButton);
}

void TestAccessibility::listCellsNameTheRow()
{
    MainWindow &w = *m_main;
    MainWindowControls c(w);
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(SmallCatalogue, *store);
    // The model takes over the store; the local pointer is empty from here on.
    w.organizations()->reset(std::move(store));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    OrganizationView *view = c.ListView1;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    QVERIFY(list && list->tableInterface());
    QAccessibleTableInterface *table = list->tableInterface();
    // Two headings and three organizations: Kenya 0, Clean Water Kenya 1, Nairobi Readers 2, Peru
    // 3, Andes Clinics 4. The catalogue's first line makes no row.
    QCOMPARE(table->rowCount(), 5);

    // Headings say that they are countries; organizations do not.
    QCOMPARE(table->cellAt(0, OrganizationModel::ColCountry)->text(QAccessible::Name), QStringLiteral("Kenya"));
    QCOMPARE(table->cellAt(0, OrganizationModel::ColCountry)->text(QAccessible::Description), QStringLiteral("country"));
    QCOMPARE(table->cellAt(1, OrganizationModel::ColOrganization)->text(QAccessible::Description), QString());

    // The current cell is the one that names the row, by keys or by selection.
    view->setFocus();
    view->selectRow(0);
    QCOMPARE(view->currentIndex().column(), int(OrganizationModel::ColCountry));
    // One step down from a heading also changes the column, from the country to the organization,
    // because the name of row 1 stands there.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->selectedRow(), 1);
    QCOMPARE(view->currentIndex().column(), int(OrganizationModel::ColOrganization));
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("Clean Water Kenya"));
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("Andes Clinics"));
    // Along the row the keys still reach the other cells.
    QTest::keyClick(view, Qt::Key_Right);
    // Right moves the current cell only; row 4 stays selected. The Up key that follows starts from
    // this type cell and must still land on the cell that names row 3, "Peru".
    QCOMPARE(view->currentIndex().column(), int(OrganizationModel::ColType));
    QCOMPARE(view->selectedRow(), 4);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("Peru"));
    view->selectRow(2);
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("Nairobi Readers"));
}

void TestAccessibility::contactCountryPickerIsNamed()
{
    PersInfoWindow info(m_sandbox->dataPaths());
    // An editable combo box holds a line edit with an interface of its own, so both must carry the
    // name. Without an editor lineEdit() is null and the check of the interface fails.
    for (QWidget *w : {static_cast<QWidget *>(info.Combo1), static_cast<QWidget *>(info.Combo1->lineEdit())}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Country"));
    }
    // The other boxes are named by the label beside them.
    QCOMPARE(QAccessible::queryAccessibleInterface(info.Text1[0])->text(QAccessible::Name),
             info.Label1[0]->text().remove(QLatin1Char('&')));
}

// Makes this file a program of its own. The class with Q_OBJECT is declared in a .cpp file, so
// moc's output has to be included after it.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
