// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/yeartodate.h"
#include "shell/shortcut.h"
#include "shell/startup.h"
#include "server/fetch.h"
#include "server/programupdate.h"
#include "server/serverconnection.h"
#include "core/config.h"
#include "core/textfile.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <optional>

// The key under which user() and machine() look; a value is then told apart by its root and name.
static const QString Key = QString::fromLatin1(SettingsKey);

static QString user(const SettingsStore &settings, const char *name)
{
    return settings.read(SettingsRoot::CurrentUser, Key, QString::fromLatin1(name));
}

static QString machine(const SettingsStore &settings, const char *name)
{
    return settings.read(SettingsRoot::LocalMachine, Key, QString::fromLatin1(name));
}

// The values of a first run, as the store holds them afterwards.
static void verifyFirstRunValues(const SettingsStore &settings)
{
    // Proxy and TimeOut are read from the machine's root, the others from the user's. A failing
    // comparison leaves this helper only: the test is marked as failed, but its caller goes on.
    QCOMPARE(machine(settings, "Proxy"), QString());
    QCOMPARE(machine(settings, "TimeOut"), QStringLiteral("5"));
    QCOMPARE(user(settings, "ALVDB"), QStringLiteral("1.0000"));
    QCOMPARE(user(settings, "LangVer"), QStringLiteral("english"));
    // Compared with the program's own functions, so a new version number or another build folder
    // needs no change here.
    QCOMPARE(user(settings, "Version"), VersionText());
    QCOMPARE(user(settings, "StartIn"), ExecutableFolder());
    QCOMPARE(user(settings, "ExeName"), ExecutableBaseName());
}

// Where start-up looks for the updater: beside the running program.
static QString startupUpdaterPath()
{
    // This is the real folder of the test program, outside the sandbox, which is why cleanup() has
    // to remove the file.
    return QFileInfo(QCoreApplication::applicationFilePath()).absoluteDir().filePath(UpdaterFileName());
}

class TestStartup final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void platformCode_data();
    void platformCode();
    void firstRunDecision_data();
    void firstRunDecision();
    void firstRunSettingsValues();
    void firstRunRewritesEverything();
    void exeNameAndVersionUpkeep();
    void updaterCleanUp_data();
    void updaterCleanUp();
    void truthValue_data();
    void truthValue();
    void showWizardSetting_data();
    void showWizardSetting();
    void yearToDateRemovedOnlyWhenDownloaded_data();
    void yearToDateRemovedOnlyWhenDownloaded();
    void shortcutCopiedAndReplaced();
    void shortcutMissingLauncherOrDesktop_data();
    void shortcutMissingLauncherOrDesktop();

private:
    void pointDesktopAt(const QString &home, bool withDesktop);
    std::optional<TestSandbox> m_sandbox;
};

// Runs before each row. emplace() destroys the previous sandbox and builds a new one, so settings
// start out fresh.
void TestStartup::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder(QStringLiteral("data"));
}

void TestStartup::cleanup()
{
    // Runs after each row, also after a failed one. When there is no file, remove() just returns
    // false.
    QFile::remove(startupUpdaterPath());
}

void TestStartup::platformCode_data()
{
    QTest::addColumn<int>("identifier");
    QTest::addColumn<int>("code");
    QTest::newRow("Win32s") << 0 << 3;
    QTest::newRow("95/98/Me") << 1 << 9;
    QTest::newRow("NT") << 2 << 1;
    QTest::newRow("CE") << 3 << 0;
    // -1 stands for a system that gave no identifier; it gets code 0, the same as an identifier of
    // 3.
    QTest::newRow("no query") << -1 << 0;
}

void TestStartup::platformCode()
{
    QFETCH(int, identifier);
    QFETCH(int, code);
    QCOMPARE(PlatformCodeFromIdentifier(identifier), code);
#ifndef Q_OS_WIN
    // Away from Windows the code is 0 whatever the mapping above says.
    QCOMPARE(GetPlatformCode(), 0);
#endif
}

// The stored text is read as a number from its start, and 0 means not set up: "abc" gives 0 and so
// a first run, while "2x" gives 2 and none.
void TestStartup::firstRunDecision_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("firstRun");
    QTest::newRow("missing") << false << "" << true;
    QTest::newRow("empty") << true << "" << true;
    QTest::newRow("zero") << true << "0" << true;
    QTest::newRow("zero with blank, as the catalogue check writes it") << true << " 0" << true;
    QTest::newRow("text without a number") << true << "abc" << true;
    QTest::newRow("set up") << true << "1.0000" << false;
    QTest::newRow("set up, blank first") << true << " 1" << false;
    QTest::newRow("number then text") << true << "2x" << false;
}

void TestStartup::firstRunDecision()
{
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(bool, firstRun);
    // For the missing row nothing is written, so the stored column plays no part.
    if (present)
        Setting::write(m_sandbox->settings(), "ALVDB", stored);
    QCOMPARE(NeedsFirstRun(m_sandbox->settings()), firstRun);
}

void TestStartup::firstRunSettingsValues()
{
    WriteFirstRunSettings(m_sandbox->settings());
    verifyFirstRunValues(m_sandbox->settings());
    // Three groups of digits divided by points, as in "1.2.3", with nothing before or after.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(user(m_sandbox->settings(), "Version")).hasMatch());
    QVERIFY(!user(m_sandbox->settings(), "StartIn").endsWith(QLatin1Char('/')) && !user(m_sandbox->settings(), "StartIn").endsWith(QLatin1Char('\\')));
    // The literal is the name of this test's own executable, so renaming the build target means
    // changing it here.
    QCOMPARE(user(m_sandbox->settings(), "ExeName"), QStringLiteral("tst_startup"));
    // Ties the two halves together: if the written ALVDB did not satisfy the decision, the program
    // would set itself up at each start.
    QVERIFY(!NeedsFirstRun(m_sandbox->settings()));
    // The connection values the first run wrote are the ones the channel uses.
    QCOMPARE(ReadConnectionSettings(m_sandbox->settings()).timeoutSeconds, 5);
    QCOMPARE(ReadConnectionSettings(m_sandbox->settings()).proxy, QString());
}

void TestStartup::firstRunRewritesEverything()
{
    // An ALVDB reset to " 0" (catalogue without a header) sets the program up
    // again from scratch, overwriting values changed meanwhile.
    WriteFirstRunSettings(m_sandbox->settings());
    // Setting::write() stores under the user's root, so the two machine values are written to the
    // store directly.
    m_sandbox->settings().write(SettingsRoot::LocalMachine, Key, QStringLiteral("Proxy"), QStringLiteral("proxy:8080"));
    m_sandbox->settings().write(SettingsRoot::LocalMachine, Key, QStringLiteral("TimeOut"), QStringLiteral("30"));
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral(" 0"));
    Setting::write(m_sandbox->settings(), "LangVer", QStringLiteral("deutsch"));
    Setting::write(m_sandbox->settings(), "Version", QStringLiteral("0.9.0"));
    Setting::write(m_sandbox->settings(), "StartIn", QStringLiteral("/elsewhere"));
    Setting::write(m_sandbox->settings(), "ExeName", QStringLiteral("old"));
    Setting::write(m_sandbox->settings(), "ShowWiz", QStringLiteral("False"));
    // Makes sure the " 0" really asks for a new set-up before the rewriting is examined.
    QVERIFY(NeedsFirstRun(m_sandbox->settings()));
    WriteFirstRunSettings(m_sandbox->settings());
    verifyFirstRunValues(m_sandbox->settings());
    // Not a first-run value: the donor's choice stays.
    QCOMPARE(user(m_sandbox->settings(), "ShowWiz"), QStringLiteral("False"));
}

void TestStartup::exeNameAndVersionUpkeep()
{
    Setting::write(m_sandbox->settings(), "ExeName", QStringLiteral("alvora-old"));
    Setting::write(m_sandbox->settings(), "Version", QStringLiteral("0.9.9"));
    // StartIn is given a value that differs from the real folder, so an upkeep that rewrote it as
    // well would be noticed.
    Setting::write(m_sandbox->settings(), "StartIn", QStringLiteral("/kept"));
    UpdateExeNameAndVersion(m_sandbox->settings());
    QCOMPARE(user(m_sandbox->settings(), "ExeName"), ExecutableBaseName());
    QCOMPARE(user(m_sandbox->settings(), "Version"), VersionText());
    QCOMPARE(user(m_sandbox->settings(), "StartIn"), QStringLiteral("/kept"));
}

// The text must be exactly "1". A blank on either side is enough to leave file and value alone,
// although other settings tolerate a leading blank.
void TestStartup::updaterCleanUp_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("cleans");
    QTest::newRow("exactly 1") << true << "1" << true << true;
    // With the file already gone the clean-up still reports success and still resets the value.
    QTest::newRow("exactly 1, no file") << true << "1" << false << true;
    QTest::newRow("1 and a blank") << true << "1 " << true << false;
    QTest::newRow("blank and 1") << true << " 1" << true << false;
    QTest::newRow("0") << true << "0" << true << false;
    QTest::newRow("other text") << true << "yes" << true << false;
    QTest::newRow("empty") << true << "" << true << false;
    QTest::newRow("missing") << false << "" << true << false;
}

void TestStartup::updaterCleanUp()
{
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(bool, withFile);
    QFETCH(bool, cleans);
    if (present)
        Setting::write(m_sandbox->settings(), "updater", stored);
    // The clean-up of start-up: the updater beside the executable, under
    // the platform's name for a program.
    Net::FetchService fetch;
    ServerConnection server(fetch, Config().serviceUrl);
    ProgramUpdate update(server, ExecutableFolder(), Config().updaterPublicKey);
    const QString file = startupUpdaterPath();
    // Compared as absolute paths before a file is put there; if the two disagreed, the checks
    // below would look at the wrong file.
    QCOMPARE(QFileInfo(update.updaterPath()).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
    if (withFile)
        QVERIFY(TextFile::writeBytes(file, "updater"));

    QCOMPARE(update.cleanUpUpdater(m_sandbox->settings()), cleans);
    // The file remains just where there was one and no cleaning took place.
    QCOMPARE(QFileInfo::exists(file), withFile && !cleans);
    // After cleaning the value reads as empty, otherwise as it was stored. The missing row also
    // expects empty text.
    QCOMPARE(user(m_sandbox->settings(), "updater"), cleans ? QString() : stored);
}

// The words are accepted in any case and with blanks around them; a number is true unless it is
// zero. The whole text has to fit, so "1x" is no truth value, although "2x" passes as a number for
// ALVDB.
void TestStartup::truthValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");   // -1: not a truth value
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("False") << "False" << 0;
    QTest::newRow("upper") << "TRUE" << 1;
    QTest::newRow("lower") << "false" << 0;
    QTest::newRow("mixed") << "fAlSe" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("-1") << "-1" << 1;
    QTest::newRow("0.0") << "0.0" << 0;
    QTest::newRow("2.5") << "2.5" << 1;
    QTest::newRow("blanks") << "  True " << 1;
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("number then text") << "1x" << -1;
    QTest::newRow("Truee") << "Truee" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestStartup::truthValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<bool> read = ReadTruthValue(text);
    // -1 in the column asks for no value, which has to stay distinct from false.
    if (value < 0)
        QVERIFY(!read.has_value());
    else
        QCOMPARE(read, std::optional<bool>(value == 1));
}

void TestStartup::showWizardSetting_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    // Missing and empty both mean that the wizard is shown, whereas ReadTruthValue() finds no
    // value in empty text. Unreadable text gives no answer, not the default.
    QTest::newRow("missing checks it") << false << "" << 1;
    QTest::newRow("empty checks it") << true << "" << 1;
    QTest::newRow("False") << true << "False" << 0;
    QTest::newRow("0") << true << "0" << 0;
    QTest::newRow("True") << true << "True" << 1;
    QTest::newRow("garbage") << true << "maybe" << -1;
}

void TestStartup::showWizardSetting()
{
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(int, value);
    if (present)
        Setting::write(m_sandbox->settings(), "ShowWiz", stored);
    const std::optional<bool> read = ReadShowWizard(m_sandbox->settings());
    if (value < 0)
        QVERIFY(!read.has_value());
    else
        QCOMPARE(read, std::optional<bool>(value == 1));
}

void TestStartup::yearToDateRemovedOnlyWhenDownloaded_data()
{
    QTest::addColumn<bool>("downloaded");
    QTest::newRow("downloaded in this run") << true;
    QTest::newRow("left from an earlier run") << false;
}

void TestStartup::yearToDateRemovedOnlyWhenDownloaded()
{
    QFETCH(bool, downloaded);
    const QString ytd = m_sandbox->dataPaths().donorFile(QStringLiteral("ytd.dat"));
    // The file is put in place by hand in both rows, so they differ only in whether a lookup took
    // place.
    QVERIFY(TextFile::writeLines(ytd, {QStringLiteral("12,345.00")}));
    YearToDate figures(m_sandbox->dataPaths().donorFolder());
    // A lookup in this run counts as figures looked for (the server is not
    // reached here); a file left from an earlier run is never touched.
    if (downloaded)
        figures.ShowYtdForSelection(QStringLiteral("12"));
    // Removal depends on what this object did during the run, not on whether the file exists.
    figures.DeleteYtdFile();
    QCOMPARE(QFileInfo::exists(ytd), !downloaded);
    // Nothing to remove is no error.
    figures.DeleteYtdFile();
}

// Moves the desktop, data and configuration folders into the given home. The environment belongs
// to the whole process, so this must come before CopyShortcutToDesktop() looks the folders up.
void TestStartup::pointDesktopAt(const QString &home, bool withDesktop)
{
    const QString config = home + QStringLiteral("/config");
    // Not the usual "Desktop", so the copy can succeed only if the folder is taken from
    // user-dirs.dirs and not assumed.
    const QString desktop = home + QStringLiteral("/Schreibtisch");
    QDir().mkpath(config);
    // Without a desktop the configuration below still names the folder; it just does not exist.
    if (withDesktop)
        QDir().mkpath(desktop);
    QVERIFY(TextFile::writeLines(config + QStringLiteral("/user-dirs.dirs"),
                                 {QStringLiteral("XDG_DESKTOP_DIR=\"%1\"").arg(desktop)}));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/share")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (home + QStringLiteral("/system")).toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Puts a launcher where an installed package would have it: in "applications" below the folder
// that pointDesktopAt() names in XDG_DATA_DIRS. It bears the name of the running executable.
static QString installLauncher(const QString &home, const QByteArray &content)
{
    const QString folder = home + QStringLiteral("/system/applications");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + ExecutableBaseName() + QStringLiteral(".desktop");
    TextFile::writeBytes(path, content);
    return path;
}

void TestStartup::shortcutCopiedAndReplaced()
{
#ifdef Q_OS_WIN
    QSKIP("the desktop launcher copy is checked on Linux");
#endif
    const QString home = m_sandbox->filePath(QStringLiteral("home"));
    pointDesktopAt(home, true);
    installLauncher(home, "[Desktop Entry]\nName=Alvora\nExec=alvora\n");
    const QString copy = home + QStringLiteral("/Schreibtisch/") + ExecutableBaseName() + QStringLiteral(".desktop");

    QVERIFY(CopyShortcutToDesktop());
    QCOMPARE(TextFile::readBytes(copy).value_or(QByteArray()), QByteArray("[Desktop Entry]\nName=Alvora\nExec=alvora\n"));
    // Many desktops start a launcher on the desktop only when it is marked executable.
    QVERIFY(QFileInfo(copy).permissions() & QFile::ExeOwner);

    // A second first run replaces the earlier copy without asking.
    TextFile::writeBytes(copy, "changed by the user");
    installLauncher(home, "[Desktop Entry]\nName=Alvora 2\n");
    QVERIFY(CopyShortcutToDesktop());
    QCOMPARE(TextFile::readBytes(copy).value_or(QByteArray()), QByteArray("[Desktop Entry]\nName=Alvora 2\n"));
    // One file in the folder means the old copy was replaced, not joined by a second under another
    // name.
    QCOMPARE(QDir(home + QStringLiteral("/Schreibtisch")).entryList(QDir::Files).size(), 1);
}

void TestStartup::shortcutMissingLauncherOrDesktop_data()
{
    QTest::addColumn<bool>("withLauncher");
    QTest::addColumn<bool>("withDesktop");
    QTest::newRow("no launcher") << false << true;
    QTest::newRow("no desktop folder") << true << false;
}

void TestStartup::shortcutMissingLauncherOrDesktop()
{
#ifdef Q_OS_WIN
    QSKIP("the desktop launcher copy is checked on Linux");
#endif
    QFETCH(bool, withLauncher);
    QFETCH(bool, withDesktop);
    const QString home = m_sandbox->filePath(QStringLiteral("home"));
    pointDesktopAt(home, withDesktop);
    if (withLauncher)
        installLauncher(home, "[Desktop Entry]\n");
    // Either gap alone is enough for the copy to report failure.
    QVERIFY(!CopyShortcutToDesktop());
    const QString desktop = home + QStringLiteral("/Schreibtisch");
    // A desktop folder that was missing before must still be missing: the copy may not create it.
    QCOMPARE(QFileInfo(desktop).isDir(), withDesktop);
    if (withDesktop)
        QVERIFY(QDir(desktop).isEmpty());
    // Never falls back to dropping the file into the home folder.
    QVERIFY(!QFileInfo::exists(home + QLatin1Char('/') + ExecutableBaseName() + QStringLiteral(".desktop")));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
