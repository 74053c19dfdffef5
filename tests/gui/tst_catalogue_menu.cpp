// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/gui/countrymenu.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/scrambler.h"
#include "core/gui/messagebox.h"
#include "testsandbox.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QMenu>
#include <QTest>

#include <optional>

// Checks how the country rows of a catalogue turn into menu entries and bold list rows, and how
// the contact dialog's country names are read from a file. Small catalogue texts go through
// storeOf into an OrganizationModel, BuildCountryMenu works on a Menu, and names() flattens the
// result into strings to compare. The tests of the names file write it into the sandbox's data
// folder first. That sandbox is made anew for each test and data row, so no file is left over from
// an earlier one.
class tst_CatalogueMenu final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menu_data();
    void menu();
    void buildingTwiceDoesNotDouble();
    void countryNamesFillTheBox();
    void damagedCountryNamesReported_data();
    void damagedCountryNamesReported();
    void countryRowsBold();

private:
    // Optional, so that init and cleanup can replace it between tests.
    std::optional<TestSandbox> m_sandbox;
};

namespace {

// Parses a catalogue text. A line in brackets is a country row, the others are organizations with
// an eight-digit id, and each line takes one row.
std::unique_ptr<RowStore> storeOf(const QByteArray &text)
{
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(text, *store);
    return store;
}

// A menu with one entry already in it, which BuildCountryMenu is given to use for a country in row
// 0.
struct Menu
{
    QMenu menu;
    QAction *lclist0 = nullptr;
    Menu()
    {
        lclist0 = menu.addAction(QStringLiteral("lclist"));
        lclist0->setObjectName(QStringLiteral("lclist_0"));
    }
    // Writes each action as name=text@data, in menu order: "lclist_2=Asia@2". An action without
    // data ends in a bare "@".
    QStringList names() const
    {
        QStringList out;
        for (QAction *a : menu.actions())
            out << a->objectName() + '=' + a->text() + '@' + a->data().toString();
        return out;
    }
};

} // namespace

void tst_CatalogueMenu::init()
{
    m_sandbox.emplace();
    m_sandbox->useDataFolder();
}

void tst_CatalogueMenu::cleanup()
{
    m_sandbox.reset();
}

void tst_CatalogueMenu::menu_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("items");

    // Europe is row 0 and takes over the existing entry. The organization is row 1, so Asia gets
    // row number 2 in both its name and its data.
    QTest::newRow("first row a country")
        << QByteArray("[Europe]\r\n00000001 N, T\r\n[Asia]\r\n")
        << QStringList{"lclist_0=Europe@0", "lclist_2=Asia@2"};
    // Four organizations fill rows 0 to 3, so Peru is row 4. The number follows the row and not
    // the count of entries, and the first entry stays as it was.
    QTest::newRow("first country at row 5")
        << QByteArray("00000001 N, T\r\n00000002 N, T\r\n00000003 N, T\r\n00000004 N, T\r\n[Peru]\r\n")
        << QStringList{"lclist_0=lclist@", "lclist_4=Peru@4"};
    QTest::newRow("no country rows") << QByteArray("00000001 N, T") << QStringList{"lclist_0=lclist@"};
}

void tst_CatalogueMenu::menu()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, items);

    OrganizationModel model;
    model.reset(storeOf(text));
    Menu m;
    BuildCountryMenu(&m.menu, m.lclist0, model);
    QCOMPARE(m.names(), items);
}

void tst_CatalogueMenu::buildingTwiceDoesNotDouble()
{
    OrganizationModel model;
    model.reset(storeOf("[A]\r\n[B]\r\n[C]"));
    Menu m;
    BuildCountryMenu(&m.menu, m.lclist0, model);
    // The second build has to replace the entries of the first: three countries still give three
    // entries, with lclist_0 used again.
    BuildCountryMenu(&m.menu, m.lclist0, model);
    QCOMPARE(m.names(), (QStringList{"lclist_0=A@0", "lclist_1=B@1", "lclist_2=C@2"}));
}

void tst_CatalogueMenu::countryNamesFillTheBox()
{
    // Each name ends in a comma. The last one must not yield an empty third item, as the count of
    // 2 checks.
    QString text = QStringLiteral("Peru,Chile,");
    // Encodes the text in place; a failure is reported by the result.
    QVERIFY(Scramble(text, WordListKey, ScrambleEncode));
    QFile f(m_sandbox->dataPaths().donorFile("wlist.res"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write('"' + text.toLatin1() + "\"\r\n");
    // Closed here so that the bytes are on disk before LoadCountryNames opens the file.
    f.close();

    QComboBox combo;
    QVERIFY(LoadCountryNames(m_sandbox->dataPaths(), &combo));
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.itemText(0), QStringLiteral("Peru"));
    QCOMPARE(combo.itemText(1), QStringLiteral("Chile"));
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(m_sandbox->quitRequests.isEmpty());
}

void tst_CatalogueMenu::damagedCountryNamesReported_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << false << QByteArray();
    // The names in plain text, quoted as in a good file but not encoded; "P" is no hexadecimal
    // digit.
    QTest::newRow("not hexadecimal") << true << QByteArray("\"Peru,Chile,\"\r\n");
    QTest::newRow("empty") << true << QByteArray();
}

void tst_CatalogueMenu::damagedCountryNamesReported()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    if (exists) {
        QFile f(m_sandbox->dataPaths().donorFile("wlist.res"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Reported to the one who made the dialog, which ends the program with
    // the reinstall message (the contact dialog's own tests see that).
    QComboBox combo;
    // The three cases end alike: false, an empty box, no message and no request to quit.
    QVERIFY(!LoadCountryNames(m_sandbox->dataPaths(), &combo));
    QCOMPARE(combo.count(), 0);
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(m_sandbox->quitRequests.isEmpty());
}

void tst_CatalogueMenu::countryRowsBold()
{
    OrganizationModel model;
    model.reset(storeOf("[A]\r\n00000001 N, T"));
    ApplyCountryRowFont(model, QFont());
    QVERIFY(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().bold());
    // An organization row has no font of its own, so the view's font applies to it.
    QVERIFY(!model.data(model.index(1, 1), Qt::FontRole).isValid());
}

QTEST_MAIN(tst_CatalogueMenu)
#include "tst_catalogue_menu.moc"
