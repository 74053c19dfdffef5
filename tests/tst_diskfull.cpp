#include "catalogue/catalogue.h"
#include "catalogue/donornames.h"
#include "core/datapaths.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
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
// failure shows only when the buffer is flushed.
class TestDiskFull final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failedWriteKeepsOldBytes_data();
    void failedWriteKeepsOldBytes();
    void failedAppendLeavesNoNewFile();
    void writesSucceedWithRoom();

private:
    std::optional<TestSandbox> m_sandbox;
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
#endif

enum class Writer { Generic, Append, Settings, SettingsSmall, DonorName, CatalogueInstall, LauncherCopy };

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
    m_sandbox.reset();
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
        QVERIFY(Setting::write("ALVDB", QStringLiteral("1.0000")));
        QVERIFY(Setting::write("ShowWiz", QStringLiteral("False")));
        QVERIFY(Setting::write("UsrInfo", QStringLiteral("0A1B2C")));
        // A long record, or the few bytes a start-up writes.
        const bool small = writer == Writer::SettingsSmall;
        const QString value = small ? QStringLiteral("2.0") : QString::fromLatin1(payload('n'));
        write = [small, value] { return Setting::write(small ? "ALVDB" : "UsrInfo", value); };
        break;
    }
    case Writer::DonorName: {
        target = DataFilePath(QString::fromLatin1(OtherNamesFileName));
        QStringList names;
        for (int i = 0; i < 400; ++i)
            names << QStringLiteral("Donor %1").arg(i);
        QVERIFY(TextFile::writeLines(target, names));
        write = [] { return AppendOtherName(QStringLiteral("Jane Roe")); };
        break;
    }
    case Writer::CatalogueInstall: {
        target = DataFilePath(QStringLiteral("sharedb.dat"));
        QVERIFY(TextFile::writeAtomically(target, ";VARNO1.0\r\n[A]\r\n00000001 One, T\r\n"));
        QVERIFY(TextFile::writeAtomically(DataFilePath(QStringLiteral("$shrdb.dat")), ";VARNO2.0\r\n" + payload('n')));
        write = [] {
            int success = 0;
            InstallDownloadedCatalogue(success);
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
    }

    const QByteArray before = TextFile::readBytes(target).value();
    const QStringList filesBefore = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    const bool written = underLimit(limit, write);
    QVERIFY(!written);
    QCOMPARE(TextFile::readBytes(target).value(), before);
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden), filesBefore);

    switch (writer) {
    case Writer::Settings:
    case Writer::SettingsSmall:
        QCOMPARE(Setting::read("ALVDB"), QStringLiteral("1.0000"));
        QCOMPARE(Setting::read("ShowWiz"), QStringLiteral("False"));
        QCOMPARE(Setting::read("UsrInfo"), QStringLiteral("0A1B2C"));
        break;
    case Writer::CatalogueInstall:
        // The download stays for another try.
        QVERIFY(QFile::exists(DataFilePath(QStringLiteral("$shrdb.dat"))));
        break;
    default:
        break;
    }
#endif
}

void TestDiskFull::failedAppendLeavesNoNewFile()
{
#ifdef Q_OS_UNIX
    // The first record of a new file that does not fit leaves no file at all
    // (an empty one would pass for a history without sessions).
    const QString path = m_sandbox->filePath(QStringLiteral("new.dat"));
    const bool written = underLimit(4096, [&] { return TextFile::appendChecked(path, payload('n')); });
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
            && Setting::write("UsrInfo", QStringLiteral("0A1B2C")) && AppendOtherName(QStringLiteral("Jane Roe"));
    });
    QVERIFY(ok);
    QCOMPARE(TextFile::readBytes(file).value(), payload('n'));
    QCOMPARE(TextFile::readBytes(log).value(), "a\r\n" + payload('m'));
    QCOMPARE(Setting::read("UsrInfo"), QStringLiteral("0A1B2C"));
    QCOMPARE(ReadOtherNames(), QStringList{QStringLiteral("Jane Roe")});
#endif
}

QTEST_GUILESS_MAIN(TestDiskFull)
#include "tst_diskfull.moc"
