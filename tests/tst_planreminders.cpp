// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/givingplan.h"
#include "shell/planreminders.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Tests the reminders for due giving plans from end to end, together with the autostart entry that
// runs the check at login. initTestCase() starts one private session bus that the tests share.
// runCheck() stores plans in a temporary folder and runs the real program against a given bus,
// while FakeNotifications answers from this process's event loop. The click test instead drives
// PlanCheck in this process over two connections to the same bus. The autostart tests need no bus
// and look at folder choice and file content.
const QString ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString ServicePath = QStringLiteral("/org/freedesktop/Notifications");

// A session bus of the test's own, with no services to start on demand, so
// that whatever the machine has installed never answers for the fake.
class PrivateBus
{
public:
    // Writes the configuration into the folder, starts the daemon and waits for the address it
    // prints. The folder must stay in place while the bus runs, as its socket is created there.
    bool start(const QString &folder)
    {
        const QString config = folder + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // With "unix:dir=" the daemon picks the socket name itself, so the address can't be worked
        // out beforehand and has to be read from its output.
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type>"
                   "<listen>unix:dir=" + folder.toUtf8() + "</listen><auth>EXTERNAL</auth>"
                   "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        file.close();
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        // --nofork keeps the daemon as the direct child process, so that the destructor's kill()
        // reaches it. --print-address sends the address to standard output, where start() reads
        // it.
        m_daemon.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"),
                               QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
        m_daemon.start();
        if (!m_daemon.waitForStarted(10000))
            return false;
        // Waits for a complete line, not just some bytes. If the daemon exits first, the loop
        // ends, readLine() returns nothing and start() reports failure through the empty address.
        while (!m_daemon.canReadLine() && m_daemon.state() == QProcess::Running)
            m_daemon.waitForReadyRead(10000);
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !address.isEmpty();
    }
    // Waiting after the kill makes sure the process is gone before the QProcess is destroyed. If
    // the daemon never started, both calls do nothing.
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    QString address;

private:
    QProcess m_daemon;
};

} // namespace

// The notification service as far as the program uses it; it records the
// calls and answers with a close or a click of its own.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Nothing matches neither branch in Notify(), so the notification stays open without any
    // signal.
    enum class Answer { Close, Click, Nothing };
    struct Call { QString appName; QString summary; QString body; QStringList actions; };

    // Read when the timer in Notify() fires, not at the time of the call.
    Answer answer = Answer::Close;
    QList<Call> calls;
    quint32 lastId = 0;

public slots:
    // The unnamed parameters have to stay: the exported D-Bus signature is built from the
    // parameter types, and a caller's message must match it.
    quint32 Notify(const QString &appName, quint32, const QString &, const QString &summary, const QString &body,
                   const QStringList &actions, const QVariantMap &, qint32)
    {
        calls.append({appName, summary, body, actions});
        // The first notification gets 1 + 100 = 101, so an id can't be mistaken for a position in
        // the list of calls.
        const quint32 id = ++lastId + 100;
        // The delay lets Notify() return its id first. Signals sent from inside the call would
        // reach the client before it knew which notification they belong to.
        QTimer::singleShot(0, this, [this, id] {
            if (answer == Answer::Close)
                emit NotificationClosed(id, 2);
            else if (answer == Answer::Click) {
                // For notification 101 this carries id 1101. It goes out before the real click, so
                // a client that doesn't compare ids would react to the wrong one.
                emit ActionInvoked(id + 1000, QStringLiteral("default"));   // someone else's
                emit ActionInvoked(id, QStringLiteral("default"));
                emit NotificationClosed(id, 2);
            }
        });
        return id;
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

signals:
    // The names and parameter types of these signals are the D-Bus interface itself, exported
    // through ExportAllSignals, so they can't be renamed freely.
    void ActionInvoked(quint32 id, const QString &action);
    void NotificationClosed(quint32 id, quint32 reason);
};

namespace {

// Builds a plan whose single gift uses up the whole budget. Each call takes a new id, which lets
// the click test tell exactly which plan was started.
GivingPlan planDueOn(const QString &name, const QDate &due, PlanCadence cadence = PlanCadence::Monthly)
{
    GivingPlan plan;
    plan.id = NewPlanId();
    plan.name = name;
    // Raw amounts count in units of 1/Scale, so this is 100 whole units, the "$100.00" that
    // checkPlans() looks for in the body.
    plan.budget = Money::fromRaw(100 * Money::Scale);
    plan.paymentMethod = PaymentMethod::FundsTransfer;
    plan.cadence = cadence;
    plan.anchor = due;
    plan.nextDue = due;
    plan.gifts = {{17, QStringLiteral("Org A"), plan.budget, 0, Delivery::DonorsPool, QStringLiteral("Anonymous")}};
    return plan;
}

} // namespace

class TestPlanReminders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkPlans_data();
    void checkPlans();
    void checkPlansWithoutService_data();
    void checkPlansWithoutService();
    void clickStartsThePlan_data();
    void clickStartsThePlan();
    void autostartFolder_data();
    void autostartFolder();
    void autostartEntry_data();
    void autostartEntry();

private:
    // Runs the built program with --check-plans over the plans, on `today`,
    // with the session bus at busAddress; its exit code.
    int runCheck(const QList<GivingPlan> &plans, const QDate &today, const QString &busAddress);

    // Declared before m_bus, so it is destroyed after it: the daemon has stopped by the time its
    // folder is removed.
    QTemporaryDir m_dir;
    PrivateBus m_bus;
};

// Runs once before the other tests, and if it fails Qt Test runs none of them.
void TestPlanReminders::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_bus.start(m_dir.path()), "dbus-daemon did not start (scripts/bootstrap --tests installs it)");
}

// Negative results come from the test itself: -1 if the plan file can't be written, -2 if the
// program doesn't finish in 60 seconds, -3 if it crashes. Callers compare with 0, so the failure
// message shows which one happened.
int TestPlanReminders::runCheck(const QList<GivingPlan> &plans, const QDate &today, const QString &busAddress)
{
    QTemporaryDir data;
    QTemporaryDir settings;
    PlanFile file;
    file.plans = plans;
    if (!WritePlanFile(data.filePath(PlanFile::fileName()), file))
        return -1;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    // Without either display variable the check has to work with no display server to connect to.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Connected before start(), so the end of the program can't be missed.
    QSignalSpy finished(&program, &QProcess::finished);
    // Both folders are temporary and the date is passed in, so neither the user's own data nor the
    // real date affects the result.
    program.start(QStringLiteral(ALVORA_APP_BIN),
                  {QStringLiteral("--check-plans"), QStringLiteral("--data-dir"), data.path(),
                   QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("--today"),
                   today.toString(Qt::ISODate)});
    // The fake answers on this thread's event loop while the program waits.
    if (!finished.wait(60000)) {
        program.kill();
        program.waitForFinished();
        return -2;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -3;
}

void TestPlanReminders::checkPlans_data()
{
    QTest::addColumn<QList<GivingPlan>>("plans");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("notified");

    const QDate day(2027, 3, 1);
    QTest::newRow("one due") << QList<GivingPlan> {planDueOn(QStringLiteral("Monthly"), day)} << day
                             << QStringList {QStringLiteral("Giving plan \"Monthly\" is due")};
    // "Late" fell due on 1 January and is still reported, once. "Later" is due on 2 March and left
    // out. The summaries are expected in the order of the plans.
    QTest::newRow("due and overdue, not the later one")
        << QList<GivingPlan> {planDueOn(QStringLiteral("Late"), day.addMonths(-2)),
                              planDueOn(QStringLiteral("Later"), day.addDays(1)),
                              planDueOn(QStringLiteral("Today"), day, PlanCadence::Yearly)}
        << day
        << QStringList {QStringLiteral("Giving plan \"Late\" is due"), QStringLiteral("Giving plan \"Today\" is due")};
    // A plan with nothing left to do has a null nextDue. A null QDate sorts before all valid
    // dates, so comparing it with today alone would make this plan look overdue.
    GivingPlan given = planDueOn(QStringLiteral("Given"), day, PlanCadence::Once);
    given.nextDue = QDate();
    QTest::newRow("a one-time plan already given") << QList<GivingPlan> {given} << day << QStringList {};
    QTest::newRow("nothing due yet") << QList<GivingPlan> {planDueOn(QStringLiteral("Soon"), day)}
                                     << day.addDays(-1) << QStringList {};
    QTest::newRow("no plans") << QList<GivingPlan> {} << day << QStringList {};
}

void TestPlanReminders::checkPlans()
{
    QFETCH(QList<GivingPlan>, plans);
    QFETCH(QDate, today);
    QFETCH(QStringList, notified);

    // The connection has a name of its own so that it can be closed at the end, which lets the
    // next row open a new one under the same name.
    QDBusConnection bus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("fake-service"));
    QVERIFY(bus.isConnected());
    FakeNotifications fake;
    // The object is registered before the service name, so whoever finds the name also finds
    // something to call.
    QVERIFY(bus.registerObject(ServicePath, &fake, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(bus.registerService(ServiceName));

    QCOMPARE(runCheck(plans, today, m_bus.address), 0);
    QStringList summaries;
    for (const FakeNotifications::Call &call : std::as_const(fake.calls)) {
        summaries << call.summary;
        QCOMPARE(call.appName, QStringLiteral("Alvora"));
        QCOMPARE(call.actions, (QStringList {QStringLiteral("default"), QStringLiteral("Start")}));
        QVERIFY2(call.body.contains(QStringLiteral("$100.00")), qPrintable(call.body));
    }
    QCOMPARE(summaries, notified);

    // The name has to be free again, since checkPlansWithoutService() relies on this same bus
    // having no notification service.
    bus.unregisterService(ServiceName);
    bus.unregisterObject(ServicePath);
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-service"));
}

void TestPlanReminders::checkPlansWithoutService_data()
{
    QTest::addColumn<bool>("busRuns");
    QTest::newRow("a bus without the service") << true;
    QTest::newRow("no bus at all") << false;
}

// A due plan that can't be announced is no error: the program must still exit with 0, whether only
// the service is missing or the bus as well. For the second case the address names a socket that
// is never created.
void TestPlanReminders::checkPlansWithoutService()
{
    QFETCH(bool, busRuns);
    const QString address = busRuns ? m_bus.address
                                    : QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("no-bus-here"));
    const QDate day(2027, 3, 1);
    QCOMPARE(runCheck({planDueOn(QStringLiteral("Monthly"), day)}, day, address), 0);
}

void TestPlanReminders::clickStartsThePlan_data()
{
    QTest::addColumn<FakeNotifications::Answer>("answer");
    QTest::addColumn<bool>("started");
    QTest::newRow("clicked") << FakeNotifications::Answer::Click << true;
    QTest::newRow("closed") << FakeNotifications::Answer::Close << false;
}

void TestPlanReminders::clickStartsThePlan()
{
    QFETCH(FakeNotifications::Answer, answer);
    QFETCH(bool, started);

    QDBusConnection serviceBus = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("fake-service"));
    FakeNotifications fake;
    fake.answer = answer;
    QVERIFY(serviceBus.registerObject(ServicePath, &fake,
                                      QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(serviceBus.registerService(ServiceName));

    {
        // The block makes sure that the objects using the client connection are destroyed before
        // it is closed below.
        QDBusConnection client = QDBusConnection::connectToBus(m_bus.address, QStringLiteral("client"));
        DBusPlanNotifications notifications(client);
        QStringList startedIds;
        PlanCheck check(notifications, [&startedIds](const QString &id) { startedIds << id; });
        QSignalSpy finished(&check, &PlanCheck::finished);
        PlanFile file;
        const QDate day(2027, 3, 1);
        // The due plan is put second, so starting the first plan by mistake would give a different
        // id.
        file.plans = {planDueOn(QStringLiteral("Later"), day.addDays(3)), planDueOn(QStringLiteral("Now"), day)};
        QCOMPARE(check.run(file, day, 60000), 1);
        // run() returns the number of due plans before any answer has arrived. The answer needs
        // the event loop, which runs during this wait. A close has to end the check just as a
        // click does.
        QVERIFY(finished.wait(30000));
        // Comparing the whole list also catches a plan that is started twice.
        QCOMPARE(startedIds, started ? QStringList {file.plans[1].id} : QStringList {});
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    serviceBus.unregisterService(ServiceName);
    serviceBus.unregisterObject(ServicePath);
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-service"));
}

void TestPlanReminders::autostartFolder_data()
{
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath();
    QTest::newRow("set") << QStringLiteral("/srv/cfg") << QStringLiteral("/srv/cfg/autostart");
    QTest::newRow("unset") << QString() << home + QStringLiteral("/.config/autostart");
    // The XDG base directory rules allow only absolute paths, so "cfg" is treated as if the
    // variable were not set.
    QTest::newRow("relative is ignored") << QStringLiteral("cfg") << home + QStringLiteral("/.config/autostart");
}

void TestPlanReminders::autostartFolder()
{
    QFETCH(QString, configHome);
    QFETCH(QString, expected);
    // Starts empty instead of copying the system's environment, so an XDG_CONFIG_HOME set on the
    // machine has no influence.
    QProcessEnvironment env;
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    QCOMPARE(AutostartFolder(env), expected);
}

void TestPlanReminders::autostartEntry_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("exec");   // empty: refused

    QTest::newRow("plain") << QStringLiteral("/usr/bin/alvora") << QStringList {}
                           << QStringLiteral("Exec=\"/usr/bin/alvora\" --check-plans");
    QTest::newRow("folders kept") << QStringLiteral("/opt/Alvora App/alvora")
                                  << QStringList {QStringLiteral("--data-dir"), QStringLiteral("/home/a/d 1")}
                                  << QStringLiteral("Exec=\"/opt/Alvora App/alvora\" \"--data-dir\" \"/home/a/d 1\" "
                                                    "--check-plans");
    // Escaping happens in two layers. Inside the quotes $, ` and " each get a backslash, and the
    // desktop file's string rules then double it, so $HOME is stored as \\$HOME. A % would start a
    // field code and is written as %%, turning 50% into 50%%.
    QTest::newRow("reserved characters") << QStringLiteral("/x/$HOME/`a`/50%/\"q\"") << QStringList {}
                                         << QStringLiteral("Exec=\"/x/\\\\$HOME/\\\\`a\\\\`/50%%/\\\\\"q\\\\\"\" "
                                                           "--check-plans");
    // Written out as it is, the line break would add a second Exec line to the entry.
    QTest::newRow("line break refused") << QStringLiteral("/x\nExec=evil") << QStringList {} << QString();
}

void TestPlanReminders::autostartEntry()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, exec);

    QTemporaryDir dir;
    // Neither level of this folder exists yet, so a successful write also shows that the missing
    // folders are created.
    const QString folder = dir.filePath(QStringLiteral("config/autostart"));
    const QString path = folder + QLatin1Char('/') + AutostartEntryName();
    const bool written = SetAutostartEntry(folder, true, program, arguments);
    QCOMPARE(written, !exec.isEmpty());
    // A refused program must leave no entry behind, not even a partial one.
    QCOMPARE(AutostartEntryExists(folder), written);
    if (!written)
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Split into lines so that the Exec line is compared as a whole and anything extra on it makes
    // the test fail.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    file.close();
    QVERIFY(lines.contains(QStringLiteral("[Desktop Entry]")));
    QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    QVERIFY2(lines.contains(exec), qPrintable(lines.join(QLatin1Char('|'))));

    QVERIFY(SetAutostartEntry(folder, false, program, arguments));
    QVERIFY(!QFile::exists(path));
    QVERIFY(SetAutostartEntry(folder, false, program, arguments));   // already off
}

// Supplies the event loop that the fake service and the waits depend on, without needing a
// display.
QTEST_GUILESS_MAIN(TestPlanReminders)
#include "tst_planreminders.moc"
