// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built program under --quit-after-load, as a smoke run starts it: a
// load that fails for good must not wait for a click on its box but say why
// on the error output and end with a non-zero status; a data file that is
// not a file must not hold the start up.

#include "core/settings.h"
#include "core/textfile.h"
#include "testsandbox.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the built program as a separate process, once per data row, and judges it by its exit
// status and error output. A row names one fault, which is applied to a private copy of the
// shipped resources or to the settings before the start. Home folder, configuration, data and
// service address all point into the sandbox or at a closed local port, so the outcome does not
// depend on the user's files or on a network.
const QString Unrecoverable = QStringLiteral("Unrecoverable Error. Quiting");
// Searched for in the error output, so both texts must match the program's letter for letter,
// spelling included. Neither contains the other, which lets a row tell the two failures apart.
const QString Reinstall = QStringLiteral("Unrecoverable Error. You must reinstall the program. Quiting");

// Travels through the test table as int, which needs no metatype registration.
enum class Fault { None, CountryNamesEmpty, CountryNamesGarbage, CountryNamesMissing, ShowWizNotTruth,
                   CatalogueFifo, CatalogueZeroLink };

// Port 0 lets the system pick a free port. Once the server is closed nothing listens there, so a
// connection is refused at once instead of waiting for a timeout.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 9;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

class TestFatalExit final : public QObject
{
    Q_OBJECT

private slots:
    void loadEndsWithoutAClick_data();
    void loadEndsWithoutAClick();
};

void TestFatalExit::loadEndsWithoutAClick_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // The control row: the same setup without a fault must end with 0, so the failures below come
    // from the fault itself.
    QTest::newRow("sound data") << int(Fault::None) << 0 << QString();
    QTest::newRow("country names empty") << int(Fault::CountryNamesEmpty) << 1 << Reinstall;
    QTest::newRow("country names not scrambled text") << int(Fault::CountryNamesGarbage) << 1 << Reinstall;
    QTest::newRow("country names missing") << int(Fault::CountryNamesMissing) << 1 << Reinstall;
    QTest::newRow("ShowWiz not a truth value") << int(Fault::ShowWizNotTruth) << 1 << Unrecoverable;
    // An unreadable catalogue leaves the list empty, without a word.
    QTest::newRow("catalogue a fifo") << int(Fault::CatalogueFifo) << 0 << QString();
    QTest::newRow("catalogue a link to /dev/zero") << int(Fault::CatalogueZeroLink) << 0 << QString();
}

void TestFatalExit::loadEndsWithoutAClick()
{
    QFETCH(int, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // The folder name must match the one passed with --settings-dir below, or the program would
    // not see the values written here.
    TestSandbox sandbox(QStringLiteral("settings"));
    QVERIFY(sandbox.isValid());
    const QString data = sandbox.filePath(QStringLiteral("data"));
    const QString home = sandbox.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(data));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/Desktop")));
    const QDir shipped(QStringLiteral(ALVORA_SOURCE_DIR "/Resources"));
    // Copies the shipped files one by one, so the fault can be applied without touching the source
    // tree.
    for (const QString &file : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(file), QDir(data).filePath(file)));
    // Not a first run: the load itself is what is tried.
    const QString key = QString::fromLatin1(SettingsKey);
    QVERIFY(sandbox.settings().write(SettingsRoot::CurrentUser, key, QStringLiteral("ALVDB"), QStringLiteral("1.0000")));
    QVERIFY(sandbox.settings().write(SettingsRoot::CurrentUser, key, QStringLiteral("ShowWiz"),
                         Fault(fault) == Fault::ShowWizNotTruth ? QStringLiteral("maybe") : QStringLiteral("False")));

    QString program = QStringLiteral(ALVORA_APP_BIN);
    const QString names = QDir(data).filePath(QStringLiteral("wlist.res"));
    const QString catalogue = QDir(data).filePath(QStringLiteral("sharedb.dat"));
    switch (Fault(fault)) {
    case Fault::CountryNamesEmpty:
        QVERIFY(TextFile::writeAtomically(names, {}));
        break;
    case Fault::CountryNamesGarbage:
        QVERIFY(TextFile::writeAtomically(names, QByteArray("\x01\xff\"unterminated,\r\n\x00\x80", 18)));
        break;
    case Fault::CountryNamesMissing: {
        // Missing for good: neither in the data folder nor in the package,
        // which is laid out as an installation of its own that lacks it.
        QVERIFY(QFile::remove(names));
        const QString bin = sandbox.filePath(QStringLiteral("prefix/bin"));
        const QString share = sandbox.filePath(QStringLiteral("prefix/share/alvora"));
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(share));
        program = QDir(bin).filePath(QStringLiteral("alvora"));
        // A hard link avoids copying the binary but cannot cross file systems, hence the copy as
        // second choice. Both give the program a path of its own under prefix/bin.
        QVERIFY(::link(QFile::encodeName(QStringLiteral(ALVORA_APP_BIN)).constData(),
                       QFile::encodeName(program).constData())
                    == 0
                || QFile::copy(QStringLiteral(ALVORA_APP_BIN), program));
        for (const QString &file : shipped.entryList(QDir::Files)) {
            // The package is complete except for this one file, so nothing else can cause the
            // failure.
            if (file != QLatin1String("wlist.res"))
                QVERIFY(QFile::copy(shipped.filePath(file), QDir(share).filePath(file)));
        }
        break;
    }
    case Fault::CatalogueFifo:
        QVERIFY(QFile::remove(catalogue));
        // Opening a fifo for reading normally blocks until a writer comes, and none does here. A
        // program that simply opened it would hang until the time limit below.
        QCOMPARE(::mkfifo(QFile::encodeName(catalogue).constData(), 0600), 0);
        break;
    case Fault::CatalogueZeroLink:
        QVERIFY(QFile::remove(catalogue));
        // /dev/zero has no end, so reading it to the end as an ordinary file would not finish.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), catalogue));
        break;
    case Fault::None:
    case Fault::ShowWizNotTruth:
        break;
    }

    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program create its windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/share"));
    // Without this address the program is not pointed at the session bus of the user running the
    // tests.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    app.setProcessEnvironment(env);
    app.start(program,
              {QStringLiteral("--quit-after-load"), QStringLiteral("--settings-dir"),
               sandbox.filePath(QStringLiteral("settings")), QStringLiteral("--data-dir"), data,
               QStringLiteral("--service-url"), QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())});
    QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
    // Still running after a minute is the very failure tested for. The process is killed and
    // waited for first, because QFAIL leaves the function at once.
    if (!app.waitForFinished(60000)) {
        app.kill();
        app.waitForFinished();
        QFAIL("the program still waited after a minute");
    }
    const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QVERIFY2(app.exitCode() == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(app.exitCode()).arg(errors)));
    // Other output, such as warnings, is tolerated when no message is expected; just the fatal
    // text must be absent.
    if (!message.isEmpty())
        QVERIFY2(errors.contains(message), qPrintable(errors));
    else
        QVERIFY2(!errors.contains(QStringLiteral("Unrecoverable")), qPrintable(errors));
}

// QProcess and QTcpServer get a core application here; the test itself needs no display.
QTEST_GUILESS_MAIN(TestFatalExit)
#include "tst_fatalexit.moc"
