// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "core/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Which catalogue is used when the package ships one and the service has
// sent another: by the header's version number, the newer.
class TestCatalogueChoice final : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void onDisk_data();
    void onDisk();
};

namespace {

using Header = std::optional<CatalogueHeader>;

// The header is returned as a filled optional: a file that was read and has a version.
Header found(float version)
{
    CatalogueHeader h;
    h.status = CatalogueHeader::Status::Found;
    h.version = version;
    return h;
}

// For a file that was read but gave no usable version. The version field keeps its default, and
// the status alone must keep it from being compared.
Header withStatus(CatalogueHeader::Status status)
{
    CatalogueHeader h;
    h.status = status;
    return h;
}

// No header object at all, because the file itself could not be read. ChooseCatalogue() treats
// this differently from a readable file without a header, as the last two rows of choice_data()
// show.
const Header cannotRead = std::nullopt;

// "-": no file; "device": a link to a device, no regular file; anything
// else: the file's text.
bool place(const QString &path, const QString &content)
{
    // Nothing is created, and that counts as success, so the caller can verify both files in the
    // same way.
    if (content == QLatin1String("-"))
        return true;
    // The link can be opened and reads as empty, so a check that only asks whether the path opens
    // would accept it.
    if (content == QLatin1String("device"))
        return QFile::link(QStringLiteral("/dev/null"), path);
    return TextFile::writeAtomically(path, content.toUtf8());
}

} // namespace

// Both types travel through the test table as QVariant values, which needs these declarations at
// global scope, ahead of the functions that use the columns.
Q_DECLARE_METATYPE(Header)
Q_DECLARE_METATYPE(CatalogueSource)

void TestCatalogueChoice::choice_data()
{
    QTest::addColumn<Header>("shipped");
    QTest::addColumn<Header>("downloaded");
    QTest::addColumn<CatalogueSource>("expected");

    QTest::newRow("shipped newer") << found(1.0030f) << found(1.0023f) << CatalogueSource::Shipped;
    QTest::newRow("downloaded newer") << found(1.0023f) << found(1.0030f) << CatalogueSource::Downloaded;
    // Only a strictly higher number lets the download win.
    QTest::newRow("equal: the package's") << found(1.0023f) << found(1.0023f) << CatalogueSource::Shipped;
    QTest::newRow("downloaded missing") << found(1.0023f) << cannotRead << CatalogueSource::Shipped;
    // Any version that can be read beats a file that cannot, however low it is.
    QTest::newRow("shipped missing") << cannotRead << found(0.5f) << CatalogueSource::Downloaded;
    QTest::newRow("downloaded header unreadable")
        << found(1.0f) << withStatus(CatalogueHeader::Status::Unreadable) << CatalogueSource::Shipped;
    QTest::newRow("shipped header unreadable")
        << withStatus(CatalogueHeader::Status::Unreadable) << found(1.0f) << CatalogueSource::Downloaded;
    QTest::newRow("downloaded without header")
        << found(1.0f) << withStatus(CatalogueHeader::Status::Missing) << CatalogueSource::Shipped;
    // With nothing to choose from, the answer is still a definite path, the one a download would
    // be written to.
    QTest::newRow("neither readable: the downloaded path") << cannotRead << cannotRead << CatalogueSource::Downloaded;
    // A readable file without a header still beats one that cannot be read, so its rows remain
    // usable.
    QTest::newRow("neither with a header, only the shipped readable")
        << withStatus(CatalogueHeader::Status::Missing) << cannotRead << CatalogueSource::Shipped;
}

void TestCatalogueChoice::choice()
{
    QFETCH(Header, shipped);
    QFETCH(Header, downloaded);
    QFETCH(CatalogueSource, expected);
    // Both parameters have the same type, so swapped arguments would compile; the rows with
    // unequal sides would then fail.
    QCOMPARE(ChooseCatalogue(shipped, downloaded), expected);
}

void TestCatalogueChoice::onDisk_data()
{
    QTest::addColumn<QString>("shipped");
    QTest::addColumn<QString>("downloaded");
    QTest::addColumn<QString>("expected");      // "shipped" or "downloaded"
    QTest::addColumn<float>("version");         // what ReadCatalogueVersion reads

    // The path and the version are both checked. Where the versions are equal, as two rows below,
    // only the path shows which file was taken.
    QTest::newRow("newer package") << ";VARNO1.0030\r\n[A]\r\n" << ";VARNO1.0023\r\n[B]\r\n" << "shipped" << 1.0030f;
    QTest::newRow("newer download") << ";VARNO1.0023\r\n[A]\r\n" << ";VARNO1.0031\r\n[B]\r\n" << "downloaded"
                                    << 1.0031f;
    QTest::newRow("equal") << ";VARNO1.0023\r\n[A]\r\n" << ";VARNO1.0023\r\n[B]\r\n" << "shipped" << 1.0023f;
    QTest::newRow("no download yet") << ";VARNO1.0023\r\n[A]\r\n" << "-" << "shipped" << 1.0023f;
    QTest::newRow("download not a regular file") << ";VARNO1.0023\r\n[A]\r\n" << "device" << "shipped" << 1.0023f;
    QTest::newRow("shipped one removed") << "-" << ";VARNO1.0001\r\n[B]\r\n" << "downloaded" << 1.0001f;
    // "x" is no number, so the header is there but gives no version, and the lower-looking 1.0001
    // of the download is used.
    QTest::newRow("shipped header damaged") << ";VARNOx\r\n" << ";VARNO1.0001\r\n[B]\r\n" << "downloaded" << 1.0001f;
}

void TestCatalogueChoice::onDisk()
{
    QFETCH(QString, shipped);
    QFETCH(QString, downloaded);
    QFETCH(QString, expected);
    QFETCH(float, version);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Two folders are needed because both files have the same name.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("share"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("donor"))));
    const DataPaths paths(dir.filePath(QStringLiteral("share")), dir.filePath(QStringLiteral("donor")), false);
    // Both paths come from DataPaths, so the test writes exactly where the code under test will
    // look.
    const QString shippedPath = paths.separateShippedFile(QStringLiteral("sharedb.dat"));
    const QString downloadedPath = paths.donorFile(QStringLiteral("sharedb.dat"));
    QVERIFY(place(shippedPath, shipped));
    QVERIFY(place(downloadedPath, downloaded));

    QCOMPARE(CatalogueFilePath(paths), expected == QLatin1String("shipped") ? shippedPath : downloadedPath);
    // Three rows in succession expect 1.0023. Without the reset, a read that did nothing would
    // pass on the value left by the row before.
    SetCatalogueVersion(0);
    // The settings go into the temporary folder as well, so a write to them does not touch the
    // user's own and vanishes with the folder.
    ReadCatalogueVersion(paths, SettingsStore(dir.filePath(QStringLiteral("settings"))));
    QCOMPARE(CatalogueVersion(), version);
    // The donor's file, used or not, stays as it was.
    if (downloaded != QLatin1String("-"))
        QVERIFY(QFileInfo::exists(downloadedPath) || QFileInfo(downloadedPath).isSymLink());
}

QTEST_GUILESS_MAIN(TestCatalogueChoice)
#include "tst_cataloguechoice.moc"
