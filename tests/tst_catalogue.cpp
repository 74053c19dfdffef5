// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/scrambler.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

// Rows as "country|organization|type|id" for compact comparison.
QStringList rowTexts(const OrganizationModel &model)
{
    QStringList out;
    for (int r = 0; r < model.count(); ++r) {
        // Only columns 0, 1, 2 and 6 go into the text, 6 being the id, so a difference in columns
        // 3 to 5 goes unseen by the tests that compare through this helper. A country row reads
        // "A|||" because its other three cells are empty, an entry reads "|N|T|1".
        out << QStringList{model.cell(r, 0), model.cell(r, 1), model.cell(r, 2), model.cell(r, 6)}.join(u'|');
    }
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file. install() relies
    // on this for "no catalogue" and tells the two apart by listing the folder.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure. The file is closed when f goes out of scope, so the bytes
    // are on disk before the caller runs the code that reads them.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Parser tests fill a RowStore from text, hand it to an OrganizationModel and compare the cells;
// file tests write into the sandbox's data folder and call the functions that take its paths.
// QTest runs init() and cleanup() around each data row as well as each plain test, so no row sees
// the files of another. The catalogue version is shared by the whole process and is not part of
// the sandbox, which is why init() sets it back.
class tst_Catalogue final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parse_data();
    void parse();
    void parseSameAcrossBlocks_data();
    void parseSameAcrossBlocks();
    void parseStopsAtUnreadableId();
    void rowTablesOfAnySize_data();
    void rowTablesOfAnySize();
    void loadAppendsAndKeepsRowsOnError();
    void loadMissingFileAddsNothing();
    void readVersion_data();
    void readVersion();
    void install_data();
    void install();
    void installFailureKeepsBoth();
    void countryMenu_data();
    void countryMenu();
    void countryMenuBeyond16BitRows();
    void countryJumpTakesFirstOfTwins();
    void countryNames_data();
    void countryNames();
    void countryNamesMissingFile();

private:
    // Valid only between init() and cleanup(), as it dereferences the optional. An empty name
    // gives the data folder itself, which install() and installFailureKeepsBoth() use.
    QString dataPath(const QString &name) const { return QDir(m_sandbox->filePath("data")).filePath(name); }
    // Optional because one test object lives through the whole run while the sandbox has to be
    // built and destroyed once for each test.
    std::optional<TestSandbox> m_sandbox;
};

void tst_Catalogue::init()
{
    m_sandbox.emplace("settings");
    // A failure here makes QTest skip the test function, so no test runs without a usable sandbox.
    QVERIFY(m_sandbox->isValid());
    QDir(m_sandbox->path()).mkpath("data");
    m_sandbox->useDataFolder("data");
    // Without this, a version read by one test would still be set in the next, and a check for an
    // expected version could pass on the old value.
    SetCatalogueVersion(0);
}

void tst_Catalogue::cleanup()
{
    // Destroyed here and not by the next emplace(), so the last test leaves no sandbox behind
    // either.
    m_sandbox.reset();
}

void tst_Catalogue::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<float>("version");   // -1: no header

    QTest::newRow("country") << QByteArray("[Europe]\r\n") << QStringList{"Europe|||"} << true << -1.0f;
    // The last character of a country line is dropped without a look at what it is, so a missing
    // bracket costs the name its final letter.
    QTest::newRow("country without bracket") << QByteArray("[Europe") << QStringList{"Europ|||"} << true << -1.0f;
    QTest::newRow("bare bracket is an empty row") << QByteArray("[\r\n[]") << QStringList{"|||", "|||"} << true << -1.0f;
    // The id field is the first eight characters, the ninth is a separator, and the name runs from
    // the tenth to the next comma. What follows that comma is the type, less one leading blank.
    QTest::newRow("Red Help") << QByteArray("00000042 Red Help, Humanitarian aid\r\n")
                              << QStringList{"|Red Help|Humanitarian aid|42"} << true << -1.0f;
    QTest::newRow("type with commas") << QByteArray("00000042 A, B, C") << QStringList{"|A|B, C|42"} << true << -1.0f;
    // The separator may be a comma. It is not taken for the comma that ends the name, otherwise
    // the name here would be empty and the type "Red Help, Humanitarian aid".
    QTest::newRow("recallable id") << QByteArray("10000042,Red Help, Humanitarian aid")
                                   << QStringList{"|Red Help|Humanitarian aid|10000042"} << true << -1.0f;
    QTest::newRow("blanks in the id") << QByteArray("   42   |X, Y") << QStringList{"|X|Y|42"} << true << -1.0f;
    // The two rows together pin the rule: rounding halves up would turn 4.5 into 5, and cutting
    // off the fraction would turn 5.5 into 5.
    QTest::newRow("id rounds half to even") << QByteArray("00004.50 N, T\r\n00005.50 M, U")
                                            << QStringList{"|N|T|4", "|M|U|6"} << true << -1.0f;
    QTest::newRow("negative id") << QByteArray("-0000042 N, T") << QStringList{"|N|T|-42"} << true << -1.0f;
    // Text that is no number reads as id 0 and the reading goes on, unlike the number out of range
    // in parseStopsAtUnreadableId().
    QTest::newRow("letters as id") << QByteArray("ABCDEFGH N, T") << QStringList{"|N|T|0"} << true << -1.0f;
    // Three endings of the name: nothing behind the comma, a type with no blank before it, which
    // must keep its first letter, and a lone blank, which gives an empty type.
    QTest::newRow("type empty") << QByteArray("00000001 N,\r\n00000002 M,X\r\n00000003 O, ")
                                << QStringList{"|N||1", "|M||2", "|O||3"} << true << -1.0f;
    QTest::newRow("empty name") << QByteArray("00000001 , T") << QStringList{"||T|1"} << true << -1.0f;
    // The faulty line still leaves a row with empty cells, and the row count includes it: "[A]"
    // and the empty row make 2. The entry behind it is not read.
    QTest::newRow("no comma stops after an empty row")
        << QByteArray("[A]\r\n00000001 NoComma\r\n00000002 B, C\r\n") << QStringList{"A|||", "|||"} << false << -1.0f;
    // Eight characters fill the id field and leave no separator or name, so this ends the reading
    // in the same way as a missing comma.
    QTest::newRow("short entry line") << QByteArray("[A]\r\n00000001\r\n[B]") << QStringList{"A|||", "|||"} << false
                                      << -1.0f;
    // The comma at index 4 belongs to the id field. The search for the end of the name must start
    // behind that field, and there it finds none.
    QTest::newRow("comma only in the id field") << QByteArray("0000,001 Name") << QStringList{"|||"} << false << -1.0f;
    // ";VARN" is one letter short and stays a comment. ";VARNO" with nothing behind it is a header
    // of version 0, which differs from having no header, and it counts although a row comes before
    // it.
    QTest::newRow("comments and empty lines") << QByteArray(";x\r\n\r\n;VARN\r\n[A]\r\n;VARNO\r\n")
                                              << QStringList{"A|||"} << true << 0.0f;
    // The CR LF pair ends one line, not two, and the empty line before "[C]" adds no row.
    QTest::newRow("lone CR and bare LF end lines") << QByteArray("[A]\r00000001 N, T\n[B]\r\n\r\n[C]")
                                                   << QStringList{"A|||", "|N|T|1", "B|||", "C|||"} << true << -1.0f;
    // The letter c is written as \x63 because a hex escape takes in every hex digit that follows:
    // "\xC9cosse" would read the c as part of the number.
    QTest::newRow("Latin-1") << QByteArray("[\xC9\x63osse]\r\n00000007 Caf\xE9 Ni\xF1os, \xC9tude")
                             << QStringList{QString::fromLatin1("\xC9\x63osse|||"),
                                            QString::fromLatin1("|Caf\xE9 Ni\xF1os|\xC9tude|7")}
                             << true << -1.0f;
    // ParseCatalogue() lets a later header win, while ReadCatalogueVersion() stops at the first
    // one; readVersion_data() has the opposite case.
    QTest::newRow("two headers keep the last") << QByteArray(";VARNO1.5\r\n[A]\r\n;VARNO2.25\r\n")
                                               << QStringList{"A|||"} << true << 2.25f;
    QTest::newRow("header value") << QByteArray(";VARNO1.0023") << QStringList{} << true << 1.0023f;
    // The marker alone makes the line a header, so a version is present with the value 0. The next
    // case differs only in kind: its marker is not recognised and no version is present.
    QTest::newRow("header text is not a number") << QByteArray(";VARNOabc") << QStringList{} << true << 0.0f;
    QTest::newRow("lower-case header is a comment") << QByteArray(";varno9") << QStringList{} << true << -1.0f;
    QTest::newRow("empty file") << QByteArray() << QStringList{} << true << -1.0f;
}

void tst_Catalogue::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, rows);
    QFETCH(bool, complete);
    QFETCH(float, version);

    auto store = std::make_unique<RowStore>();
    // The store is filled while the test still owns it. The model takes it over below, after which
    // the pointer is null, so the checks on the parse use only the result.
    const CatalogueParseResult result = ParseCatalogue(text, *store);
    QCOMPARE(result.complete, complete);
    QCOMPARE(result.rows, rows.size());
    // The column's -1 stands for an absent version, and 0 is a version that is present. Comparing
    // only the numbers would mix up ";VARNO" and a file without a header.
    QCOMPARE(result.version.has_value(), version >= 0);
    if (result.version)
        QCOMPARE(*result.version, version);

    OrganizationModel model;
    model.reset(std::move(store));
    QCOMPARE(rowTexts(model), rows);
    // Only rows with a country name count as country rows.
    for (int r = 0; r < model.count(); ++r)
        QCOMPARE(model.isCountryRow(r), !model.cell(r, 0).isEmpty());
}

void tst_Catalogue::parseSameAcrossBlocks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("entries") << QByteArray("[A]\r\n00000042 Red Help, Humanitarian aid\r\n00000043 A, B, C\r\n");
    // The first line has a second comma behind its name and is a full entry. The second line has
    // only the comma in the id field, so the reading stops there and "[B]" gives no row.
    QTest::newRow("comma in the id field") << QByteArray("0000,001 Name, T\r\n0000,001 Name\r\n[B]\r\n");
    QTest::newRow("lone CR, bare LF, CR CR LF")
        << QByteArray("[A]\r00000001 N, T\n[B]\r\r\n\r\n[C]\n\n00000002 M,X\r\n");
    // The comma lies 159 bytes into the line and the line end 251, so at any alignment the line
    // start, the comma and the line end fall into three different 64-byte words.
    QTest::newRow("long name") << QByteArray("00000001 " + QByteArray(150, 'n') + ", " + QByteArray(90, 't') + "\r\n");
    // The search for a comma runs over more than 64 bytes without a hit and must still stop at the
    // line end, not take the comma of the next entry.
    QTest::newRow("no comma stops") << QByteArray("[A]\r\n00000001 " + QByteArray(100, 'x') + "\r\n00000002 B, C\r\n");
}

// The text read in whole blocks gives the rows it gives alone, wherever its
// line ends and commas fall against the blocks and their 64-byte words.
void tst_Catalogue::parseSameAcrossBlocks()
{
    QFETCH(QByteArray, text);
    // The text on its own is far shorter than 4096 bytes, and its rows are the yardstick for the
    // padded runs below.
    RowStore alone;
    const CatalogueParseResult expected = ParseCatalogue(text, alone);
    OrganizationModel aloneModel;
    aloneModel.reset(std::make_unique<RowStore>(std::move(alone)));
    const QStringList rows = rowTexts(aloneModel);
    // The text begins at offset `lead`, as 1 + (lead - 3) + 2 bytes stand before it. The longest
    // text has 253 bytes: at 3796 it ends at 4049, before the block boundary at 4096, and at 4166
    // it starts 70 bytes behind it. In between, each byte of the text passes over the boundary and
    // through all 64 positions in a word.
    for (int lead = 4096 - 300; lead <= 4096 + 70; ++lead) {
        // A comment line of `lead` bytes, the text, then enough comments that
        // the text lies in a whole block.
        QByteArray whole = ";" + QByteArray(lead - 3, 'c') + "\r\n" + text;
        // Comment lines add no rows, so the padding cannot change the expected result. The text
        // ends at 4419 at the latest, well inside a file of at least 12288 bytes.
        while (whole.size() < 3 * 4096)
            whole += ";" + QByteArray(60, 'z') + "\r\n";
        auto store = std::make_unique<RowStore>();
        const CatalogueParseResult result = ParseCatalogue(whole, *store);
        QCOMPARE(result.complete, expected.complete);
        OrganizationModel model;
        model.reset(std::move(store));
        QCOMPARE(rowTexts(model), rows);
    }
}

void tst_Catalogue::parseStopsAtUnreadableId()
{
    // An id beyond the list's 32-bit ids ends the reading like any fault.
    RowStore store;
    // The id field is "9e9" filled up with five blanks. As a number it is 9000000000, above the
    // 32-bit limit of 2147483647.
    const auto result = ParseCatalogue("[A]\r\n9e9      N, T\r\n[B]", store);
    QVERIFY(!result.complete);
    // Only "[A]" is there: this fault leaves no empty row, while a missing comma does.
    QCOMPARE(store.size(), 1);
}

void tst_Catalogue::rowTablesOfAnySize_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("a few rows") << 10;
    // Sixteen bytes a row: past the size where the table moves to large pages.
    QTest::newRow("megabytes of rows") << 400000;
}

// Small and large row tables keep every row, also when a second catalogue is
// appended and the table grows from one kind of memory into the other.
void tst_Catalogue::rowTablesOfAnySize()
{
    QFETCH(int, entries);
    // Ids start at 10000000 to keep eight digits for each i used here, so the comma behind them is
    // always the ninth character. A shorter id would shift the name.
    auto text = [](int first, int count) {
        QByteArray t = "[Land " + QByteArray::number(first) + "]\r\n";
        for (int i = first; i < first + count; ++i)
            t += QByteArray::number(10000000 + i) + ",Name " + QByteArray::number(i) + ", Type\r\n";
        return t;
    };
    OrganizationModel model;
    // The second catalogue starts its numbers where the first ended, so a row taken from the wrong
    // half shows up by its name and id.
    for (const int first : {0, entries}) {
        auto store = std::make_unique<RowStore>();
        // The extra row is the "[Land ...]" line at the top of each catalogue.
        QCOMPARE(ParseCatalogue(text(first, entries), *store).rows, entries + 1);
        QVERIFY(model.appendRows(std::move(store)));
    }
    QCOMPARE(model.count(), 2 * (entries + 1));
    // The first and last entry of each half, where a slip in the growing table would show. With 10
    // entries the rows are 1, 10, 12 and 21; rows 0 and 11 are the country rows.
    for (const int row : {1, entries, entries + 2, 2 * entries + 1}) {
        // One country row stands before the first half's entries and two before the second's: row
        // 10 holds entry 9, row 12 holds entry 10 and row 21 holds entry 19.
        const int i = row <= entries ? row - 1 : row - 2;
        QCOMPARE(model.cell(row, 1), QStringLiteral("Name %1").arg(i));
        QCOMPARE(model.cell(row, 6), QString::number(10000000 + i));
    }
    QCOMPARE(model.cell(entries + 1, 0), QStringLiteral("Land %1").arg(entries));
}

void tst_Catalogue::loadAppendsAndKeepsRowsOnError()
{
    // "broken" is shorter than the id field, so the reading stops there with an empty row and
    // "[B]" is not reached. The rows and the version read before the fault are kept.
    QVERIFY(writeAll(dataPath("sharedb.dat"), ";VARNO1.25\r\n[A]\r\n00000001 One, T\r\nbroken\r\n[B]\r\n"));
    OrganizationModel model;
    LoadCatalogue(m_sandbox->dataPaths(), model);
    // The parentheses are needed: the macro would take the commas inside the braces as separators
    // of its own arguments.
    QCOMPARE(rowTexts(model), (QStringList{"A|||", "|One|T|1", "|||"}));
    QCOMPARE(CatalogueVersion(), 1.25f);

    // A second load appends behind the rows already there.
    QVERIFY(writeAll(dataPath("sharedb.dat"), ";VARNO2\r\n[C]\r\n00000002 Two, U\r\n"));
    LoadCatalogue(m_sandbox->dataPaths(), model);
    QCOMPARE(rowTexts(model), (QStringList{"A|||", "|One|T|1", "|||", "C|||", "|Two|U|2"}));
    QCOMPARE(CatalogueVersion(), 2.0f);
}

void tst_Catalogue::loadMissingFileAddsNothing()
{
    // A value other than the 0 set by init(), so that "left alone" can be told from "set to 0".
    SetCatalogueVersion(3.5f);
    OrganizationModel model;
    LoadCatalogue(m_sandbox->dataPaths(), model);
    QCOMPARE(model.count(), 0);
    QCOMPARE(CatalogueVersion(), 3.5f);
}

void tst_Catalogue::readVersion_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<float>("before");
    QTest::addColumn<float>("after");
    QTest::addColumn<QString>("alvdb");   // null: not written

    // The header may follow an empty line here, and the first one wins. The null text in the last
    // column says that the setting must not be written.
    QTest::newRow("two headers keep the first") << true << QByteArray("\r\n;VARNO1.5\r\n;VARNO2.25\r\n") << 0.0f
                                                << 1.5f << QString();
    QTest::newRow("no header writes 0 with a blank") << true << QByteArray("[A]\r\n00000001 N, T\r\n") << 0.0f
                                                     << 0.0f << QStringLiteral(" 0");
    // The value written is the version in force after the read, here the 1.5 from before, since
    // the file gave none.
    QTest::newRow("no header keeps an earlier version") << true << QByteArray("; nothing") << 1.5f << 1.5f
                                                        << QStringLiteral(" 1.5");
    QTest::newRow("missing file writes nothing") << false << QByteArray() << 0.0f << 0.0f << QString();
    // Past the head that is read first, the rest of the file is looked at too.
    const QByteArray longComments = QByteArray("; a long comment line\r\n").repeated(4000);
    // The comments are 4000 lines of 23 bytes, 92000 in all, so the header lies far behind the
    // part read first.
    QTest::newRow("header after a long head") << true << longComments + ";VARNO2.5\r\n" << 0.0f << 2.5f << QString();
    QTest::newRow("long file without header") << true << longComments << 0.0f << 0.0f << QStringLiteral(" 0");
    // The filler line takes 65530 + 2 bytes, so the header starts at offset 65532 and offset 65536
    // falls right behind its ";VAR". A search that looked at the two parts separately would miss
    // it.
    QTest::newRow("header line across the head's end")
        << true << QByteArray(65530, ';') + "\r\n;VARNO3.25\r\n" << 0.0f << 3.25f << QString();
}

void tst_Catalogue::readVersion()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, text);
    QFETCH(float, before);
    QFETCH(float, after);
    QFETCH(QString, alvdb);

    if (exists)
        QVERIFY(writeAll(dataPath("sharedb.dat"), text));
    // A marker value makes a write visible. Without it, "nothing written" could not be told from a
    // setting that was absent all along.
    m_sandbox->settings().write(SettingsRoot::CurrentUser, SettingsKey, "ALVDB", "untouched");
    // Must come before the read: without a header in the file, this value is both kept and written
    // to the setting.
    SetCatalogueVersion(before);
    ReadCatalogueVersion(m_sandbox->dataPaths(), m_sandbox->settings());
    QCOMPARE(CatalogueVersion(), after);
    // isNull() and not isEmpty(), because only a null text stands for "not written".
    QCOMPARE(m_sandbox->settings().read(SettingsRoot::CurrentUser, SettingsKey, "ALVDB"),
             alvdb.isNull() ? QStringLiteral("untouched") : alvdb);
}

void tst_Catalogue::install_data()
{
    QTest::addColumn<bool>("downloadExists");
    QTest::addColumn<QByteArray>("download");
    QTest::addColumn<bool>("installedExists");
    QTest::addColumn<int>("flag");            // the flag starts at 7 to show "unchanged"
    QTest::addColumn<QByteArray>("installed"); // content afterwards; empty: none
    QTest::addColumn<bool>("downloadKept");

    const QByteArray fresh(";VARNO1.0024\r\n[A]\r\n00000001 N, T\r\n");
    // install() writes the same bytes as the existing catalogue. The two texts must stay equal, or
    // the rows that expect the old file fail.
    const QByteArray old(";VARNO1.0023\r\n[Old]\r\n");

    QTest::newRow("valid download replaces") << true << fresh << true << 1 << fresh << false;
    QTest::newRow("HTML page is rejected, old one stays") << true << QByteArray("<html>Not found</html>") << true << 0
                                                         << old << false;
    // Installing is stricter than reading: ReadCatalogueVersion() accepts a header behind an empty
    // line, but a download must begin with it.
    QTest::newRow("header not on the first line") << true << QByteArray("\r\n;VARNO1.1\r\n") << true << 0 << old
                                                  << false;
    QTest::newRow("lower-case header") << true << QByteArray(";varno1.1\r\n") << true << 0 << old << false;
    QTest::newRow("empty download") << true << QByteArray() << true << 0 << old << false;
    // The flag stays at 7, so "nothing to install" differs from the 0 of a rejected download. The
    // last column is false because there was no file to keep.
    QTest::newRow("no download leaves everything") << false << QByteArray() << true << 7 << old << false;
    QTest::newRow("installs when no catalogue exists") << true << fresh << false << 1 << fresh << false;
}

void tst_Catalogue::install()
{
    QFETCH(bool, downloadExists);
    QFETCH(QByteArray, download);
    QFETCH(bool, installedExists);
    QFETCH(int, flag);
    QFETCH(QByteArray, installed);
    QFETCH(bool, downloadKept);

    const QByteArray old(";VARNO1.0023\r\n[Old]\r\n");
    if (downloadExists)
        QVERIFY(writeAll(dataPath("$shrdb.dat"), download));
    if (installedExists)
        QVERIFY(writeAll(dataPath("sharedb.dat"), old));

    // A value that is neither 0 nor 1, so an untouched flag can be seen.
    int success = 7;
    InstallDownloadedCatalogue(m_sandbox->dataPaths(), success);
    QCOMPARE(success, flag);
    QCOMPARE(readAll(dataPath("sharedb.dat")), installed);
    QCOMPARE(QFile::exists(dataPath("$shrdb.dat")), downloadKept);
    // Nothing else is left behind in the folder (no temporary files).
    QStringList expected;
    // The download is not on the list in any case: in these rows it is gone afterwards, whether it
    // was installed or rejected.
    if (!installed.isEmpty())
        expected << "sharedb.dat";
    // Hidden files are listed too, since temporary files often have names that begin with a dot.
    QCOMPARE(QDir(dataPath({})).entryList(QDir::Files | QDir::Hidden), expected);
}

void tst_Catalogue::installFailureKeepsBoth()
{
    // The catalogue cannot be replaced (here: a folder stands in its way):
    // the download stays for another try and the flag is left alone.
    QVERIFY(QDir(dataPath({})).mkdir("sharedb.dat"));
    QVERIFY(writeAll(dataPath("$shrdb.dat"), ";VARNO2\r\n"));
    // Starts at 0 because a successful install sets 1, so a false report of success would show.
    int success = 0;
    InstallDownloadedCatalogue(m_sandbox->dataPaths(), success);
    QCOMPARE(success, 0);
    QVERIFY(QFile::exists(dataPath("$shrdb.dat")));
    QVERIFY(QFileInfo(dataPath("sharedb.dat")).isDir());
}

void tst_Catalogue::countryMenu_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("first row a country") << QByteArray("[A]\r\n00000001 N, T\r\n[B]") << QList<int>{0, 2}
                                         << QStringList{"A", "B"};
    // The caption counts rows from 1 and the index from 0: four entries come first, so the country
    // has index 4.
    QTest::newRow("country at row 5") << QByteArray("00000001 N, T\r\n00000002 N, T\r\n00000003 N, T\r\n"
                                                    "00000004 N, T\r\n[Fifth]\r\n00000005 N, T")
                                      << QList<int>{4} << QStringList{"Fifth"};
    // The empty row gets no item but still counts, so "X" keeps index 1. Numbering the items alone
    // would give 0 and jump to the wrong row.
    QTest::newRow("empty country rows are no items") << QByteArray("[]\r\n[X]") << QList<int>{1} << QStringList{"X"};
    QTest::newRow("no countries") << QByteArray("00000001 N, T") << QList<int>{} << QStringList{};
}

void tst_Catalogue::countryMenu()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, indexes);
    QFETCH(QStringList, captions);

    auto store = std::make_unique<RowStore>();
    ParseCatalogue(text, *store);
    OrganizationModel model;
    model.reset(std::move(store));
    QList<int> gotIndexes;
    QStringList gotCaptions;
    for (const auto &[index, caption] : CountryMenuEntries(model)) {
        gotIndexes << index;
        gotCaptions << caption;
    }
    QCOMPARE(gotIndexes, indexes);
    QCOMPARE(gotCaptions, captions);
}

void tst_Catalogue::countryMenuBeyond16BitRows()
{
    // Rows past 32767 still get their items, at their own row index.
    QByteArray text = "[First]\r\n";
    for (int i = 0; i < 40000; ++i)
        text += "00000001 N, T\r\n";
    text += "[Late]\r\n";
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(text, *store);
    OrganizationModel model;
    model.reset(std::move(store));
    const auto entries = CountryMenuEntries(model);
    // Checked before at(1), which must not be called with an index past the end.
    QCOMPARE(entries.size(), 2);
    // "[First]" is row 0 and the entries are rows 1 to 40000. Squeezed into a signed 16-bit
    // number, 40001 would become -25535.
    QCOMPARE(entries.at(1).first, 40001);
    QCOMPARE(entries.at(1).second, QStringLiteral("Late"));
}

void tst_Catalogue::countryJumpTakesFirstOfTwins()
{
    auto store = std::make_unique<RowStore>();
    ParseCatalogue("[A]\r\n00000001 N, T\r\n[B]\r\n[A]", *store);
    OrganizationModel model;
    model.reset(std::move(store));
    // Rows 0 and 3 both hold "A", and the upper one is the target.
    QCOMPARE(CountryRowForCaption(model, "A"), 0);
    QCOMPARE(CountryRowForCaption(model, "B"), 2);
    // The caption is compared with regard to case.
    QCOMPARE(CountryRowForCaption(model, "a"), -1);
    // Row 1 is an entry whose country cell is empty. An empty caption must not match it.
    QCOMPARE(CountryRowForCaption(model, ""), -1);
}

void tst_Catalogue::countryNames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("names");

    // Scramble() changes the text in place, hence the copy. The key has to be the one that the
    // parser is given in countryNames().
    auto scrambled = [](const QString &plain) {
        QString text = plain;
        Scramble(text, QStringLiteral("varnow"), ScrambleEncode);
        return text.toLatin1();
    };
    // A comma follows every name, the last one too; the list is not merely separated by commas.
    const QByteArray list = scrambled(QString::fromLatin1("Italy,C\xF4te d'Ivoire,Peru,"));
    const QStringList names{"Italy", QString::fromLatin1("C\xF4te d'Ivoire"), "Peru"};

    QTest::newRow("quoted field") << '"' + list + "\"\r\n" << true << names;
    QTest::newRow("unquoted field") << list + "\r\n" << true << names;
    QTest::newRow("blanks before the field") << "  " + list << true << names;
    // The commas between the names are inside the scrambled text, so a plain comma in the line can
    // only end the field.
    QTest::newRow("unquoted field ends at a comma") << list + ",rubbish" << true << names;
    QTest::newRow("only the first line") << list + "\r\n" + scrambled("Spain,") << true << names;
    QTest::newRow("empty names kept") << scrambled("A,,B,") << true << QStringList{"A", "", "B"};
    // A line that is there but empty is a valid list of no names. A file without any bytes, the
    // last case, is a failure.
    QTest::newRow("empty field gives no names") << QByteArray("\r\n") << true << QStringList{};
    // The missing last comma makes the whole list fail; "Italy" is not returned on its own.
    QTest::newRow("remainder without a comma") << scrambled("Italy,Peru") << false << QStringList{};
    QTest::newRow("not hexadecimal") << QByteArray("\"ZZ12\"") << false << QStringList{};
    QTest::newRow("empty file") << QByteArray() << false << QStringList{};
}

void tst_Catalogue::countryNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QStringList, names);

    const auto parsed = ParseCountryNames(bytes, QStringLiteral("varnow"));
    QCOMPARE(parsed.has_value(), ok);
    if (parsed)
        QCOMPARE(*parsed, names);

    // The file reader uses the configured word-list key.
    AppConfig config = Config();
    // ReadCountryNames() is given only a path, so the key must be in the configuration before the
    // call. Changing a copy keeps the other settings, and the configuration is not set back
    // afterwards.
    config.wordListKey = QStringLiteral("varnow");
    SetConfig(config);
    // The "empty file" row creates a file of no bytes, which is a different case from the absent
    // file in countryNamesMissingFile().
    QVERIFY(writeAll(dataPath("wlist.res"), bytes));
    const auto read = ReadCountryNames(dataPath("wlist.res"));
    QCOMPARE(read.has_value(), ok);
    if (read)
        QCOMPARE(*read, names);
}

void tst_Catalogue::countryNamesMissingFile()
{
    // No value, not an empty list, so a caller can tell a failed read from a list without names.
    QVERIFY(!ReadCountryNames(dataPath("wlist.res")).has_value());
}

QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
