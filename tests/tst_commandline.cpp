// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/commandline.h"
#include "core/config.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

// Checks how arguments become a request, option values, a refusal text and an exit code, first by
// calling the reader in process and then by starting the built program. Qt Test runs a slot once
// for each row its matching _data slot adds, so expectations sit in the tables and the slots hold
// the comparisons. Rows that expect a refusal check the text and skip the option values. The
// set-up slot has to run first, because one table row uses the path it creates. One list of option
// names serves both the help and the manual page checks.
class TestCommandLine final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reads_data();
    void reads();
    void readsToday_data();
    void readsToday();
    void helpNamesEveryOption();
    void manPageNamesEveryOption();
    void readsPlans_data();
    void readsPlans();
    void programAnswersWithoutDisplay_data();
    void programAnswersWithoutDisplay();

private:
    // Removes the folder and the file in it when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_file;
};

// Lets QTest keep this enum in a table column and hand it back through QFETCH; it has to stand
// before the first addColumn that uses the type.
Q_DECLARE_METATYPE(CommandLineRequest)

namespace {

// An option added here must appear in both the help text and the manual page, or the two tests
// that loop over the list fail.
const QStringList programOptions = {QStringLiteral("--service-url"), QStringLiteral("--data-dir"),
                                    QStringLiteral("--settings-dir"), QStringLiteral("--quit-after-load"),
                                    QStringLiteral("--check-plans"), QStringLiteral("--start-plan"),
                                    QStringLiteral("--help"), QStringLiteral("--version")};

} // namespace

// Qt Test calls this once before any other slot, table slots included, so m_file is already set
// when reads_data builds its rows.
void TestCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("plain.txt"));
    QFile f(m_file);
    // Opening for writing creates the file, which stays empty and is closed when f goes out of
    // scope. It only has to exist as something other than a folder.
    QVERIFY(f.open(QIODevice::WriteOnly));
}

void TestCommandLine::reads_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineRequest>("request");
    QTest::addColumn<QString>("serviceUrl");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("settingsDir");
    QTest::addColumn<bool>("quitAfterLoad");
    QTest::addColumn<QString>("reasonHas");   // for Refuse

    const auto run = CommandLineRequest::Run;
    const auto refuse = CommandLineRequest::Refuse;
    // No arguments is a plain run with the options left empty, not an error.
    QTest::newRow("nothing") << QStringList{} << run << "" << "" << "" << false << "";
    QTest::newRow("service url") << QStringList{"--service-url", "http://127.0.0.1:8080"} << run
                                 << "http://127.0.0.1:8080" << "" << "" << false << "";
    QTest::newRow("service url with =") << QStringList{"--service-url=https://a.example/x/"} << run
                                        << "https://a.example/x/" << "" << "" << false << "";
    QTest::newRow("data dir") << QStringList{"--data-dir", "/tmp/d"} << run << "" << "/tmp/d" << "" << false << "";
    QTest::newRow("settings dir") << QStringList{"--settings-dir", "/tmp/s"} << run << "" << "" << "/tmp/s" << false
                                  << "";
    QTest::newRow("quit after load") << QStringList{"--quit-after-load"} << run << "" << "" << "" << true << "";
    // --data-dir is given twice, /a and then /b, and /b is expected. The options around it must
    // keep their own values.
    QTest::newRow("all, last value wins")
        << QStringList{"--data-dir", "/a", "--quit-after-load", "--data-dir", "/b", "--settings-dir", "/s",
                       "--service-url", "https://s.example/"}
        << run << "https://s.example/" << "/b" << "/s" << true << "";
    // Covers three shapes: a value as the next argument, a value after "=", and no value.
    // "offscreen" must be taken as the value of -platform, since a bare word is refused, as the
    // "stray argument" row shows.
    QTest::newRow("toolkit options left to it")
        << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "--quit-after-load"} << run << ""
        << "" << "" << true << "";

    QTest::newRow("help") << QStringList{"--help"} << CommandLineRequest::ShowHelp << "" << "" << "" << false << "";
    QTest::newRow("help short") << QStringList{"-h"} << CommandLineRequest::ShowHelp << "" << "" << "" << false << "";
    // The ftp address is neither reported nor stored: the request is ShowHelp and serviceUrl is
    // still expected to be empty.
    QTest::newRow("help before a bad value wins")
        << QStringList{"--help", "--service-url", "ftp://x"} << CommandLineRequest::ShowHelp << "" << "" << ""
        << false << "";
    QTest::newRow("version") << QStringList{"--version"} << CommandLineRequest::ShowVersion << "" << "" << ""
                             << false << "";

    QTest::newRow("unknown option") << QStringList{"--colour", "red"} << refuse << "" << "" << "" << false
                                    << "colour";
    QTest::newRow("unknown after good") << QStringList{"--quit-after-load", "--frobnicate"} << refuse << "" << ""
                                        << "" << false << "frobnicate";
    QTest::newRow("stray argument") << QStringList{"history.dat"} << refuse << "" << "" << "" << false
                                    << "history.dat";
    QTest::newRow("missing value") << QStringList{"--data-dir"} << refuse << "" << "" << "" << false << "data-dir";
    QTest::newRow("file url") << QStringList{"--service-url", "file:///etc/passwd"} << refuse << "" << "" << ""
                              << false << "file:///etc/passwd";
    // The scheme is acceptable here, so this row fails on the missing host alone.
    QTest::newRow("no host") << QStringList{"--service-url", "http://"} << refuse << "" << "" << "" << false
                             << "--service-url";
    QTest::newRow("not a url") << QStringList{"--service-url", "service"} << refuse << "" << "" << "" << false
                               << "--service-url";
    QTest::newRow("empty data dir") << QStringList{"--data-dir", ""} << refuse << "" << "" << "" << false
                                    << "--data-dir";
    // A value of spaces only is refused just as the empty one above is.
    QTest::newRow("blank settings dir") << QStringList{"--settings-dir", "  "} << refuse << "" << "" << "" << false
                                        << "--settings-dir";
    // Refused before anything is written there.
    QTest::newRow("data dir is a file") << QStringList{"--data-dir", m_file} << refuse << "" << "" << "" << false
                                        << "not a folder";
}

void TestCommandLine::readsToday_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("today");   // invalid: refused
    QTest::newRow("a day") << "2027-01-31" << QDate(2027, 1, 31);
    QTest::newRow("leap day") << "2028-02-29" << QDate(2028, 2, 29);
    // 2027 is not a leap year, so a well-formed date can still be refused. The row above has the
    // same day in 2028, which exists.
    QTest::newRow("no such day") << "2027-02-29" << QDate();
    // Month and day need two digits: 2027-1-3 is refused although it names a real day.
    QTest::newRow("short form") << "2027-1-3" << QDate();
    QTest::newRow("with a time") << "2027-01-03T10:00" << QDate();
    QTest::newRow("text") << "tomorrow" << QDate();
}

void TestCommandLine::readsPlans_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("checkPlans");
    QTest::addColumn<QString>("startPlan");
    QTest::addColumn<QString>("refusalHas");   // empty: runs

    QTest::newRow("check") << QStringList{"--check-plans"} << true << "" << "";
    QTest::newRow("check with folders and day")
        << QStringList{"--check-plans", "--data-dir", "/tmp/d", "--today", "2027-03-01"} << true << "" << "";
    QTest::newRow("start") << QStringList{"--start-plan", "0f8c2b1e-aa41-4c3e-9d1f-5b7a2e9c0d11"} << false
                           << "0f8c2b1e-aa41-4c3e-9d1f-5b7a2e9c0d11" << "";
    QTest::newRow("start with =") << QStringList{"--start-plan=abc-1"} << false << "abc-1" << "";
    QTest::newRow("start without id") << QStringList{"--start-plan"} << false << "" << "start-plan";
    QTest::newRow("id as a path") << QStringList{"--start-plan", "../../etc/passwd"} << false << "" << "plan id";
    QTest::newRow("id with a blank") << QStringList{"--start-plan", "a b"} << false << "" << "plan id";
    // 65 characters are refused, while the 36-character id in the "start" row passes. The rows do
    // not pin down where between them the limit lies.
    QTest::newRow("id too long") << QStringList{"--start-plan", QString(65, QLatin1Char('a'))} << false << ""
                                 << "plan id";
    // Each option is valid alone; only the combination is refused. The false and empty columns
    // here are never compared, because readsPlans returns after checking the refusal.
    QTest::newRow("both") << QStringList{"--check-plans", "--start-plan", "abc"} << false << "" << "together";
}

void TestCommandLine::readsPlans()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, checkPlans);
    QFETCH(QString, startPlan);
    QFETCH(QString, refusalHas);
    // The list starts with the program name, as real arguments do, so the reader must not count it
    // as a stray argument.
    const CommandLineOutcome outcome = ReadCommandLine(QStringList{QStringLiteral("alvora")} + arguments);
    if (!refusalHas.isEmpty()) {
        QCOMPARE(outcome.request, CommandLineRequest::Refuse);
        QVERIFY2(outcome.text.contains(refusalHas), qPrintable(outcome.text));
        QCOMPARE(outcome.exitCode(), 2);
        return;
    }
    QCOMPARE(outcome.request, CommandLineRequest::Run);
    QCOMPARE(outcome.options.checkPlans, checkPlans);
    QCOMPARE(outcome.options.startPlan, startPlan);
}

void TestCommandLine::readsToday()
{
    QFETCH(QString, value);
    QFETCH(QDate, today);
    const CommandLineOutcome outcome = ReadCommandLine({QStringLiteral("alvora"), QStringLiteral("--today"), value});
    // An invalid date in the table stands for an expected refusal, whose text must name the
    // option.
    if (!today.isValid()) {
        QCOMPARE(outcome.request, CommandLineRequest::Refuse);
        QVERIFY2(outcome.text.contains(QLatin1String("--today")), qPrintable(outcome.text));
        return;
    }
    QCOMPARE(outcome.request, CommandLineRequest::Run);
    QCOMPARE(outcome.options.today, today);
}

void TestCommandLine::reads()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineRequest, request);
    QFETCH(QString, serviceUrl);
    QFETCH(QString, dataDir);
    QFETCH(QString, settingsDir);
    QFETCH(bool, quitAfterLoad);
    QFETCH(QString, reasonHas);

    const CommandLineOutcome outcome = ReadCommandLine(QStringList{QStringLiteral("alvora")} + arguments);
    QCOMPARE(outcome.request, request);
    // Help and version requests end with 0 like a normal run; only a refusal gives 2.
    QCOMPARE(outcome.exitCode(), request == CommandLineRequest::Refuse ? 2 : 0);
    if (request == CommandLineRequest::Refuse) {
        QVERIFY2(outcome.text.contains(reasonHas), qPrintable(outcome.text));
        // The text must stay on one line without a line end of its own, which fits the single
        // newline programAnswersWithoutDisplay expects on stderr.
        QVERIFY(!outcome.text.contains(QLatin1Char('\n')));
        return;
    }
    // Reached for help and version rows too, so those must leave the options at their empty
    // defaults.
    QCOMPARE(outcome.options.serviceUrl, serviceUrl);
    QCOMPARE(outcome.options.dataDir, dataDir);
    QCOMPARE(outcome.options.settingsDir, settingsDir);
    QCOMPARE(outcome.options.quitAfterLoad, quitAfterLoad);
    if (request == CommandLineRequest::ShowVersion)
        QCOMPARE(outcome.text, QStringLiteral("Alvora %1\n").arg(VersionText()));
}

void TestCommandLine::helpNamesEveryOption()
{
    const QString help = CommandLineHelpText();
    for (const QString &option : programOptions)
        QVERIFY2(help.contains(option), qPrintable(option));
    // The toolkit's options are accepted but not offered.
    QVERIFY(!help.contains(QStringLiteral("-platform")));
}

void TestCommandLine::manPageNamesEveryOption()
{
    // ALVORA_SOURCE_DIR has to be defined as a string literal, since it is joined to the path at
    // compile time.
    QFile page(QStringLiteral(ALVORA_SOURCE_DIR "/docs/alvora.1"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // troff writes a minus as "\-".
    const QString text = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    for (const QString &option : programOptions)
        QVERIFY2(text.contains(option), qPrintable(option));
    // Ties the page to the program's version: changing one without the other fails here.
    QVERIFY(text.contains(VersionText()));
}

void TestCommandLine::programAnswersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "--settings-dir" << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("Alvora %1").arg(VersionText())
                             << "";
    QTest::newRow("unknown option") << QStringList{"--nonsense"} << 2 << "" << "nonsense";
    QTest::newRow("bad url") << QStringList{"--service-url", "javascript:alert(1)"} << 2 << ""
                             << "--service-url";
}

// Runs the real program, so it also covers what the in-process tests cannot see: which stream gets
// the text and the exit code the shell receives.
void TestCommandLine::programAnswersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    // With these variables inherited, a program that set up its display before reading the
    // arguments could still pass, for instance under an offscreen platform set for the test run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ALVORA_APP_BIN), arguments);
    // Also false if the program cannot be started, so a missing binary fails here and not in the
    // checks below.
    QVERIFY(program.waitForFinished(30000));
    // Must come before the exit code check, because the exit code means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(program.exitCode() == exitCode, qPrintable(err));
    if (!stdoutHas.isEmpty())
        QVERIFY2(out.contains(stdoutHas), qPrintable(out));
    // An empty stderrHas demands silence on stderr, while an empty stdoutHas only skips the check
    // above. For refusals stdout must be empty as well, so scripts reading it never get an error
    // as data.
    if (stderrHas.isEmpty()) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        QVERIFY(out.isEmpty());
        QVERIFY2(err.startsWith(QStringLiteral("alvora: ")) && err.contains(stderrHas), qPrintable(err));
        // One newline means the whole refusal is a single line: prefix, reason, line end.
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
    }
}

// Creates a QCoreApplication only, so the tests themselves need no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
