// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing through a real print system: a private CUPS scheduler on a socket
// in a temporary folder, with one queue whose backend writes each job into a
// file of that folder. Nothing of the machine's own printing is touched.

#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "records/gui/printer.h"
#include "server/gui/waitwindow.h"

#include "printchecks.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

// Runs the print functions against a scheduler process started by this test and reads back the PDF
// that comes out. initTestCase writes the scheduler's configuration and a shell backend, points
// the process's environment at the socket, then starts the scheduler and creates the default
// queue; the tests depend on that order. A test prints through a PrintTarget, waits until the
// queue is empty and the output file is there, and compares its text with the document built a
// second time. Scheduler, queue and output path are shared, so init removes the last output and a
// test that changes the queue must change it back.
Q_DECLARE_METATYPE(PrintOutcome)

namespace {

const QString Queue = QStringLiteral("AlvoraTest");

MessagePrint exampleMessage()
{
    MessagePrint message;
    message.sender = QStringLiteral("donor@example.org");
    message.organization = QStringLiteral("Alpha Aid");
    message.subject = QStringLiteral("Thanks");
    message.body = QStringLiteral("First line\nSecond line");
    return message;
}

// Records what printing asks of the donor; the printer is the real default.
class RecordingTarget final : public PrintTarget
{
public:
    // The wait slot belongs to the test class, so a notice window opened by printing can outlast
    // this target; cleanup() closes it.
    explicit RecordingTarget(WaitWindowSlot &wait) : PrintTarget(nullptr, &wait) {}
    void showPrintingNotice() override
    {
        // Counts first, then lets the base class open its real window, which the history test
        // reads back through m_wait.
        ++notices;
        PrintTarget::showPrintingNotice();
    }
    QString askPdfPath(const QString &reason) override
    {
        // The list stays empty as long as no PDF is offered, so a test can tell a printed job from
        // a fallback. The answer is an empty path unless the test sets pdfPath.
        reasons.append(reason);
        return pdfPath;
    }
    void tellFailure(const QString &text) override { failures.append(text); }

    QString pdfPath;
    QStringList reasons;
    QStringList failures;
    int notices = 0;
};

// Gives true only for a program that started, ended normally within 30 seconds and returned 0. On
// failure the output goes to the log and *out is left as it was.
bool run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess process;
    // Error output is merged in, so it shows in the log on failure; on success it also ends up in
    // *out, where jobsFinished() would take a warning for a waiting job.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(QLatin1Char(' ')) << process.readAll();
        return false;
    }
    if (out)
        *out = process.readAll();
    return true;
}

} // namespace

// Qt Test runs the test slots in the order declared here, with init() and cleanup() around each
// one.
class TestPrintingCups final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void defaultPrinterIsTheQueue();
    void printedJobHoldsTheDocument();
    void refusedJobOffersPdf();
    void longSessionStaysOnThePage();
    void cancelledJobSendsNothing();

private:
    bool jobsFinished() const;
    // The same path goes into the queue's device URI and into the checks, so backend and tests
    // can't drift apart.
    QString outputFile() const { return m_dir.filePath(QStringLiteral("out/job.pdf")); }

    // Declared before m_cupsd and so destroyed after it: the folder outlives the process object
    // whose scheduler works in it.
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    WaitWindowSlot m_wait;
    std::optional<TestSandbox> m_sandbox;
};

void TestPrintingCups::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The scheduler's job process (user lp when run by root) writes the output.
    const QDir root(m_dir.path());
    // QTemporaryDir creates its folder for the owner alone; without read and search rights for
    // others, user lp could not reach anything below it.
    QVERIFY(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    for (const char *folder : {"spool", "cache", "state", "log", "tmp", "out"})
        QVERIFY(root.mkdir(QString::fromLatin1(folder)));
    // Each hex digit of 0x7777 stands for read, write and execute, for owner, user, group and
    // others in turn, so a job process under another user can create files here.
    for (const char *folder : {"tmp", "out"})
        QVERIFY(QFile::setPermissions(root.filePath(QString::fromLatin1(folder)), QFileDevice::Permissions(0x7777)));

    const QString socket = root.filePath(QStringLiteral("cups.sock"));
    QFile config(root.filePath(QStringLiteral("cupsd.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // No authentication and a policy without a Require line let lpadmin, cupsreject and cupsaccept
    // work without asking for a password.
    config.write(QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                     .arg(socket)
                     .toLocal8Bit());
    config.close();

    // The queue's backend: "copy:/path" writes each job to /path whole.
    QVERIFY(root.mkpath(QStringLiteral("bin/backend")) && root.mkpath(QStringLiteral("bin/daemon")));
    // ServerBin points at this private bin folder, and the scheduler starts its job programs
    // through daemon/cups-exec below it, so the system's helper is linked in.
    QVERIFY(QFile::link(QStringLiteral("/usr/lib/cups/daemon/cups-exec"), root.filePath(QStringLiteral("bin/daemon/cups-exec"))));
    QFile backend(root.filePath(QStringLiteral("bin/backend/copy")));
    QVERIFY(backend.open(QIODevice::WriteOnly));
    // Called without arguments, a backend lists its devices. For a job it gets five arguments and
    // the data on standard input, or the file as a sixth. With DEVICE_URI "copy:/x/job.pdf" the
    // data goes to /x/job.pdf.part and is renamed after a successful copy, so a polling test can't
    // see half a file.
    backend.write("#!/bin/sh\n"
                  "if [ $# -eq 0 ]; then echo 'file copy \"Unknown\" \"Copy to a file\"'; exit 0; fi\n"
                  "out=\"${DEVICE_URI#copy:}\"\n"
                  "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi && mv \"$out.part\" \"$out\"\n");
    backend.close();
    // This is mode 0755. CUPS rejects programs that group or others may write to, and it runs a
    // backend that others may execute as the ordinary job user instead of root.
    const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::ExeOther;
    for (const char *path : {"bin", "bin/backend", "bin/daemon", "bin/backend/copy"})
        QVERIFY(QFile::setPermissions(root.filePath(QString::fromLatin1(path)), executable));

    // One arg() call fills each %1 in the text with the folder's path.
    QString files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                   "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                   "PageLog %1/log/page_log\nPrintcap %1/printcap\nServerBin %1/bin\n"
                                   "DataDir /usr/share/cups\n")
                        .arg(m_dir.path());
    // The scheduler refuses to run jobs as root and then takes user lp;
    // anyone else runs them as themselves.
    if (geteuid() != 0) {
        files += QStringLiteral("User %1\nGroup %2\n")
                     .arg(QString::fromLocal8Bit(getpwuid(geteuid())->pw_name),
                          QString::fromLocal8Bit(getgrgid(getegid())->gr_name));
    }
    QFile filesConfig(root.filePath(QStringLiteral("cups-files.conf")));
    QVERIFY(filesConfig.open(QIODevice::WriteOnly));
    filesConfig.write(files.toLocal8Bit());
    filesConfig.close();

    // Before the first use of the print system in this process, which keeps
    // the server it found.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    // Either variable would name a default destination ahead of the one set below with lpadmin -d.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    qputenv("HOME", m_dir.path().toLocal8Bit());   // no lpoptions of the user's

    m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    // With -f the scheduler stays in the foreground, so m_cupsd is the scheduler itself and
    // cleanupTestCase() can end it.
    m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                   QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
    QVERIFY2(m_cupsd.waitForStarted(10000), qPrintable(m_cupsd.errorString()));
    // The socket check comes first and spares the lpstat call until there is something to connect
    // to.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}), 20000);
    // The raw model means no filters: the backend receives the PDF just as the program sent it. -E
    // after -p enables the queue and lets it accept jobs.
    QVERIFY(run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), Queue, QStringLiteral("-v"),
                                            QStringLiteral("copy:") + outputFile(), QStringLiteral("-E"),
                                            QStringLiteral("-m"), QStringLiteral("raw")}));
    QVERIFY(run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), Queue}));
}

// Runs even when initTestCase() failed halfway, hence the state check. The scheduler gets ten
// seconds to end by itself before it is killed.
void TestPrintingCups::cleanupTestCase()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(10000);
    }
}

void TestPrintingCups::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    // An old file would satisfy the next test's wait before its own job is through.
    QFile::remove(outputFile());
}

void TestPrintingCups::cleanup()
{
    m_wait.close();
    // No event loop runs between tests, so objects handed to deleteLater() are deleted here,
    // before the sandbox goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_sandbox.reset();
}

bool TestPrintingCups::jobsFinished() const
{
    QByteArray out;
    // A failed lpstat counts as not finished, so a caller that polls simply tries again.
    return run(QStringLiteral("lpstat"), {QStringLiteral("-o"), Queue}, &out) && out.trimmed().isEmpty();
}

// The other tests print to the default printer without naming it, so this one shows first that the
// default is the private queue.
void TestPrintingCups::defaultPrinterIsTheQueue()
{
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), Queue);
}

void TestPrintingCups::printedJobHoldsTheDocument()
{
    RecordingTarget target(m_wait);
    QCOMPARE(PrintMessage(exampleMessage(), target, fixedPrintContext()), PrintOutcome::Printed);
    QVERIFY(target.reasons.isEmpty());
    QVERIFY(target.failures.isEmpty());
    // An empty queue alone could also mean that the job failed, so the file must be there as well.
    QTRY_VERIFY_WITH_TIMEOUT(jobsFinished() && QFileInfo(outputFile()).size() > 0, 20000);
    QCOMPARE(pdfLines(outputFile()), foldedTexts(BuildMessageDocument(exampleMessage(), fixedPrintContext())));
    // A message goes without the printing notice; a session or history with it.
    QCOMPARE(target.notices, 0);

    // Without this the first job's file would end the wait for the history job at once.
    QFile::remove(outputFile());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile history(dir.filePath(QStringLiteral("history.dat")));
    QVERIFY(history.open(QIODevice::WriteOnly));
    QVERIFY(history.write("-- 08-17-2003 @ 14:05\r\n             Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $.\r\n\r\n") > 0);
    history.close();
    QCOMPARE(PrintHistory(history.fileName(), target, fixedPrintContext()), PrintOutcome::Printed);
    QCOMPARE(target.notices, 1);
    QVERIFY(m_wait.current());
    QCOMPARE(m_wait.current()->windowTitle(), QStringLiteral(" Alvora - Printing..."));
    QTRY_VERIFY_WITH_TIMEOUT(jobsFinished() && QFileInfo(outputFile()).size() > 0, 20000);
    QVERIFY(pdfLines(outputFile()).contains(QStringLiteral("Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $.")));
}

void TestPrintingCups::refusedJobOffersPdf()
{
    // A queue that refuses jobs: the document must not count as printed.
    QVERIFY(run(QStringLiteral("cupsreject"), {Queue}));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordingTarget target(m_wait);
    target.pdfPath = dir.filePath(QStringLiteral("message.pdf"));
    const PrintOutcome outcome = PrintMessage(exampleMessage(), target, fixedPrintContext());
    // Comes before the checks on purpose: a failed QCOMPARE leaves the function, and the later
    // tests would find a queue that still refuses jobs.
    QVERIFY(run(QStringLiteral("cupsaccept"), {Queue}));
    QCOMPARE(outcome, PrintOutcome::SavedAsPdf);
    QCOMPARE(target.reasons.size(), 1);
    QVERIFY2(target.reasons.first().contains(QStringLiteral("refused")), qPrintable(target.reasons.first()));
    QCOMPARE(pdfLines(target.pdfPath), foldedTexts(BuildMessageDocument(exampleMessage(), fixedPrintContext())));
}

void TestPrintingCups::longSessionStaysOnThePage()
{
    RecordingTarget target(m_wait);
    QCOMPARE(PrintSession(largeSession(), target, fixedPrintContext()), PrintOutcome::Printed);
    QTRY_VERIFY_WITH_TIMEOUT(jobsFinished() && QFileInfo(outputFile()).size() > 0, 20000);
    const PdfWords pdf = pdfWords(outputFile());
    QVERIFY(pdf.ok);
    // With a single page the test would say nothing about page breaks.
    QVERIFY(pdf.pages.size() > 1);
    // Converts millimetres to PDF points, 72 to the inch of 25.4 mm: a margin of 12.7 mm would be
    // 36 points.
    const QStringList outside = wordsOutside(pdf, MinimumMarginMm * 72.0 / 25.4);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.mid(0, 5).join(QLatin1Char('\n'))));
    // The text may be wrapped over two lines on paper; joining the lines with spaces finds it
    // then, too.
    QVERIFY(pdfLines(outputFile()).contains(QStringLiteral("- Tax Certificate: [X]"))
            || pdfLines(outputFile()).join(QLatin1Char(' ')).contains(QStringLiteral("Tax Certificate: [X]")));
}

void TestPrintingCups::cancelledJobSendsNothing()
{
    // The donor cancels on the second page: the job is aborted, not sent.
    class CancellingTarget final : public PrintTarget
    {
    public:
        // Progress 0 gives true and the first page goes on; progress 1 gives false and cancels.
        bool reportProgress(qsizetype done, qsizetype) override { return done < 1; }
        QString askPdfPath(const QString &) override
        {
            ++asked;
            return {};
        }
        int asked = 0;
    } target;
    QCOMPARE(PrintSession(largeSession(), target, fixedPrintContext()), PrintOutcome::Cancelled);
    // Cancelling is the donor's wish and no failure, so no PDF is offered in its place.
    QCOMPARE(target.asked, 0);
    // Whatever the print system had would have come out by now.
    QVERIFY(run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), Queue}));
    // Gives a job sent by mistake half a second to show up in the queue or as a file before both
    // are checked.
    QTest::qWait(500);
    QVERIFY(jobsFinished());
    QVERIFY(!QFileInfo::exists(outputFile()));
}

QTEST_MAIN(TestPrintingCups)
#include "tst_printing_cups.moc"

#else

// The scheduler and backend used here are those of Linux's CUPS.
int main()
{
    return 0;
}

#endif
