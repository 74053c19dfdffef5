// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/organizationmodel.h"
#include "server/fetch.h"
#include "server/gui/infowindow.h"
#include "server/gui/waitwindow.h"
#include "core/gui/messagebox.h"
#include "servicefixture.h"
#include "session/rates.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/splashwindow.h"
#include "shell/gui/alvoraapp.h"
#include "core/textfile.h"
#include "testsandbox.h"
#include "controls.h"
#include "loopbacklistener.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QScopeGuard>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <optional>

#include <poll.h>

static const QString Key = QString::fromLatin1(SettingsKey);

// Notes whether the main window was already loaded each time the splash
// window appears.
class SplashShowWatcher final : public QObject
{
public:
    QList<bool> loadedWhenShown;
    AlvoraApp *app = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmSplash"))
            loadedWhenShown << (app && app->mainWindowLoaded());
        return false;
    }
};

class PaintCounter final : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// A tiny web server that notes the path of every request, in order, and
// answers the status file with the text given (everything else with a
// plain line).
class RecordingServer final : public QObject
{
public:
    explicit RecordingServer(QByteArray status)
        : m_status(std::move(status))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    QStringList paths;
    // From a request for this path on, requests are taken and never
    // answered, as by a server that hangs half-way; empty: all answered.
    QString silentFrom;

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
        m_pending.remove(socket);
        const QString path = requestLine.value(1).isEmpty() ? QString() : QString::fromLatin1(requestLine.value(1)).mid(1);
        paths << path;
        if (path == silentFrom)
            m_silent = true;
        if (m_silent)
            return;
        const QByteArray body = path == QLatin1String("53rv3r/status.txt") ? m_status : QByteArray("2,3,2.9,0.3,5,A,B");
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_status;
    QHash<QTcpSocket *, QByteArray> m_pending;
    bool m_silent = false;
};

static quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 9;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

class TestStartupWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstRunWithServerUnreachable();
    void startAgainstReferenceService();
    void normalStartLoadsOnTheClick_data();
    void normalStartLoadsOnTheClick();
    void unreadableShowWizEndsTheLoad();
    void serverRequestsOfTheLoad_data();
    void serverRequestsOfTheLoad();
    void silentServerKeepsWindowsPainting();
    void silentServerWaitCanBeCancelled_data();
    void silentServerWaitCanBeCancelled();
    void missingCountryNamesEndsTheProgram_data();
    void missingCountryNamesEndsTheProgram();
    void closingRemovesDownloadedYearToDate_data();
    void closingRemovesDownloadedYearToDate();
    void exitLeavesYearToDate();
    void programBinaryQuitsAfterLoad();

private:
    QString prepareHome();
    // The program's application object for the service URL of the present
    // configuration.
    AlvoraApp &newApp();

    std::optional<TestSandbox> m_sandbox;
    std::optional<AlvoraApp> m_app;
    SplashShowWatcher m_watcher;
    QString m_serviceUrl;
};

void TestStartupWindow::initTestCase()
{
    qApp->installEventFilter(&m_watcher);
    qApp->setQuitOnLastWindowClosed(false);
    m_serviceUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
}

QString TestStartupWindow::prepareHome()
{
    // The first run copies the launcher to the desktop: keep it in here.
    const QString home = m_sandbox->filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/Desktop"));
    QDir().mkpath(home + QStringLiteral("/config"));
    TextFile::writeLines(home + QStringLiteral("/config/user-dirs.dirs"),
                         {QStringLiteral("XDG_DESKTOP_DIR=\"%1/Desktop\"").arg(home)});
    QDir().mkpath(home + QStringLiteral("/system/applications"));
    QFile::copy(QStringLiteral(ALVORA_SOURCE_DIR "/shell/alvora.desktop"),
                home + QStringLiteral("/system/applications/") + ExecutableBaseName() + QStringLiteral(".desktop"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/share")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (home + QStringLiteral("/system")).toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    return home;
}

void TestStartupWindow::init()
{
    // Kept until the next test starts, so that no real box comes up in between.
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    AppConfig config = m_sandbox->configWithData(QStringLiteral("Resources"));
    config.serviceUrl = m_serviceUrl;
    m_sandbox->useConfig(config);
    const QDir shipped(QStringLiteral(ALVORA_SOURCE_DIR "/Resources"));
    for (const QString &file : shipped.entryList(QDir::Files))
        QVERIFY(m_sandbox->copyToData(shipped.filePath(file)));
    prepareHome();
    m_watcher.loadedWhenShown.clear();
    newApp();
}

AlvoraApp &TestStartupWindow::newApp()
{
    m_watcher.app = nullptr;
    m_app.reset();
    m_app.emplace(m_sandbox->options(), Config().serviceUrl);
    m_watcher.app = &*m_app;
    return *m_app;
}

void TestStartupWindow::cleanup()
{
    m_watcher.app = nullptr;
    m_app.reset();
}

void TestStartupWindow::firstRunWithServerUnreachable()
{
    QVERIFY(m_app->start());
    // The defaults are written and the launcher is on the desktop.
    QCOMPARE(m_sandbox->settings().read(SettingsRoot::CurrentUser, Key, QStringLiteral("ALVDB")), QStringLiteral("1.0000"));
    QCOMPARE(m_sandbox->settings().read(SettingsRoot::LocalMachine, Key, QStringLiteral("TimeOut")), QStringLiteral("5"));
    QVERIFY(QFileInfo::exists(QDir::homePath() + QStringLiteral("/Desktop/") + ExecutableBaseName()
                              + QStringLiteral(".desktop")));
    // The main window was loaded, invisibly, before the splash appeared.
    QCOMPARE(m_watcher.loadedWhenShown, QList<bool> {true});
    QVERIFY(m_app->mainWindowLoaded());
    MainWindow &window = m_app->mainWindow();
    MainWindowControls c(window);
    QVERIFY(!window.isVisible());
    QVERIFY(m_app->splashExists() && m_app->splash().isVisible());
    // The list comes from the local catalogue although the server is away.
    const int rows = window.organizations()->count();
    QVERIFY(rows > 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Alvora"));
    QVERIFY(c.mnuWiz->isChecked());
    QVERIFY(c.qhelp1.size() > 1);
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(m_sandbox->quitRequests.isEmpty());

    // The click only shows the loaded window: no second load.
    int wizards = 0;
    window.onShowWizard = [&wizards] { ++wizards; };
    QVERIFY(m_app->continueFromSplash());
    QVERIFY(window.isVisible());
    QCOMPARE(window.organizations()->count(), rows);
    QCOMPARE(c.qhelp1.size(), c.qhelp1.size());
    QCOMPARE(wizards, 1);
    QTRY_VERIFY(!m_app->splashExists());
    QCOMPARE(m_watcher.loadedWhenShown.size(), 1);

    // Closing the window ends the program.
    window.close();
    QCOMPARE(m_sandbox->quitRequests, QList<int> {0});
}

void TestStartupWindow::startAgainstReferenceService()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    AppConfig config = Config();
    config.serviceUrl = service.baseUrl();
    SetConfig(config);
    newApp();

    QVERIFY(m_app->start());
    QVERIFY(m_app->mainWindowLoaded());
    QVERIFY(m_app->server().serverOk());
    // The server steps ran: the service's fee table is in force.
    QCOMPARE(m_app->rates().CardPayee, QStringLiteral("payments@alvora-service.example"));
    QVERIFY(m_app->rates().poolToolTip.contains(QStringLiteral("Fee")));
    QVERIFY(m_app->continueFromSplash());
    MainWindow &window = m_app->mainWindow();
    MainWindowControls c(window);
    QVERIFY(window.isVisible());
    QVERIFY(window.organizations()->count() > 0);
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(m_sandbox->quitRequests.isEmpty());
    service.stop();
}

void TestStartupWindow::normalStartLoadsOnTheClick_data()
{
    QTest::addColumn<QString>("showWiz");
    QTest::addColumn<bool>("checked");
    QTest::newRow("missing") << "" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("TRUE") << "TRUE" << true;
}

void TestStartupWindow::normalStartLoadsOnTheClick()
{
    QFETCH(QString, showWiz);
    QFETCH(bool, checked);
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    Setting::write(m_sandbox->settings(), "ExeName", QStringLiteral("someone-else"));
    if (!showWiz.isEmpty())
        Setting::write(m_sandbox->settings(), "ShowWiz", showWiz);
    int wizards = 0;
    m_app->mainWindow().onShowWizard = [&wizards] { ++wizards; };

    QVERIFY(m_app->start());
    QCOMPARE(m_watcher.loadedWhenShown, QList<bool> {false});
    QVERIFY(!m_app->mainWindowLoaded());
    QCOMPARE(Setting::read(m_sandbox->settings(), "ExeName"), ExecutableBaseName());
    // Not a first run: no desktop copy.
    QVERIFY(QDir(QDir::homePath() + QStringLiteral("/Desktop")).isEmpty());

    QVERIFY(m_app->continueFromSplash());
    MainWindow &window = m_app->mainWindow();
    MainWindowControls c(window);
    QVERIFY(m_app->mainWindowLoaded());
    QVERIFY(window.isVisible());
    QVERIFY(window.organizations()->count() > 0);
    QCOMPARE(c.mnuWiz->isChecked(), checked);
    QCOMPARE(wizards, checked ? 1 : 0);
    QTRY_VERIFY(!m_app->splashExists());
    // A second click (the splash is gone) does not load again.
    const int rows = window.organizations()->count();
    QVERIFY(m_app->runMainWindowLoad());
    QCOMPARE(window.organizations()->count(), rows);
}

void TestStartupWindow::unreadableShowWizEndsTheLoad()
{
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    Setting::write(m_sandbox->settings(), "ShowWiz", QStringLiteral("maybe"));
    QVERIFY(m_app->start());
    QVERIFY(!m_app->continueFromSplash());
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("Unrecoverable Error. Quiting"));
    QCOMPARE(m_sandbox->messages.first().icon, QMessageBox::Critical);
    QCOMPARE(m_sandbox->quitRequests.size(), 1);
    QVERIFY(!m_app->mainWindow().isVisible());
}

void TestStartupWindow::serverRequestsOfTheLoad_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("damagedCountryNames");
    QTest::addColumn<QStringList>("requests");
    const QString status = QStringLiteral("53rv3r/status.txt");
    const QString news = QStringLiteral("53rv3r/news.txt");
    // Server ready: rates, year-to-date figures and the catalogue version at
    // the load (no rights request without contact details; this server's
    // version answer begins with 2, newer than the catalogue, so its
    // download is asked for, and it is no catalogue), the news after the
    // splash.
    const QStringList serverSteps = {status, QStringLiteral("53rv3r/rates.dat"), QStringLiteral("53rv3r/ytdt.dat"),
                                     QStringLiteral("53rv3r/dbcurrver.dat"), QStringLiteral("downloads/db2")};
    QTest::newRow("server ok") << true << QByteArray("server ok") << false << (serverSteps + QStringList{news});
    QTest::newRow("server says something else") << true << QByteArray("server busy") << false
                                                << QStringList{status, news};
    QTest::newRow("server ok with a line end") << true << QByteArray("server ok\r\n") << false
                                               << QStringList{status, news};
    QTest::newRow("error page") << true << QByteArray("<html>server ok</html>") << false << QStringList{status, news};
    QTest::newRow("server down") << false << QByteArray() << false << QStringList();
    // The country names are read at step 7: the server steps before it have
    // run when the damaged file ends the program, and no news is fetched.
    QTest::newRow("damaged wlist.res") << true << QByteArray("server ok") << true << serverSteps;
    QTest::newRow("damaged wlist.res, server down") << false << QByteArray() << true << QStringList();
}

void TestStartupWindow::serverRequestsOfTheLoad()
{
    QFETCH(bool, serverUp);
    QFETCH(QByteArray, status);
    QFETCH(bool, damagedCountryNames);
    QFETCH(QStringList, requests);
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    if (damagedCountryNames)
        QVERIFY(TextFile::writeLines(m_sandbox->dataPaths().donorFile(QStringLiteral("wlist.res")), {QStringLiteral("\x01not scrambled")}));
    RecordingServer server(status);
    QVERIFY(server.listen());
    AppConfig config = Config();
    if (serverUp)
        config.serviceUrl = server.baseUrl();
    SetConfig(config);
    AlvoraApp &app = newApp();

    QVERIFY(app.start());
    const bool shown = app.continueFromSplash();
    QCOMPARE(server.paths, requests);
    QCOMPARE(app.server().serverOk(), requests.contains(QStringLiteral("53rv3r/rates.dat")));
    QCOMPARE(shown, !damagedCountryNames);
    if (!damagedCountryNames) {
        QVERIFY(m_sandbox->messages.isEmpty());
        QVERIFY(m_sandbox->quitRequests.isEmpty());
        QVERIFY(app.mainWindow().organizations()->count() > 0);
        return;
    }
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("Unrecoverable Error. You must reinstall the program. Quiting"));
    QCOMPARE(m_sandbox->quitRequests, QList<int> {1});
    // The load ended at that step: the later steps did not run.
    QCOMPARE(app.mainWindow().windowTitle(), QStringLiteral("ALVORA"));
    QVERIFY(!app.mainWindow().isVisible());
}

// A server that takes the connection and never answers: the status check
// waits out the time-out while windows keep painting, and the program then
// starts as it does with no server at all.
void TestStartupWindow::silentServerKeepsWindowsPainting()
{
    quint16 port = 0;
    const int listener = ListenOnLoopback(16, port);
    QVERIFY(listener >= 0);
    const auto closeListener = qScopeGuard([listener] { ::close(listener); });
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    QVERIFY(m_sandbox->settings().write(SettingsRoot::LocalMachine, Key, QStringLiteral("TimeOut"), QStringLiteral("1")));
    AppConfig config = Config();
    config.serviceUrl = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    SetConfig(config);
    AlvoraApp &app = newApp();

    // A window that asks to be repainted all the time, as an animated or
    // uncovered window would.
    PaintCounter other;
    other.resize(120, 80);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &other, qOverload<>(&QWidget::update));
    ticker.start(20);

    QVERIFY(app.start());
    const int paintsBefore = other.paints;
    QVERIFY(app.continueFromSplash());
    ticker.stop();

    // The load really met the silent server: a connection waits on it...
    pollfd pending {listener, POLLIN, 0};
    QCOMPARE(::poll(&pending, 1, 0), 1);
    QVERIFY(!app.server().serverOk());
    // ...and the other window was painted while it waited.
    QVERIFY2(other.paints - paintsBefore >= 5, qPrintable(QString::number(other.paints - paintsBefore)));
    // Then the program goes on as without a server: the list from disk, no
    // message.
    QVERIFY(app.mainWindow().isVisible());
    QVERIFY(app.mainWindow().organizations()->count() > 0);
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(m_sandbox->quitRequests.isEmpty());
}

enum class GiveUp { ClickCancel, PressEscape, CloseWindow };
Q_DECLARE_METATYPE(GiveUp)

void TestStartupWindow::silentServerWaitCanBeCancelled_data()
{
    QTest::addColumn<GiveUp>("giveUp");
    // The first request left unanswered; the status file's: the server takes
    // no connection at all.
    QTest::addColumn<QString>("silentFrom");
    // Whether the donor's name and e-mail are known (the rights are checked).
    QTest::addColumn<bool>("contactKnown");
    // What the wait windows said, in order, and (server answering the
    // status) the requests that reached it.
    QTest::addColumn<QStringList>("waits");
    QTest::addColumn<QStringList>("requests");
    const QString status = QStringLiteral("53rv3r/status.txt");
    const QString rights = QStringLiteral("53rv3r/rights.txt");
    const QString rates = QStringLiteral("53rv3r/rates.dat");
    const QString ytd = QStringLiteral("53rv3r/ytdt.dat");
    const QString news = QStringLiteral("53rv3r/news.txt");
    const QString statusWait = QStringLiteral("Checking whether the server is ready");
    const QString newsWait = QStringLiteral("Retrieving the news");
    QTest::newRow("Cancel clicked") << GiveUp::ClickCancel << status << false << QStringList{statusWait, newsWait}
                                    << QStringList();
    QTest::newRow("Escape pressed") << GiveUp::PressEscape << status << false << QStringList{statusWait, newsWait}
                                    << QStringList();
    QTest::newRow("wait window closed") << GiveUp::CloseWindow << status << false
                                        << QStringList{statusWait, newsWait} << QStringList();
    // A later step given up: the steps after it are skipped as without a
    // server, with no wait of their own; the news is still asked for.
    QTest::newRow("rights check cancelled")
        << GiveUp::ClickCancel << rights << true
        << QStringList{QStringLiteral("Checking your access rights"), newsWait} << QStringList{status, rights, news};
    QTest::newRow("fee rates cancelled") << GiveUp::ClickCancel << rates << false
                                         << QStringList{QStringLiteral("Retrieving the fee rates"), newsWait}
                                         << QStringList{status, rates, news};
    QTest::newRow("year-to-date cancelled")
        << GiveUp::PressEscape << ytd << false
        << QStringList{QStringLiteral("Retrieving the year-to-date totals"), newsWait}
        << QStringList{status, rates, ytd, news};
}

// Against a server that never answers, each start-up wait shows what it
// waits for with a Cancel; giving up goes on as without a server, well
// before the time-out (a minute here) would have ended the wait. While the
// news is awaited the main window stands and takes the donor's typing.
void TestStartupWindow::silentServerWaitCanBeCancelled()
{
    QFETCH(GiveUp, giveUp);
    QFETCH(QString, silentFrom);
    QFETCH(bool, contactKnown);
    QFETCH(QStringList, waits);
    QFETCH(QStringList, requests);
    const bool noConnection = silentFrom == QLatin1String("53rv3r/status.txt");
    quint16 port = 0;
    const int listener = noConnection ? ListenOnLoopback(16, port) : -1;
    QVERIFY(!noConnection || listener >= 0);
    const auto closeListener = qScopeGuard([listener] {
        if (listener >= 0)
            ::close(listener);
    });
    RecordingServer halfway("server ok");
    halfway.silentFrom = silentFrom;
    QVERIFY(noConnection || halfway.listen());
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    Setting::write(m_sandbox->settings(), "ShowWiz", QStringLiteral("False"));
    QVERIFY(m_sandbox->settings().write(SettingsRoot::LocalMachine, Key, QStringLiteral("TimeOut"), QStringLiteral("60")));
    AppConfig config = Config();
    config.serviceUrl = noConnection ? QStringLiteral("http://127.0.0.1:%1/").arg(port) : halfway.baseUrl();
    SetConfig(config);
    AlvoraApp &app = newApp();
    if (contactKnown)
        app.donorProfile().fillMissingNameAndEmail(QStringLiteral("Ann Example"), QStringLiteral("ann@example.org"));

    QStringList waitedFor;
    QString typed;
    bool mainWindowFree = false;
    QTimer giver;
    QObject::connect(&giver, &QTimer::timeout, &giver, [&] {
        WaitWindow *wait = app.waitWindow().current();
        if (!wait || !wait->command1()->isVisible())
            return;
        waitedFor << wait->label2()->text();
        if (app.mainWindowExists() && app.mainWindow().isVisible()) {
            // Not shut out by the wait: the main window takes keys.
            MainWindow &window = app.mainWindow();
            mainWindowFree = window.isEnabled() && !QApplication::activeModalWidget() && !wait->isModal();
            QLineEdit *budget = window.findChild<QLineEdit *>(QStringLiteral("Text1_0"));
            if (budget) {
                budget->setFocus();
                QTest::keyClicks(budget, QStringLiteral("25"));
                typed = budget->text();
            }
        }
        switch (giveUp) {
        case GiveUp::ClickCancel:
            QTest::mouseClick(wait->command1(), Qt::LeftButton);
            break;
        case GiveUp::PressEscape:
            QTest::keyClick(wait, Qt::Key_Escape);
            break;
        case GiveUp::CloseWindow:
            wait->close();
            break;
        }
    });
    giver.start(50);

    QVERIFY(app.start());
    QVERIFY(app.continueFromSplash());
    giver.stop();

    QStringList expectedWaits;
    for (const QString &what : waits)
        expectedWaits << what + QStringLiteral(". Please wait...\nServer: 127.0.0.1");
    QCOMPARE(waitedFor, expectedWaits);
    if (!noConnection)
        QCOMPARE(halfway.paths, requests);
    QVERIFY(mainWindowFree);
    QCOMPARE(typed, QStringLiteral("25"));
    QVERIFY(!app.waitWindow().current());
    // As without a server: the list from disk, no message, no end.
    QVERIFY(!app.server().serverOk());
    QVERIFY(app.mainWindow().isVisible());
    QVERIFY(app.mainWindow().organizations()->count() > 0);
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(m_sandbox->quitRequests.isEmpty());
}

void TestStartupWindow::missingCountryNamesEndsTheProgram_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::newRow("first run") << true;
    QTest::newRow("normal start") << false;
}

void TestStartupWindow::missingCountryNamesEndsTheProgram()
{
    QFETCH(bool, firstRun);
    if (!firstRun)
        Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    QVERIFY(QFile::remove(m_sandbox->dataPaths().donorFile(QStringLiteral("wlist.res"))));
    // The contact dialog reads the country names when it is first made.

    const bool started = m_app->start();
    const bool shown = started && m_app->continueFromSplash();
    QVERIFY(!shown);
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().text, QStringLiteral("Unrecoverable Error. You must reinstall the program. Quiting"));
    QCOMPARE(m_sandbox->messages.first().icon, QMessageBox::Critical);
    QCOMPARE(m_sandbox->quitRequests, QList<int> {1});
    // The program ended there: no window, and on a first run no desktop copy.
    QVERIFY(!m_app->mainWindowExists() || !m_app->mainWindow().isVisible());
    QVERIFY(QDir(QDir::homePath() + QStringLiteral("/Desktop")).isEmpty());
}

void TestStartupWindow::closingRemovesDownloadedYearToDate_data()
{
    QTest::addColumn<bool>("downloaded");
    QTest::newRow("downloaded in this run") << true;
    QTest::newRow("from an earlier run") << false;
}

void TestStartupWindow::closingRemovesDownloadedYearToDate()
{
    QFETCH(bool, downloaded);
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    QVERIFY(m_app->start());
    QVERIFY(m_app->continueFromSplash());
    const QString ytd = m_sandbox->dataPaths().donorFile(QStringLiteral("ytd.dat"));
    QVERIFY(TextFile::writeLines(ytd, {QStringLiteral("1,2,3")}));
    // The server is not reached here: a lookup in this run stands for figures
    // downloaded or looked for.
    if (downloaded)
        m_app->yearToDate().ShowYtdForSelection(QStringLiteral("1"));
    m_app->mainWindow().close();
    QCOMPARE(QFileInfo::exists(ytd), !downloaded);
    QCOMPARE(m_sandbox->quitRequests, QList<int> {0});
}

void TestStartupWindow::exitLeavesYearToDate()
{
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    QVERIFY(m_app->start());
    QVERIFY(m_app->continueFromSplash());
    const QString ytd = m_sandbox->dataPaths().donorFile(QStringLiteral("ytd.dat"));
    QVERIFY(TextFile::writeLines(ytd, {QStringLiteral("1,2,3")}));
    m_app->yearToDate().ShowYtdForSelection(QStringLiteral("1"));
    menuItem(m_app->mainWindow(), "mnuExit")->trigger();
    QCOMPARE(m_sandbox->quitRequests, QList<int> {0});
    QVERIFY(QFileInfo::exists(ytd));
}

void TestStartupWindow::programBinaryQuitsAfterLoad()
{
    const QString settings = m_sandbox->filePath(QStringLiteral("app-settings"));
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(ALVORA_APP_BIN),
              {QStringLiteral("--quit-after-load"), QStringLiteral("--settings-dir"), settings,
               QStringLiteral("--data-dir"), m_sandbox->dataPaths().donorFolder(), QStringLiteral("--service-url"), m_serviceUrl});
    QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
    QVERIFY(app.waitForFinished(60000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    // It ran its first run against the given settings folder.
    const SettingsStore store(settings);
    QCOMPARE(store.read(SettingsRoot::CurrentUser, Key, QStringLiteral("ALVDB")), QStringLiteral("1.0000"));
    QCOMPARE(store.read(SettingsRoot::CurrentUser, Key, QStringLiteral("ExeName")), QStringLiteral("alvora"));
}

QTEST_MAIN(TestStartupWindow)
#include "tst_startupwindow.moc"
