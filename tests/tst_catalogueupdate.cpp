// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/datapaths.h"
#include "core/textfile.h"
#include "server/catalogueupdate.h"
#include "server/serverconnection.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

// Answers the questions and writes down everything shown or asked.
class FakePrompts final : public CatalogueUpdatePrompts
{
public:
    // A call with code 3 and title kind 0 is logged as "message 3 0". The expected log columns
    // hold exactly this text, so a change of the format means changing every data table here.
    void showMessage(quint8 code, quint8 titleKind) override
    {
        log.append(QStringLiteral("message %1 %2").arg(code).arg(titleKind));
    }
    // The question is logged before the answer is given, so the log shows it was asked even when
    // the answer is No.
    bool askInstallNow() override
    {
        log.append(QStringLiteral("install now?"));
        return installAnswer;
    }
    bool confirmDiscardSession() override
    {
        log.append(QStringLiteral("discard session?"));
        return discardAnswer;
    }
    // Logged without numbers: the failure box has its own method and carries neither code nor
    // title kind.
    void showRetrievalFailed() override { log.append(QStringLiteral("retrieval failed")); }

    // Entries stand in call order. Tests compare the whole list, so an extra box, a missing one or
    // a changed order fails.
    QStringList log;
    // Both answers start as Yes, so a test that sets nothing goes down the full path to
    // installing.
    bool installAnswer = true;
    bool discardAnswer = true;
};

// The two catalogues differ in version, region and entry, so comparing bytes tells which one is on
// disk. Their version lines match the numbers used below: 1.2 is offered while 1.1 is installed.
const QByteArray NewCatalogue = ";VARNO1.2\r\n[Europe]\r\n10000042,Red Help, Humanitarian aid\r\n";
const QByteArray OldCatalogue = ";VARNO1.1\r\n[Asia]\r\n10000001,Old Help, Old aid\r\n";

} // namespace

// Qt Test calls init() and cleanup() around every data row, so each row starts with a new sandbox
// and the old catalogue installed. The service, the fetch service and the connection exist only
// after serve(); a test must not dereference m_server before that.
class TestCatalogueUpdate final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void versionNumberText_data();
    void versionNumberText();
    void versionFileAsServersWriteIt_data();
    void versionFileAsServersWriteIt();
    void check_data();
    void check();
    void unreachableServer();
    void progressAtStartAndEnd();
    void startup_data();
    void startup();
    void updateList_data();
    void updateList();

private:
    // A site with the version file (none when versionText is null) and the
    // given files under its root; the service then runs on it.
    bool serve(const QString &versionText, const QMap<QString, QByteArray> &files = {});
    // Builds the path without touching the disk. The name comes from the program's constant,
    // whereas installed() spells its file name out, so renaming the installed catalogue would show
    // up here as a failure.
    QString staged() const { return m_sandbox->dataPaths().donorFile(QString::fromLatin1(StagedCatalogueFileName)); }
    QString installed() const { return m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat")); }

    // Optionals let each row rebuild the objects. They are declared in the order they depend on
    // one another: the service reads a folder inside the sandbox, and the connection is built on
    // the fetch service. Members are destroyed in reverse, so nothing outlives what it was built
    // on.
    std::optional<TestSandbox> m_sandbox;
    std::optional<ServiceFixture> m_service;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
};

// Leaves one known state for each row: a data folder with OldCatalogue installed and nothing
// staged.
void TestCatalogueUpdate::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    // The folder has to exist before the catalogue is written into it further down.
    QVERIFY(QDir(m_sandbox->path()).mkpath(QStringLiteral("data")));
    m_sandbox->useDataFolder(QStringLiteral("data"));
    QVERIFY(TextFile::writeBytes(installed(), OldCatalogue));
}

// Takes things down in reverse: the connection first, then the service, whose site folder lies in
// the sandbox, and the sandbox last. Resetting an empty optional does nothing, so tests that never
// called serve() pass through here as well.
void TestCatalogueUpdate::cleanup()
{
    m_server.reset();
    m_service.reset();
    m_sandbox.reset();
}

// Lays out the site on disk, starts the service on it and connects to it, returning false at the
// first step that fails. Callers wrap it in QVERIFY, because after a false return m_server may
// still be empty.
bool TestCatalogueUpdate::serve(const QString &versionText, const QMap<QString, QByteArray> &files)
{
    const QString site = m_sandbox->filePath(QStringLiteral("site"));
    QDir dir(site);
    // Both folders are made even when no files are given. File paths passed in may use these two
    // or the site root; no other folder is created for them.
    if (!dir.mkpath(QStringLiteral("53rv3r")) || !dir.mkpath(QStringLiteral("downloads")))
        return false;
    // The test is for null, not for empty: QString() leaves the version file out, while "" would
    // write an empty one.
    if (!versionText.isNull() && !TextFile::writeBytes(dir.filePath(QStringLiteral("53rv3r/dbcurrver.dat")), versionText.toLatin1()))
        return false;
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (!TextFile::writeBytes(dir.filePath(it.key()), it.value()))
            return false;
    }
    // The service gets the folder once its files are in place, and its base address is asked for
    // only after start() has succeeded.
    m_service.emplace(site);
    if (!m_service->start())
        return false;
    // The fetch service must exist before the connection, which is constructed from it.
    m_fetch.emplace();
    m_server.emplace(*m_fetch, m_service->baseUrl());
    // No status check runs in these tests, so the flag is set by hand. startup() switches it off
    // again for the row that needs a server that is not ok.
    m_server->setServerOk(true);
    return true;
}

// The rows pin down the rule: skip leading blanks and tabs, take ASCII digits with at most one
// point, and stop at the first other character. Without a digit the result is empty.
void TestCatalogueUpdate::versionNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::newRow("1.0024") << "1.0024" << "1.0024";
    QTest::newRow("12.5") << "12.5" << "12.5";
    QTest::newRow("no point") << "2" << "2";
    // The second point ends the number, so "2.0.1" gives "2.0".
    QTest::newRow("two points") << "2.0.1" << "2.0";
    // Everything from the slash on is dropped. The number becomes part of a download path, so
    // steps to other folders must not survive.
    QTest::newRow("path steps") << "1.0/../../x" << "1.0";
    QTest::newRow("query") << "1.0&x" << "1.0";
    QTest::newRow("line end") << "1.2\r\n" << "1.2";
    QTest::newRow("leading blank") << " 1.2" << "1.2";
    QTest::newRow("leading tab") << "\t1.2" << "1.2";
    // A point at either end is kept as written: ".5" does not become "0.5", nor "5." become "5".
    QTest::newRow("leading point") << ".5" << ".5";
    QTest::newRow("trailing point") << "5." << "5.";
    // U+0662 is a decimal digit in Unicode, though not an ASCII one. A general digit test would
    // let it through; here it ends the number after "1.".
    QTest::newRow("other digits") << QString::fromUtf8("1.\u0662") << "1.";
    QTest::newRow("only other digits") << QString::fromUtf8("\u0662") << "";
    QTest::newRow("a lone point") << "." << "";
    // A sign is neither skipped nor accepted, so no negative number can come out of a version
    // file.
    QTest::newRow("sign") << "-1.2" << "";
    QTest::newRow("word") << "version 1.2" << "";
    // Unlike a blank or a tab, a line end before the number is not skipped.
    QTest::newRow("line end first") << "\r\n1.2" << "";
    QTest::newRow("empty") << "" << "";
}

void TestCatalogueUpdate::versionNumberText()
{
    QFETCH(QString, text);
    QFETCH(QString, number);
    QCOMPARE(VersionNumberText(text), number);
}

// Version files as web servers and editors write them. Every download path
// holds a catalogue naming its own path, so the staged file tells which
// path was asked for; a path with anything but the number in it finds
// nothing.
void TestCatalogueUpdate::versionFileAsServersWriteIt_data()
{
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("requested");   // "" when nothing is downloaded
    QTest::addColumn<QStringList>("log");

    using O = CatalogueCheckOutcome;
    // The log of a check that is not quiet and finds a newer version: the message first, then the
    // question, which FakePrompts answers with Yes.
    const QStringList downloaded{"message 3 0", "install now?"};
    // The local version in this test is 1.0025, so 1.0026 is newer by the last digit alone. The
    // line end must reach neither the comparison nor the path.
    QTest::newRow("line end") << "1.0026\n" << int(O::Downloaded) << "downloads/db1.0026" << downloaded;
    QTest::newRow("CR LF") << "1.0026\r\n" << int(O::Downloaded) << "downloads/db1.0026" << downloaded;
    QTest::newRow("leading blank") << " 1.0026" << int(O::Downloaded) << "downloads/db1.0026" << downloaded;
    // The path takes the number as written: "2" asks for db2, not for db2.0.
    QTest::newRow("whole number") << "2" << int(O::Downloaded) << "downloads/db2" << downloaded;
    QTest::newRow("whole number, line end") << "2\r\n" << int(O::Downloaded) << "downloads/db2" << downloaded;
    QTest::newRow("text after the number") << "1.0026 (March)\r\n" << int(O::Downloaded) << "downloads/db1.0026"
                                           << downloaded;
    QTest::newRow("path steps after the number") << "1.0026/../../x" << int(O::Downloaded) << "downloads/db1.0026"
                                                 << downloaded;
    // With the line end cut off, the text must compare equal to the float 1.0025f; a rounding
    // difference would turn this row into a download or into LocalNewer.
    QTest::newRow("equal, line end") << "1.0025\r\n" << int(O::UpToDate) << "" << QStringList{"message 2 0"};
    QTest::newRow("lower, line end") << "1.0024\r\n" << int(O::LocalNewer) << "" << QStringList{"message 14 2"};
    // No number: version 0, lower than any catalogue.
    QTest::newRow("no number") << "x1.2" << int(O::LocalNewer) << "" << QStringList{"message 14 2"};
    // downloads/db2 is served, so skipping the line end would stage a catalogue and fail the row.
    QTest::newRow("line end before the number") << "\r\n2" << int(O::LocalNewer) << "" << QStringList{"message 14 2"};
}

void TestCatalogueUpdate::versionFileAsServersWriteIt()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, versionText);
    QFETCH(int, outcome);
    QFETCH(QString, requested);
    QFETCH(QStringList, log);

    // The path stands in the second line of the catalogue, after a semicolon. The rest is the same
    // for all paths, so a difference in bytes means a different path was fetched.
    const auto catalogueAt = [](const QString &path) {
        return QByteArray(";VARNO9\r\n; ") + path.toLatin1() + "\r\n[Europe]\r\n10000042,Red Help, Humanitarian aid\r\n";
    };
    // "x" lies in the site root because downloads/db1.0026/../../x leads there: the first step up
    // leaves db1.0026, the second leaves downloads. Using the raw text would fetch this file.
    QMap<QString, QByteArray> files;
    for (const QString &path : {"downloads/db1.0026", "downloads/db2", "x"})
        files.insert(path, catalogueAt(path));
    QVERIFY(serve(versionText, files));

    FakePrompts prompts;
    const CatalogueCheckResult result = CheckCatalogueUpdate(m_sandbox->dataPaths(), *m_server, prompts, false, true, 1.0025f);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(prompts.log, log);
    // The prompts answer Yes by default, so installNow has to be true exactly in the rows that
    // download something.
    QCOMPARE(result.installNow, !requested.isEmpty());
    if (requested.isEmpty())
        QVERIFY(!QFileInfo::exists(staged()));
    else
        QCOMPARE(TextFile::readBytes(staged()).value_or(QByteArray()), catalogueAt(requested));
}

void TestCatalogueUpdate::check_data()
{
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<float>("localVersion");
    // In quiet rows the expected log is empty whatever the outcome, and answerYes has no effect
    // because nothing is asked.
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("stagingBlocked");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("installNow");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("isStaged");

    using O = CatalogueCheckOutcome;
    // Shared by the rows where no box may appear.
    const QStringList none;
    QTest::newRow("equal, start-up") << "1.1" << 1.1f << true << true << false << int(O::UpToDate) << false << none << false;
    QTest::newRow("equal, Update List") << "1.1" << 1.1f << false << true << false << int(O::UpToDate) << false
                                        << QStringList{"message 2 0"} << false;
    QTest::newRow("lower, start-up") << "0.9" << 1.0f << true << true << false << int(O::LocalNewer) << false << none << false;
    QTest::newRow("lower, Update List") << "0.9" << 1.0f << false << true << false << int(O::LocalNewer) << false
                                        << QStringList{"message 14 2"} << false;
    // A quiet check takes a newer catalogue as accepted: installNow is true although the question
    // was not asked.
    QTest::newRow("newer, start-up") << "1.2" << 1.1f << true << true << false << int(O::Downloaded) << true << none << true;
    QTest::newRow("newer, Yes") << "1.2" << 1.1f << false << true << false << int(O::Downloaded) << true
                                << QStringList{"message 3 0", "install now?"} << true;
    // No changes installNow but not the outcome: the download succeeded, and the staged file is
    // left in place.
    QTest::newRow("newer, No: staged file stays") << "1.2" << 1.1f << false << false << false << int(O::Downloaded)
                                                  << false << QStringList{"message 3 0", "install now?"} << true;
    // Version 1.3 is newer than 1.1, but check() serves no db1.3, so the fetch itself fails.
    QTest::newRow("download missing, start-up") << "1.3" << 1.1f << true << true << false << int(O::DownloadFailed)
                                                << false << none << false;
    QTest::newRow("download missing, Update List") << "1.3" << 1.1f << false << true << false << int(O::DownloadFailed)
                                                   << false << QStringList{"retrieval failed"} << false;
    // The download is there but cannot be stored. It counts as DownloadFailed and shows the same
    // single box as a missing file.
    QTest::newRow("staging file cannot be written") << "1.2" << 1.1f << false << true << true << int(O::DownloadFailed)
                                                    << false << QStringList{"retrieval failed"} << false;
    // A null text makes serve() leave the version file out.
    QTest::newRow("version file missing") << QString() << 1.1f << false << true << false << int(O::ServerUnavailable)
                                          << false << QStringList{"message 1 3"} << false;
    // A page of markup counts as no answer from the server. Compare "x1.2" in the table above,
    // which has no leading number either but is taken as version 0.
    QTest::newRow("HTML answer") << "<html>1.2</html>" << 1.1f << false << true << false << int(O::ServerUnavailable)
                                 << false << QStringList{"message 1 3"} << false;
    // Only the leading number goes into the download path, which is not
    // served here: nothing is staged.
    QTest::newRow("path steps") << "1.0/../../x" << 0.5f << false << true << false << int(O::DownloadFailed) << false
                                << QStringList{"retrieval failed"} << false;
    // The site holds a file named db1.0&x, so passing the text on uncut would find and stage it.
    // Cut to 1.0, which is newer than 0.5, the request finds nothing.
    QTest::newRow("query") << "1.0&x" << 0.5f << false << true << false << int(O::DownloadFailed) << false
                           << QStringList{"retrieval failed"} << false;
    QTest::newRow("two points") << "2.0.1" << 1.1f << false << true << false << int(O::DownloadFailed) << false
                                << QStringList{"retrieval failed"} << false;
    QTest::newRow("two points, start-up") << "2.0.1" << 1.1f << true << true << false << int(O::DownloadFailed) << false
                                          << none << false;
    // Twenty-five nines are newer than 1.1 but are refused before a download. The user sees the
    // message for an unavailable server, while the outcome keeps the two cases apart.
    QTest::newRow("number too long") << QString(25, QLatin1Char('9')) << 1.1f << false << true << false
                                     << int(O::RefusedVersion) << false << QStringList{"message 1 3"} << false;
    // Version 0 is newer only than a negative one; no number, no download.
    QTest::newRow("no number, negative local version") << "x" << -1.0f << false << true << false
                                                       << int(O::RefusedVersion) << false << QStringList{"message 1 3"}
                                                       << false;
}

void TestCatalogueUpdate::check()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, versionText);
    QFETCH(float, localVersion);
    QFETCH(bool, quiet);
    QFETCH(bool, answerYes);
    QFETCH(bool, stagingBlocked);
    QFETCH(int, outcome);
    QFETCH(bool, installNow);
    QFETCH(QStringList, log);
    QFETCH(bool, isStaged);

    // Every address a careless check could build holds a catalogue, so only
    // the refusal keeps it from being staged.
    QVERIFY(serve(versionText, {{"downloads/db1.2", NewCatalogue},
                                {"x", NewCatalogue},
                                {"downloads/db1.0&x", NewCatalogue},
                                {"downloads/db2.0.1", NewCatalogue}}));
    // A folder is made at the path of the staging file, so no file can be written there.
    if (stagingBlocked)
        QVERIFY(QDir().mkpath(staged()));

    FakePrompts prompts;
    prompts.installAnswer = answerYes;
    const CatalogueCheckResult result = CheckCatalogueUpdate(m_sandbox->dataPaths(), *m_server, prompts, quiet, true, localVersion);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.installNow, installNow);
    QCOMPARE(prompts.log, log);
    // isFile() and not exists(): in the blocked row a folder stands at this path, and it must not
    // count as a staged catalogue.
    QCOMPARE(QFileInfo(staged()).isFile(), isStaged);
    if (isStaged)
        QCOMPARE(TextFile::readBytes(staged()).value_or(QByteArray()), NewCatalogue);
    // The check itself never touches the installed catalogue.
    QCOMPARE(TextFile::readBytes(installed()).value_or(QByteArray()), OldCatalogue);
}

void TestCatalogueUpdate::unreachableServer()
{
    // The service is built but not started, and the connection points at a loopback port where
    // nothing is expected to answer. No running service is needed, so this test has no skip.
    ServiceFixture service(m_sandbox->path());
    QVERIFY(!service.isRunning());
    Net::FetchService fetch;
    ServerConnection server(fetch, QStringLiteral("http://127.0.0.1:1/"));
    FakePrompts prompts;
    const CatalogueCheckResult result = CheckCatalogueUpdate(m_sandbox->dataPaths(), server, prompts, false, true, 1.0f);
    QCOMPARE(result.outcome, CatalogueCheckOutcome::ServerUnavailable);
    QCOMPARE(prompts.log, QStringList{"message 1 3"});
    // The overload without prompts must reach the same outcome; it has no boxes to show.
    QCOMPARE(CheckCatalogueUpdate(m_sandbox->dataPaths(), server, true, 1.0f).outcome, CatalogueCheckOutcome::ServerUnavailable);
}

// Progress opens with an unknown size, follows the body and ends whole.
void TestCatalogueUpdate::progressAtStartAndEnd()
{
    QSKIP_IF_NO_SERVICE();
    QVERIFY(serve(QStringLiteral("1.2"), {{"downloads/db1.2", NewCatalogue}}));
    QList<QPair<qint64, qint64>> calls;
    // This overload takes a progress callback in place of prompts. Each call is kept as a pair of
    // received and total bytes.
    const auto result = CheckCatalogueUpdate(m_sandbox->dataPaths(), *m_server, true, 1.1f, [&](qint64 received, qint64 total) {
        calls.append({received, total});
    });
    QCOMPARE(result.outcome, CatalogueCheckOutcome::Downloaded);
    const qint64 size = NewCatalogue.size();
    // At least the opening and the closing call are needed for the checks on first() and last() to
    // look at different calls.
    QVERIFY(calls.size() >= 2);
    // A total of -1 stands for a size not known yet.
    QCOMPARE(calls.first(), (QPair<qint64, qint64>{0, -1}));
    QCOMPARE(calls.last(), (QPair<qint64, qint64>{size, size}));
    // Looks at the calls between the first and the last; with just two calls the loop does not
    // run. How many there are depends on how the body arrives, so only the upper bound is checked.
    for (qsizetype i = 1; i + 1 < calls.size(); ++i)
        QVERIFY(calls.at(i).first <= size);
}

void TestCatalogueUpdate::startup_data()
{
    QTest::addColumn<bool>("serverOk");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<bool>("installs");
    QTest::newRow("newer: installed without a word") << true << "1.2" << true;
    QTest::newRow("equal") << true << "1.1" << false;
    // The site offers a newer catalogue, so the cleared flag alone keeps it from being installed.
    QTest::newRow("server not ok: nothing fetched") << false << "1.2" << false;
    QTest::newRow("download missing: old catalogue stays") << true << "1.3" << false;
}

void TestCatalogueUpdate::startup()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(bool, serverOk);
    QFETCH(QString, versionText);
    QFETCH(bool, installs);
    QVERIFY(serve(versionText, {{"downloads/db1.2", NewCatalogue}}));
    // Overrides the true that serve() has set.
    m_server->setServerOk(serverOk);
    QCOMPARE(RunStartupCatalogueUpdate(m_sandbox->dataPaths(), *m_server, 1.1f), installs);
    QCOMPARE(TextFile::readBytes(installed()).value_or(QByteArray()), installs ? NewCatalogue : OldCatalogue);
    // Holds for every row: after an install the staged file is gone, and in the other rows none
    // was stored.
    QVERIFY(!QFile::exists(staged()));
}

void TestCatalogueUpdate::updateList_data()
{
    QTest::addColumn<bool>("hasDonations");
    QTest::addColumn<bool>("discardAnswer");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<bool>("installAnswer");
    QTest::addColumn<bool>("installBlocked");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("log");

    using R = UpdateListResult;
    QTest::newRow("no donations, newer, Yes") << false << true << "1.2" << true << false << int(R::Installed)
                                              << QStringList{"message 3 0", "install now?"};
    // The question about the open session comes first. After No the log ends there, so neither the
    // version message nor the install question was reached.
    QTest::newRow("donations, No: nothing happens") << true << false << "1.2" << true << false << int(R::Cancelled)
                                                    << QStringList{"discard session?"};
    QTest::newRow("donations, Yes, equal") << true << true << "1.1" << true << false << int(R::NotInstalled)
                                           << QStringList{"discard session?", "message 2 0"};
    QTest::newRow("newer, No to installing") << false << true << "1.2" << false << false << int(R::NotInstalled)
                                             << QStringList{"message 3 0", "install now?"};
    // The check has already shown the failure, so the box must not appear a second time.
    QTest::newRow("download missing: one failure box") << false << true << "1.3" << true << false
                                                       << int(R::NotInstalled) << QStringList{"retrieval failed"};
    // Here the download succeeds and the user agrees, and the failure comes while installing. The
    // box then follows the question.
    QTest::newRow("install fails") << false << true << "1.2" << true << true << int(R::InstallFailed)
                                   << QStringList{"message 3 0", "install now?", "retrieval failed"};
}

void TestCatalogueUpdate::updateList()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(bool, hasDonations);
    QFETCH(bool, discardAnswer);
    QFETCH(QString, versionText);
    QFETCH(bool, installAnswer);
    QFETCH(bool, installBlocked);
    QFETCH(int, result);
    QFETCH(QStringList, log);

    QVERIFY(serve(versionText, {{"downloads/db1.2", NewCatalogue}}));
    // The file has to go first, since no folder can be made under a name that a file still holds.
    if (installBlocked) {
        // A folder where the catalogue should go cannot be replaced.
        QVERIFY(QFile::remove(installed()));
        QVERIFY(QDir().mkpath(installed()));
    }
    FakePrompts prompts;
    prompts.discardAnswer = discardAnswer;
    prompts.installAnswer = installAnswer;
    QCOMPARE(int(RunUpdateList(m_sandbox->dataPaths(), *m_server, prompts, hasDonations, 1.1f)), result);
    QCOMPARE(prompts.log, log);
    // Left out for the blocked row, where a folder stands at this path and there is no catalogue
    // to read.
    if (!installBlocked)
        QCOMPARE(TextFile::readBytes(installed()).value_or(QByteArray()),
                 result == int(UpdateListResult::Installed) ? NewCatalogue : OldCatalogue);
    // Checked for Cancelled alone, because after a No to installing the staged file may stay, as
    // the check() rows show.
    if (result == int(UpdateListResult::Cancelled))
        QVERIFY(!QFile::exists(staged()));
}

// Runs the tests with a core application and no GUI. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCatalogueUpdate)
#include "tst_catalogueupdate.moc"
