// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <map>

namespace {

// Parses catalogue text into a new store and hands over its ownership. The model's reset() and
// appendRows() are given the pointer itself, so a test cannot go on using the store afterwards.
std::unique_ptr<RowStore> storeOf(const QByteArray &text)
{
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(text, *store);
    return store;
}

// Gives rows 0 Europe, 1 Red Help, 2 Helpers Red, 3 España, 4 Ñandú Trust and 5 Rivers, on which
// many expected row numbers rest. The bytes are Latin-1. Literals are split after \xF1 and \xD1
// because the following "a" is a hex digit and would be taken into the escape.
const QByteArray Sample("[Europe]\r\n"
                        "00000042 Red Help, Humanitarian aid\r\n"
                        "00000043 Helpers Red, Health\r\n"
                        "[Espa\xF1" "a]\r\n"
                        "00000044 \xD1" "and\xFA Trust, Animal welfare\r\n"
                        "00000045 Rivers, Environment, water\r\n");

// Gifts kept beside the list, as the session keeps them.
struct FakeGifts final : GiftSource
{
    // Keyed by model row. Tests edit the map directly, so the model hears of a change only when
    // the test calls giftChanged(), giftsChanged() or setGiftSource().
    std::map<int, Gift> gifts;
    // The pointer leads into the map. Adding other rows leaves it valid, as map nodes do not move,
    // but clearing the map or erasing that row ends it.
    const Gift *giftAt(int row) const override
    {
        const auto it = gifts.find(row);
        return it == gifts.end() ? nullptr : &it->second;
    }
    // Rows come out in ascending order, as the map sorts its keys. They are not checked against
    // the length of the list, so a row past its end can be among them.
    QList<int> giftRows() const override
    {
        QList<int> rows;
        for (const auto &entry : gifts)
            rows.append(entry.first);
        return rows;
    }
};

// The texts must be amounts that Money can hold, since the results are dereferenced unchecked.
// Sender, delivery and proof keep the defaults of Gift, and a test sets them where they matter.
Gift giftOf(const char *amount, const char *fee, const char *cardFee = "0")
{
    Gift gift;
    gift.amount = *Money::fromValueText(QString::fromLatin1(amount));
    gift.fee = *Money::fromValueText(QString::fromLatin1(fee));
    gift.cardFee = *Money::fromValueText(QString::fromLatin1(cardFee));
    return gift;
}

} // namespace

// Each test builds its own model, so no state passes from one to the next. Plain row numbers refer
// to Sample unless the test loads a catalogue of its own.
class tst_OrganizationModel final : public QObject
{
    Q_OBJECT

private slots:
    void modelTester();
    void headersAndFlags();
    void roles();
    void giftCells_data();
    void giftCells();
    void giftChangesReachTheView();
    void appendKeepsSessionCells();
    void catalogueCellOverride();
    void find_data();
    void find();
    void findInSessionCells();
    void findText();
    void findTextAsRowByRow_data();
    void findTextAsRowByRow();
    void byteSearch_data();
    void byteSearch();
    void findPressAsCellByCell_data();
    void findPressAsCellByCell();
};

// Takes the model through its kinds of change while Qt's model tester listens. The tester checks
// the model's consistency on its signals, so a missing or wrongly nested begin/end pair shows up
// here even where the test compares nothing itself.
void tst_OrganizationModel::modelTester()
{
    OrganizationModel model;
    FakeGifts gifts;
    // It is attached before the first reset, so that it also sees the model go from empty to
    // filled.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset(storeOf(Sample));
    model.setGiftSource(&gifts);
    // The map is changed first and the model told second. The other way round, a view answering
    // the signal would still read the old cells.
    gifts.gifts[1] = giftOf("25", "2");
    model.giftChanged(1);
    // Two rows join the six of Sample, so the new organization is row 7, the one given a gift
    // next.
    model.appendRows(storeOf("[B]\r\n00000001 N, T"));
    gifts.gifts[7] = giftOf("1", "3", "0.3");
    model.giftChanged(7);
    model.setCell(2, OrganizationModel::ColOrganization, "Renamed");
    gifts.gifts.clear();
    // One range covers both rows that lost their gift, 1 and 7, and the rows between them that
    // never had one.
    model.giftsChanged(1, 7);
    model.setGiftSource(nullptr);
    model.setCountryFont(QStringLiteral("bold"));
    model.clear();
    // Appending to a cleared model has to work like a first load: six rows, with nothing left of
    // the eight before.
    model.appendRows(storeOf(Sample));
    QCOMPARE(model.rowCount(), 6);
}

void tst_OrganizationModel::headersAndFlags()
{
    OrganizationModel model;
    model.reset(storeOf(Sample));
    const QStringList expected{"Country", "Organization", "Type", "Amount", "D.Pool", "From", "ID", "", "Fee", "CC Fee"};
    // The size is compared first, since the loop below takes its bounds from the expected list.
    QCOMPARE(model.columnCount(), expected.size());
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), expected.at(c));
    const Qt::ItemFlags flags = model.flags(model.index(1, 1));
    QVERIFY(flags & Qt::ItemIsSelectable);
    QVERIFY(flags & Qt::ItemIsEnabled);
    QVERIFY(!(flags & Qt::ItemIsEditable));
    // Editing through the item model interface is refused. Cells are changed with setCell()
    // instead.
    QVERIFY(!model.setData(model.index(1, 1), "x"));
}

void tst_OrganizationModel::roles()
{
    OrganizationModel model;
    model.reset(storeOf(Sample));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Europe"));
    QCOMPARE(model.data(model.index(4, 1)).toString(), QString::fromLatin1("\xD1" "and\xFA Trust"));
    // Only the first comma parts name from type, so the second one stays in the text of the type.
    QCOMPARE(model.data(model.index(5, 2), OrganizationModel::RawTextRole).toString(),
             QStringLiteral("Environment, water"));
    // The row kind is asked on column 0 for both: true marks a country line, false an
    // organization.
    QCOMPARE(model.data(model.index(0, 0), OrganizationModel::RowKindRole).toBool(), true);
    QCOMPARE(model.data(model.index(1, 0), OrganizationModel::RowKindRole).toBool(), false);
    // Until a country font is set, the role stays empty and a view uses its own font.
    QVERIFY(!model.data(model.index(0, 0), Qt::FontRole).isValid());
    // The model hands the font on as the value it was given, so a string is enough here and the
    // test needs no GUI classes.
    model.setCountryFont(QStringLiteral("bold"));
    // Column 3 is asked on purpose: the font applies across the whole country row and not just to
    // the cell with the name.
    QCOMPARE(model.data(model.index(0, 3), Qt::FontRole).toString(), QStringLiteral("bold"));
    QVERIFY(!model.data(model.index(1, 1), Qt::FontRole).isValid());
    // Out of range reads are empty.
    QCOMPARE(model.cell(99, 1), QString());
    QCOMPARE(model.cell(1, 10), QString());
    QCOMPARE(model.cell(-1, 0), QString());
}

void tst_OrganizationModel::giftCells_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("cardFee");
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("cells");   // Amount, D.Pool, From, record, Fee, CC Fee

    // Amounts have two decimals, the fee is written as short as it can be, and a card fee of zero
    // leaves its cell empty. The record starts with the id without leading zeros, 43 for 00000043.
    QTest::newRow("anonymous, pool") << "25" << "2" << "0" << false << "Anonymous"
                                     << QStringList {"25.00", "Pool", "Anonymous", "43,25.00,Pool,Anonymous,0,1", "2", ""};
    // Below one dollar the zero before the point is dropped, so 0.5 becomes .50, and the record
    // repeats the same form.
    QTest::newRow("half a dollar") << "0.5" << "3" << "0" << true << "Ann Lee"
                                   << QStringList {".50", "Stand-alone", "Ann Lee", "43,.50,Stand-alone,Ann Lee,0,1", "3", ""};
    // The comma in the name goes into the record without quotes, so splitting a record at commas
    // would give one field more here than in the rows above.
    QTest::newRow("card fee, name with comma") << "1234.5" << "2" << "3.113" << false << "Smith, John"
        << QStringList {"1234.50", "Pool", "Smith, John", "43,1234.50,Pool,Smith, John,0,1", "2", "3.113"};
}

// The session columns are the session's Money in the list's text forms.
void tst_OrganizationModel::giftCells()
{
    QFETCH(QString, amount);
    QFETCH(QString, fee);
    QFETCH(QString, cardFee);
    QFETCH(bool, standAlone);
    QFETCH(QString, from);
    QFETCH(QStringList, cells);

    OrganizationModel model;
    FakeGifts gifts;
    model.reset(storeOf(Sample));
    model.setGiftSource(&gifts);
    // The byte arrays from toLatin1() are temporaries that live until the end of this statement.
    // That is long enough, as giftOf() parses the characters before it returns.
    Gift gift = giftOf(amount.toLatin1().constData(), fee.toLatin1().constData(), cardFee.toLatin1().constData());
    gift.delivery = standAlone ? Delivery::StandAlone : Delivery::DonorsPool;
    gift.from = from;
    gift.proof = true;
    gifts.gifts[2] = gift;
    model.giftChanged(2);

    // The order must match the cells column of the table, as the loop pairs the two lists by
    // index.
    const int columns[] = {OrganizationModel::ColAmount, OrganizationModel::ColPool, OrganizationModel::ColFrom,
                           OrganizationModel::ColRecord, OrganizationModel::ColFee, OrganizationModel::ColCardFee};
    for (int i = 0; i < 6; ++i) {
        // cell() and the display role are two ways to the same text and must not drift apart.
        QCOMPARE(model.cell(2, columns[i]), cells.at(i));
        QCOMPARE(model.data(model.index(2, columns[i])).toString(), cells.at(i));
    }
    QCOMPARE(model.data(model.index(2, OrganizationModel::ColAmount), OrganizationModel::MoneyRole).value<Money>(),
             gift.amount);
    QCOMPARE(model.data(model.index(2, OrganizationModel::ColFee), OrganizationModel::MoneyRole).value<Money>(),
             gift.fee);
    // A zero card fee has no money value at all, in line with its empty cell, so a caller must
    // check isValid() before using it.
    QCOMPARE(model.data(model.index(2, OrganizationModel::ColCardFee), OrganizationModel::MoneyRole).isValid(),
             !gift.cardFee.isZero());
    // The delivery is text only, so the money role stays empty even on a row with a gift.
    QVERIFY(!model.data(model.index(2, OrganizationModel::ColPool), OrganizationModel::MoneyRole).isValid());
    // Rows without a gift show nothing, in any role.
    QCOMPARE(model.cell(1, OrganizationModel::ColAmount), QString());
    QVERIFY(!model.data(model.index(1, OrganizationModel::ColAmount), OrganizationModel::MoneyRole).isValid());
    QCOMPARE(model.sessionRows(), QList<int> {2});
}

void tst_OrganizationModel::giftChangesReachTheView()
{
    OrganizationModel model;
    FakeGifts gifts;
    model.reset(storeOf(Sample));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The gift is there before the source is set, so setting the source must announce the row by
    // itself, without a giftChanged().
    gifts.gifts[4] = giftOf("12", "2");
    model.setGiftSource(&gifts);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.cell(4, OrganizationModel::ColAmount), QStringLiteral("12.00"));

    changed.clear();
    gifts.gifts[1] = giftOf("5", "2");
    model.giftChanged(1);
    QCOMPARE(changed.size(), 1);
    // One signal spans the session columns from amount to card fee. Sending one per column would
    // make a view refresh several times for a single gift.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(1, OrganizationModel::ColAmount));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(1, OrganizationModel::ColCardFee));
    QCOMPARE(model.sessionRows(), (QList<int> {1, 4}));

    // The session columns cannot be written through the list; out of range
    // says nothing.
    changed.clear();
    // Money shown here belongs to the gift source. A write to the amount is dropped without a
    // signal, and the cell still reads 12.00 below.
    model.setCell(4, OrganizationModel::ColAmount, "99.00");
    model.setCell(50, OrganizationModel::ColOrganization, "x");
    model.giftChanged(50);
    // The list has ten columns, 0 to 9, so 12 is out of range though the row exists.
    model.setCell(1, 12, "1");
    QCOMPARE(changed.size(), 0);
    QCOMPARE(model.cell(4, OrganizationModel::ColAmount), QStringLiteral("12.00"));

    // Gifts of rows beyond a list reloaded shorter are not shown.
    gifts.gifts[40] = giftOf("1", "2");
    // The source now names rows 1, 4 and 40, but the list has only six, so 40 must be left out.
    // Otherwise a caller would go on to a row that does not exist.
    QCOMPARE(model.sessionRows(), (QList<int> {1, 4}));
    // Without a source the session columns are empty again, so nothing of the gifts may be kept in
    // the model.
    model.setGiftSource(nullptr);
    QVERIFY(model.sessionRows().isEmpty());
    QCOMPARE(model.cell(1, OrganizationModel::ColAmount), QString());
}

void tst_OrganizationModel::appendKeepsSessionCells()
{
    OrganizationModel model;
    FakeGifts gifts;
    model.reset(storeOf(Sample));
    model.setGiftSource(&gifts);
    gifts.gifts[1] = giftOf("5", "2");
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QVERIFY(model.appendRows(storeOf("[Africa]\r\n00000099 Late, Health")));
    QCOMPARE(inserted.size(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row. Two rows after the six of
    // Sample are 6 and 7.
    QCOMPARE(inserted.at(0).at(1).toInt(), 6);
    QCOMPARE(inserted.at(0).at(2).toInt(), 7);
    QCOMPARE(model.cell(1, OrganizationModel::ColAmount), QStringLiteral("5.00"));
    // Rows already loaded keep their numbers and texts when a batch arrives, which is what keeps
    // gifts keyed by row on the right organization.
    QCOMPARE(model.cell(1, OrganizationModel::ColOrganization), QStringLiteral("Red Help"));
    QCOMPARE(model.cell(7, OrganizationModel::ColOrganization), QStringLiteral("Late"));
    // The id is shown as a number, so 00000099 reads 99.
    QCOMPARE(model.cell(7, OrganizationModel::ColId), QStringLiteral("99"));
    QVERIFY(model.isCountryRow(6));
    // An empty batch inserts nothing.
    QVERIFY(model.appendRows(std::make_unique<RowStore>()));
    QCOMPARE(inserted.size(), 1);
}

void tst_OrganizationModel::catalogueCellOverride()
{
    OrganizationModel model;
    model.reset(storeOf(Sample));
    // A row counts as a country when its country cell has text, so writing that cell turns an
    // organization into a country, and emptying it on row 0 does the reverse.
    model.setCell(1, OrganizationModel::ColCountry, "Now a country");
    QVERIFY(model.isCountryRow(1));
    QCOMPARE(model.cell(1, OrganizationModel::ColCountry), QStringLiteral("Now a country"));
    model.setCell(0, OrganizationModel::ColCountry, "");
    QVERIFY(!model.isCountryRow(0));
    model.setCell(2, OrganizationModel::ColId, "7");
    QCOMPARE(model.cell(2, OrganizationModel::ColId), QStringLiteral("7"));
    // Searches must see the changed cell and not the catalogue behind it: 7 is found on row 2, and
    // the replaced 43 is found nowhere.
    QCOMPARE(model.findMatch("7", OrganizationModel::ColId, OrganizationModel::MatchKind::Prefix), 2);
    QCOMPARE(model.findMatch("43", OrganizationModel::ColId, OrganizationModel::MatchKind::Prefix), -1);
    // Changed catalogue cells do not make a session row. Only gifts do.
    QVERIFY(model.sessionRows().isEmpty());
}

void tst_OrganizationModel::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("row");

    // Stands for every column but the first, so country names are found only when column 0 is
    // asked for.
    const int any = OrganizationModel::AnySubItem;
    QTest::newRow("prefix any case") << "RED" << any << true << 0 << 1;
    // Red Help on row 1 has the word inside but does not start with it, so the prefix search goes
    // on to Helpers Red on row 2.
    QTest::newRow("prefix, not inside") << "help" << any << true << 0 << 2;
    QTest::newRow("prefix of the type") << "animal" << any << true << 0 << 4;
    // Ids are matched in their shown form, so 45 finds 00000045.
    QTest::newRow("prefix of the id") << "45" << any << true << 0 << 5;
    QTest::newRow("sub-items skip column 0") << "europe" << any << true << 0 << -1;
    QTest::newRow("country prefix") << "eur" << 0 << true << 0 << 0;
    QTest::newRow("Latin-1 letters fold") << QString::fromLatin1("ESPA\xD1") << 0 << true << 0 << 3;
    // Both letters are in the opposite case to the catalogue's, so folding has to work beyond
    // ASCII and in both directions.
    QTest::newRow("Latin-1 name fold") << QString::fromLatin1("\xF1" "and\xDA") << 1 << true << 0 << 4;
    QTest::newRow("substring") << "help" << 1 << false << 0 << 1;
    // The start row itself is searched: from row 2 the hit is row 2. To find the next hit, a
    // caller must start one row after the last.
    QTest::newRow("substring continues") << "help" << 1 << false << 2 << 2;
    QTest::newRow("substring past the last hit") << "help" << 1 << false << 3 << -1;
    QTest::newRow("substring at the end") << "trust" << 1 << false << 0 << 4;
    QTest::newRow("needle longer than any cell") << "Helpers Red and more" << 1 << false << 0 << -1;
    QTest::newRow("outside Latin-1 never matches") << QString(QChar(0x20AC)) << any << false << 0 << -1;
    // An empty text matches the start row, whatever it holds.
    QTest::newRow("empty text matches at once") << "" << 0 << true << 2 << 2;
    // A negative start means the first row, while one past the end finds nothing and must not wrap
    // round to the top.
    QTest::newRow("from before the start") << "red" << 1 << true << -5 << 1;
    QTest::newRow("from beyond the end") << "red" << 1 << true << 99 << -1;
    // An unknown column gives no match and must not be used as an index.
    QTest::newRow("bad column") << "red" << 12 << true << 0 << -1;
}

void tst_OrganizationModel::find()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(bool, prefix);
    QFETCH(int, from);
    QFETCH(int, row);

    OrganizationModel model;
    model.reset(storeOf(Sample));
    const auto kind = prefix ? OrganizationModel::MatchKind::Prefix : OrganizationModel::MatchKind::Contains;
    QCOMPARE(model.findMatch(text, column, kind, from), row);
}

void tst_OrganizationModel::findInSessionCells()
{
    OrganizationModel model;
    FakeGifts gifts;
    model.reset(storeOf(Sample));
    model.setGiftSource(&gifts);
    QCOMPARE(model.findMatch("anon", OrganizationModel::AnySubItem, OrganizationModel::MatchKind::Prefix), -1);
    // The model is not told of this gift, yet the next search must find it: session cells are read
    // from the source at the time of the search.
    gifts.gifts[5] = giftOf("1", "2");
    gifts.gifts[5].from = QStringLiteral("Anonymous");
    QCOMPARE(model.findMatch("anon", OrganizationModel::AnySubItem, OrganizationModel::MatchKind::Prefix), 5);
    QCOMPARE(model.findMatch(QString::fromUtf8("\u20ac"), OrganizationModel::ColFrom,
                             OrganizationModel::MatchKind::Contains), -1);
    gifts.gifts[2] = giftOf("1", "2");
    // Names in gifts are not bound to Latin-1. The needle łÓD must match inside Café Łódź, so the
    // search in these cells folds case for letters that the catalogue cannot hold.
    gifts.gifts[2].from = QString::fromUtf8("Caf\u00e9 \u0141\u00f3d\u017a");
    QCOMPARE(model.findMatch(QString::fromUtf8("\u0142\u00d3D"), OrganizationModel::ColFrom,
                             OrganizationModel::MatchKind::Contains), 2);
}

void tst_OrganizationModel::findText()
{
    OrganizationModel model;
    model.reset(storeOf(Sample));
    // The needle leaves the literal as Unicode and has to be brought to the catalogue's Latin-1
    // before the bytes are compared.
    QCOMPARE(model.findText("PAÑ"), 3);
    QCOMPARE(model.findText("red"), 1);
    // From row 2 the first hit is passed over and Helpers Red is found.
    QCOMPARE(model.findText("red", 2), 2);
    QCOMPARE(model.findText("red", 3), -1);
    QCOMPARE(model.findText("health"), -1);   // the type is not searched
}

void tst_OrganizationModel::findTextAsRowByRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("common letter") << "e";
    QTest::newRow("any case") << "RED HELP";
    QTest::newRow("country") << "europ";
    // Rows such as this one stand in the raw bytes but in no cell. A search over the bytes must
    // turn such a hit down and go on.
    QTest::newRow("not the brackets") << "[europe";
    QTest::newRow("not across name and type") << "help, h";
    QTest::newRow("type only") << "aid";
    QTest::newRow("Latin-1 fold") << QString::fromLatin1("\xD1" "AND\xDA");
    // The hit lies hundreds of rows in, so the place in the bytes has to be turned back into the
    // right row.
    QTest::newRow("late in the list") << "org 397";
    QTest::newRow("nowhere") << "no such organization";
    QTest::newRow("outside Latin-1") << QString(QChar(0x20AC));
    QTest::newRow("empty") << "";
}

// The search over the catalogue's bytes finds what a look at every row's
// cells finds, from any row on.
void tst_OrganizationModel::findTextAsRowByRow()
{
    QFETCH(QString, text);

    QByteArray catalogue = Sample;
    // Adds a country at every multiple of 37, eleven in all, and organizations that vary the
    // character after the id and the type. The mix keeps row numbers from following a simple
    // pattern.
    for (int i = 0; i < 400; ++i) {
        if (i % 37 == 0)
            catalogue += "[Land " + QByteArray::number(i) + "]\r\n";
        catalogue += QByteArray::number(10000000 + i) + (i % 3 ? " Org " : ",Red Org ") + QByteArray::number(i)
            + (i % 5 ? ", Help aid\r\n" : ", Environment\r\n");
    }
    OrganizationModel model;
    // A line without a comma ends the first store, so that the search also has to pass a name
    // without a type.
    model.reset(storeOf(catalogue + "00000001 No comma here\r\n"));
    QVERIFY(model.appendRows(storeOf(Sample)));
    // Sample is appended as a second store, so its six lines must be the last six rows and begin
    // with Europe. Searches below therefore cross from one store to the next.
    QVERIFY(model.isCountryRow(model.count() - Sample.count("\r\n")));

    // A text outside Latin-1 has no folded form. The reference then finds nothing, which is also
    // what findText() must answer.
    const auto folded = Latin1Fold::foldedNeedle(text);
    auto rowByRow = [&](int from) {
        for (int row = from; row < model.count(); ++row) {
            // Country and organization are the two columns that findText() covers. The type is
            // left out.
            for (int column : {0, 1}) {
                const QString cell = model.cell(row, column);
                if (folded && Latin1Fold::contains(cell.toLatin1(), *folded))
                    return row;
            }
        }
        return -1;
    };
    // The starts cover both stores, the row just past the end, which gives -1, and a negative one,
    // which counts as 0.
    for (int from : {0, 1, 3, 6, 7, 50, 200, model.count() - 3, model.count(), -2})
        QCOMPARE(model.findText(text, from), from >= model.count() ? -1 : rowByRow(qMax(0, from)));
}

void tst_OrganizationModel::byteSearch_data()
{
    QTest::addColumn<QByteArray>("haystack");
    QTest::addColumn<QByteArray>("needle");   // folded
    QTest::addColumn<int>("from");

    // The two hits start at 70 and at 118, after 70 + 8 + 40 bytes. A search from 71 must
    // therefore skip the first and return 118.
    const QByteArray long1 = QByteArray(70, 'x') + "Red Help" + QByteArray(40, 'y') + "RED HELP";
    QTest::newRow("first of two") << long1 << QByteArray("red help") << 0;
    QTest::newRow("second of two") << long1 << QByteArray("red help") << 71;
    // The hit at 100 ends with the last byte, so a search that works in blocks must cover the tail
    // without reading beyond it.
    QTest::newRow("at the very end") << QByteArray(100, 'a') + "Zq" << QByteArray("zq") << 0;
    QTest::newRow("at the very start") << "Zq" + QByteArray(100, 'a') << QByteArray("zq") << 0;
    QTest::newRow("one byte") << QByteArray(64, 'b') + "\xC9" << QByteArray("\xE9") << 0;
    // Letters differ from their other case by bit 0x20, and so do @ and the backquote, which are
    // no letters. Folding by that bit alone would match them wrongly.
    QTest::newRow("bit 0x20 alone is no match") << QByteArray(40, '@') << QByteArray("`") << 0;
    QTest::newRow("longer than the haystack") << QByteArray("abc") << QByteArray("abcd") << 0;
    QTest::newRow("from past the end") << QByteArray(50, 'a') << QByteArray("a") << 60;
    // Nearly every position looks like a start, but only 297 works, where the three letters e come
    // right before the f at 300.
    QTest::newRow("every byte a candidate") << QByteArray(300, 'e') + "f" << QByteArray("eeef") << 0;
}

// The byte search agrees with the row-by-row compare, in both widths.
void tst_OrganizationModel::byteSearch()
{
    QFETCH(QByteArray, haystack);
    QFETCH(QByteArray, needle);
    QFETCH(int, from);

    qsizetype expected = -1;
    // The plain reference tries each position in turn. Its bound keeps sliced() within the
    // haystack and also ends the loop at once when the needle is longer or the start lies past the
    // end.
    for (qsizetype i = qMax(0, from); i + needle.size() <= haystack.size() && expected < 0; ++i) {
        if (Latin1Fold::startsWith(QByteArrayView(haystack).sliced(i), needle))
            expected = i;
    }
    // Both functions are called directly, so the narrow one is tested even on machines where the
    // other would be chosen.
    QCOMPARE(Latin1Fold::indexOf(haystack, needle, from), expected);
    QCOMPARE(Latin1Fold::indexOfNarrow(haystack, needle, from), expected);
}

void tst_OrganizationModel::findPressAsCellByCell_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("name start and inside") << "help";
    QTest::newRow("any case") << "RED";
    // This text and the line end below run across the borders of cells. The bytes hold them, but
    // no single cell does, so neither may be found.
    QTest::newRow("across name and comma") << "help, h";
    QTest::newRow("across the line end") << "aid\r\n";
    QTest::newRow("type start") << "humanitarian";
    QTest::newRow("type start, later row") << "water";
    // Relief is a type but ends one letter too soon, so the compare must stop at the end of the
    // cell.
    QTest::newRow("longer than the type") << "reliefs";
    QTest::newRow("name and type of one row") << "t";
    QTest::newRow("common letter") << "e";
    QTest::newRow("repeated letters") << "aa";
    QTest::newRow("id text") << "4";
    QTest::newRow("id zero") << "0";
    // The file has these digits, but the cell shows 42, so a match on the raw bytes would be
    // wrong.
    QTest::newRow("id as in the file") << "00000042";
    // The reverse case: the file has -0000042, so the shown id starts with -4 though these two
    // characters never stand together in it.
    QTest::newRow("negative id") << "-4";
    QTest::newRow("any negative id") << "-";
    QTest::newRow("id longer than any") << "77777777777";
    // In the file the id and the name are neighbours, but they are two cells, so no match may span
    // both.
    QTest::newRow("id and name") << "42 red";
    QTest::newRow("spaced id") << "77";
    QTest::newRow("country start") << "eur";
    QTest::newRow("country with bracket") << "[europe";
    QTest::newRow("country past its name") << "europe]";
    QTest::newRow("Latin-1 fold") << QString::fromLatin1("\xD1" "AND");
    QTest::newRow("Latin-1 inside") << QString::fromLatin1("\xDA TR");
    // The catalogue cannot hold this character, but a gift's sender and a changed name below do,
    // so the search may not give up early.
    QTest::newRow("outside Latin-1") << QString::fromUtf8("\u20ac");
    QTest::newRow("gift's name") << "anon";
    QTest::newRow("gift's amount") << "25";
    QTest::newRow("gift's delivery") << "stand";
    QTest::newRow("changed cell") << "zet";
    // The test overwrites a name in some setups. The old text is still in the bytes and must not
    // be reported there.
    QTest::newRow("changed away") << "rivers";
    QTest::newRow("changed country") << "new land";
    QTest::newRow("after the row without text") << "second";
    QTest::newRow("late hit") << "last one";
    QTest::newRow("nowhere") << "no such organization";
}

// One press of the Find window finds what the prefix search over every
// cell followed by the name search finds, whatever the session's gifts and
// the changed cells.
void tst_OrganizationModel::findPressAsCellByCell()
{
    QFETCH(QString, text);

    // Collects lines that are hard to read: a comment, an organization before the first country, a
    // padded and a negative id, id zero, an empty type, a comma without a blank, an empty country
    // name, a bracket left open, and a last line with neither comma nor line end.
    const QByteArray tricky("; comment\r\n"
                            "00000099 Before Any Country, Help aid\r\n"
                            "[Europe]\r\n"
                            "00000042 Red Help, Humanitarian aid\r\n"
                            "00000043 Helpers Red, Health\r\n"
                            "   00077 Spaced, Relief\r\n"
                            "-0000042 Minus, Water\r\n"
                            "00000000 Zero aaa, t\r\n"
                            "00000050 Name only,\r\n"
                            "00000051 Tight,Water\r\n"
                            "[]\r\n"
                            "[Espa\xF1" "a]\r\n"
                            "00000044 \xD1" "and\xDA Trust, Animal welfare\r\n"
                            "00000045 Rivers, Environment, water\r\n"
                            "[Europe\r\n"
                            "00000046 Red Help, Relief\r\n"
                            "00000047 No comma");
    const QByteArray second("[Asia]\r\n"
                            "00000060 Second Store Help, Aid\r\n"
                            "00000061 The last one, Help\r\n");
    // The two bits of setup switch gifts and changed cells on separately, so the four rounds are
    // neither, gifts only, changed cells only, and both.
    for (int setup = 0; setup < 4; ++setup) {
        OrganizationModel model;
        model.reset(storeOf(tricky));
        QVERIFY(model.appendRows(storeOf(second)));
        FakeGifts gifts;
        if (setup & 1) {
            gifts.gifts[4] = giftOf("25", "2");
            gifts.gifts[4].from = QStringLiteral("Anonymous");
            gifts.gifts[4].delivery = Delivery::StandAlone;
            gifts.gifts[13] = giftOf("1", "0.5");
            // The sender starts with a character outside Latin-1, so the prefix pass can find it
            // only in the gift and not in the bytes.
            gifts.gifts[13].from = QString::fromUtf8("\u20acuro Help");
            model.setGiftSource(&gifts);
        }
        if (setup & 2) {
            model.setCell(3, OrganizationModel::ColOrganization, QStringLiteral("Zeta Help"));
            model.setCell(14, OrganizationModel::ColOrganization, QString::fromUtf8("Z\u20ac"));
            model.setCell(5, OrganizationModel::ColType, QStringLiteral("Zetland"));
            // This id is no longer a number, so it has to be compared as text.
            model.setCell(6, OrganizationModel::ColId, QStringLiteral("-"));
            model.setCell(7, OrganizationModel::ColCountry, QStringLiteral("New Land"));
            // An emptied country cell must stop matching, although the old name still stands in
            // the catalogue's bytes.
            model.setCell(2, OrganizationModel::ColCountry, QString());
        }
        for (const bool country : {false, true}) {
            for (const int from : {0, 1, 4, 9, 15, 19, model.count() - 1, model.count(), model.count() + 2}) {
                using Kind = OrganizationModel::MatchKind;
                OrganizationModel::FindHit expected;
                // The prefix pass starts at row 0 whatever the start row is. Only the name search
                // below goes on from there, so repeated presses move forward only when no cell
                // starts with the text.
                const int prefix = model.findMatch(text, country ? 0 : OrganizationModel::AnySubItem, Kind::Prefix, 0);
                if (prefix >= 0)
                    expected = {prefix, true};
                else if (!country)
                    expected = {model.findMatch(text, OrganizationModel::ColOrganization, Kind::Contains, from), false};
                const OrganizationModel::FindHit hit = model.findPrefixThenName(text, country, from);
                // All combinations run within one table row, so the message has to say which one
                // failed. The array is named to keep its characters alive for the two checks.
                const QByteArray where = "setup " + QByteArray::number(setup) + (country ? " country" : " any")
                    + " from " + QByteArray::number(from);
                QVERIFY2(hit.row == expected.row, where.constData());
                QVERIFY2(hit.prefix == expected.prefix, where.constData());
            }
        }
    }
}

QTEST_GUILESS_MAIN(tst_OrganizationModel)
#include "tst_organizationmodel.moc"
