// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/donornames.h"
#include "core/datapaths.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "records/history.h"
#include "records/yeartodate.h"
#include "server/catalogueupdate.h"
#include "server/orginfo.h"
#include "server/serverconnection.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// Every writer of the program on a disk that fills up under it. The file size
// limit of the process makes write() fail with EFBIG exactly where a full
// disk fails with ENOSPC, needs no mount and binds root as well. The limit is
// the room left: 0 for a full disk, one page for a nearly full one; every
// payload is bigger than a page and smaller than Qt's write buffer, so the
// failure shows only when the buffer is flushed. Writers that fetch first get
// the reference service, started before the limit is lowered: a child
// process inherits it.
class TestDiskFull final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failedWriteKeepsOldBytes_data();
    void failedWriteKeepsOldBytes();
    void failedAppendLeavesNoNewFile_data();
    void failedAppendLeavesNoNewFile();
    void writesSucceedWithRoom();

private:
    // The reference service on a site holding files (server path to bytes).
    bool serve(const QMap<QString, QByteArray> &files);

    std::optional<TestSandbox> m_sandbox;
    std::optional<ServiceFixture> m_service;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
};

namespace {

const QString Key = QString::fromLatin1(SettingsKey);

QByteArray payload(char fill, qsizetype size = 10000)
{
    QByteArray bytes(size, fill);
    for (qsizetype i = 79; i < size; i += 80)
        bytes[i] = '\n';
    return bytes;
}

#ifdef Q_OS_UNIX
// Runs write with the file size limited to limit bytes; the limit is back to
// what it was before anything is checked or logged.
bool underLimit(rlim_t limit, const std::function<bool()> &write)
{
    rlimit saved{};
    if (::getrlimit(RLIMIT_FSIZE, &saved) != 0)
        qFatal("getrlimit failed");
    rlimit limited = saved;
    limited.rlim_cur = limit;
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0)
        qFatal("setrlimit failed");
    const bool result = write();
    if (::setrlimit(RLIMIT_FSIZE, &saved) != 0)
        qFatal("could not raise the file size limit again");
    return result;
}

// Far more than any write here needs.
constexpr rlim_t PlentyOfRoom = rlim_t(1) << 20;
#endif

// A session of many gifts: its record is bigger than a page.
HistoryEntry historyEntry(const QString &transactionId, int gifts)
{
    HistoryEntry entry;
    entry.when = QDateTime(QDate(2003, 8, 17), QTime(14, 5, 33));
    entry.transactionId = transactionId;
    for (int i = 0; i < gifts; ++i)
        entry.gifts.append({QStringLiteral("Organization %1").arg(i), QStringLiteral("10.00"), QStringLiteral("Pool"),
                            QStringLiteral("Anonymous"), false, true});
    entry.budget = *Money::fromWhole(10 * gifts);
    entry.paymentTotal = entry.budget;
    entry.amountToPay = QString::number(10 * gifts);
    return entry;
}

QByteArray historyRecordBytes(const HistoryEntry &entry)
{
    QByteArray bytes;
    const QStringList lines = HistoryRecordLines(entry).value();
    for (const QString &line : lines)
        bytes += TextFile::encode(line) + "\r\n";
    return bytes;
}

// Figures for some two hundred organizations, the first one 10000001.
QByteArray ytdFigures()
{
    QByteArray figures;
    for (int i = 1; i <= 200; ++i)
        figures += QByteArray::number(10000000 + i) + ",15,300,4500,98000\n";
    return figures;
}

const QString TranslationServiceName = QStringLiteral("Alvora Translate");

enum class Writer {
    Generic,
    Append,
    Settings,
    SettingsSmall,
    DonorName,
    CatalogueInstall,
    LauncherCopy,
    History,
    YearToDate,
    StagedCatalogue,
    TranslatedPage,
};

} // namespace

void TestDiskFull::initTestCase()
{
#ifdef Q_OS_UNIX
    // Past the limit the kernel sends SIGXFSZ, which would end the test.
    std::signal(SIGXFSZ, SIG_IGN);
#else
    QSKIP("the file size limit is a POSIX facility");
#endif
}

void TestDiskFull::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder(QStringLiteral("data"));
}

void TestDiskFull::cleanup()
{
    m_server.reset();
    m_fetch.reset();
    m_service.reset();
    m_sandbox.reset();
}

bool TestDiskFull::serve(const QMap<QString, QByteArray> &files)
{
    const QDir site(m_sandbox->filePath(QStringLiteral("site")));
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (!site.mkpath(QFileInfo(it.key()).path()) || !TextFile::writeBytes(site.filePath(it.key()), it.value()))
            return false;
    }
    m_service.emplace(site.path());
    if (!m_service->start()) {
        qWarning("%s", qPrintable(m_service->errorText()));
        return false;
    }
    m_fetch.emplace();
    m_server.emplace(*m_fetch, m_service->baseUrl());
    m_server->setServerOk(true);
    return true;
}

void TestDiskFull::failedWriteKeepsOldBytes_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<qint64>("room");
    const std::pair<const char *, Writer> writers[] = {
        {"writer", Writer::Generic},
        {"append", Writer::Append},
        {"settings", Writer::Settings},
        {"settings, short value", Writer::SettingsSmall},
        {"donor name", Writer::DonorName},
        {"catalogue install", Writer::CatalogueInstall},
        {"launcher copy", Writer::LauncherCopy},
        {"history record", Writer::History},
        {"year-to-date figures", Writer::YearToDate},
        {"staged catalogue", Writer::StagedCatalogue},
        {"translated page", Writer::TranslatedPage},
    };
    for (const auto &[name, writer] : writers) {
        QTest::addRow("%s, no room", name) << writer << qint64(0);
        if (writer != Writer::SettingsSmall)
            QTest::addRow("%s, one page left", name) << writer << qint64(4096);
    }
}

void TestDiskFull::failedWriteKeepsOldBytes()
{
#ifdef Q_OS_UNIX
    QFETCH(Writer, writer);
    QFETCH(qint64, room);

    // The file that must survive, and the write that cannot fit.
    QString target;
    std::function<bool()> write;
    rlim_t limit = rlim_t(room);
    // What the callers of the program's own writers are told.
    const HistoryEntry largeSession = historyEntry(QStringLiteral("50700.5-523117-2003817A"), 60);
    std::optional<HistoryWriteResult> history;
    std::optional<YearToDate> ytd;
    std::optional<CatalogueCheckResult> check;
    bool installed = false;
    std::optional<TranslationResult> translation;
    switch (writer) {
    case Writer::Generic:
        target = m_sandbox->filePath(QStringLiteral("file.dat"));
        QVERIFY(TextFile::writeAtomically(target, "old bytes\r\n"));
        write = [&] { return TextFile::writeAtomically(target, payload('n')); };
        break;
    case Writer::Append: {
        target = m_sandbox->filePath(QStringLiteral("history.dat"));
        QVERIFY(TextFile::writeAtomically(target, payload('o', 3000)));
        // Room counts from the end of what is there.
        limit = rlim_t(3000 + room);
        write = [&] { return TextFile::appendChecked(target, payload('n')); };
        break;
    }
    case Writer::Settings:
    case Writer::SettingsSmall: {
        target = m_sandbox->filePath(QStringLiteral("HKEY_CURRENT_USER.ini"));
        QVERIFY(Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000")));
        QVERIFY(Setting::write(m_sandbox->settings(), "ShowWiz", QStringLiteral("False")));
        QVERIFY(Setting::write(m_sandbox->settings(), "UsrInfo", QStringLiteral("0A1B2C")));
        // A long record, or the few bytes a start-up writes.
        const bool small = writer == Writer::SettingsSmall;
        const QString value = small ? QStringLiteral("2.0") : QString::fromLatin1(payload('n'));
        write = [this, small, value] { return Setting::write(m_sandbox->settings(), small ? "ALVDB" : "UsrInfo", value); };
        break;
    }
    case Writer::DonorName: {
        target = m_sandbox->dataPaths().donorFile(QString::fromLatin1(OtherNamesFileName));
        QStringList names;
        for (int i = 0; i < 400; ++i)
            names << QStringLiteral("Donor %1").arg(i);
        QVERIFY(TextFile::writeLines(target, names));
        write = [this] { return AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("Jane Roe")); };
        break;
    }
    case Writer::CatalogueInstall: {
        target = m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat"));
        QVERIFY(TextFile::writeAtomically(target, ";VARNO1.0\r\n[A]\r\n00000001 One, T\r\n"));
        QVERIFY(TextFile::writeAtomically(m_sandbox->dataPaths().donorFile(QStringLiteral("$shrdb.dat")), ";VARNO2.0\r\n" + payload('n')));
        write = [this] {
            int success = 0;
            InstallDownloadedCatalogue(m_sandbox->dataPaths(), success);
            return success == 1;
        };
        break;
    }
    case Writer::LauncherCopy: {
        const QString source = m_sandbox->filePath(QStringLiteral("alvora.desktop"));
        const QString desktop = m_sandbox->filePath(QStringLiteral("Desktop"));
        QVERIFY(QDir().mkpath(desktop));
        target = QDir(desktop).filePath(QStringLiteral("alvora.desktop"));
        QVERIFY(TextFile::writeAtomically(source, "[Desktop Entry]\n" + payload('n')));
        QVERIFY(TextFile::writeAtomically(target, "[Desktop Entry]\nName=old\n"));
        write = [source, desktop] { return Platform::CopyFileToFolder(source, desktop); };
        break;
    }
    case Writer::History: {
        target = HistoryFilePath(m_sandbox->dataPaths());
        QVERIFY(WriteHistoryRecord(historyEntry(QStringLiteral("1-1-1A"), 2), target).written);
        QVERIFY(WriteHistoryRecord(historyEntry(QStringLiteral("2-2-2B"), 3), target).written);
        limit = rlim_t(QFileInfo(target).size() + room);
        write = [&] {
            history = WriteHistoryRecord(largeSession, target);
            return history->written;
        };
        break;
    }
    case Writer::YearToDate: {
        QSKIP_IF_NO_SERVICE();
        QVERIFY(serve({{QString::fromLatin1(YtdServerPath), ytdFigures()}}));
        target = m_sandbox->dataPaths().donorFile(QString::fromLatin1(YtdFileName));
        // An earlier run's figures, left by an exit from the menu.
        QVERIFY(TextFile::writeAtomically(target, "10000001,1,2,3,4\n\r\n"));
        ytd.emplace(m_sandbox->dataPaths().donorFolder());
        write = [&] { return ytd->FetchYtdTotals(*m_server); };
        break;
    }
    case Writer::StagedCatalogue: {
        QSKIP_IF_NO_SERVICE();
        QVERIFY(serve({{QString::fromLatin1(CatalogueVersionPath), "2.0"},
                       {QString::fromLatin1(CatalogueDownloadPath) + QStringLiteral("2.0"), ";VARNO2.0\r\n" + payload('n')}}));
        target = m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat"));
        QVERIFY(TextFile::writeAtomically(target, ";VARNO1.0\r\n[A]\r\n00000001 One, T\r\n"));
        write = [&] {
            check = CheckCatalogueUpdate(m_sandbox->dataPaths(), *m_server, true, 1.0f);
            installed = RunStartupCatalogueUpdate(m_sandbox->dataPaths(), *m_server, 1.0f);
            return check->outcome == CatalogueCheckOutcome::Downloaded || installed;
        };
        break;
    }
    case Writer::TranslatedPage: {
        QSKIP_IF_NO_SERVICE();
        QVERIFY(serve({{QStringLiteral("infoDB/42.dat"), payload('n')}}));
        target = m_sandbox->dataPaths().donorFile(QString::fromLatin1(TranslatedPageFileName));
        QVERIFY(TextFile::writeAtomically(target, "[en/de] An earlier translation.\r\n"));
        write = [&] {
            const TranslationPreferences preferences{QStringLiteral("de"), QStringLiteral("en"),
                                                     TranslationServiceName, QString()};
            const TranslationService service{m_service->url(QStringLiteral("translate")), TranslationServiceName};
            translation = TranslateOrgInfo(m_sandbox->dataPaths(), *m_server, preferences, service, QStringLiteral("42"),
                                           QString::fromLatin1(TranslateLinkWanted));
            return translation->pageWritten;
        };
        break;
    }
    }

    const QByteArray before = TextFile::readBytes(target).value();
    const QStringList filesBefore = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    const bool written = underLimit(limit, write);
    QVERIFY(!written);
    const std::optional<QByteArray> after = TextFile::readBytes(target);
    QVERIFY2(after, "the earlier file is gone");
    QCOMPARE(*after, before);
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden), filesBefore);

    switch (writer) {
    case Writer::Settings:
    case Writer::SettingsSmall:
        QCOMPARE(Setting::read(m_sandbox->settings(), "ALVDB"), QStringLiteral("1.0000"));
        QCOMPARE(Setting::read(m_sandbox->settings(), "ShowWiz"), QStringLiteral("False"));
        QCOMPARE(Setting::read(m_sandbox->settings(), "UsrInfo"), QStringLiteral("0A1B2C"));
        break;
    case Writer::CatalogueInstall:
        // The download stays for another try.
        QVERIFY(QFile::exists(m_sandbox->dataPaths().donorFile(QStringLiteral("$shrdb.dat"))));
        break;
    case Writer::History:
        // The donor is told, with the transaction to keep.
        QVERIFY(!history->errorText.isEmpty());
        QVERIFY(HistoryWriteFailureText(*history).contains(history->errorText));
        QVERIFY(HistoryWriteFailureText(*history).endsWith(largeSession.transactionId));
        // With room again the record follows the earlier ones.
        QVERIFY(underLimit(PlentyOfRoom, write));
        QCOMPARE(TextFile::readBytes(target).value(), before + historyRecordBytes(largeSession));
        break;
    case Writer::YearToDate:
        QCOMPARE(ytd->state(), YtdState::NotDownloaded);
        // Neither the earlier run's figures nor a part of today's are shown.
        QCOMPARE(ytd->ShowYtdForSelection(QStringLiteral("10000001")), YtdIndicator::Dark);
        QCOMPARE(ytd->values(), YtdValues{});
        QCOMPARE(ytd->state(), YtdState::LookupFailed);
        // The same fetch with room: only the disk was in the way.
        QVERIFY(underLimit(PlentyOfRoom, write));
        QCOMPARE(TextFile::readBytes(target).value(), ytdFigures() + "\r\n");
        QCOMPARE(ytd->ShowYtdForSelection(QStringLiteral("10000001")), YtdIndicator::Lit);
        break;
    case Writer::StagedCatalogue:
        QCOMPARE(check->outcome, CatalogueCheckOutcome::DownloadFailed);
        QVERIFY(!check->installNow);
        QVERIFY(!installed);
        QVERIFY(!QFile::exists(m_sandbox->dataPaths().donorFile(QString::fromLatin1(StagedCatalogueFileName))));
        QVERIFY(underLimit(PlentyOfRoom, write));
        QVERIFY(installed);
        QVERIFY(TextFile::readBytes(target).value().startsWith(";VARNO2.0\r\n"));
        break;
    case Writer::TranslatedPage:
        // The window shows the whole text itself instead of the page.
        QCOMPARE(translation->outcome, TranslationOutcome::Translated);
        QCOMPARE(translation->text, QStringLiteral("[en/de] ") + QString::fromLatin1(payload('n')));
        QVERIFY(translation->pagePath.isEmpty());
        QVERIFY(underLimit(PlentyOfRoom, write));
        QCOMPARE(TextFile::readBytes(target).value(), "[en/de] " + payload('n') + "\r\n");
        break;
    default:
        break;
    }
#endif
}

void TestDiskFull::failedAppendLeavesNoNewFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<qint64>("room");
    QTest::newRow("append, no room") << Writer::Append << qint64(0);
    QTest::newRow("append, one page left") << Writer::Append << qint64(4096);
    QTest::newRow("history record, no room") << Writer::History << qint64(0);
    QTest::newRow("history record, one page left") << Writer::History << qint64(4096);
}

void TestDiskFull::failedAppendLeavesNoNewFile()
{
#ifdef Q_OS_UNIX
    QFETCH(Writer, writer);
    QFETCH(qint64, room);
    // The first record of a new file that does not fit leaves no file at all
    // (an empty one would pass for a history without sessions).
    const QString path = writer == Writer::History ? HistoryFilePath(m_sandbox->dataPaths()) : m_sandbox->filePath(QStringLiteral("new.dat"));
    const bool written = underLimit(rlim_t(room), [&] {
        if (writer == Writer::History)
            return WriteHistoryRecord(historyEntry(QStringLiteral("1-1-1A"), 60), path).written;
        return TextFile::appendChecked(path, payload('n'));
    });
    QVERIFY(!written);
    QVERIFY(!QFile::exists(path));
#endif
}

void TestDiskFull::writesSucceedWithRoom()
{
#ifdef Q_OS_UNIX
    // The same writes with enough room: the limit itself is no failure.
    const QString file = m_sandbox->filePath(QStringLiteral("file.dat"));
    const QString log = m_sandbox->filePath(QStringLiteral("log.dat"));
    QVERIFY(TextFile::writeAtomically(log, "a\r\n"));
    const bool ok = underLimit(20000, [&] {
        return TextFile::writeAtomically(file, payload('n')) && TextFile::appendChecked(log, payload('m'))
            && Setting::write(m_sandbox->settings(), "UsrInfo", QStringLiteral("0A1B2C")) && AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("Jane Roe"));
    });
    QVERIFY(ok);
    QCOMPARE(TextFile::readBytes(file).value(), payload('n'));
    QCOMPARE(TextFile::readBytes(log).value(), "a\r\n" + payload('m'));
    QCOMPARE(Setting::read(m_sandbox->settings(), "UsrInfo"), QStringLiteral("0A1B2C"));
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()), QStringList{QStringLiteral("Jane Roe")});
#endif
}

QTEST_GUILESS_MAIN(TestDiskFull)
#include "tst_diskfull.moc"
