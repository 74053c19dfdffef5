// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/textfile.h"
#include "records/givingstatement.h"
#include "records/history.h"
#include "records/printing.h"

#include "testsandbox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// Checks the donation history from both ends: a finished session is turned into lines and appended
// to a file, and saved text is read back for printing, for the giving statement and for recalling
// the last session. The writing tests start from one example entry and its expected bytes, and
// change single fields to reach the edge cases. The recall tests split a saved session into
// records, look their ids up in a small catalogue and place the names found on list rows. Files go
// into temporary folders made per test, so the tests share only constants. These two declarations
// let optional texts and amounts be columns of the test tables.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Money)

namespace {

// The indent of the lines below a record's date line, used to build expected lines.
const QString Blanks = QStringLiteral("             ");

// The two gifts differ in method, giver and final digits, so each of the two marks appears once in
// the record. The budget of 35 and payment total of 40 leave 5 as the first fee.
HistoryEntry exampleEntry()
{
    HistoryEntry entry;
    // The seconds are set to show that they are dropped: the record says 14:05.
    entry.when = QDateTime(QDate(2003, 8, 17), QTime(14, 5, 33));
    entry.transactionId = QStringLiteral("50700.5-523117-2003817A");
    entry.budget = *Money::fromWhole(35);
    // fromRow gives nothing for an empty row record. The records here are filled in, so the result
    // can be used without a check.
    entry.gifts.append(*HistoryGift::fromRow(QStringLiteral("Alpha Aid"), QStringLiteral("25.00"), QStringLiteral("Pool"),
                                             QStringLiteral("Anonymous"), QStringLiteral("17,25.00,Pool,Anonymous,0,1")));
    entry.gifts.append(*HistoryGift::fromRow(QStringLiteral("Beta Care"), QStringLiteral("10.00"),
                                             QStringLiteral("Stand-alone"), QStringLiteral("Smith Family"),
                                             QStringLiteral("230,10.00,Stand-alone,Smith Family,1,0")));
    // Kept as text, because the payment line repeats it as it was entered. It equals the payment
    // total, so the card fee is zero.
    entry.amountToPay = QStringLiteral("40.00");
    entry.paymentTotal = *Money::fromWhole(40);
    return entry;
}

// Fixes the whole layout: CRLF line ends, a blank line after each record, a budget without cents,
// and fees with a bare point, where 5 is written as 5. and zero as a point alone.
const QByteArray ExampleRecord =
    "-- 08-17-2003 @ 14:05\r\n"
    "             Transaction ID: 50700.5-523117-2003817A - Budget: $35\r\n"
    "             Organization: Alpha Aid -  Amount: $25.00 -  From: Anonymous -  Method: Pool - Send Proof: [X]\r\n"
    "             Organization: Beta Care -  Amount: $10.00 -  From: Smith Family -  Method: Stand-alone"
    " - Tax Certificate: [X]\r\n"
    "             Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $.\r\n"
    "\r\n";

// A file that cannot be opened reads as empty. Where a missing file matters, the test has to ask
// QFile::exists as well.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifdef Q_OS_UNIX
// Caps the size of files this process writes, for one scope; the signal
// that would end the process at the cap is ignored, so the write fails
// instead (root included).
class FileSizeCap final
{
public:
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    explicit FileSizeCap(rlim_t bytes)
    {
        m_ok = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        // The signal is ignored before the limit is lowered, so there is no moment at which a
        // write at the cap could end the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cap = m_saved;
        cap.rlim_cur = bytes;
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &cap) == 0;
    }
    // Undone in reverse order: the limit goes back up while the signal is still ignored, and only
    // then does the old handler return.
    ~FileSizeCap()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would lift the limit when it is destroyed, while the first object still counts on it.
    Q_DISABLE_COPY_MOVE(FileSizeCap)
    bool isActive() const { return m_ok; }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_ok = false;
};
#endif

// Shorthand for the tables. The result is used unchecked, so the text must be a readable amount.
Money money(const char *text)
{
    return *Money::fromValueText(QString::fromLatin1(text));
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. The two names must be kept in step, or the test runs without its rows.
class TestHistory final : public QObject
{
    Q_OBJECT

private slots:
    void exampleRecordByteForByte();
    void giftLine_data();
    void giftLine();
    void paymentLine_data();
    void paymentLine();
    void namesWrittenAsUtf8_data();
    void namesWrittenAsUtf8();
    void everyReaderDecodesAlike_data();
    void everyReaderDecodesAlike();
    void failureTextReadsAsSentences_data();
    void failureTextReadsAsSentences();
    void failedWriteKeepsOldBytes_data();
    void failedWriteKeepsOldBytes();
    void historyFileToShow();
    void parseLastSession_data();
    void parseLastSession();
    void lookupCatalogueName_data();
    void lookupCatalogueName();
    void lookupInCatalogueFile();
    void planRecall_data();
    void planRecall();
};

void TestHistory::exampleRecordByteForByte()
{
    std::optional<TestSandbox> sandbox;
    sandbox.emplace();
    QVERIFY(sandbox->isValid());
    sandbox->useDataFolder();

    const HistoryWriteResult first = WriteHistoryRecord(sandbox->dataPaths(), exampleEntry());
    QVERIFY2(first.written, qPrintable(first.errorText));
    // The summary joins the transaction id, the amount to pay and the time with commas. The amount
    // keeps its text form, 40.00.
    QCOMPARE(first.summary, QStringLiteral("50700.5-523117-2003817A,40.00,08-17-2003 @ 14:05"));
    QCOMPARE(readAll(HistoryFilePath(sandbox->dataPaths())), ExampleRecord);

    // Only ever appended to: the second checkout follows the first unchanged.
    HistoryEntry second = exampleEntry();
    // Month, day and hour have one digit each here, which shows the padding: 01-05-2004 @ 09:07.
    second.when = QDateTime(QDate(2004, 1, 5), QTime(9, 7));
    // Without gifts the payment line follows the transaction line directly; an empty list is no
    // error.
    second.gifts.clear();
    QVERIFY(WriteHistoryRecord(sandbox->dataPaths(), second).written);
    QCOMPARE(readAll(HistoryFilePath(sandbox->dataPaths())),
             ExampleRecord
                 + "-- 01-05-2004 @ 09:07\r\n"
                   "             Transaction ID: 50700.5-523117-2003817A - Budget: $35\r\n"
                   "             Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $.\r\n"
                   "\r\n");
}

void TestHistory::giftLine_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("rowRecord");
    QTest::addColumn<QString>("line");

    const QString head = Blanks + QStringLiteral("Organization: Alpha Aid -  Amount: $25.00 -  From: ");
    // The last digit of the row record stands for Send Proof and the one before it for Tax
    // Certificate, though the line prints the proof first. 0,1 gives only the proof and 1,0 only
    // the certificate; with 0,0 the line ends at the method.
    QTest::newRow("no marks") << "Anonymous" << "17,25.00,Pool,Anonymous,0,0"
                              << head + "Anonymous -  Method: Pool";
    QTest::newRow("both marks, proof first")
        << "Anonymous" << "17,25.00,Pool,Anonymous,1,1"
        << head + "Anonymous -  Method: Pool - Send Proof: [X] - Tax Certificate: [X]";
    // The From cell shows unchanged; its comma does not move the digits,
    // which are read from the end of the record.
    QTest::newRow("From with a comma")
        << "Smith, John" << "17,25.00,Pool,Smith, John,1,0"
        << head + "Smith, John -  Method: Pool - Tax Certificate: [X]";
    // A digit counts only when it is exactly 1.
    QTest::newRow("other digits") << "Anonymous" << "17,25.00,Pool,Anonymous,2,7"
                                  << head + "Anonymous -  Method: Pool";
}

void TestHistory::giftLine()
{
    QFETCH(QString, from);
    QFETCH(QString, rowRecord);
    QFETCH(QString, line);
    // The giver is passed twice, as the cell and inside the record. The line takes the name from
    // the cell and only the two digits from the record.
    const auto gift = HistoryGift::fromRow(QStringLiteral("Alpha Aid"), QStringLiteral("25.00"), QStringLiteral("Pool"),
                                           from, rowRecord);
    QVERIFY(gift);
    QCOMPARE(HistoryGiftLine(*gift), line);
    // Without a row record there are no digits to read, and no gift is made.
    QVERIFY(!HistoryGift::fromRow(QStringLiteral("Alpha Aid"), QStringLiteral("25.00"), QStringLiteral("Pool"), from,
                                  QString()));
}

void TestHistory::paymentLine_data()
{
    QTest::addColumn<QString>("amountToPay");
    QTest::addColumn<Money>("budget");
    QTest::addColumn<Money>("paymentTotal");
    QTest::addColumn<QString>("tail");   // after "Payment: $"; empty: no line

    // The first fee is the payment total less the budget, the card fee the amount to pay less the
    // payment total. Both are zero here and print without digits.
    QTest::newRow("no fees at all") << "35.00" << money("35") << money("35") << "35.00 - ALV Fee: $ . - CC Fee: $.";
    // 106 less 100 gives the 6., and 109.37 less 106 gives the 3.37. Cents are written only when
    // there are some.
    QTest::newRow("card fee with cents") << "109.37" << money("100") << money("106")
                                         << "109.37 - ALV Fee: $ 6. - CC Fee: $3.37";
    QTest::newRow("rounded up") << "110" << money("100") << money("106") << "110 - ALV Fee: $ 6. - CC Fee: $4.";
    // Below one dollar no zero is put before the point: .50 less 0.25 prints as .25.
    QTest::newRow("under a dollar") << ".50" << money("0.25") << money("0.25") << ".50 - ALV Fee: $ . - CC Fee: $.25";
    // Money left unspent makes the charge smaller than the payment total.
    QTest::newRow("balance left") << "35.00" << money("35") << money("40") << "35.00 - ALV Fee: $ 5. - CC Fee: $-5.";
    // The largest amount less the smallest does not fit into 64 bits, so there is no line at all
    // rather than one with a wrapped figure. The empty tail tells the test to expect that.
    QTest::newRow("difference out of range")
        << "1" << Money::fromRaw(std::numeric_limits<qint64>::min()) << Money::fromRaw(std::numeric_limits<qint64>::max())
        << QString();
}

void TestHistory::paymentLine()
{
    QFETCH(QString, amountToPay);
    QFETCH(Money, budget);
    QFETCH(Money, paymentTotal);
    QFETCH(QString, tail);
    const auto line = HistoryPaymentLine(amountToPay, budget, paymentTotal);
    if (tail.isEmpty()) {
        QVERIFY(!line);
        return;
    }
    QVERIFY(line);
    QCOMPARE(*line, Blanks + QStringLiteral("Payment: $") + tail);
}

void TestHistory::namesWrittenAsUtf8_data()
{
    QTest::addColumn<QString>("organization");
    QTest::addColumn<QString>("from");
    QTest::newRow("Latin-1 letters and the euro sign") << QStringLiteral("Société d'Aide") << QStringLiteral("Zoë €uro");
    QTest::newRow("beyond Latin-1") << QStringLiteral("Czerwony Krzyż") << QStringLiteral("Łódź 日本");
}

void TestHistory::namesWrittenAsUtf8()
{
    QFETCH(QString, organization);
    QFETCH(QString, from);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    HistoryEntry entry = exampleEntry();
    // The same name goes into the cell and the record, as a real row would have it.
    entry.gifts = {*HistoryGift::fromRow(organization, QStringLiteral("25.00"), QStringLiteral("Pool"), from,
                                         QStringLiteral("17,25.00,Pool,") + from + QStringLiteral(",0,0"))};
    const QString path = dir.filePath(QStringLiteral("history.dat"));
    QVERIFY(WriteHistoryRecord(entry, path).written);
    const QByteArray bytes = readAll(path);
    // The line end is part of the text searched for, which also proves that no mark follows the
    // method when both digits are 0.
    const QString line = QStringLiteral("Organization: ") + organization + QStringLiteral(" -  Amount: $25.00 -  From: ")
        + from + QStringLiteral(" -  Method: Pool\r\n");
    QVERIFY2(bytes.contains(line.toUtf8()), bytes.constData());
    QVERIFY(TextFile::decodeUtf8OrLatin1(bytes).contains(line));
}

// The History window, Print History and the giving statement read the file
// through one decoding: UTF-8 lines as UTF-8, the Latin-1 lines of earlier
// versions as Latin-1, also both in one file.
void TestHistory::everyReaderDecodesAlike_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("froms");

    // Works on bytes, so each row decides the encoding of the name while the rest of the record
    // stays plain ASCII.
    const auto record = [](const QByteArray &from) {
        return "-- 08-17-2003 @ 14:05\r\n"
               "             Transaction ID: 50700.5-523117-2003817A - Budget: $25\r\n"
               "             Organization: Alpha Aid -  Amount: $25.00 -  From: " + from + " -  Method: Pool\r\n"
               "             Payment: $25.00 - ALV Fee: $ . - CC Fee: $.\r\n"
               "\r\n";
    };
    // The byte FC cannot start a UTF-8 sequence, so this line has to be read as Latin-1.
    QTest::newRow("earlier version, Latin-1") << record("M\xfcller") << QStringList{QStringLiteral("Müller")};
    // The literal is split before the d because d is a hexadecimal digit and would otherwise be
    // taken into the escape in front of it.
    QTest::newRow("UTF-8") << record("\xc5\x81\xc3\xb3" "d\xc5\xba \xe6\x97\xa5\xe6\x9c\xac")
                           << QStringList{QStringLiteral("Łódź 日本")};
    // One decision for the whole file would garble one of these two names, so each line has to be
    // judged by itself.
    QTest::newRow("Latin-1 record, then a UTF-8 one")
        << record("M\xfcller") + record("\xc5\x81\xc3\xb3" "d\xc5\xba")
        << QStringList{QStringLiteral("Müller"), QStringLiteral("Łódź")};
    QTest::newRow("byte-order mark in front") << "\xef\xbb\xbf" + record("Zo\xc3\xab") << QStringList{QStringLiteral("Zoë")};
}

void TestHistory::everyReaderDecodesAlike()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, froms);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("history.dat"));
    QVERIFY(TextFile::writeBytes(path, bytes));

    const QString text = TextFile::decodeUtf8OrLatin1(bytes);
    // A byte-order mark left in the text would stand before the dashes of the first date line.
    QVERIFY(!text.startsWith(QChar(0xFEFF)));
    const auto printed = BuildHistoryDocumentFromFile(path, PrintContext());
    QVERIFY(printed);
    const QStringList printedLines = printed->texts();
    QStringList statementFroms;
    // The statement is read from the file again, not from the text decoded above, so its own path
    // through the decoding is tested.
    const GivingHistory history = GivingHistory::readFile(path);
    for (const StatementCheckout &checkout : history.checkouts()) {
        for (const StatementGift &gift : checkout.gifts)
            statementFroms.append(gift.from);
    }
    QCOMPARE(statementFroms, froms);
    for (const QString &from : froms) {
        const QString fromText = QStringLiteral(" -  From: ") + from + QStringLiteral(" -  Method: Pool");
        QVERIFY2(text.contains(fromText), qPrintable(text));
        // The name only has to be on some printed line, together with the words around it; the
        // page layout is not fixed here. The statement above is held to the exact list and order.
        QVERIFY(std::any_of(printedLines.cbegin(), printedLines.cend(),
                            [&](const QString &line) { return line.contains(fromText); }));
    }
}

void TestHistory::failureTextReadsAsSentences_data()
{
    QTest::addColumn<bool>("feesOutOfRange");
    QTest::addColumn<QString>("text");
    QTest::newRow("file not writable")
        << false
        << "This session could not be added to the donation history. The history file could not be written (the "
           "disk may be full, or the file or its folder is read-only). Please print it or keep its Transaction ID: "
           "50700.5-523117-2003817A";
    QTest::newRow("fees out of range")
        << true
        << "This session could not be added to the donation history. The fee figures of this session are out of "
           "range. Please print it or keep its Transaction ID: 50700.5-523117-2003817A";
}

void TestHistory::failureTextReadsAsSentences()
{
    QFETCH(bool, feesOutOfRange);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    HistoryEntry entry = exampleEntry();
    // Taking the budget of 35 from the smallest amount leaves the money range, so no payment line
    // can be made.
    if (feesOutOfRange)
        entry.paymentTotal = Money::fromRaw(std::numeric_limits<qint64>::min());
    // The folder is never created, so the file could not be written in either row. With bad fees
    // the text still gives only the fees as the reason.
    const HistoryWriteResult result = WriteHistoryRecord(entry, dir.filePath(QStringLiteral("gone/history.dat")));
    QVERIFY(!result.written);
    QCOMPARE(HistoryWriteFailureText(result), text);
}

void TestHistory::failedWriteKeepsOldBytes_data()
{
    // The columns combine to cover an old file that must stay as it was and a new one that must
    // not be left half written.
    QTest::addColumn<bool>("existing");    // a record is there before
    QTest::addColumn<int>("room");          // bytes the disk takes beyond the old size; -1: no limit
    QTest::addColumn<bool>("folderMissing");
#ifdef Q_OS_UNIX
    // Part of the record gets through before the write fails.
    QTest::newRow("disk full part-way") << true << 10 << false;
    // Room for 0 bytes makes the very first appended byte fail, while 10 lets part of the date
    // line through. Both must end with the old content.
    QTest::newRow("disk full before the first byte") << true << 0 << false;
    QTest::newRow("new file, disk full") << false << 5 << false;
#endif
    // Needs no size limit, so this row also runs where the cap is not available.
    QTest::newRow("folder missing") << false << -1 << true;
}

void TestHistory::failedWriteKeepsOldBytes()
{
    QFETCH(bool, existing);
    QFETCH(int, room);
    QFETCH(bool, folderMissing);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(folderMissing ? QStringLiteral("gone/history.dat") : QStringLiteral("history.dat"));
    QByteArray old;
    // The first record is written before the cap is set. Its bytes are what the failed second
    // write must leave behind.
    if (existing) {
        QVERIFY(WriteHistoryRecord(exampleEntry(), path).written);
        old = readAll(path);
    }

    HistoryWriteResult result;
    {
#ifdef Q_OS_UNIX
        // Lives only in this block, so the limit is lifted again before the checks below read the
        // file.
        std::optional<FileSizeCap> cap;
        if (room >= 0) {
            // The limit counts the size of the whole file and not the bytes added, so the old size
            // is part of it.
            cap.emplace(old.size() + room);
            QVERIFY(cap->isActive());
        }
#else
        Q_UNUSED(room)
#endif
        result = WriteHistoryRecord(exampleEntry(), path);
    }
    QVERIFY(!result.written);
    // A failure must carry a reason, since the text shown to the user is built around it.
    QVERIFY(!result.errorText.isEmpty());
    // The checkout still gets its summary to print.
    QCOMPARE(result.summary, QStringLiteral("50700.5-523117-2003817A,40.00,08-17-2003 @ 14:05"));
    QVERIFY(HistoryWriteFailureText(result).endsWith(QStringLiteral("Transaction ID: 50700.5-523117-2003817A")));
    QVERIFY(HistoryWriteFailureText(result).contains(result.errorText));
    // An old file keeps exactly its earlier bytes, and a file begun by the failed write is gone. A
    // leftover part would otherwise show up as a broken record.
    if (existing)
        QCOMPARE(readAll(path), old);
    else
        QVERIFY(!QFile::exists(path));
}

void TestHistory::historyFileToShow()
{
    std::optional<TestSandbox> sandbox;
    sandbox.emplace();
    QVERIFY(sandbox->isValid());
    sandbox->useDataFolder();
    // With no checkout written yet there is no file to show, and the result is empty instead of a
    // path that leads nowhere.
    QVERIFY(!ExistingHistoryFile(sandbox->dataPaths()));
    QVERIFY(WriteHistoryRecord(sandbox->dataPaths(), exampleEntry()).written);
    QCOMPARE(ExistingHistoryFile(sandbox->dataPaths()), std::optional<QString>(HistoryFilePath(sandbox->dataPaths())));
}

void TestHistory::parseLastSession_data()
{
    QTest::addColumn<QString>("lastSession");
    QTest::addColumn<bool>("recalled");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("rowRecords");
    QTest::addColumn<int>("unreadable");

    // The text is a date followed by groups of six fields: id, amount, method, giver and two
    // digits. With 12 fields after the date this makes two records.
    QTest::newRow("two gifts") << "08-17-2003,17,25.00,Pool,Anonymous,0,1,230,10.00,Stand-alone,Smith Family,1,0"
                               << true << "08-17-2003"
                               << QStringList{"17,25.00,Pool,Anonymous,0,1", "230,10.00,Stand-alone,Smith Family,1,0"}
                               << 0;
    // A date alone is a session without records, while an empty text is no session.
    QTest::newRow("only the date") << "08-17-2003" << true << "08-17-2003" << QStringList{} << 0;
    QTest::newRow("empty") << "" << false << "" << QStringList{} << 0;
    // A From with a comma spreads its record over more fields: that record
    // is lost, the ones after it are not.
    QTest::newRow("From with a comma") << "08-17-2003,17,25.00,Pool,Smith, John,0,1,230,10.00,Pool,Ann,0,0" << true
                                       << "08-17-2003" << QStringList{"230,10.00,Pool,Ann,0,0"} << 1;
    // Smith, John, Jr spreads over three fields, so its record has eight. The reader has to find
    // its way back at 19,.50 and counts one loss, not one per extra field.
    QTest::newRow("From with two commas, in the middle")
        << "08-17-2003,17,25.00,Pool,Ann,0,1,18,5.00,Pool,Smith, John, Jr,1,1,19,.50,Stand-alone,Bob,0,0" << true
        << "08-17-2003" << QStringList{"17,25.00,Pool,Ann,0,1", "19,.50,Stand-alone,Bob,0,0"} << 1;
    // The part after the comma reads like the marks: still one record lost,
    // not a wrong one kept and the next one lost.
    QTest::newRow("From with a comma and a digit") << "08-17-2003,17,25.00,Pool,Smith,1,0,1,230,10.00,Pool,Ann,0,0"
                                                   << true << "08-17-2003" << QStringList{"230,10.00,Pool,Ann,0,0"}
                                                   << 1;
    // Each broken record is counted by itself, even when they follow one another directly.
    QTest::newRow("two records with commas") << "08-17-2003,17,25.00,Pool,A, B,0,1,18,5.00,Pool,C, D,0,0,19,1.00,Pool,E,1,1"
                                             << true << "08-17-2003" << QStringList{"19,1.00,Pool,E,1,1"} << 2;
    // Two fields are left after the first record, too few for another, and they count as one
    // unreadable record.
    QTest::newRow("short last group") << "08-17-2003,17,25.00,Pool,Anonymous,0,1,230,10.00" << true << "08-17-2003"
                                      << QStringList{"17,25.00,Pool,Anonymous,0,1"} << 1;
    // The stray field shifts all that follows by one. Cutting blindly after every six fields would
    // lose the second record as well.
    QTest::newRow("stray text between records")
        << "08-17-2003,17,25.00,Pool,Anonymous,0,1,x,230,10.00,Pool,Ann,0,0" << true << "08-17-2003"
        << QStringList{"17,25.00,Pool,Anonymous,0,1", "230,10.00,Pool,Ann,0,0"} << 1;
    QTest::newRow("one stray character") << "08-17-2003,17,25.00,Pool,Anonymous,0,1,x" << true << "08-17-2003"
                                         << QStringList{"17,25.00,Pool,Anonymous,0,1"} << 1;
    // An empty giver still holds its place between the commas, so the record has its six fields
    // and is complete.
    QTest::newRow("empty From") << "08-17-2003,17,25.00,Pool,,0,1" << true << "08-17-2003"
                                << QStringList{"17,25.00,Pool,,0,1"} << 0;
    // Commas alone are no record: nothing to lose, nothing to tell.
    QTest::newRow("trailing comma") << "08-17-2003,17,25.00,Pool,Anonymous,0,1," << true << "08-17-2003"
                                    << QStringList{"17,25.00,Pool,Anonymous,0,1"} << 0;
    QTest::newRow("six empty fields") << "08-17-2003,,,,,," << true << "08-17-2003" << QStringList{} << 0;
    // The first field is the date even when empty, so the text begins with a comma and the record
    // after it is read as usual.
    QTest::newRow("no date") << ",17,25.00,Pool,Anonymous,0,1" << true << ""
                             << QStringList{"17,25.00,Pool,Anonymous,0,1"} << 0;
}

void TestHistory::parseLastSession()
{
    QFETCH(QString, lastSession);
    QFETCH(bool, recalled);
    QFETCH(QString, date);
    QFETCH(QStringList, rowRecords);
    QFETCH(int, unreadable);

    const auto session = ParseLastSession(lastSession);
    // Whether there is a session at all is settled first; the row without one ends here and its
    // other columns do not count.
    QCOMPARE(session.has_value(), recalled);
    if (!session)
        return;
    QCOMPARE(session->date, date);
    // Each record is put back into its comma form, so one comparison covers all six fields.
    QStringList got;
    for (const RecalledRecord &record : session->records)
        got.append(record.rowRecord());
    QCOMPARE(got, rowRecords);
    QCOMPARE(session->unreadable, unreadable);
}

namespace {

// The entries differ on purpose in id, separators and line ends: CRLF, a bare LF, and none after
// the last line. The accented name needs bytes above ASCII when this is written as Latin-1.
const QString Catalogue = QStringLiteral(
    ";VARNO1.0023\r\n"
    "[Argentina]\r\n"
    "10000042,Red Help, Humanitarian aid\r\n"
    "00000043,Zero Lead, Education\r\n"
    "10000044 Blank Separator, Health\r\n"
    "10000042,Second Red Help, Duplicate id\r\n"
    "10000045,No Type\r\n"
    "10000046,, Empty name\r\n"
    "; a comment, with, commas\r\n"
    "10000047,Last Line, Plain LF\n"
    "10000048,Café Été, Latin-1");

} // namespace

void TestHistory::lookupCatalogueName_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<std::optional<QString>>("name");

    // The id occurs twice, and the first entry wins over Second Red Help.
    QTest::newRow("well-formed entry") << "10000042" << std::optional<QString>(QStringLiteral("Red Help"));
    // The id as the ID cell writes it (no leading zeros) misses a zero-padded entry.
    QTest::newRow("leading zeros") << "43" << std::optional<QString>();
    // Ids are compared as text and not as numbers, so 43 and 00000043 are different ids.
    QTest::newRow("padded text matches itself") << "00000043" << std::optional<QString>(QStringLiteral("Zero Lead"));
    // The id runs up to the first comma, so this line's id is the number together with the words
    // after it.
    QTest::newRow("blank separator") << "10000044" << std::optional<QString>();
    // A name counts only between two commas. This line has just one, so nothing is found.
    QTest::newRow("no second comma") << "10000045" << std::optional<QString>();
    QTest::newRow("empty name") << "10000046" << std::optional<QString>();
    // Lines with a semicolon are split like any other. The blank after the comma stays part of the
    // name.
    QTest::newRow("comment line") << "; a comment" << std::optional<QString>(QStringLiteral(" with"));
    QTest::newRow("bare LF line end") << "10000047" << std::optional<QString>(QStringLiteral("Last Line"));
    QTest::newRow("unknown id") << "99" << std::optional<QString>();
    QTest::newRow("prefix of an id") << "1000004" << std::optional<QString>();
    QTest::newRow("empty id") << "" << std::optional<QString>();
}

// Each id is looked up alone and then as the second of two, behind one the catalogue does not
// have. A miss has to keep its place in the result, or the answer would not be at index 1.
void TestHistory::lookupCatalogueName()
{
    QFETCH(QString, id);
    QFETCH(std::optional<QString>, name);
    QCOMPARE(LookupCatalogueName(Catalogue, id), name);
    // Several at once, over the file's bytes, give the same.
    QCOMPARE(LookupCatalogueNames(Catalogue.toLatin1(), {QStringLiteral("99"), id}).value(1), name);
}

void TestHistory::lookupInCatalogueFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sharedb.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(Catalogue.toLatin1()) > 0);
    // Closing flushes the bytes to disk before the lookup opens the same path.
    file.close();
    // This entry is the last line and has no line end, and its accents come out right only if the
    // bytes are read as Latin-1.
    QCOMPARE(LookupCatalogueNameInFile(path, QStringLiteral("10000048")),
             std::optional<QString>(QStringLiteral("Café Été")));
    // A missing file gives the same answer as an unknown id, no name.
    QCOMPARE(LookupCatalogueNameInFile(dir.filePath(QStringLiteral("missing.dat")), QStringLiteral("10000042")),
             std::optional<QString>());
}

void TestHistory::planRecall_data()
{
    QTest::addColumn<QString>("lastSession");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("placedRows");
    QTest::addColumn<Money>("total");

    // The position in this list is the row number. Red Help is at 1 and 4, and rows 0 and 3 have
    // no name.
    const QStringList rows{QString(), "Red Help", "Zero Lead", QString(), "Red Help", "Last Line"};
    // 10000042 is Red Help and goes to row 1, not 4; 10000047 is Last Line and goes to row 5. The
    // total is 25.00 plus 10.50.
    QTest::newRow("first row of a shared name")
        << "08-17-2003,10000042,25.00,Pool,Anonymous,0,1,10000047,10.50,Stand-alone,Ann,1,0" << rows
        << QList<int>{1, 5} << money("35.5");
    // Three of the four ids give no name. The empty name of 10000046 must not match row 0, which
    // is empty too, so only the 3.00 is placed and counted.
    QTest::newRow("no name, no row, or an empty name") << "08-17-2003,43,25.00,Pool,Ann,0,0,10000044,1.00,Pool,Ann,0,0,"
                                                          "10000046,2.00,Pool,Ann,0,0,10000042,3.00,Pool,Ann,0,0"
                                                       << rows << QList<int>{1} << money("3");
    // The catalogue knows this id, but the list has no row of that name. The 4.00 is left out of
    // the total as well.
    QTest::newRow("name not in the list") << "08-17-2003,10000047,4.00,Pool,Ann,0,0" << QStringList{"Red Help"}
                                          << QList<int>{} << Money();
    QTest::newRow("only the date") << "08-17-2003" << rows << QList<int>{} << Money();
    // The sum stops at the record that would leave the money range.
    QTest::newRow("total out of range")
        << "08-17-2003,10000042,922337203685477,Pool,Ann,0,0,10000047,1,Pool,Ann,0,0,10000042,1,Pool,Ann,0,0" << rows
        << QList<int>{1} << money("922337203685477");
}

void TestHistory::planRecall()
{
    QFETCH(QString, lastSession);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, placedRows);
    QFETCH(Money, total);

    const auto plan = PlanRecall(lastSession, Catalogue, rows);
    QVERIFY(plan);
    QCOMPARE(plan->date, QStringLiteral("08-17-2003"));
    QList<int> placed;
    for (const RecallPlacement &placement : plan->placements)
        placed.append(placement.row);
    // Placements come in the order of the saved records, so the rows are compared as a list and
    // not as a set.
    QCOMPARE(placed, placedRows);
    // Only placed gifts are in the total. In the out-of-range row 922337203685477 still fits and
    // one more does not, so that record and the one after it are neither placed nor added.
    QCOMPARE(plan->total, total);
    // An empty text gives no plan, whereas a text with only a date gives a plan without
    // placements.
    QVERIFY(!PlanRecall(QString(), Catalogue, rows));
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
