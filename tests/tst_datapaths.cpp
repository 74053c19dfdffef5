// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/config.h"
#include "core/datapaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Each case lays out some of the folders below one temporary folder:
//   given/          the --data-dir folder
//   bin/Resources/  the shipped copy beside the executable
//   share/alvora/   the installed read-only copy
//   user/Resources/ the donor's per-user folder
// Files are written as "folder:name=content". Nothing is ever copied from
// the shipped folders into the donor's.
class TestDataPaths final : public QObject
{
    Q_OBJECT

private slots:
    void chooses_data();
    void chooses();
    void donorsFilesUntouchedByStarts();
    void twoPathsObjectsStayApart();
    void placesOfThisRun();
    void perUserFolderOfEarlierVersionsKept();
};

namespace {

// Creates missing parent folders first. Opening for writing empties an existing file, so a second
// call replaces the content. A short write or a failed flush also counts as failure, so a test
// never goes on with half a file.
bool writeFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.flush();
}

// The marker text keeps a missing file apart from an empty one when contents are compared.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Maps the short names used in the rows to real paths. It creates nothing, so a folder exists only
// once layOut() or the tested code makes it.
QMap<QString, QString> folders(const QTemporaryDir &dir)
{
    return {{QStringLiteral("given"), dir.filePath(QStringLiteral("given"))},
            {QStringLiteral("beside"), dir.filePath(QStringLiteral("bin/Resources"))},
            {QStringLiteral("shared"), dir.filePath(QStringLiteral("share/alvora"))},
            {QStringLiteral("perUser"), dir.filePath(QStringLiteral("user/Resources"))}};
}

// For "beside:sharedb.dat=b" the colon is at 6 and the equals sign at 18, so the name is the 11
// characters from position 7 and the content starts at 19.
bool layOut(const QTemporaryDir &dir, const QStringList &files)
{
    const auto where = folders(dir);
    for (const QString &entry : files) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString folder = where.value(entry.left(colon));
        // Catches a mistyped row: an unknown folder name maps to an empty path, and a missing
        // equals sign gives -1, which is below the colon's position. The caller's QVERIFY then
        // fails instead of testing the wrong layout.
        if (folder.isEmpty() || equals < colon)
            return false;
        if (!writeFile(QDir(folder).filePath(entry.mid(colon + 1, equals - colon - 1)), entry.mid(equals + 1).toUtf8()))
            return false;
    }
    return true;
}

// The paths must agree with folders(). The one difference is intended: here the executable's
// folder is plain "bin", and the tested code adds "Resources" itself. An empty given path stands
// for a start without --data-dir.
DataFolderPlaces placesIn(const QTemporaryDir &dir, bool withGiven)
{
    DataFolderPlaces places;
    places.given = withGiven ? dir.filePath(QStringLiteral("given")) : QString();
    places.executableFolder = dir.filePath(QStringLiteral("bin"));
    places.sharedFolder = dir.filePath(QStringLiteral("share/alvora"));
    places.perUserFolder = dir.filePath(QStringLiteral("user/Resources"));
    return places;
}

} // namespace

void TestDataPaths::chooses_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("withGiven");
    QTest::addColumn<QString>("expected");          // the donor's folder
    QTest::addColumn<QString>("expectedShipped");   // the shipped folder, "" for none
    QTest::addColumn<QStringList>("lookups");       // "name=folder": where shippedFile(name) is
    QTest::addColumn<QStringList>("absent");        // "folder:name" that must not exist

    // No file is laid out in the given folder, so it does not exist beforehand and choosing has to
    // create it. Of the two shipped copies, the one beside the executable is preferred to the
    // shared one.
    QTest::newRow("--data-dir wins over every copy")
        << QStringList{"beside:sharedb.dat=b", "shared:sharedb.dat=s"} << true << "given" << "beside"
        << QStringList{"sharedb.dat=beside"} << QStringList{"perUser:sharedb.dat", "given:sharedb.dat"};
    QTest::newRow("an empty --data-dir reads the installed files, copies none")
        << QStringList{"shared:wlist.res=w", "shared:help.html=h"} << true << "given" << "shared"
        << QStringList{"wlist.res=shared", "help.html=shared"}
        << QStringList{"given:wlist.res", "given:help.html", "perUser:wlist.res"};
    // The lookup is per file: the given folder's own wlist.res is used although the shipped folder
    // has one too.
    QTest::newRow("a --data-dir's own copy of a shipped file is used")
        << QStringList{"shared:wlist.res=w", "given:wlist.res=mine"} << true << "given" << "shared"
        << QStringList{"wlist.res=given"} << QStringList{};
    // Here one folder plays both parts: the donor's files and the shipped files are in the copy
    // beside the executable, and the per-user folder stays without a copy.
    QTest::newRow("source tree: writable copy beside is used in place")
        << QStringList{"beside:sharedb.dat=b", "shared:sharedb.dat=s"} << false << "beside" << "beside"
        << QStringList{"sharedb.dat=beside"} << QStringList{"perUser:sharedb.dat"};
    QTest::newRow("installed: shipped files read from share, nothing copied")
        << QStringList{"shared:sharedb.dat=s", "shared:help.html=h", "shared:wlist.res=w"} << false << "perUser"
        << "shared" << QStringList{"help.html=shared", "wlist.res=shared"}
        << QStringList{"perUser:sharedb.dat", "perUser:help.html", "perUser:wlist.res"};
    // The opposite of the --data-dir case: old copies in the per-user folder do not hide the
    // shipped ones, so a newer package takes effect. The donor's history.dat must not turn up in
    // the shared folder.
    QTest::newRow("installed: an earlier version's copies in the per-user folder are not read")
        << QStringList{"shared:help.html=new", "shared:wlist.res=new", "perUser:help.html=old",
                       "perUser:wlist.res=old", "perUser:history.dat=gifts"}
        << false << "perUser" << "shared" << QStringList{"help.html=shared", "wlist.res=shared"}
        << QStringList{"shared:history.dat"};
    // shippedFile() returns a path even when no such file exists. The row expects a path in the
    // donor's folder and also that nothing is there.
    QTest::newRow("installed: a file the package lacks is looked for in the donor's folder")
        << QStringList{"shared:help.html=h"} << false << "perUser" << "shared"
        << QStringList{"qhelp.html=perUser"} << QStringList{"perUser:qhelp.html"};
    // Without a shipped copy the shipped folder is an empty text, and lookups go to the donor's
    // folder.
    QTest::newRow("no copy anywhere: empty per-user folder")
        << QStringList{} << false << "perUser" << "" << QStringList{"wlist.res=perUser"}
        << QStringList{"perUser:sharedb.dat"};
}

void TestDataPaths::chooses()
{
    QFETCH(QStringList, files);
    QFETCH(bool, withGiven);
    QFETCH(QString, expected);
    QFETCH(QString, expectedShipped);
    QFETCH(QStringList, lookups);
    QFETCH(QStringList, absent);

    // Removed with its contents when the row ends, so each row starts with empty folders.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(layOut(dir, files));
    const auto where = folders(dir);

    const DataPaths paths = DataPaths::choose(placesIn(dir, withGiven));
    const QString chosen = paths.donorFolder();
    // Both sides go through QDir so that only the location is compared, not how the path is
    // spelled.
    QCOMPARE(QDir(chosen).absolutePath(), QDir(where.value(expected)).absolutePath());
    // The short form must agree with the full one. It runs second, when the folder already exists,
    // so this also shows that the choice does not change once the folder has been made.
    QCOMPARE(ChooseDataFolder(placesIn(dir, withGiven)), chosen);
    QVERIFY(QFileInfo(chosen).isDir());
    // The empty case needs its own branch, because QDir turns an empty path into the current
    // directory.
    QCOMPARE(paths.shippedFolder(),
             expectedShipped.isEmpty() ? QString() : QDir(where.value(expectedShipped)).absolutePath());
    for (const QString &entry : lookups) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString name = entry.left(equals);
        QCOMPARE(QDir::cleanPath(paths.shippedFile(name)),
                 QDir::cleanPath(QDir(where.value(entry.mid(equals + 1))).filePath(name)));
    }
    for (const QString &entry : absent) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        // Run after choosing, so it catches files copied during the choice as well as ones in the
        // wrong place. The entry is printed because several are checked in one row.
        QVERIFY2(!QFileInfo::exists(QDir(where.value(entry.left(colon))).filePath(entry.mid(colon + 1))),
                 qPrintable(entry));
    }
}

// Both folders hold a sharedb.dat with different content, so a copy in either direction would show
// up in the comparisons below.
void TestDataPaths::donorsFilesUntouchedByStarts()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(layOut(dir, {QStringLiteral("shared:sharedb.dat=shipped"), QStringLiteral("perUser:history.dat=gifts"),
                         QStringLiteral("perUser:sharedb.dat=downloaded")}));
    const QString shipped = dir.filePath(QStringLiteral("share/alvora/sharedb.dat"));
    // Makes the shipped file read-only, as in an installed package. It has to become writable
    // again further down, or writeFile() could not play the newer package.
    QVERIFY(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const DataFolderPlaces places = placesIn(dir, false);

    // Starts, one after another (a newer package in between), change
    // neither folder.
    const QString first = DataPaths::choose(places).donorFolder();
    QVERIFY(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(writeFile(shipped, "newer"));
    QCOMPARE(DataPaths::choose(places).donorFolder(), first);
    QCOMPARE(readFile(QDir(first).filePath(QStringLiteral("history.dat"))), QByteArray("gifts"));
    // The donor's own download stays, neither replaced by the first shipped content nor by the
    // newer one.
    QCOMPARE(readFile(QDir(first).filePath(QStringLiteral("sharedb.dat"))), QByteArray("downloaded"));
    // Counts hidden files too, so a marker or leftover temporary file would be noticed next to the
    // two expected ones.
    QCOMPARE(QDir(first).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QCOMPARE(readFile(shipped), QByteArray("newer"));
}

// Guards against folders kept in shared static state: with that, building the second object would
// redirect the first.
void TestDataPaths::twoPathsObjectsStayApart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folders are never created, as donorFile() only has to join the donor's folder, the
    // second argument, with the file name.
    const DataPaths one(dir.filePath(QStringLiteral("s1")), dir.filePath(QStringLiteral("d1")), false);
    const DataPaths two(dir.filePath(QStringLiteral("s2")), dir.filePath(QStringLiteral("d2")), true);
    QCOMPARE(one.donorFile(QStringLiteral("history.dat")), dir.filePath(QStringLiteral("d1/history.dat")));
    QCOMPARE(two.donorFile(QStringLiteral("history.dat")), dir.filePath(QStringLiteral("d2/history.dat")));
    // Each object keeps its own folders, whatever another one holds.
    QCOMPARE(two.donorFile(QStringLiteral("ytd.dat")), dir.filePath(QStringLiteral("d2/ytd.dat")));
    QCOMPARE(one.donorFolder(), dir.filePath(QStringLiteral("d1")));
}

// Compares the real places of this process with values worked out independently from Qt, so no
// temporary folder is involved.
void TestDataPaths::placesOfThisRun()
{
    // Need not exist: the path is only handed through, not looked up.
    const QString given = QStringLiteral("/somewhere/data");
    const DataFolderPlaces places = CurrentDataFolderPlaces(given);

    QCOMPARE(places.given, given);
    QCOMPARE(places.executableFolder, QCoreApplication::applicationDirPath());
    // The installed layout: <prefix>/bin/alvora reads <prefix>/share/alvora.
    const QDir bin(places.executableFolder);
    // The ".." is resolved in the text of the path: with the program in /usr/bin the result is
    // /usr/share/alvora.
    QCOMPARE(places.sharedFolder, QDir::cleanPath(bin.filePath(QStringLiteral("../share/alvora"))));
    QCOMPARE(places.perUserFolder,
             QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                 .filePath(QStringLiteral("Resources")));
}

// The result depends on which folders exist on disk, so the steps build on one another and their
// order matters: neither folder, then only the local one, then both.
void TestDataPaths::perUserFolderOfEarlierVersionsKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString roaming = dir.filePath(QStringLiteral("roaming"));
    const QString local = dir.filePath(QStringLiteral("local"));
    const QString fresh = QDir(roaming).filePath(QStringLiteral("Resources"));
    // With neither folder present, the roaming one is chosen for a new donor.
    QCOMPARE(PerUserDataFolder(roaming, local), fresh);
    // Both locations can be the same path, and the answer must then be the same as for a new
    // donor.
    QCOMPARE(PerUserDataFolder(roaming, roaming), fresh);

    // A donor of an earlier version has the local folder only: it stays theirs.
    QVERIFY(QDir().mkpath(QDir(local).filePath(QStringLiteral("Resources"))));
    QCOMPARE(PerUserDataFolder(roaming, local), QDir(local).filePath(QStringLiteral("Resources")));
    // Once the new one exists, it is used.
    QVERIFY(QDir().mkpath(fresh));
    // Both folders exist now, and the roaming one wins over the local one.
    QCOMPARE(PerUserDataFolder(roaming, local), fresh);
}

// Needs a QCoreApplication, which applicationDirPath() relies on, but no windows.
QTEST_GUILESS_MAIN(TestDataPaths)
#include "tst_datapaths.moc"
