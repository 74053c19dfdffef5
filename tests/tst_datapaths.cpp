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
// Files are written as "folder:name=content".
class TestDataPaths final : public QObject
{
    Q_OBJECT

private slots:
    void chooses_data();
    void chooses();
    void seedingKeepsTheDonorsChanges();
    void placesOfThisRun();
    void perUserFolderOfEarlierVersionsKept();
};

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.flush();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QMap<QString, QString> folders(const QTemporaryDir &dir)
{
    return {{QStringLiteral("given"), dir.filePath(QStringLiteral("given"))},
            {QStringLiteral("beside"), dir.filePath(QStringLiteral("bin/Resources"))},
            {QStringLiteral("shared"), dir.filePath(QStringLiteral("share/alvora"))},
            {QStringLiteral("perUser"), dir.filePath(QStringLiteral("user/Resources"))}};
}

bool layOut(const QTemporaryDir &dir, const QStringList &files)
{
    const auto where = folders(dir);
    for (const QString &entry : files) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString folder = where.value(entry.left(colon));
        if (folder.isEmpty() || equals < colon)
            return false;
        if (!writeFile(QDir(folder).filePath(entry.mid(colon + 1, equals - colon - 1)), entry.mid(equals + 1).toUtf8()))
            return false;
    }
    return true;
}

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
    QTest::addColumn<QString>("expected");         // which folder is chosen
    QTest::addColumn<QStringList>("expectedFiles"); // "folder:name=content" afterwards
    QTest::addColumn<QStringList>("absent");        // "folder:name" that must not exist

    QTest::newRow("--data-dir wins over every copy")
        << QStringList{"beside:sharedb.dat=b", "shared:sharedb.dat=s"} << true << "given" << QStringList{}
        << QStringList{"perUser:sharedb.dat", "given:sharedb.dat"};
    QTest::newRow("source tree: writable copy beside is used in place")
        << QStringList{"beside:sharedb.dat=b", "shared:sharedb.dat=s"} << false << "beside"
        << QStringList{"beside:sharedb.dat=b"} << QStringList{"perUser:sharedb.dat"};
    QTest::newRow("installed: per-user folder seeded from share")
        << QStringList{"shared:sharedb.dat=s", "shared:help.html=h", "shared:wlist.res=w"} << false << "perUser"
        << QStringList{"perUser:sharedb.dat=s", "perUser:help.html=h", "perUser:wlist.res=w",
                       "shared:sharedb.dat=s"}
        << QStringList{};
    QTest::newRow("installed: subfolders are seeded too")
        << QStringList{"shared:pages/a.html=a"} << false << "perUser" << QStringList{"perUser:pages/a.html=a"}
        << QStringList{};
    QTest::newRow("installed: the donor's files are kept, missing ones added")
        << QStringList{"shared:sharedb.dat=shipped", "shared:help.html=h", "perUser:sharedb.dat=updated",
                       "perUser:history.dat=gifts"}
        << false << "perUser"
        << QStringList{"perUser:sharedb.dat=updated", "perUser:history.dat=gifts", "perUser:help.html=h"}
        << QStringList{"shared:history.dat"};
    QTest::newRow("no copy anywhere: empty per-user folder")
        << QStringList{} << false << "perUser" << QStringList{} << QStringList{"perUser:sharedb.dat"};
}

void TestDataPaths::chooses()
{
    QFETCH(QStringList, files);
    QFETCH(bool, withGiven);
    QFETCH(QString, expected);
    QFETCH(QStringList, expectedFiles);
    QFETCH(QStringList, absent);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(layOut(dir, files));
    const auto where = folders(dir);

    const QString chosen = ChooseDataFolder(placesIn(dir, withGiven));
    QCOMPARE(QDir(chosen).absolutePath(), QDir(where.value(expected)).absolutePath());
    QVERIFY(QFileInfo(chosen).isDir());
    for (const QString &entry : expectedFiles) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString path = QDir(where.value(entry.left(colon))).filePath(entry.mid(colon + 1, equals - colon - 1));
        QCOMPARE(readFile(path), entry.mid(equals + 1).toUtf8());
    }
    for (const QString &entry : absent) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        QVERIFY2(!QFileInfo::exists(QDir(where.value(entry.left(colon))).filePath(entry.mid(colon + 1))),
                 qPrintable(entry));
    }
}

void TestDataPaths::seedingKeepsTheDonorsChanges()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(layOut(dir, {QStringLiteral("shared:sharedb.dat=shipped")}));
    const QString shipped = dir.filePath(QStringLiteral("share/alvora/sharedb.dat"));
    // Installed files are read-only; the donor's copy must still take an update.
    QVERIFY(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const DataFolderPlaces places = placesIn(dir, false);

    const QString first = ChooseDataFolder(places);
    const QString seeded = QDir(first).filePath(QStringLiteral("sharedb.dat"));
    QVERIFY(QFile::permissions(seeded) & QFile::WriteOwner);
    QVERIFY(writeFile(seeded, "downloaded"));

    // The next start seeds again and leaves the donor's copy alone.
    QCOMPARE(ChooseDataFolder(places), first);
    QCOMPARE(readFile(seeded), QByteArray("downloaded"));
    QCOMPARE(readFile(shipped), QByteArray("shipped"));
}

void TestDataPaths::placesOfThisRun()
{
    const AppConfig saved = Config();
    AppConfig c = AppConfig::defaults();
    c.dataDir = QStringLiteral("/somewhere/data");
    SetConfig(c);
    const DataFolderPlaces places = CurrentDataFolderPlaces();
    SetConfig(saved);

    QCOMPARE(places.given, c.dataDir);
    QCOMPARE(places.executableFolder, QCoreApplication::applicationDirPath());
    // The installed layout: <prefix>/bin/alvora reads <prefix>/share/alvora.
    const QDir bin(places.executableFolder);
    QCOMPARE(places.sharedFolder, QDir::cleanPath(bin.filePath(QStringLiteral("../share/alvora"))));
    QCOMPARE(places.perUserFolder,
             QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                 .filePath(QStringLiteral("Resources")));
}

void TestDataPaths::perUserFolderOfEarlierVersionsKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString roaming = dir.filePath(QStringLiteral("roaming"));
    const QString local = dir.filePath(QStringLiteral("local"));
    const QString fresh = QDir(roaming).filePath(QStringLiteral("Resources"));
    QCOMPARE(PerUserDataFolder(roaming, local), fresh);
    QCOMPARE(PerUserDataFolder(roaming, roaming), fresh);

    // A donor of an earlier version has the local folder only: it stays theirs.
    QVERIFY(QDir().mkpath(QDir(local).filePath(QStringLiteral("Resources"))));
    QCOMPARE(PerUserDataFolder(roaming, local), QDir(local).filePath(QStringLiteral("Resources")));
    // Once the new one exists, it is used.
    QVERIFY(QDir().mkpath(fresh));
    QCOMPARE(PerUserDataFolder(roaming, local), fresh);
}

QTEST_GUILESS_MAIN(TestDataPaths)
#include "tst_datapaths.moc"
