// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/datapaths.h"
#include "core/settings.h"
#include "core/settingstable.h"
#include "profile/contactinfo.h"
#include "profile/donorprofile.h"
#include "shell/gui/alvoraapp.h"
#include "shell/gui/mainwindow.h"
#include "shell/startup.h"
#include "testsandbox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <functional>
#include <optional>

// Two whole application objects in one process, each started on its own
// settings folder and data folder: what one of them stores, the other
// never sees.
using AppStep = std::function<void(AlvoraApp &)>;
using AppCheck = std::function<QString(const SettingsStore &)>;
// Registers the function types with Qt's metatype system, which lets addColumn and QFETCH carry
// them through a QVariant like any other test column.
Q_DECLARE_METATYPE(AppStep)
Q_DECLARE_METATYPE(AppCheck)

class TestTwoApps final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eachAppHasItsOwnFolders();
    void storedThroughOneApp_data();
    void storedThroughOneApp();

private:
    // The sandboxes are declared before the apps, so even plain member destruction takes the apps
    // down before the folders they were started on.
    std::optional<TestSandbox> m_one;
    std::optional<TestSandbox> m_two;
    std::optional<AlvoraApp> m_appOne;
    std::optional<AlvoraApp> m_appTwo;
};

void TestTwoApps::init()
{
    m_one.emplace(QStringLiteral("settings"));
    m_two.emplace(QStringLiteral("settings"));
    QVERIFY(m_one->isValid() && m_two->isValid());
    // Has to precede options() below, which copies the data folder chosen here; until then that
    // field is empty.
    m_one->useDataFolder(QStringLiteral("data"));
    m_two->useDataFolder(QStringLiteral("data"));
    // A loopback address keeps whatever either app sends there on this machine.
    m_appOne.emplace(m_one->options(), QStringLiteral("http://127.0.0.1:9/"));
    m_appTwo.emplace(m_two->options(), QStringLiteral("http://127.0.0.1:9/"));
}

void TestTwoApps::cleanup()
{
    // Undoes init in reverse. The apps go before their temporary folders are deleted, and m_two
    // before m_one because each sandbox puts back the configuration it found when built: m_one,
    // built first, restores the one from before the test.
    m_appTwo.reset();
    m_appOne.reset();
    m_two.reset();
    m_one.reset();
}

void TestTwoApps::eachAppHasItsOwnFolders()
{
    QCOMPARE(m_appOne->settings().directory(), m_one->filePath(QStringLiteral("settings")));
    QCOMPARE(m_appTwo->settings().directory(), m_two->filePath(QStringLiteral("settings")));
    QCOMPARE(m_appOne->dataPaths().donorFolder(), m_one->filePath(QStringLiteral("data")));
    QCOMPARE(m_appTwo->dataPaths().donorFolder(), m_two->filePath(QStringLiteral("data")));
    QVERIFY(m_appOne->settings().identity() != m_appTwo->settings().identity());
}

// Each row pairs a step, run on the first app only, with a check that reads the stored value back
// from whichever store it is given.
void TestTwoApps::storedThroughOneApp_data()
{
    QTest::addColumn<AppStep>("step");
    QTest::addColumn<AppCheck>("check");
    QTest::addColumn<QString>("stored");     // what check reads in the first app's store
    QTest::addColumn<QString>("untouched");  // and in the second's
    QTest::newRow("first-run settings")
        << AppStep([](AlvoraApp &app) { WriteFirstRunSettings(app.settings()); })
        << AppCheck([](const SettingsStore &s) { return Setting::read(s, "ALVDB"); }) << "1.0000" << "";
    // Fires the action itself, found by object name, so the row needs no visible menu but depends
    // on that name staying as it is.
    QTest::newRow("wizard menu item")
        << AppStep([](AlvoraApp &app) { app.mainWindow().findChild<QAction *>(QStringLiteral("mnuWiz"))->trigger(); })
        << AppCheck([](const SettingsStore &s) { return Setting::read(s, "ShowWiz"); }) << "False" << "";
    QTest::newRow("confirmed contact details")
        << AppStep([](AlvoraApp &app) {
               ContactDetails details;
               details.fullName = QStringLiteral("Ann Lee");
               app.donorProfile().confirmContact(details);
           })
        << AppCheck([](const SettingsStore &s) { return LoadContactRecord(s).value(0); }) << "Ann Lee" << "";
    QTest::newRow("ranking box")
        << AppStep([](AlvoraApp &app) { app.donorProfile().setRanking(true); })
        << AppCheck([](const SettingsStore &s) { return Setting::read(s, "DonRank"); }) << "1" << "";
}

// Runs the step once, then reads four stores: those of both apps, and those the sandboxes opened
// themselves on the same two folders. The second pair shows that the value can be read without
// going through the app that stored it.
void TestTwoApps::storedThroughOneApp()
{
    QFETCH(AppStep, step);
    QFETCH(AppCheck, check);
    QFETCH(QString, stored);
    QFETCH(QString, untouched);
    step(*m_appOne);
    QCOMPARE(check(m_appOne->settings()), stored);
    QCOMPARE(check(m_appTwo->settings()), untouched);
    QCOMPARE(check(m_one->settings()), stored);
    QCOMPARE(check(m_two->settings()), untouched);
    // Nothing was written into the second app's folders at all.
    QVERIFY(QDir(m_two->filePath(QStringLiteral("settings"))).entryList(QDir::Files).isEmpty());
    // entryList is also empty for a folder that does not exist, so this holds whether or not the
    // app created it.
    QVERIFY(QDir(m_two->filePath(QStringLiteral("data"))).entryList(QDir::Files).isEmpty());
}

// The rows reach into a main window, so the test needs the application object this macro creates.
QTEST_MAIN(TestTwoApps)
#include "tst_twoapps.moc"
