// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browsercatcher.h"
#include "server/gui/infowindow.h"
#include "core/gui/messagebox.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/help.h"
#include "core/gui/hoverlabel.h"
#include "testsandbox.h"
#include "controls.h"
#include "server/serverconnection.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>

// Checks that the help commands open the right page, topic and caption in the information window.
// init() builds a new main window, information window and server connection over a sandbox holding
// help.html. A test then connects the part it needs, with BuildQuickHelpMenu() or
// ConnectHelpCommands(), and triggers menu items as a user would. Message boxes and browser calls
// are recorded by the sandbox and m_browser, so their effects can be compared.
class TestHelpMenu final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void quickHelpMenuFromFile();
    void quickHelpMissingFileKeepsDesignItem();
    void quickHelpItemOpensTopic();
    void shippedQuickHelpTopicsAllReachable();
    void helpCommands_data();
    void helpCommands();
    void helpLabelButton();
    void helpPageOpensOverMainWindow();
    void about();
    void serviceWebSite();

private:
    // Puts the given file in place as qhelp.html; an empty name leaves no such file. Call it
    // before BuildQuickHelpMenu(), which reads the file.
    void useQuickHelp(const QString &fixture);
    // Everything from here to m_server is built anew by init() for each test. m_browser stays for
    // the whole run, so init() empties its list.
    std::optional<TestSandbox> m_sandbox;
    std::unique_ptr<MainWindow> m_window;
    std::optional<MainWindowControls> m_c;
    std::unique_ptr<InfoWindow> m_info;
    std::unique_ptr<Net::FetchService> m_fetch;
    std::unique_ptr<ServerConnection> m_server;
    BrowserCatcher m_browser;
};

void TestHelpMenu::init()
{
    // Kept until the next test starts, so that no real box comes up in between.
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    AppConfig config = m_sandbox->configWithData(QStringLiteral("Resources"));
    // Points to the local machine, so no test calls on a real service.
    config.serviceUrl = QStringLiteral("http://127.0.0.1:9/");
    // Must come before the server connection is made below, which takes its address from Config().
    m_sandbox->useConfig(config);
    QVERIFY(m_sandbox->copyToData(QStringLiteral(ALVORA_SOURCE_DIR "/Resources/help.html")));
    m_browser.opened.clear();
    m_window = std::make_unique<MainWindow>(m_sandbox->settings());
    // Built over the window, so it comes after it here and goes before it in cleanup().
    m_c.emplace(*m_window);
    m_info = std::make_unique<InfoWindow>();
    m_fetch = std::make_unique<Net::FetchService>();
    m_server = std::make_unique<ServerConnection>(*m_fetch, Config().serviceUrl);
}

void TestHelpMenu::cleanup()
{
    // Users go before what they use: the information window, which may have the main window as its
    // owner, and the controls before the main window, the server connection before the fetch
    // service.
    m_info.reset();
    m_c.reset();
    m_window.reset();
    m_server.reset();
    m_fetch.reset();
}

void TestHelpMenu::useQuickHelp(const QString &fixture)
{
    // QFile::copy does not overwrite, so an existing file is removed first. This also makes the
    // case of the missing file.
    QFile::remove(m_sandbox->dataPaths().donorFile(QStringLiteral("qhelp.html")));
    if (!fixture.isEmpty())
        QVERIFY(QFile::copy(fixture, m_sandbox->dataPaths().donorFile(QStringLiteral("qhelp.html"))));
}

void TestHelpMenu::quickHelpMenuFromFile()
{
    useQuickHelp(QStringLiteral(ALVORA_TEST_DATA "/help/qhelp_topics.html"));
    BuildQuickHelpMenu(m_sandbox->dataPaths(), *m_window, *m_info);
    QStringList captions, names;
    for (QAction *item : std::as_const(m_c->qhelp1)) {
        captions << item->text();
        names << item->objectName();
    }
    // Captions are kept as the file gives them, with the blank after "100" and even an empty one.
    // Object names are numbered from 0, so six items end at qhelp1_5.
    QCOMPARE(captions, QStringList({QStringLiteral("Budget"), QStringLiteral("Fees and Rates"), QStringLiteral("100 "),
                                    QStringLiteral("ar"), QString(), QStringLiteral("Last one")}));
    QCOMPARE(names.first(), QStringLiteral("qhelp1_0"));
    QCOMPARE(names.last(), QStringLiteral("qhelp1_5"));
    // The items sit in the Quick Help menu, in file order.
    const QList<QAction *> inMenu = m_c->mnuQhelp->actions();
    // Takes six actions from the place of the first one, so an item in another order or something
    // in between would show.
    QCOMPARE(inMenu.mid(inMenu.indexOf(m_c->qhelp1.first()), 6), m_c->qhelp1);
}

void TestHelpMenu::quickHelpMissingFileKeepsDesignItem()
{
    useQuickHelp(QString());
    BuildQuickHelpMenu(m_sandbox->dataPaths(), *m_window, *m_info);
    // Without the file the menu keeps the single item it was designed with, caption included.
    QCOMPARE(m_c->qhelp1.size(), 1);
    QCOMPARE(m_c->qhelp1.first()->text(), QStringLiteral("qhelp1"));
}

void TestHelpMenu::quickHelpItemOpensTopic()
{
    useQuickHelp(QStringLiteral(ALVORA_TEST_DATA "/help/qhelp_topics.html"));
    BuildQuickHelpMenu(m_sandbox->dataPaths(), *m_window, *m_info);
    InfoWindow &info = *m_info;
    // A caption set beforehand shows whether a topic changes it: quick help must leave it alone,
    // unlike the help commands further down.
    info.setWindowTitle(QStringLiteral("earlier caption"));
    m_c->qhelp1.at(1)->trigger();
    QVERIFY(info.isVisible());
    QVERIFY(info.wb1->isVisible());
    QVERIFY(!info.Picture1->isVisible());
    QCOMPARE(info.currentAddress(), QUrl::fromLocalFile(m_sandbox->dataPaths().donorFile(QStringLiteral("qhelp.html"))));
    // The caption's blanks, not the file's "%20", make the anchor.
    QCOMPARE(info.currentAnchor(), QStringLiteral("Fees and Rates"));
    QVERIFY(info.anchorPosition(QStringLiteral("Fees%20and%20Rates")) >= 0);
    QCOMPARE(info.windowTitle(), QStringLiteral("earlier caption"));
}

void TestHelpMenu::shippedQuickHelpTopicsAllReachable()
{
    useQuickHelp(QStringLiteral(ALVORA_SOURCE_DIR "/Resources/qhelp.html"));
    BuildQuickHelpMenu(m_sandbox->dataPaths(), *m_window, *m_info);
    // Makes sure that the loop below has something to check; with an empty menu it would pass
    // without a single topic.
    QVERIFY(m_c->qhelp1.size() > 5);
    InfoWindow &info = *m_info;
    for (QAction *item : std::as_const(m_c->qhelp1)) {
        item->trigger();
        // The item's data holds its anchor. A position below 0 means that the page has no such
        // place.
        QVERIFY2(info.anchorPosition(item->data().toString()) >= 0, qPrintable(item->text()));
    }
}

void TestHelpMenu::helpCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("caption");
    // An empty anchor means the start of the page. Captions are compared to the letter: those of
    // the general help begin with a blank, those of a single topic do not.
    QTest::newRow("Help > Help (F1)") << "mnuHelp" << "" << " Alvora Help";
    QTest::newRow("pop-up Help") << "MMHelp" << "" << " Alvora Help";
    QTest::newRow("Submit to List") << "mnuSubmitList" << "Adding" << "Alvora Help";
    QTest::newRow("What is this button?") << "whatisBtn1" << "Btni" << "Alvora Help";
}

void TestHelpMenu::helpCommands()
{
    QFETCH(QString, item);
    QFETCH(QString, anchor);
    QFETCH(QString, caption);
    // Connected anew for each row, since init() has built new windows.
    ConnectHelpCommands(m_sandbox->dataPaths(), *m_window, *m_info, *m_server);
    auto *action = m_window->findChild<QAction *>(item);
    QVERIFY(action);
    action->trigger();
    InfoWindow &info = *m_info;
    QVERIFY(info.isVisible());
    QVERIFY(info.wb1->isVisible());
    QVERIFY(!info.Picture1->isVisible());
    QCOMPARE(info.windowTitle(), caption);
    QCOMPARE(info.currentAddress(), QUrl::fromLocalFile(m_sandbox->dataPaths().donorFile(QStringLiteral("help.html"))));
    QCOMPARE(info.currentAnchor(), anchor);
    QVERIFY(info.currentPageFound());
    if (!anchor.isEmpty())
        QVERIFY(info.anchorPosition(anchor) > 0);
    QVERIFY(m_browser.opened.isEmpty());
    // A help page leaves the main window usable.
    QVERIFY(m_window->isEnabled());
    QCOMPARE(m_c->mnuHelp->shortcut(), QKeySequence(Qt::Key_F1));
}

void TestHelpMenu::helpLabelButton()
{
    ConnectHelpCommands(m_sandbox->dataPaths(), *m_window, *m_info, *m_server);
    // Signals are public, so the test can send the click itself. The label must act like the Help
    // menu item, with the same caption and no anchor.
    emit m_c->Label11[1]->clicked();
    InfoWindow &info = *m_info;
    QVERIFY(info.isVisible());
    QCOMPARE(info.windowTitle(), QStringLiteral(" Alvora Help"));
    QCOMPARE(info.currentAnchor(), QString());
}

void TestHelpMenu::helpPageOpensOverMainWindow()
{
    ConnectHelpCommands(m_sandbox->dataPaths(), *m_window, *m_info, *m_server);
    m_window->show();
    m_window->activateWindow();
    // The main window must be up before its place on the screen can be compared with the help
    // window's.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Taken before the window is first shown, as showing is what could change it.
    const QSize designSize = m_info->size();
    m_c->mnuHelp->trigger();
    InfoWindow &info = *m_info;
    QVERIFY(info.isVisible());
    // Placing it does not shrink it to its widgets' hints.
    QCOMPARE(info.size(), designSize);
    // Centred over the main window (as far as the screen allows), not left
    // in the screen's corner where it would hide the menu bar.
    const QPoint mainCentre = m_window->frameGeometry().center();
    const QPoint infoCentre = info.frameGeometry().center();
    // Two pixels allow for rounding when odd widths are halved. Only the horizontal centre is held
    // this closely; for the height it is enough that the help window's centre lies within the main
    // window.
    QVERIFY2(qAbs(mainCentre.x() - infoCentre.x()) <= 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(mainCentre.x()).arg(infoCentre.x())));
    QVERIFY(m_window->frameGeometry().contains(infoCentre));
}

void TestHelpMenu::about()
{
    ConnectHelpCommands(m_sandbox->dataPaths(), *m_window, *m_info, *m_server);
    m_c->mnuAbout->trigger();
    // The sandbox records the box instead of showing it, so the test does not wait for a click.
    QCOMPARE(m_sandbox->messages.size(), 1);
    QVERIFY(!m_sandbox->messages.first().text.isEmpty());
}

void TestHelpMenu::serviceWebSite()
{
    ConnectHelpCommands(m_sandbox->dataPaths(), *m_window, *m_info, *m_server);
    // The information window has to know its owner before the command runs, because it is the
    // owner that gets disabled.
    m_info->setOwner(m_window.get());
    m_window->show();
    m_c->gotoALVweb->trigger();
    InfoWindow &info = *m_info;
    QCOMPARE(m_browser.opened, QList<QUrl> {QUrl(QStringLiteral("http://127.0.0.1:9/"))});
    QCOMPARE(info.windowTitle(), QStringLiteral(" Alvora web site - Live"));
    QVERIFY(info.wb1->isVisible());
    // Unlike a help page, the web site view blocks the main window until it is closed; closing
    // must enable it again.
    QVERIFY(!m_window->isEnabled());
    info.close();
    QVERIFY(m_window->isEnabled());
}

QTEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
