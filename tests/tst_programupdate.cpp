// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings.h"
#include "core/textfile.h"
#include "server/programupdate.h"
#include "server/serverconnection.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <optional>

#include <sodium.h>

namespace {

// Names what siteFor offers for download. Together with a key, each value leads to one expected
// UpdaterOutcome in downloadAndRun_data.
enum class Site {
    Shipped,        // the reference service's signed sample
    Tampered,       // one byte changed, the sample's signature
    Truncated,      // half of the sample, its signature
    // The sample is whole, but no .sig file lies beside it.
    NoSignature,
    Empty,          // neither updater nor signature
};

// Returns the key in its text form, as the settings hold it, without the line end. If the file
// cannot be read the result is empty, which downloadAndRun_data checks for before it uses the key.
QString testPublicKey()
{
    return TextFile::decode(TextFile::readBytes(QStringLiteral(ALVORA_TEST_DATA "/updater/test-public.key"))
                                .value_or(QByteArray()))
        .trimmed();
}

// The service offers the file under this name on every platform; the local name comes from
// UpdaterFileName and has no extension outside Windows.
const QString SampleUpdater = QStringLiteral(ALVORA_SOURCE_DIR "/service/site/downloads/updater.exe");

// The test key's detached signature of bytes.
QByteArray testSignature(const QByteArray &bytes)
{
    const QByteArray secret = QByteArray::fromBase64(
        TextFile::readBytes(QStringLiteral(ALVORA_TEST_DATA "/updater/test-secret.key")).value_or(QByteArray()).trimmed());
    // sodium_init returns 1 when the library is already set up, so only a negative value is a
    // failure. The size must be checked first because crypto_sign_detached takes no length for the
    // key and reads a fixed number of bytes.
    if (sodium_init() < 0 || secret.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray signature(crypto_sign_BYTES, '\0');
    // A detached signature has a fixed size, so the buffer is made to fit beforehand and the
    // length output is left as null.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(bytes.constData()),
                         static_cast<unsigned long long>(bytes.size()),
                         reinterpret_cast<const unsigned char *>(secret.constData()));
    return signature;
}

// The private folders an update left in the program's folder.
QStringList privateFolders(const QString &programFolder)
{
    // On Unix, entryList leaves out names that begin with a dot unless QDir::Hidden is given. The
    // result holds bare folder names, not paths.
    return QDir(programFolder).entryList({QLatin1String(Platform::PrivateFolderPrefix) + QStringLiteral("*")},
                                         QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// How a file is put where the checked updater stands.
enum class Swap {
    // The name is given to another file in one step; whoever holds the old file open still has its
    // contents.
    RenamedOver,
    DeletedAndWritten,
    SymbolicLink,
};

} // namespace

// Needed for the Swap and Site columns, and placed outside the unnamed namespace because the macro
// specializes a Qt template.
Q_DECLARE_METATYPE(Swap)

Q_DECLARE_METATYPE(Site)

class TestProgramUpdate final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void updaterFileName();
    void publicKeySetting();
    void downloadAndRun_data();
    void downloadAndRun();
    void unreachableServer();
    void launcherFailure();
#ifdef Q_OS_LINUX
    void realLauncherStartsWithoutArguments();
    void swappedAfterTheCheckNeverRuns_data();
    void swappedAfterTheCheckNeverRuns();
#endif
    void cleanUp_data();
    void cleanUp();

private:
    QString siteFor(Site site);
    // Depends on the sandbox, so it may only be called between init and cleanup.
    QString programFolder() const { return m_sandbox->filePath(QStringLiteral("program")); }

    // Optional so that a new sandbox can be made for each test; it is empty before init and after
    // cleanup.
    std::optional<TestSandbox> m_sandbox;
};

// Qt Test calls this before each test function and each of its data rows, so settings, folders and
// marks of one row never reach the next.
void TestProgramUpdate::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    QVERIFY(QDir().mkpath(programFolder()));
}

void TestProgramUpdate::cleanup()
{
    m_sandbox.reset();
}

// Returns the root folder of a site to serve. Shipped is the source folder itself and nothing is
// written to it; the other sites are built in the sandbox, so the sample is never changed.
QString TestProgramUpdate::siteFor(Site site)
{
    if (site == Site::Shipped)
        return QStringLiteral(ALVORA_SOURCE_DIR "/service/site");
    const QString root = m_sandbox->filePath(QStringLiteral("site"));
    QDir().mkpath(root + QStringLiteral("/downloads"));
    QByteArray updater = TextFile::readBytes(SampleUpdater).value_or(QByteArray());
    const QByteArray signature = TextFile::readBytes(SampleUpdater + QStringLiteral(".sig")).value_or(QByteArray());
    // One byte near the end is changed and the length stays the same, so a comparison of sizes
    // would not notice. The sample must have at least two bytes, and this one must not already be
    // an X.
    if (site == Site::Tampered)
        updater[updater.size() - 2] = 'X';
    if (site == Site::Truncated)
        updater.truncate(updater.size() / 2);
    // Empty still gets its downloads folder, but with nothing in it.
    if (site != Site::Empty)
        TextFile::writeBytes(root + QStringLiteral("/downloads/updater.exe"), updater);
    // The signature written is the one for the unchanged sample, which is what makes it wrong for
    // the changed bytes.
    if (site == Site::Tampered || site == Site::Truncated)
        TextFile::writeBytes(root + QStringLiteral("/downloads/updater.exe.sig"), signature);
    return root;
}

void TestProgramUpdate::updaterFileName()
{
#ifdef Q_OS_WIN
    QCOMPARE(UpdaterFileName(), QStringLiteral("updater.exe"));
#else
    QCOMPARE(UpdaterFileName(), QStringLiteral("updater"));
#endif
}

void TestProgramUpdate::publicKeySetting()
{
    // The built-in key is usable and is not the test key, whose secret half
    // lies in the repository.
    const QString builtIn = AppConfig::defaults().updaterPublicKey;
    // An Ed25519 public key is 32 bytes long once decoded.
    QCOMPARE(DecodeUpdaterPublicKey(builtIn).size(), 32);
    QVERIFY(builtIn != testPublicKey());
    QCOMPARE(ParseCommandLine({QStringLiteral("alvora")}, m_sandbox->settings()).updaterPublicKey, builtIn);
    // The donor's own settings, which any of the donor's programs can
    // write, never name the key that decides what is started.
    const QString key = QString::fromLatin1(SettingsKey);
    // The write itself is checked: had it failed, the next comparison would succeed without having
    // tested anything.
    QVERIFY(Setting::write(m_sandbox->settings(), "UpdaterPublicKey", testPublicKey()));
    QCOMPARE(ParseCommandLine({QStringLiteral("alvora")}, m_sandbox->settings()).updaterPublicKey, builtIn);
    // The machine-wide settings, an administrator's, do.
    QVERIFY(m_sandbox->settings().write(SettingsRoot::LocalMachine, key, QStringLiteral("UpdaterPublicKey"), testPublicKey()));
    QCOMPARE(ParseCommandLine({QStringLiteral("alvora")}, m_sandbox->settings()).updaterPublicKey, testPublicKey());
}

void TestProgramUpdate::downloadAndRun_data()
{
    QTest::addColumn<Site>("site");
    QTest::addColumn<QString>("key");
    // The outcome is passed as an int because metatypes are declared here for Site and Swap only.
    QTest::addColumn<int>("outcome");

    const QString testKey = testPublicKey();
    // Stops early if the test key could not be read, since the rows below would otherwise fail
    // with a misleading outcome.
    QVERIFY(!DecodeUpdaterPublicKey(testKey).isEmpty());
    QTest::newRow("good signature") << Site::Shipped << testKey << int(UpdaterOutcome::Started);
    QTest::newRow("tampered file") << Site::Tampered << testKey << int(UpdaterOutcome::SignatureInvalid);
    QTest::newRow("truncated download") << Site::Truncated << testKey << int(UpdaterOutcome::SignatureInvalid);
    QTest::newRow("missing signature") << Site::NoSignature << testKey << int(UpdaterOutcome::SignatureMissing);
    QTest::newRow("nothing published") << Site::Empty << testKey << int(UpdaterOutcome::DownloadFailed);
    // File and signature match and the key is well formed, but it is not the key that signed.
    // publicKeySetting checks that the two keys differ.
    QTest::newRow("signed by another key") << Site::Shipped << AppConfig::defaults().updaterPublicKey
                                           << int(UpdaterOutcome::SignatureInvalid);
    QTest::newRow("key is no key") << Site::Shipped << "bm90IGEga2V5" << int(UpdaterOutcome::KeyInvalid);
    QTest::newRow("empty key") << Site::Shipped << "" << int(UpdaterOutcome::KeyInvalid);
}

// Runs the real download and check against a local service and replaces only the launcher, so
// nothing is started. The recorded path and bytes show what would have run.
void TestProgramUpdate::downloadAndRun()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(Site, site);
    QFETCH(QString, key);
    QFETCH(int, outcome);

    ServiceFixture service(siteFor(site));
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, service.baseUrl());
    QStringList started;
    QByteArray startedBytes;
    // The launcher reads through the pinned file it is handed, not by opening the path again, so
    // the bytes recorded are those of the file meant to be started. Its references stay valid
    // because the variables are declared before update.
    ProgramUpdate update(server, programFolder(), key, [&](const Platform::PinnedFile &updater) {
        started.append(updater.path());
        startedBytes = updater.readAll().value_or(QByteArray());
        return true;
    });
    // An updater left from an earlier try must not survive a failed one.
    QVERIFY(TextFile::writeBytes(update.updaterPath(), "earlier updater"));

    QCOMPARE(int(update.downloadAndRunUpdater()), outcome);
    QVERIFY(!QFile::exists(update.updaterPath()));
    if (outcome == int(UpdaterOutcome::Started)) {
        // The whole list is compared, so a second start would also fail the test.
        QCOMPARE(started, QStringList{update.startedPath()});
        QCOMPARE(startedBytes, TextFile::readBytes(SampleUpdater).value_or(QByteArray()));
        // In a folder of its own that only this user can enter.
        const QFileInfo file(update.startedPath());
        QCOMPARE(file.fileName(), UpdaterFileName());
        // Exactly one private folder may exist, and it must be the one that holds the started
        // file.
        QCOMPARE(privateFolders(programFolder()), QStringList{file.dir().dirName()});
        QVERIFY(file.isExecutable());
#ifdef Q_OS_UNIX
        // On Unix, Qt reports the current user's rights next to the owner's. Those are masked out,
        // and the rest must be the owner's three rights alone, with none for the group or others.
        QCOMPARE(QFileInfo(file.absolutePath()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
    } else {
        // Each failure must end the same way: no start, no path to report and no private folder
        // left behind.
        QVERIFY(started.isEmpty());
        QVERIFY(update.startedPath().isEmpty());
        QCOMPARE(privateFolders(programFolder()), QStringList());
    }
}

void TestProgramUpdate::unreachableServer()
{
    Net::FetchService fetch;
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails at
    // once and no service is needed.
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:1/"));
    bool started = false;
    ProgramUpdate update(server, programFolder(), testPublicKey(),
                         [&](const Platform::PinnedFile &) { return started = true; });
    QCOMPARE(update.downloadAndRunUpdater(), UpdaterOutcome::DownloadFailed);
    QVERIFY(!started);
    QVERIFY(!QFile::exists(update.updaterPath()));
}

void TestProgramUpdate::launcherFailure()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, service.baseUrl());
    // Download and signature are in order here, so the false returned by the launcher is the only
    // thing that can lead to StartFailed.
    ProgramUpdate update(server, programFolder(), testPublicKey(), [](const Platform::PinnedFile &) { return false; });
    QCOMPARE(update.downloadAndRunUpdater(), UpdaterOutcome::StartFailed);
    // What could not be started is not left to be started later.
    QCOMPARE(privateFolders(programFolder()), QStringList());
}

#ifdef Q_OS_LINUX
void TestProgramUpdate::realLauncherStartsWithoutArguments()
{
    // The script writes down how many arguments it got and where it ran.
    const QString mark = m_sandbox->filePath(QStringLiteral("ran"));
    // The script writes to a .tmp file and then renames it. The mark therefore appears only when
    // it is complete, and the waiting test cannot read half of it.
    const QByteArray script = "#!/bin/sh\n{ echo \"$#\"; pwd; } > '" + QFile::encodeName(mark) + ".tmp' && mv '"
        + QFile::encodeName(mark) + ".tmp' '" + QFile::encodeName(mark) + "'\n";
    Platform::PinnedFile updater = Platform::WritePinnedFile(programFolder(), UpdaterFileName(), script);
    QVERIFY(updater.isOpen());
    QVERIFY(StartUpdaterDetached(updater, programFolder()));
    // The process runs detached and gives no signal when it is done, so the test polls for the
    // mark for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mark), 20000);
    // The first line is the number of arguments, the second the working folder. The canonical path
    // is used because the sandbox may lie behind a symbolic link.
    QCOMPARE(TextFile::readBytes(mark).value_or(QByteArray()),
             "0\n" + QFile::encodeName(QFileInfo(programFolder()).canonicalFilePath()) + "\n");
    // A pinned file that holds nothing open must be refused, not reported as started.
    QVERIFY(!StartUpdaterDetached(Platform::PinnedFile(), programFolder()));
}

void TestProgramUpdate::swappedAfterTheCheckNeverRuns_data()
{
    QTest::addColumn<Swap>("swap");
    QTest::newRow("another file renamed over it") << Swap::RenamedOver;
    QTest::newRow("deleted and written anew") << Swap::DeletedAndWritten;
    QTest::newRow("a link to another file") << Swap::SymbolicLink;
}

// Whoever can write where the updater stands puts another file there the
// moment the check is done: still the checked file runs.
void TestProgramUpdate::swappedAfterTheCheckNeverRuns()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(Swap, swap);
    const QString mark = m_sandbox->filePath(QStringLiteral("ran"));
    // Both scripts write to the same mark but with different words, so its contents tell which of
    // them ran.
    const auto markingScript = [&](const QByteArray &who) {
        return "#!/bin/sh\necho " + who + " > '" + QFile::encodeName(mark) + ".tmp' && mv '" + QFile::encodeName(mark)
            + ".tmp' '" + QFile::encodeName(mark) + "'\n";
    };
    const QByteArray genuine = markingScript("genuine");
    const QString site = m_sandbox->filePath(QStringLiteral("site"));
    QVERIFY(QDir().mkpath(site + QStringLiteral("/downloads")));
    QVERIFY(TextFile::writeBytes(site + QStringLiteral("/downloads/updater.exe"), genuine));
    QVERIFY(TextFile::writeBytes(site + QStringLiteral("/downloads/updater.exe.sig"), testSignature(genuine)));
    const QString other = m_sandbox->filePath(QStringLiteral("other"));
    QVERIFY(TextFile::writeBytes(other, markingScript("swapped")));
    // The other file is made executable so that it could really run if it were picked. Otherwise a
    // missing mark might only mean that it could not be started.
    QVERIFY(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    ServiceFixture service(site);
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, service.baseUrl());
    // No launcher is passed, so the default one starts a real process.
    ProgramUpdate update(server, programFolder(), testPublicKey());
    bool swapped = false;
    // Called with the path of the checked file after the check and before the start, which is the
    // moment this test is about.
    update.setAfterCheck([&](const QString &path) {
        switch (swap) {
        case Swap::RenamedOver:
            // QFile::copy does not write over an existing file, so the copy gets a name of its own
            // first. std::rename then replaces the target in one step, where QFile::rename would
            // refuse an existing one.
            swapped = QFile::copy(other, path + QStringLiteral(".new"))
                && std::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                               QFile::encodeName(path).constData())
                    == 0;
            break;
        case Swap::DeletedAndWritten:
            // The old file has to go first, again because QFile::copy does not overwrite. The same
            // name then leads to a new file.
            swapped = QFile::remove(path) && QFile::copy(other, path);
            break;
        case Swap::SymbolicLink:
            swapped = QFile::remove(path) && QFile::link(other, path);
            break;
        }
    });
    QCOMPARE(update.downloadAndRunUpdater(), UpdaterOutcome::Started);
    // Proves that the exchange took place; without it, a swap that failed would let the test pass.
    QVERIFY(swapped);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mark), 20000);
    QCOMPARE(TextFile::readBytes(mark).value_or(QByteArray()), QByteArray("genuine\n"));
}
#endif

// Only the exact text 1 asks for a clean-up. A trailing blank is not trimmed away, and having no
// file to remove still counts as cleaned.
void TestProgramUpdate::cleanUp_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("cleans");
    QTest::newRow("1") << "1" << true << true;
    QTest::newRow("1, no file") << "1" << false << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("1 and a blank") << "1 " << true << false;
    QTest::newRow("other text") << "done" << true << false;
    QTest::newRow("nothing") << "" << true << false;
}

void TestProgramUpdate::cleanUp()
{
    QFETCH(QString, stored);
    QFETCH(bool, withFile);
    QFETCH(bool, cleans);
    Net::FetchService fetch;
    // Cleaning up needs no server, so an address that cannot be reached is enough to build the
    // object.
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:1/"));
    ProgramUpdate update(server, programFolder(), testPublicKey(), [](const Platform::PinnedFile &) { return false; });
    Setting::write(m_sandbox->settings(), "updater", stored);
    // Beside the program, where earlier versions put it, and in the private
    // folder where it is started from now.
    QString privateFolder;
    if (withFile) {
        QVERIFY(TextFile::writeBytes(update.updaterPath(), "updater"));
        // The pinned file is a temporary that is gone at the end of this statement. The next line
        // checks that its folder outlives it, as the clean-up needs something to remove.
        privateFolder = Platform::WritePinnedFile(programFolder(), UpdaterFileName(), "updater").folder();
        QVERIFY(QFileInfo(privateFolder).isDir());
    }
    // A folder that does not carry the private prefix although it lies in the same place. It must
    // survive, which shows that the clean-up does not remove other folders.
    QVERIFY(QDir().mkpath(programFolder() + QStringLiteral("/updates-kept")));
    QCOMPARE(update.cleanUpUpdater(m_sandbox->settings()), cleans);
    // The files remain only if they were put there and no clean-up was due: for the row 1 they are
    // gone, for the row 0 both are still there.
    QCOMPARE(QFile::exists(update.updaterPath()), withFile && !cleans);
    QCOMPARE(!privateFolders(programFolder()).isEmpty(), withFile && !cleans);
    QVERIFY(QFileInfo(programFolder() + QStringLiteral("/updates-kept")).isDir());
    // A clean-up also clears the stored value, so it is not repeated next time. Any other text is
    // left exactly as it was.
    QCOMPARE(Setting::read(m_sandbox->settings(), "updater"), cleans ? QString() : stored);
}

QTEST_GUILESS_MAIN(TestProgramUpdate)
#include "tst_programupdate.moc"
