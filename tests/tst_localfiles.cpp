// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Data files that are not what they seem: a pipe, a link to an endless
// device, a sparse file bigger than anything the program can hold, a folder.
// Every reader must give up at once, as for a file it cannot read, instead
// of waiting for a writer or reading until the memory runs out.

#include "catalogue/catalogue.h"
#include "catalogue/donornames.h"
#include "catalogue/organizationmodel.h"
#include "core/datapaths.h"
#include "core/textfile.h"
#include "shell/help.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

#include <sys/stat.h>

namespace {

// Puts awkward objects in the place of the program's data files and checks that the readers refuse
// them with an empty or false result. makeSpecial creates the object, addSpecialRows supplies one
// row per kind, and five tests share those rows, each for a different reader. init() builds a new
// sandbox before every row, so whatever one row leaves on disk cannot reach the next. Two further
// tests use ordinary files: one checks the size limit of readBytes, the other that a loaded
// catalogue does not depend on its file any more.
enum class Special { Fifo, ZeroLink, SparseHuge, Folder };

// Larger than the catalogue's 32-bit offsets can reach; sparse, so it costs
// no disk.
constexpr qint64 HugeSize = qint64(1) << 32;

// Returns false when the object could not be created. Callers wrap the call in QVERIFY, so a
// refusal is not counted as a success when there was nothing to refuse.
bool makeSpecial(Special kind, const QString &path)
{
    switch (kind) {
    case Special::Fifo:
        // Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody
        // does here, so a reader that opens it in the plain way hangs the test.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Special::ZeroLink:
        // The link's target comes first and the name of the link second. A read from the device
        // never reaches an end of file, so a reader waiting for one would go on filling memory.
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Special::SparseHuge: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(HugeSize);
    }
    case Special::Folder:
        return QDir().mkpath(path);
    }
    // Reached only if the int from the test table matches none of the enumerators.
    return false;
}

// The kind travels as an int, which needs no metatype declaration; the tests cast it back with
// Special(kind).
void addSpecialRows()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("fifo") << int(Special::Fifo);
    QTest::newRow("link to /dev/zero") << int(Special::ZeroLink);
    QTest::newRow("sparse 4 GiB") << int(Special::SparseHuge);
    QTest::newRow("folder") << int(Special::Folder);
}

} // namespace

class TestLocalFiles final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void textReadersRefuse_data() { addSpecialRows(); }
    void textReadersRefuse();
    void readLimit_data();
    void readLimit();
    void catalogueStaysEmpty_data() { addSpecialRows(); }
    void catalogueStaysEmpty();
    void countryNamesUnreadable_data() { addSpecialRows(); }
    void countryNamesUnreadable();
    void donorNamesKeepNothingAndWriteNothing_data() { addSpecialRows(); }
    void donorNamesKeepNothingAndWriteNothing();
    void helpPageHasNoTopics_data() { addSpecialRows(); }
    void helpPageHasNoTopics();
    void catalogueChangedUnderTheList_data();
    void catalogueChangedUnderTheList();

private:
    // Optional, so that init() can replace it. emplace() destroys the old sandbox before it
    // constructs the new one, so two of them never overlap.
    std::optional<TestSandbox> m_sandbox;
};

// Qt Test calls this before each test function and again for each data row, and skips the test
// when a check in here fails. The catalogue version is not held by the sandbox, so it is set back
// to 0 by hand; catalogueStaysEmpty relies on that starting value.
void TestLocalFiles::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    QVERIFY(QDir().mkpath(m_sandbox->filePath(QStringLiteral("data"))));
    m_sandbox->useDataFolder(QStringLiteral("data"));
    SetCatalogueVersion(0);
}

void TestLocalFiles::textReadersRefuse()
{
    QFETCH(int, kind);
    const QString path = m_sandbox->filePath(QStringLiteral("special"));
    QVERIFY(makeSpecial(Special(kind), path));
    QVERIFY(!TextFile::readBytes(path));
    QVERIFY(!TextFile::readLines(path));
    // Besides returning false, openRegularFile has to leave the caller's QFile closed, so that a
    // caller cannot go on reading from a refused object.
    QFile file;
    QVERIFY(!TextFile::openRegularFile(file, path));
    QVERIFY(!file.isOpen());
}

// The limit is inclusive: 1000 bytes pass a limit of 1000 and 1001 do not. An empty file under a
// limit of 0 is readable, so it yields a value holding no bytes, which differs from a refusal. The
// last size is 3145735 bytes, an odd count below its limit of 4194304.
void TestLocalFiles::readLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("readable");
    QTest::newRow("empty") << 0 << qint64(0) << true;
    QTest::newRow("at the limit") << 1000 << qint64(1000) << true;
    QTest::newRow("one past") << 1001 << qint64(1000) << false;
    QTest::newRow("larger than a read chunk") << 3 * 1024 * 1024 + 7 << qint64(4 * 1024 * 1024) << true;
}

void TestLocalFiles::readLimit()
{
    QFETCH(int, size);
    QFETCH(qint64, limit);
    QFETCH(bool, readable);
    const QString path = m_sandbox->filePath(QStringLiteral("file.dat"));
    QByteArray bytes(size, 'x');
    // Every 97th byte becomes a digit: '0' at 0, '7' at 97, '4' at 194. With nothing but 'x' in
    // the file, blocks read twice or in the wrong order would go unnoticed as long as the length
    // was right.
    for (int i = 0; i < size; i += 97)
        bytes[i] = char('0' + i % 10);
    QVERIFY(TextFile::writeAtomically(path, bytes));
    const auto read = TextFile::readBytes(path, limit);
    QCOMPARE(read.has_value(), readable);
    if (readable)
        QCOMPARE(*read, bytes);
}

void TestLocalFiles::catalogueStaysEmpty()
{
    QFETCH(int, kind);
    QVERIFY(makeSpecial(Special(kind), m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat"))));
    OrganizationModel model;
    LoadCatalogue(m_sandbox->dataPaths(), model);
    QCOMPARE(model.count(), 0);
    // The version is checked after each of the two calls, because both of them open the catalogue
    // and either could set it.
    QCOMPARE(CatalogueVersion(), 0.0f);
    ReadCatalogueVersion(m_sandbox->dataPaths(), m_sandbox->settings());
    QCOMPARE(CatalogueVersion(), 0.0f);
    // An unreadable catalogue is not a catalogue without a header: the
    // first-run set-up is not asked for again.
    QVERIFY(m_sandbox->settings().read(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QStringLiteral("ALVDB")).isEmpty());
}

void TestLocalFiles::countryNamesUnreadable()
{
    QFETCH(int, kind);
    const QString path = m_sandbox->filePath(QStringLiteral("wlist.res"));
    QVERIFY(makeSpecial(Special(kind), path));
    QVERIFY(!ReadCountryNames(path));
}

// The refusal to append matters as much as the empty read. If an unreadable file were taken for an
// empty one, the append would write a new file and the names in the old one would be lost.
void TestLocalFiles::donorNamesKeepNothingAndWriteNothing()
{
    QFETCH(int, kind);
    const QString path = m_sandbox->dataPaths().donorFile(QString::fromLatin1(OtherNamesFileName));
    QVERIFY(makeSpecial(Special(kind), path));
    QVERIFY(ReadOtherNames(m_sandbox->dataPaths()).isEmpty());
    // Never replaced by a file holding only the new name.
    QVERIFY(!AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("Pat Doe")));
    const QFileInfo after(path);
    // isFile() is false for the pipe, the folder and the link, which it follows to a device. Only
    // the sparse file is a regular file, and its unchanged size shows that it was neither replaced
    // nor extended.
    QVERIFY(!after.isFile() || after.size() == HugeSize);
}

void TestLocalFiles::helpPageHasNoTopics()
{
    QFETCH(int, kind);
    const QString path = m_sandbox->filePath(QStringLiteral("qhelp.html"));
    QVERIFY(makeSpecial(Special(kind), path));
    QVERIFY(ReadQuickHelpTopics(path).isEmpty());
}

// The first two changes hit the very file that was read, so a list still reading from it through
// an open handle or a mapping would show them. The third puts a different file under the same
// name, which would catch a list that opens the path again.
void TestLocalFiles::catalogueChangedUnderTheList_data()
{
    QTest::addColumn<int>("change");   // 0 cut short in place, 1 rewritten in place, 2 replaced
    QTest::newRow("cut short in place") << 0;
    QTest::newRow("rewritten in place") << 1;
    QTest::newRow("replaced by a new file") << 2;
}

// The list keeps the catalogue it read, whatever happens to the file under
// it afterwards.
void TestLocalFiles::catalogueChangedUnderTheList()
{
    QFETCH(int, change);
    QByteArray text(";VARNO1.0023\r\n[Europe]\r\n");
    // The numbers run from 10000000 to 10003999, so each keeps eight digits.
    for (int i = 0; i < 4000; ++i)
        text += QByteArray::number(10000000 + i) + " Red Help " + QByteArray::number(i) + ", Humanitarian aid\r\n";
    const QString path = m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat"));
    QVERIFY(TextFile::writeAtomically(path, text));
    OrganizationModel model;
    LoadCatalogue(m_sandbox->dataPaths(), model);
    // 4000 records and the [Europe] heading. The heading takes the first row, so record i is in
    // row i + 1 and row 3999 shows number 3998. Row 4000 is left unread until the file has
    // changed, so text fetched late would be noticed.
    QCOMPARE(model.count(), 4001);
    QCOMPARE(model.cell(3999, OrganizationModel::ColOrganization), QStringLiteral("Red Help 3998"));

    // Both names have eight characters, so the file keeps its length and each record its offset.
    // Stale offsets into the rewritten file would thus give a well-formed but wrong name, which
    // the check below tells apart.
    const QByteArray other = QByteArray(text).replace("Red Help", "Blue Sea");
    if (change == 0) {
        QVERIFY(QFile::resize(path, 0));
    } else if (change == 1) {
        QFile file(path);
        // ReadWrite keeps the old contents until they are overwritten, whereas WriteOnly alone
        // would cut the file to nothing first. The file is closed at the end of this block, so the
        // buffered bytes are on their way to the file before the list is asked again.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(other), other.size());
    } else {
        QVERIFY(TextFile::writeAtomically(path, other));
    }
    QCOMPARE(model.cell(4000, OrganizationModel::ColOrganization), QStringLiteral("Red Help 3999"));
    // The search has to find the old name too, and does so despite the lower case. After the
    // change the file holds no such name in any of the three rows.
    QCOMPARE(model.findPrefixThenName(QStringLiteral("red help 3999"), false, 0).row, 4000);
}

// Runs with a QCoreApplication but without a graphical one, so no display is needed.
QTEST_GUILESS_MAIN(TestLocalFiles)
#include "tst_localfiles.moc"
