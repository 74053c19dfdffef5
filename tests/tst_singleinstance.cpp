// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built program started twice on one settings folder: the second start
// hands over to the first and ends; another folder runs beside it.
#include "core/settings.h"
#include "shell/singleinstance.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// Asks the system for a free port and closes it again, so that the program under test is given a
// local address where no service answers. If listening fails, 9 is returned instead.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 9;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// A socket file with nobody listening, as a killed run leaves it.
bool leaveStaleSocket(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path has to fit the fixed array together with its terminating zero, hence >= and not >.
    // A longer path is reported as failure rather than cut short.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    qstrcpy(address.sun_path, name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // bind() creates the socket file, and closing the descriptor does not remove it. As listen()
    // is not called, a connection to the leftover file is refused.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
#else
    Q_UNUSED(path);
    return true;   // a named pipe goes with its process
#endif
}

} // namespace

class TestSingleInstance final : public QObject
{
    Q_OBJECT

private slots:
    void secondStartRaisesFirst_data();
    void secondStartRaisesFirst();

private:
    // Uses m_env and m_data, so the test has to fill both before the first call.
    std::unique_ptr<QProcess> startProgram(const QString &settingsFolder);
    bool waitUntilListening(const QString &settingsFolder, QProcess &program);
    QString socketAddressOf(const QString &settingsFolder) const;

    std::optional<TestSandbox> m_sandbox;
    QString m_runtime;
    QString m_data;
    QProcessEnvironment m_env;
};

std::unique_ptr<QProcess> TestSingleInstance::startProgram(const QString &settingsFolder)
{
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(m_env);
    // The program's output goes straight to the test's own, where it helps to explain a failed
    // start.
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(QStringLiteral(ALVORA_APP_BIN),
                   {QStringLiteral("--settings-dir"), settingsFolder, QStringLiteral("--data-dir"), m_data,
                    QStringLiteral("--service-url"), QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())});
    return program;
}

// Holds only while the child's XDG_RUNTIME_DIR is m_runtime, which the test sets in m_env.
QString TestSingleInstance::socketAddressOf(const QString &settingsFolder) const
{
    // The name the program derives, under the runtime folder it is given.
    const QString name = SingleInstance::socketNameFor(SettingsStore(settingsFolder).identity());
    return QDir(m_runtime).filePath(name);
}

bool TestSingleInstance::waitUntilListening(const QString &settingsFolder, QProcess &program)
{
    const QString address = socketAddressOf(settingsFolder);
    // Up to 300 rounds with a pause of 100 ms, so at least 30 seconds for a slow start; a program
    // that has ended stops the wait early.
    for (int i = 0; i < 300 && program.state() == QProcess::Running; ++i) {
        QLocalSocket probe;
        probe.connectToServer(address);
        if (probe.waitForConnected(100)) {
            // Reaching the socket is all that is asked; the probe is dropped without sending a
            // request.
            probe.abort();
            return true;
        }
        // qWait() keeps the event loop running, which lets QProcess notice that the child has
        // ended.
        QTest::qWait(100);
    }
    return false;
}

// Both rows expect the same outcome: a leftover socket file must not pass for a running first
// instance.
void TestSingleInstance::secondStartRaisesFirst_data()
{
    QTest::addColumn<bool>("staleSocket");
    QTest::newRow("first start") << false;
    QTest::newRow("socket left by a killed run") << true;
}

void TestSingleInstance::secondStartRaisesFirst()
{
    QFETCH(bool, staleSocket);
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    m_data = m_sandbox->filePath(QStringLiteral("data"));
    m_runtime = m_sandbox->filePath(QStringLiteral("run"));
    const QString home = m_sandbox->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_data));
    QVERIFY(QDir().mkpath(m_runtime));
    // A runtime folder is expected to be accessible to its owner alone; Qt checks these
    // permissions.
    QVERIFY(QFile::setPermissions(m_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/Desktop")));
    const QDir shipped(QStringLiteral(ALVORA_SOURCE_DIR "/Resources"));
    for (const QString &file : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(file), QDir(m_data).filePath(file)));
    const QString one = m_sandbox->filePath(QStringLiteral("settings"));
    const QString other = m_sandbox->filePath(QStringLiteral("other settings"));
    // Both folders are marked as set up and the wizard is switched off, so the starts do not go
    // through a first run.
    for (const QString &folder : {one, other}) {
        const SettingsStore store(folder);
        QVERIFY(Setting::write(store, "ALVDB", QStringLiteral("1.0000")));
        QVERIFY(Setting::write(store, "ShowWiz", QStringLiteral("False")));
    }
    // The child inherits the environment except for what follows: no display is needed, and home,
    // configuration, data and runtime folders lie in the sandbox. Without the session bus address
    // it is not pointed at the desktop session of whoever runs the test.
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_env.insert(QStringLiteral("HOME"), home);
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/share"));
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    m_env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (staleSocket)
        QVERIFY(leaveStaleSocket(socketAddressOf(one)));

    const auto first = startProgram(one);
    // QVERIFY and QCOMPARE return from the function on failure, so the process is ended by a guard
    // instead of a last line.
    const auto cleanUp = qScopeGuard([&first] {
        first->kill();
        first->waitForFinished();
    });
    QVERIFY2(first->waitForStarted(10000), qPrintable(first->errorString()));
    // The second start has to wait for this, or both could be starting at once and neither find
    // the other.
    QVERIFY2(waitUntilListening(one, *first), "the first start never answered");

    // The second start on the same folder: the first acknowledged the
    // request to come to the front (exit 0 says so), the second ended.
    const auto second = startProgram(one);
    QVERIFY(second->waitForStarted(10000));
    if (!second->waitForFinished(30000)) {
        second->kill();
        second->waitForFinished();
        QFAIL("the second start did not end");
    }
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);

    // Another settings folder is another program, running beside the first.
    const auto third = startProgram(other);
    const auto endThird = qScopeGuard([&third] {
        third->kill();
        third->waitForFinished();
    });
    QVERIFY(third->waitForStarted(10000));
    QVERIFY2(waitUntilListening(other, *third), "a start on another folder did not run");
    QCOMPARE(first->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
