#include "core/settings.h"
#include "core/textfile.h"
#include "server/programupdate.h"
#include "server/serverconnection.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

enum class Site {
    Shipped,        // the reference service's signed sample
    Tampered,       // one byte changed, the sample's signature
    Truncated,      // half of the sample, its signature
    NoSignature,
    Empty,          // neither updater nor signature
};

QString testPublicKey()
{
    return TextFile::decode(TextFile::readBytes(QStringLiteral(ALVORA_TEST_DATA "/updater/test-public.key"))
                                .value_or(QByteArray()))
        .trimmed();
}

const QString SampleUpdater = QStringLiteral(ALVORA_SOURCE_DIR "/service/site/downloads/updater.exe");

} // namespace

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
#ifdef Q_OS_UNIX
    void realLauncherStartsWithoutArguments();
#endif
    void cleanUp_data();
    void cleanUp();

private:
    QString siteFor(Site site);
    QString programFolder() const { return m_sandbox->filePath(QStringLiteral("program")); }

    std::optional<TestSandbox> m_sandbox;
};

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

QString TestProgramUpdate::siteFor(Site site)
{
    if (site == Site::Shipped)
        return QStringLiteral(ALVORA_SOURCE_DIR "/service/site");
    const QString root = m_sandbox->filePath(QStringLiteral("site"));
    QDir().mkpath(root + QStringLiteral("/downloads"));
    QByteArray updater = TextFile::readBytes(SampleUpdater).value_or(QByteArray());
    const QByteArray signature = TextFile::readBytes(SampleUpdater + QStringLiteral(".sig")).value_or(QByteArray());
    if (site == Site::Tampered)
        updater[updater.size() - 2] = 'X';
    if (site == Site::Truncated)
        updater.truncate(updater.size() / 2);
    if (site != Site::Empty)
        TextFile::writeBytes(root + QStringLiteral("/downloads/updater.exe"), updater);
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
    QCOMPARE(DecodeUpdaterPublicKey(builtIn).size(), 32);
    QVERIFY(builtIn != testPublicKey());
    QCOMPARE(ParseCommandLine({QStringLiteral("alvora")}).updaterPublicKey, builtIn);
    Setting::write("UpdaterPublicKey", testPublicKey());
    QCOMPARE(ParseCommandLine({QStringLiteral("alvora")}).updaterPublicKey, testPublicKey());
}

void TestProgramUpdate::downloadAndRun_data()
{
    QTest::addColumn<Site>("site");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("outcome");

    const QString testKey = testPublicKey();
    QVERIFY(!DecodeUpdaterPublicKey(testKey).isEmpty());
    QTest::newRow("good signature") << Site::Shipped << testKey << int(UpdaterOutcome::Started);
    QTest::newRow("tampered file") << Site::Tampered << testKey << int(UpdaterOutcome::SignatureInvalid);
    QTest::newRow("truncated download") << Site::Truncated << testKey << int(UpdaterOutcome::SignatureInvalid);
    QTest::newRow("missing signature") << Site::NoSignature << testKey << int(UpdaterOutcome::SignatureMissing);
    QTest::newRow("nothing published") << Site::Empty << testKey << int(UpdaterOutcome::SignatureMissing);
    QTest::newRow("signed by another key") << Site::Shipped << AppConfig::defaults().updaterPublicKey
                                           << int(UpdaterOutcome::SignatureInvalid);
    QTest::newRow("key is no key") << Site::Shipped << "bm90IGEga2V5" << int(UpdaterOutcome::KeyInvalid);
    QTest::newRow("empty key") << Site::Shipped << "" << int(UpdaterOutcome::KeyInvalid);
}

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
    ProgramUpdate update(server, programFolder(), key, [&](const QString &program) {
        started.append(program);
        return true;
    });
    // An updater left from an earlier try must not survive a failed one.
    QVERIFY(TextFile::writeBytes(update.updaterPath(), "earlier updater"));

    QCOMPARE(int(update.downloadAndRunUpdater()), outcome);
    if (outcome == int(UpdaterOutcome::Started)) {
        QCOMPARE(started, QStringList{update.updaterPath()});
        QCOMPARE(TextFile::readBytes(update.updaterPath()), TextFile::readBytes(SampleUpdater));
        QVERIFY(QFileInfo(update.updaterPath()).isExecutable());
    } else {
        QVERIFY(started.isEmpty());
        QVERIFY(!QFile::exists(update.updaterPath()));
    }
}

void TestProgramUpdate::unreachableServer()
{
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:1/"));
    bool started = false;
    ProgramUpdate update(server, programFolder(), testPublicKey(), [&](const QString &) { return started = true; });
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
    ProgramUpdate update(server, programFolder(), testPublicKey(), [](const QString &) { return false; });
    QCOMPARE(update.downloadAndRunUpdater(), UpdaterOutcome::StartFailed);
}

#ifdef Q_OS_UNIX
void TestProgramUpdate::realLauncherStartsWithoutArguments()
{
    // The script writes down how many arguments it got.
    const QString script = m_sandbox->filePath(QStringLiteral("program/updater"));
    QVERIFY(TextFile::writeBytes(script, "#!/bin/sh\necho \"$#\" > \"$0.ran.tmp\" && mv \"$0.ran.tmp\" \"$0.ran\"\n"));
    QVERIFY(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(StartUpdaterDetached(script));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(script + QStringLiteral(".ran")), 20000);
    QCOMPARE(TextFile::readBytes(script + QStringLiteral(".ran")).value_or(QByteArray()), QByteArray("0\n"));
    QVERIFY(!StartUpdaterDetached(m_sandbox->filePath(QStringLiteral("program/missing"))));
}
#endif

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
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:1/"));
    ProgramUpdate update(server, programFolder(), testPublicKey(), [](const QString &) { return false; });
    Setting::write("updater", stored);
    if (withFile)
        QVERIFY(TextFile::writeBytes(update.updaterPath(), "updater"));
    QCOMPARE(update.cleanUpUpdater(), cleans);
    QCOMPARE(QFile::exists(update.updaterPath()), withFile && !cleans);
    QCOMPARE(Setting::read("updater"), cleans ? QString() : stored);
}

QTEST_GUILESS_MAIN(TestProgramUpdate)
#include "tst_programupdate.moc"
