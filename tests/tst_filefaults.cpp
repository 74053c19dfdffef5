// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The readers of the data files over files as bad luck leaves them: missing,
// empty, cut off, with CR-only or LF-only line ends (edited on another
// system), or full of bytes that are not text; and the data folder turned
// read-only. Nothing may crash, a file written elsewhere must read as it
// did with CR LF, and no write may lose what was there before.

#include "catalogue/catalogue.h"
#include "catalogue/donornames.h"
#include "catalogue/organizationmodel.h"
#include "core/datapaths.h"
#include "core/textfile.h"
#include "core/scrambler.h"
#include "records/history.h"
#include "records/yeartodate.h"
#include "shell/help.h"
#include "readonlyfolder.h"
#include "historyfixture.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

#include <unistd.h>

namespace {

// Runs each reader of the data files over the same set of damages and compares the outcome with
// what it reads from the sound file. A test takes sound bytes, passes them through damaged() and
// place() into a sandbox folder, reads them back, and then branches on the damage: equal for
// changed line ends, nothing for a missing or empty file, and looser demands for cut or random
// bytes. The damages travel through the test tables as plain integers and are cast back in the
// tests. The stored last session has a table of its own, and a final test checks that failed
// writes in a read-only folder leave the old files whole.
enum class Damage { None, Missing, Empty, Truncated, CrOnly, LfOnly, NotText };

// The macro must expand to a string literal, since it is joined to the next one at compile time.
// The closing slash lets callers append a bare file name.
const QString Shipped = QStringLiteral(ALVORA_SOURCE_DIR "/Resources/");

// A file that can't be opened and an empty one both give empty bytes, so the callers check the
// content before they build on it.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes of every kind, the ones the readers look for among them.
QByteArray notText()
{
    // The fixed seed yields the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(11);
    QByteArray bytes;
    for (int i = 0; i < 8192; ++i)
        bytes += char(random.bounded(256));
    // Markers the readers look for are planted amid the noise, so that parsing gets past the first
    // test for a known line start.
    bytes.insert(100, ";VARNO\r\n[\r\n12345678,");
    // The length is given because the literal holds NUL bytes, at which it would otherwise end.
    bytes.insert(3000, "<A NAME=\"%\r\n,,,\0\0\r\r\n\n", 20);
    return bytes;
}

// The file as damaged; nullopt: no file at all.
std::optional<QByteArray> damaged(const QByteArray &sound, Damage damage)
{
    switch (damage) {
    case Damage::None:
        return sound;
    case Damage::Missing:
        return std::nullopt;
    case Damage::Empty:
        return QByteArray();
    // The multiplication comes before the division, as 3 / 5 alone would be 0 in integers. The 65
    // bytes of yearToDate() keep 65 * 3 / 5 + 1 = 40, which ends inside the second record.
    case Damage::Truncated:
        // Cut in the middle of a line, as a full disk or a lost copy leaves it.
        return sound.left(sound.size() * 3 / 5 + 1);
    // QByteArray::replace() changes the object it is called on, hence the copy. A lone LF already
    // in the data stays as it is.
    case Damage::CrOnly:
        return QByteArray(sound).replace("\r\n", "\r");
    case Damage::LfOnly:
        return QByteArray(sound).replace("\r\n", "\n");
    case Damage::NotText:
        return notText();
    }
    // Reached just by a number outside the enum, since the cast from the table's integer is not
    // checked.
    return sound;
}

// Puts the damaged bytes at the path. The old file goes first, so that with nullopt none is left
// even where the test had already written the sound one; the result then is true, as there is
// nothing to write.
bool place(const QString &path, const std::optional<QByteArray> &bytes)
{
    QFile::remove(path);
    return !bytes || TextFile::writeAtomically(path, *bytes);
}

// Line ends alone change nothing of what is read.
bool sameAsSound(Damage damage)
{
    return damage == Damage::None || damage == Damage::CrOnly || damage == Damage::LfOnly;
}

// The table shared by the tests over damaged files. The column is an int because Damage is not
// declared as a metatype.
void addDamageRows()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("sound") << int(Damage::None);
    QTest::newRow("missing") << int(Damage::Missing);
    QTest::newRow("empty") << int(Damage::Empty);
    QTest::newRow("truncated") << int(Damage::Truncated);
    QTest::newRow("CR only") << int(Damage::CrOnly);
    QTest::newRow("LF only") << int(Damage::LfOnly);
    QTest::newRow("not text") << int(Damage::NotText);
}

// Flattens the model to one text per row, so that two models can be compared as lists and a
// mismatch names the row.
QStringList modelRows(const OrganizationModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.count(); ++row) {
        QStringList cells;
        for (int column : {OrganizationModel::ColCountry, OrganizationModel::ColOrganization,
                           OrganizationModel::ColType, OrganizationModel::ColId})
            cells << model.cell(row, column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class TestFileFaults final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each row of each test, so no row sees files or settings left by
    // another.
    void init();
    void catalogue_data() { addDamageRows(); }
    void catalogue();
    void catalogueNameLookup_data() { addDamageRows(); }
    void catalogueNameLookup();
    void countryNames_data() { addDamageRows(); }
    void countryNames();
    void donorNames_data() { addDamageRows(); }
    void donorNames();
    void yearToDate_data() { addDamageRows(); }
    void yearToDate();
    void helpAnchors_data() { addDamageRows(); }
    void helpAnchors();
    void lastSession_data();
    void lastSession();
    void readOnlyDataFolder();

private:
    // Optional so that init() can build a new sandbox in place; emplace() destroys the previous
    // one first.
    std::optional<TestSandbox> m_sandbox;
};

void TestFileFaults::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    QVERIFY(QDir().mkpath(m_sandbox->filePath(QStringLiteral("data"))));
    m_sandbox->useDataFolder(QStringLiteral("data"));
    // The version is kept outside the model and the sandbox, so it would carry over from the row
    // before unless it is set back here.
    SetCatalogueVersion(0);
}

void TestFileFaults::catalogue()
{
    QFETCH(int, damage);
    const QByteArray sound = fileBytes(Shipped + QStringLiteral("sharedb.dat"));
    // Without CR LF in the source, the two line-end damages would change nothing and prove
    // nothing. This also catches a file that could not be read.
    QVERIFY(sound.contains("\r\n"));
    QVERIFY(TextFile::writeAtomically(m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat")), sound));
    OrganizationModel reference;
    LoadCatalogue(m_sandbox->dataPaths(), reference);
    QVERIFY(reference.count() > 10);
    const QStringList soundRows = modelRows(reference);
    // Set back after the reference load, so that the version checked below can only come from
    // loading the damaged file.
    SetCatalogueVersion(0);

    QVERIFY(place(m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat")), damaged(sound, Damage(damage))));
    OrganizationModel model;
    LoadCatalogue(m_sandbox->dataPaths(), model);
    const QStringList rows = modelRows(model);
    if (sameAsSound(Damage(damage))) {
        QCOMPARE(rows, soundRows);
        QCOMPARE(CatalogueVersion(), 1.0023f);
    } else if (Damage(damage) == Damage::Truncated) {
        // The rows before the cut stay; only the cut line may differ.
        QVERIFY(!rows.isEmpty() && rows.size() < soundRows.size());
        QCOMPARE(rows.mid(0, rows.size() - 1), soundRows.mid(0, rows.size() - 1));
    } else if (Damage(damage) != Damage::NotText) {
        // Missing and empty files end up here. Random bytes are left out because some of them may
        // happen to read as a row.
        QVERIFY(rows.isEmpty());
    }
    ReadCatalogueVersion(m_sandbox->dataPaths(), m_sandbox->settings());   // must not crash over any of them
}

void TestFileFaults::catalogueNameLookup()
{
    QFETCH(int, damage);
    const QByteArray sound = fileBytes(Shipped + QStringLiteral("sharedb.dat"));
    // The first organization of the shipped list, its id and name.
    const QStringList lines = TextFile::splitLines(TextFile::decode(sound));
    QString id, name;
    for (const QString &line : lines) {
        // The size test comes first, as at(0) must not be called on an empty line. The digit test
        // skips headings and comment lines.
        if (line.size() > 9 && line.at(0).isDigit()) {
            id = line.section(QLatin1Char(','), 0, 0);
            name = line.section(QLatin1Char(','), 1, 1);
            break;
        }
    }
    QVERIFY(!name.isEmpty());
    const QString path = m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat"));
    QVERIFY(place(path, damaged(sound, Damage(damage))));
    // The entry sought is the first in the list, far ahead of the cut at three fifths, so a
    // truncated file must still give its whole name.
    const std::optional<QString> found = LookupCatalogueNameInFile(path, id);
    if (sameAsSound(Damage(damage)) || Damage(damage) == Damage::Truncated)
        QCOMPARE(found, std::optional<QString>(name));
    else if (Damage(damage) != Damage::NotText)
        QVERIFY(!found);
}

void TestFileFaults::countryNames()
{
    QFETCH(int, damage);
    const QByteArray sound = fileBytes(Shipped + QStringLiteral("wlist.res"));
    // The reference is parsed straight from the bytes, without going through the file that is
    // about to be damaged.
    const auto soundNames = ParseCountryNames(sound, ScrambleKey(WordListKey));
    QVERIFY(soundNames && soundNames->size() > 10);
    const QString path = m_sandbox->dataPaths().donorFile(QStringLiteral("wlist.res"));
    QVERIFY(place(path, damaged(sound, Damage(damage))));
    const auto names = ReadCountryNames(path);
    if (sameAsSound(Damage(damage)))
        QCOMPARE(names, soundNames);
    else if (Damage(damage) == Damage::Missing || Damage(damage) == Damage::Empty)
        QVERIFY(!names);
    // Cut off or not text: either unreadable or some names, never a crash.
}

void TestFileFaults::donorNames()
{
    QFETCH(int, damage);
    const QByteArray sound = fileBytes(QStringLiteral(ALVORA_TEST_DATA "/names/othernames.dat"));
    QVERIFY(sound.contains("\r\n"));
    const QString path = m_sandbox->dataPaths().donorFile(QString::fromLatin1(OtherNamesFileName));
    QVERIFY(TextFile::writeAtomically(path, sound));
    const QStringList soundNames = ReadOtherNames(m_sandbox->dataPaths());
    // With at least two names, the comparison below also checks their order.
    QVERIFY(soundNames.size() >= 2);

    QVERIFY(place(path, damaged(sound, Damage(damage))));
    const QStringList before = ReadOtherNames(m_sandbox->dataPaths());
    if (sameAsSound(Damage(damage)))
        QCOMPARE(before, soundNames);
    else if (Damage(damage) == Damage::Missing || Damage(damage) == Damage::Empty)
        QVERIFY(before.isEmpty());
    // A new name keeps every name read before it, and reads back last.
    QVERIFY(AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("New Name")));
    const QStringList after = ReadOtherNames(m_sandbox->dataPaths());
    // A cut file may end in the middle of a name with no line end. If the new name were joined to
    // that remnant, the last entry of this comparison would differ.
    QCOMPARE(after.mid(0, before.size()), before);
    // For a missing file the list before is empty, so this is the check that the append created
    // the file.
    QCOMPARE(after.last(), QStringLiteral("New Name"));
}

void TestFileFaults::yearToDate()
{
    QFETCH(int, damage);
    // The first record ends with a lone LF and the others with CR LF, so even the undamaged row
    // reads mixed line ends.
    const QByteArray sound = "00000017,1.00,2.00,3.00,4.00\n00000230,5,6,7,8\r\n00000999,9,9,9,9\r\n";
    const std::optional<QByteArray> bytes = damaged(sound, Damage(damage));
    // A missing file is treated as empty text here, since the lookup takes text and not a path.
    const QString text = TextFile::decode(bytes.value_or(QByteArray()));
    const YtdLookup found = FindYtdRecord(text, u"00000230");
    // Truncated text keeps just "00000230,5," of the record sought, and random bytes may hold
    // anything, so neither has its outcome checked.
    if (sameAsSound(Damage(damage))) {
        QCOMPARE(found.outcome, YtdLookup::Outcome::Match);
        QCOMPARE(found.values, FindYtdRecord(TextFile::decode(sound), u"00000230").values);
    } else if (Damage(damage) == Damage::Missing || Damage(damage) == Damage::Empty) {
        QCOMPARE(found.outcome, YtdLookup::Outcome::NoMatch);
    }
    FindYtdRecord(text, u"");   // a country row, over any of them
}

void TestFileFaults::helpAnchors()
{
    QFETCH(int, damage);
    const QByteArray sound = fileBytes(Shipped + QStringLiteral("qhelp.html"));
    const QString path = m_sandbox->filePath(QStringLiteral("qhelp.html"));
    QVERIFY(TextFile::writeAtomically(path, sound));
    const QStringList soundTopics = ReadQuickHelpTopics(path);
    QVERIFY(soundTopics.size() >= 8);
    QVERIFY(place(path, damaged(sound, Damage(damage))));
    const QStringList topics = ReadQuickHelpTopics(path);
    // For a cut file the topics read must be a leading part of the sound list: fewer are fine, but
    // not a changed or extra one.
    if (sameAsSound(Damage(damage)))
        QCOMPARE(topics, soundTopics);
    else if (Damage(damage) == Damage::Truncated)
        QCOMPARE(topics, soundTopics.mid(0, topics.size()));
    else if (Damage(damage) != Damage::NotText)
        QVERIFY(topics.isEmpty());
}

void TestFileFaults::lastSession_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("records");
    // A date followed by two records of six fields, the first from 17 to 1 and the second from 230
    // to 0.
    const QString sound = QStringLiteral("08-17-2003,17,25.00,Pool,Anonymous,0,1,230,10.00,Stand-alone,Smith,1,0");
    QTest::newRow("sound") << sound << 2;
    // Dropping six characters leaves the second record ending in "Smi", without its last two
    // fields, so just the first one counts.
    QTest::newRow("cut in the second record") << sound.left(sound.size() - 6) << 1;
    QTest::newRow("cut in the date") << sound.left(4) << 0;
    // Commas alone are no record.
    QTest::newRow("only commas") << QString(5000, QLatin1Char(',')) << 0;
    // -1 means that the count is not checked, as it can't be foretold for random text.
    QTest::newRow("not text") << TextFile::decode(notText()) << -1;
    // An id or mark with a line end in it reads as no record.
    QTest::newRow("line ends inside") << QString(sound).replace(QLatin1Char(','), QStringLiteral("\r\n,")) << 0;
}

void TestFileFaults::lastSession()
{
    QFETCH(QString, stored);
    QFETCH(int, records);
    const auto session = ParseLastSession(stored);
    // Even unusable text must give a session, possibly with no records, rather than nothing.
    QVERIFY(session);
    if (records >= 0)
        QCOMPARE(session->records.size(), records);
    // Recalled ids are passed on to the name lookup, so odd ids are tried against odd catalogue
    // text as well.
    for (const RecalledRecord &record : session->records)
        LookupCatalogueName(TextFile::decode(notText()), record.id);
}

void TestFileFaults::readOnlyDataFolder()
{
    const QString data = m_sandbox->dataPaths().donorFolder();
    const QByteArray catalogue = fileBytes(Shipped + QStringLiteral("sharedb.dat"));
    const QByteArray names = fileBytes(QStringLiteral(ALVORA_TEST_DATA "/names/othernames.dat"));
    const QString cataloguePath = m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat"));
    const QString namesPath = m_sandbox->dataPaths().donorFile(QString::fromLatin1(OtherNamesFileName));
    const QString stagingPath = m_sandbox->dataPaths().donorFile(QStringLiteral("$shrdb.dat"));
    const QString historyPath = m_sandbox->dataPaths().donorFile(QStringLiteral("history.dat"));
    QVERIFY(TextFile::writeAtomically(cataloguePath, catalogue));
    QVERIFY(TextFile::writeAtomically(namesPath, names));
    // A newer catalogue waiting to be installed, so that the install step below has something to
    // do and fails on the folder alone.
    QVERIFY(TextFile::writeAtomically(stagingPath, QByteArray(";VARNO2.0\r\n[Chile]\r\n")));
    QVERIFY(WriteHistoryRecord(OneGiftHistoryEntry(), historyPath).written);
    // The snapshot is taken before the folder is locked and holds one entry; a second entry that
    // got through would show as a difference.
    const QByteArray history = fileBytes(historyPath);
    const QStringList namesBefore = ReadOtherNames(m_sandbox->dataPaths());

    ReadOnlyFolder readOnly(data);
    QVERIFY(readOnly.isValid());
    // Proves that the folder really refuses new files. If it did not, the failures expected below
    // would say nothing.
    QVERIFY(!TextFile::writeAtomically(m_sandbox->dataPaths().donorFile(QStringLiteral("probe")), "x"));

    // Reading goes on as before.
    OrganizationModel model;
    LoadCatalogue(m_sandbox->dataPaths(), model);
    QVERIFY(model.count() > 10);
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()), namesBefore);
    // Every write fails, says so, and leaves the old file whole.
    QVERIFY(!AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("New Name")));
    int installed = -1;
    InstallDownloadedCatalogue(m_sandbox->dataPaths(), installed);
    // The output keeps its starting value when nothing was installed.
    QCOMPARE(installed, -1);
    const HistoryWriteResult written = WriteHistoryRecord(OneGiftHistoryEntry(), historyPath);
    QVERIFY(!written.written);
    QVERIFY(!written.errorText.isEmpty());
    QCOMPARE(fileBytes(cataloguePath), catalogue);
    QCOMPARE(fileBytes(namesPath), names);
    QCOMPARE(fileBytes(historyPath), history);
    // The waiting download must survive the failed install, so that it is still there for another
    // try.
    QVERIFY(QFileInfo::exists(stagingPath));
}

QTEST_GUILESS_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
