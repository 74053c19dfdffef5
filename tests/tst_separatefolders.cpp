// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/donornames.h"
#include "catalogue/favorites.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/datapaths.h"
#include "core/money.h"
#include "core/settings.h"
#include "core/settingstable.h"
#include "core/textfile.h"
#include "profile/contactinfo.h"
#include "records/history.h"
#include "historyfixture.h"
#include "testsandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <functional>
#include <optional>

// Two settings stores and two data folders in one process, as two
// application objects (or two tests) have them: what goes through one is
// never seen through the other, and each file lands in its own folder.
using StoreWrite = std::function<bool(const SettingsStore &)>;
using StoreRead = std::function<QString(const SettingsStore &)>;
using DataWrite = std::function<bool(const DataPaths &, const SettingsStore &)>;
// Lets the test tables carry functions as column values, so that a row brings its own write and
// read steps and QFETCH can take them out again.
Q_DECLARE_METATYPE(StoreWrite)
Q_DECLARE_METATYPE(StoreRead)
Q_DECLARE_METATYPE(DataWrite)

namespace {

// One area heading and one organization beneath it: enough for an install count of 1 and for the
// caption "Red Help - Europe".
const QByteArray Catalogue(";VARNO1.0023\r\n"
                           "[Europe]\r\n"
                           "00000042 Red Help, Humanitarian aid\r\n");

// The value as QSettings finds it in the per-user file of a settings folder.
QString storedInFolder(const QString &folder, const QString &key)
{
    // Opens the file directly instead of going through SettingsStore, so the check does not rely
    // on the class under test.
    const QSettings ini(QDir(folder).filePath(QStringLiteral("HKEY_CURRENT_USER.ini")), QSettings::IniFormat);
    // A missing file or key gives an empty string, which the caller takes as "not stored here".
    return ini.value(key).toString();
}

} // namespace

// Runs the same steps against two sandboxes that exist side by side. A row supplies a write
// function and, for settings, a read function; the test applies the write to the first sandbox and
// then looks at both. A new kind of setting or data file therefore needs only a new row.
class TestSeparateFolders final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void settingGoesOnlyToItsStore_data();
    void settingGoesOnlyToItsStore();
    void dataFileGoesOnlyToItsFolder_data();
    void dataFileGoesOnlyToItsFolder();

private:
    // Optional, so that init() can build a fresh sandbox for each row and cleanup() can end it
    // before the next.
    std::optional<TestSandbox> m_one;
    std::optional<TestSandbox> m_two;
};

// Runs before each data row, so the "untouched" values are read from stores that no earlier row
// has written to.
void TestSeparateFolders::init()
{
    // Both sandboxes get the same relative folder names on purpose: only their own base folders
    // keep them apart.
    m_one.emplace(QStringLiteral("settings"));
    m_two.emplace(QStringLiteral("settings"));
    // A failed check here keeps the test function from running, so it does not work with an
    // unusable sandbox.
    QVERIFY(m_one->isValid() && m_two->isValid());
    m_one->useDataFolder(QStringLiteral("data"));
    m_two->useDataFolder(QStringLiteral("data"));
}

// Takes the sandboxes down in the reverse order of init(). Without this, those of the last row
// would live on until the test object itself is destroyed.
void TestSeparateFolders::cleanup()
{
    m_two.reset();
    m_one.reset();
}

void TestSeparateFolders::settingGoesOnlyToItsStore_data()
{
    QTest::addColumn<StoreWrite>("write");
    QTest::addColumn<StoreRead>("read");
    QTest::addColumn<QString>("storedKey");   // in the per-user file, "" for a machine-wide value
    QTest::addColumn<QString>("written");     // what read gives after the write
    QTest::addColumn<QString>("untouched");   // what read gives in the other store
    namespace S = Settings;
    QTest::newRow("raw value") << StoreWrite([](const SettingsStore &s) {
        return s.write(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QStringLiteral("LastSession"),
                       QStringLiteral("17,25.00"));
    }) << StoreRead([](const SettingsStore &s) { return S::lastSession(s); })
                               << "Software/Varno/Alvora/LastSession" << "17,25.00" << "";
    // A store without this value reads as "on", so the row writes false; writing true could not be
    // told apart from the default.
    QTest::newRow("wizard check mark")
        << StoreWrite([](const SettingsStore &s) { return S::setShowWizard(s, false); })
        << StoreRead([](const SettingsStore &s) { return S::showWizard(s).value() ? QStringLiteral("on") : QStringLiteral("off"); })
        << "Software/Varno/Alvora/ShowWiz" << "off" << "on";
    QTest::newRow("catalogue version")
        << StoreWrite([](const SettingsStore &s) { return S::setDatabaseVersion(s, 3); })
        << StoreRead([](const SettingsStore &s) { return QString::number(S::databaseVersion(s)); })
        << "Software/Varno/Alvora/ALVDB" << "3" << "0";
    // The empty stored key skips the look into the per-user file. What remains is the read: 30
    // after the write, against the default of 5 in the other store.
    QTest::newRow("machine-wide time-out")
        << StoreWrite([](const SettingsStore &s) { return S::setTimeoutSeconds(s, 30); })
        << StoreRead([](const SettingsStore &s) { return QString::number(ReadConnectionSettings(s).timeoutSeconds); })
        << "" << "30" << "5";
    QTest::newRow("favourites")
        << StoreWrite([](const SettingsStore &s) {
               // The caption and the count are separate values, and both are written before the
               // captions are read back. The blank in "Favorites/ 1" below belongs to the value's
               // name.
               return S::setFavorite(s, 1, QStringLiteral("Red Help - Europe")) && S::setFavoriteCount(s, 1);
           })
        << StoreRead([](const SettingsStore &s) { return Favorites::storedCaptions(s).join(QLatin1Char('|')); })
        << "Software/Varno/Alvora/Favorites/ 1" << "Red Help - Europe" << "";
    QTest::newRow("contact record")
        << StoreWrite([](const SettingsStore &s) {
               // The function returns true whatever happens here, so it is the later read that
               // shows whether the record was stored. Reading with value(0) gives an empty string
               // when the list has no entries, as in the untouched store.
               SaveContactRecord(s, {QStringLiteral("Ann Lee")});
               return true;
           })
        << StoreRead([](const SettingsStore &s) { return LoadContactRecord(s).value(0); })
        << "" << "Ann Lee" << "";
}

void TestSeparateFolders::settingGoesOnlyToItsStore()
{
    QFETCH(StoreWrite, write);
    QFETCH(StoreRead, read);
    QFETCH(QString, storedKey);
    QFETCH(QString, written);
    QFETCH(QString, untouched);
    const SettingsStore &one = m_one->settings();
    const SettingsStore &two = m_two->settings();
    // Checked first, because with a shared folder or identity the comparisons below would say
    // nothing about separation.
    QVERIFY(one.directory() != two.directory());
    QVERIFY(one.identity() != two.identity());

    QVERIFY(write(one));
    QCOMPARE(read(one), written);
    // The second store must still give its default although the first was written in the same
    // process; a cache shared between the stores would show up here.
    QCOMPARE(read(two), untouched);
    if (!storedKey.isEmpty()) {
        // Looks for the value on disk as well, since reading back through the store alone would
        // not show which folder it went to.
        QVERIFY(!storedInFolder(one.directory(), storedKey).isEmpty());
        QVERIFY(storedInFolder(two.directory(), storedKey).isEmpty());
    }
    // A fresh object on the same folder is the same store.
    QCOMPARE(read(SettingsStore(one.directory())), written);
    // And the other way round: the second store's write leaves the first alone.
    QVERIFY(write(two));
    QCOMPARE(read(one), written);
    QCOMPARE(read(two), written);
}

void TestSeparateFolders::dataFileGoesOnlyToItsFolder_data()
{
    QTest::addColumn<DataWrite>("write");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("history") << DataWrite([](const DataPaths &paths, const SettingsStore &) {
        return WriteHistoryRecord(paths, OneGiftHistoryEntry()).written;
    }) << "history.dat";
    QTest::newRow("other names") << DataWrite([](const DataPaths &paths, const SettingsStore &) {
        return AppendOtherName(paths, QStringLiteral("Smith Family"));
    }) << "othernames.dat";
    QTest::newRow("installed catalogue") << DataWrite([](const DataPaths &paths, const SettingsStore &) {
        // The catalogue is first placed under the name of a downloaded file; the install step then
        // has to produce sharedb.dat, the name the test looks for.
        if (!TextFile::writeAtomically(paths.donorFile(QStringLiteral("$shrdb.dat")), Catalogue))
            return false;
        // Starts at 0 and is filled in by the call, so an install that does nothing fails the
        // comparison with 1.
        int installed = 0;
        InstallDownloadedCatalogue(paths, installed);
        return installed == 1;
    }) << "sharedb.dat";
    // The favourites live in the settings; the list they are checked against
    // comes from the data folder given.
    QTest::newRow("favourites over the folder's list") << DataWrite([](const DataPaths &paths, const SettingsStore &settings) {
        if (!TextFile::writeAtomically(paths.donorFile(QStringLiteral("sharedb.dat")), Catalogue))
            return false;
        // Declared before the favourites that are built on it, so it is also destroyed after them.
        OrganizationModel model;
        // The list must be loaded before add(1), which is checked against it.
        LoadCatalogue(paths, model);
        Favorites favorites(model, settings);
        // The captions are read from the settings right after add(), so adding has to store the
        // entry at once. The caption joins the name and the area heading; "Humanitarian aid" is
        // not part of it.
        return favorites.add(1) == Favorites::AddResult::Added
            && Favorites::storedCaptions(settings) == QStringList{QStringLiteral("Red Help - Europe")};
    }) << "sharedb.dat";
}

void TestSeparateFolders::dataFileGoesOnlyToItsFolder()
{
    QFETCH(DataWrite, write);
    QFETCH(QString, fileName);
    const DataPaths &one = m_one->dataPaths();
    const DataPaths &two = m_two->dataPaths();
    // Makes sure the paths really point into the sandboxes before anything is written through
    // them.
    QCOMPARE(one.donorFolder(), m_one->filePath(QStringLiteral("data")));
    QCOMPARE(two.donorFolder(), m_two->filePath(QStringLiteral("data")));

    // Paths and settings come from the same sandbox; the second one takes no part in the write.
    QVERIFY(write(one, m_one->settings()));
    QVERIFY(QFileInfo::exists(QDir(one.donorFolder()).filePath(fileName)));
    // The second folder was set up afresh in init(), so a file of this name there could only come
    // from the write above.
    QVERIFY(!QFileInfo::exists(QDir(two.donorFolder()).filePath(fileName)));
    // Matters for the favourites row, the one that also writes settings: its entry must not appear
    // in the second store.
    QVERIFY(Favorites::storedCaptions(m_two->settings()).isEmpty());
}

QTEST_GUILESS_MAIN(TestSeparateFolders)
#include "tst_separatefolders.moc"
