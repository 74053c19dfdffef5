// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/gui/searchwindow.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Rows: 0 Europe, 1 Red Help, 2 Kind Hearts, 3 Espana, 4 Blue Help,
// 5 Rivers, 6 Redonda, 7 Self help Trust.
const QByteArray Catalogue("[Europe]\r\n"
                           "00000042 Red Help, Humanitarian aid\r\n"
                           "00000043 Kind Hearts, Health\r\n"
                           "[Espana]\r\n"
                           "00000044 Blue HELP, Animal welfare\r\n"
                           "00000045 Rivers, Environment\r\n"
                           "[Redonda]\r\n"
                           "00000046 Self help Trust, Relief\r\n");

// One step of a search: the text put into the box and the row that a single press of the button
// should report. The -1 is only the table's mark, as the window emits no signal for a miss.
struct Press
{
    QString text;
    int row;   // -1: nothing found
};

} // namespace

// Lets a whole sequence of presses travel as one column of the data table.
Q_DECLARE_METATYPE(QList<Press>)

class TestFrmSrch final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controls();
    void presses_data();
    void presses();
    void keyboard();
    void pastedLineFinds_data();
    void pastedLineFinds();
    void pastShortRowNumbers();
    void placement();

private:
    // Declared before the window, which is built on a reference to it, so the window is destroyed
    // first in any case.
    std::unique_ptr<OrganizationModel> m_model;
    std::unique_ptr<SearchWindow> m_window;
};

void TestFrmSrch::init()
{
    m_model = std::make_unique<OrganizationModel>();
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(Catalogue, *store);
    // The store is filled first and then moved into the model, which owns it from here on.
    m_model->reset(std::move(store));
    m_window = std::make_unique<SearchWindow>(*m_model);
}

void TestFrmSrch::cleanup()
{
    m_window.reset();
    m_model.reset();
}

void TestFrmSrch::controls()
{
    SearchWindow &w = *m_window;
    QCOMPARE(w.objectName(), QStringLiteral("frmSrch"));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Find"));
    QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(w.Label1->text(), QStringLiteral("Word"));
    QCOMPARE(w.Label1->buddy(), w.Text1);
    QCOMPARE(w.Text1->accessibleName(), QStringLiteral("Word"));
    QCOMPARE(w.Frame1->title(), QStringLiteral("Search in"));
    QCOMPARE(w.Option1[0]->text(), QStringLiteral("Country"));
    QCOMPARE(w.Option1[1]->text(), QStringLiteral("Organization Name"));
    // A new window searches organization names; keyboard() also starts from this state.
    QVERIFY(!w.Option1[0]->isChecked());
    QVERIFY(w.Option1[1]->isChecked());
    QCOMPARE(w.Command1->text(), QStringLiteral("&Find"));
    // The array members are reachable by names with an index, such as Option1_0. The name is
    // passed as the message, so a failure tells which widget is missing.
    for (const char *name : {"Text1", "Frame1", "Option1_0", "Option1_1", "Command1", "Label1"})
        QVERIFY2(w.findChild<QWidget *>(QLatin1String(name)), name);
}

void TestFrmSrch::presses_data()
{
    QTest::addColumn<bool>("countryMode");
    QTest::addColumn<QList<Press>>("presses");

    // A prefix hit does not move on: the second press reports row 1 again. Redonda in row 6 also
    // begins with "red", but countries are left out in this mode.
    QTest::newRow("prefix in any case, again the same row")
        << false << QList<Press>{{"RED", 1}, {"RED", 1}};
    // "Relief" is the second field of row 7, so the prefix search covers the fields after the name
    // too.
    QTest::newRow("prefix of another sub-item") << false << QList<Press>{{"relief", 7}};
    // No field begins with "help", so it is looked for inside the names. Rows 1, 4 and 7 follow
    // one another, "HELP" in row 4 included, and after the last hit the search does not wrap
    // round.
    QTest::newRow("substring continues after each hit, then stops")
        << false << QList<Press>{{"help", 1}, {"help", 4}, {"help", 7}, {"help", -1}, {"help", -1}};
    // "hel" after the hit in row 4 gives row 1 and not 7. Going back to "help" is again a change,
    // so that gives row 1 as well.
    QTest::newRow("a changed text starts at the top again")
        << false << QList<Press>{{"help", 1}, {"help", 4}, {"hel", 1}, {"help", 1}};
    // The second "help" gives row 1 and not 4, as the text was different in between.
    QTest::newRow("a miss keeps the position")
        << false << QList<Press>{{"help", 1}, {"zzz", -1}, {"help", 1}};
    // The letters occur only in "Animal welfare", the second field of row 4, where a prefix would
    // have matched but a substring must not.
    QTest::newRow("substring looks at names only") << false << QList<Press>{{"elfare", -1}};
    // An empty text is a prefix of everything, so it needs its own treatment to report no row.
    QTest::newRow("empty text finds nothing") << false << QList<Press>{{"", -1}};
    QTest::newRow("country prefix") << true << QList<Press>{{"esp", 3}, {"esp", 3}};
    // Red Help in row 1 comes earlier, but only the country Redonda may match.
    QTest::newRow("country mode, not organizations") << true << QList<Press>{{"red", 6}};
    QTest::newRow("country mode has no substring search") << true << QList<Press>{{"spana", -1}};
}

void TestFrmSrch::presses()
{
    QFETCH(bool, countryMode);
    QFETCH(QList<Press>, presses);

    SearchWindow &w = *m_window;
    // Option1[0] is the country mode. Clicking the option that is already chosen changes nothing.
    w.Option1[countryMode ? 0 : 1]->click();
    QSignalSpy found(&w, &SearchWindow::rowFound);
    for (const Press &press : presses) {
        // Setting the same text again must not count as a change, or the repeated "help" presses
        // would never get beyond row 1.
        w.Text1->setText(press.text);
        // Drops the signals of earlier presses, so the checks below see this press alone.
        found.clear();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        if (press.row < 0) {
            QVERIFY2(found.isEmpty(), qPrintable(press.text));
        } else {
            QCOMPARE(found.size(), 1);
            QCOMPARE(found.first().first().toInt(), press.row);
        }
    }
}

void TestFrmSrch::keyboard()
{
    SearchWindow &w = *m_window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Text1->setFocus();
    // Tab walks from the word into the options, where the arrows choose,
    // and on to the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab lands on the first option although the second is the checked one in a new window.
    QCOMPARE(QApplication::focusWidget(), w.Option1[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w.Option1[1]);
    QVERIFY(w.Option1[1]->isChecked());
    // The second option was checked from the start, so only going up and down again shows that the
    // arrows move the choice. It ends on organization names, which the search below relies on.
    QTest::keyClick(w.Option1[1], Qt::Key_Up);
    QVERIFY(w.Option1[0]->isChecked());
    QTest::keyClick(w.Option1[0], Qt::Key_Down);
    QVERIFY(w.Option1[1]->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Command1);

    QSignalSpy found(&w, &SearchWindow::rowFound);
    QTest::keyClicks(w.Text1, QStringLiteral("help"));
    QTest::keyClick(w.Text1, Qt::Key_Return);
    // Return in the box, Return on the button and Space on the button each start one search. As
    // the text stays "help", they continue from row 1 to 4 to 7.
    QTest::keyClick(w.Command1, Qt::Key_Return);
    QTest::keyClick(w.Command1, Qt::Key_Space);
    QCOMPARE(found.size(), 3);
    QCOMPARE(found.at(0).first().toInt(), 1);
    QCOMPARE(found.at(1).first().toInt(), 4);
    QCOMPARE(found.at(2).first().toInt(), 7);
    QTest::keyClick(w.Command1, Qt::Key_Return);
    QCOMPARE(found.size(), 3);   // past the last hit
    // Alt+F reaches the button (which then clicks itself a moment later).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QVERIFY(w.Command1->isDown());
}

void TestFrmSrch::pastedLineFinds_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a copied line") << "Kind Hearts\n" << "Kind Hearts";
    // The box keeps the lower case as pasted; it is the search that ignores case.
    QTest::newRow("a copied line, CR LF") << "kind hearts\r\n" << "kind hearts";
    // CR and LF together become one space, not two, otherwise the name would not match.
    QTest::newRow("over two lines") << "Kind\r\nHearts" << "Kind Hearts";
}

void TestFrmSrch::pastedLineFinds()
{
    // A name copied from elsewhere comes with its line end; the search
    // found nothing for it, and said nothing.
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    SearchWindow &w = *m_window;
    QGuiApplication::clipboard()->setText(pasted);
    w.Text1->setFocus();
    // Goes through the clipboard and paste(), the way a copied line really arrives. This
    // overwrites the clipboard of the session the test runs in.
    w.Text1->paste();
    QCOMPARE(w.Text1->text(), shown);
    QSignalSpy found(&w, &SearchWindow::rowFound);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().first().toInt(), 2);
}

void TestFrmSrch::pastShortRowNumbers()
{
    // The substring search keeps walking beyond row 32767.
    QByteArray text("[Far]\r\n");
    // The heading is row 0, so organization i lands in row i, and 39999 of them make 40000 rows.
    // Both names with "Help" lie beyond the range of a signed 16-bit number.
    for (int i = 1; i < 40000; ++i)
        text += QByteArray::number(10000000 + i) + (i == 33000 || i == 39000 ? " Self Help, x\r\n" : " Other, x\r\n");
    OrganizationModel model;
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(text, *store);
    model.reset(std::move(store));
    QCOMPARE(model.count(), 40000);

    // Uses the search directly, without a window, so that its position can be read as well.
    OrganizationSearch search(model);
    const auto name = OrganizationSearch::Mode::OrganizationName;
    QCOMPARE(search.find(QStringLiteral("help"), name), std::optional<int>(33000));
    QCOMPARE(search.find(QStringLiteral("help"), name), std::optional<int>(39000));
    // The position is the row after the last hit, 39000 + 1, where the next search for the same
    // text goes on.
    QCOMPARE(search.position(), 39001);
    QCOMPARE(search.find(QStringLiteral("help"), name), std::nullopt);
    // A miss leaves the position where it was, so asking again does not start over at the top.
    QCOMPARE(search.position(), 39001);
}

void TestFrmSrch::placement()
{
    QWidget main;
    main.setGeometry(0, 0, 500, 400);
    m_window->placeFor(main);
    // With the main window at the origin, x is half its width of 500, while y lies below the
    // middle of its height of 400.
    QCOMPARE(m_window->pos(), QPoint(250, 250));
}

QTEST_MAIN(TestFrmSrch)
#include "tst_frmsrch.moc"
