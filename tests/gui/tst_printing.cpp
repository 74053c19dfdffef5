#include "records/gui/printer.h"
#include "records/printing.h"
#include "server/gui/frmwait.h"

#include "printchecks.h"
#include "testsandbox.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(PrintOutcome)

namespace {

const QString Blanks = QStringLiteral("             ");

const QString HeaderText = QStringLiteral(" -- Alvora  Copyright (C) Test -- ");
const QString FooterText = QStringLiteral(
    " ------------------------- End Doc ------ 08-17-2003 @ 14:05:33 ------------- http://127.0.0.1:8080/ ------------- ");

SessionPrint exampleSession()
{
    SessionPrint session;
    session.summary = QStringLiteral("50700.5-523117-2003817A,40.00,08-17-2003 @ 14:05");
    session.budget = *Money::fromWhole(35);
    session.paymentTotal = *Money::fromWhole(40);
    session.gifts.append(*HistoryGift::fromRow(QStringLiteral("Alpha Aid"), QStringLiteral("25.00"), QStringLiteral("Pool"),
                                               QStringLiteral("Anonymous"), QStringLiteral("17,25.00,Pool,Anonymous,0,1")));
    session.gifts.append(*HistoryGift::fromRow(QStringLiteral("Beta Care"), QStringLiteral("10.00"),
                                               QStringLiteral("Stand-alone"), QStringLiteral("Smith Family"),
                                               QStringLiteral("230,10.00,Stand-alone,Smith Family,1,0")));
    return session;
}

MessagePrint exampleMessage()
{
    MessagePrint message;
    message.sender = QStringLiteral("donor@example.org");
    message.organization = QStringLiteral("Alpha Aid");
    message.subject = QStringLiteral("Thanks");
    message.body = QStringLiteral("Firstline of the note\r\nSecondline here");
    return message;
}

// Three records as the history writer leaves them; one From holds a comma.
const QByteArray ThreeRecords =
    "-- 08-17-2003 @ 14:05\r\n"
    "             Transaction ID: 1-2-2003817A - Budget: $35\r\n"
    "             Organization: Alpha Aid -  Amount: $25.00 -  From: Smith, John -  Method: Pool\r\n"
    "             Payment: $27.00 - ALV Fee: $ 2. - CC Fee: $.\r\n"
    "\r\n"
    "-- 08-18-2003 @ 09:00\r\n"
    "             Transaction ID: 3-4-2003818C - Budget: $10\r\n"
    "             Payment: $13.00 - ALV Fee: $ 3. - CC Fee: $.\r\n"
    "\r\n"
    "-- 08-19-2003 @ 10:30\r\n"
    "             Transaction ID: 5-6-2003819E - Budget: $5\r\n"
    "             Payment: $12.00 - ALV Fee: $ 2. - CC Fee: $5.\r\n"
    "\r\n";

// Prints instead of a person: no printer, and a fixed answer to the PDF offer.
class FakeTarget final : public PrintTarget
{
public:
    QPrinterInfo defaultPrinter() const override { return {}; }
    void showPrintingNotice() override { ++notices; }
    QString askPdfPath(const QString &reason) override
    {
        reasons.append(reason);
        return pdfPath;
    }
    void tellFailure(const QString &text) override { failures.append(text); }

    QString pdfPath;
    QStringList reasons;
    QStringList failures;
    int notices = 0;
};

// The real questions and file dialog, without a printer.
class NoPrinterTarget final : public PrintTarget
{
public:
    QPrinterInfo defaultPrinter() const override { return {}; }
};

// Left edge, in points, of the first word that reads exactly word.
std::optional<qreal> wordLeft(const QString &pdfPath, const QString &word)
{
    QByteArray html;
    if (!runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}, &html))
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = pattern.globalMatch(QString::fromUtf8(html)); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(2) == word)
            return match.captured(1).toDouble();
    }
    return std::nullopt;
}

} // namespace

class TestPrinting final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sessionDocument();
    void unusableSummaryPrintsNothing_data();
    void unusableSummaryPrintsNothing();
    void historyFields_data();
    void historyFields();
    void historyDocument();
    void messageDocument();
    void pdfHoldsTheLines_data();
    void pdfHoldsTheLines();
    void columnsFollowAverageCharWidth();
    void longDocumentBreaksPages();
    void noPrinterOffersPdf_data();
    void noPrinterOffersPdf();
    void noPrinterAsksTheDonor();
    void historyMissingOrUnreadable();
    void printingNotice();

private:
    WaitWindowSlot m_wait;
    std::optional<TestSandbox> m_sandbox;
};

void TestPrinting::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
}

void TestPrinting::cleanup()
{
    m_wait.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_sandbox.reset();
}

void TestPrinting::sessionDocument()
{
    const auto document = BuildSessionDocument(exampleSession(), fixedPrintContext());
    QVERIFY(document);
    const QList<PrintLine> expected{
        {HeaderText, HeaderColumn, 8.75},
        {QString(), 1, 9},
        {QString(), 1, 9},
        {QStringLiteral("Alvora - Current Session"), TitleColumn, 9},
        {QString(), 1, 9},
        {QString(), 1, 9},
        {QStringLiteral("-- 08-17-2003 @ 14:05"), 1, 9},
        {Blanks + QStringLiteral("Transaction ID: 50700.5-523117-2003817A - Budget: $35"), 1, 9},
        {Blanks + QStringLiteral("Organization: Alpha Aid -  Amount: $25.00 -  From: Anonymous -  Method: Pool"
                                 " - Send Proof: [X]"),
         1, 9},
        {Blanks + QStringLiteral("Organization: Beta Care -  Amount: $10.00 -  From: Smith Family -  Method: Stand-alone"
                                 " - Tax Certificate: [X]"),
         1, 9},
        {Blanks + QStringLiteral("Payment: $40.00 - ALV Fee: $ 5. - CC Fee: $."), 1, 9},
        {QString(), 1, 9},
        {QString(), 1, 9},
        {FooterText, 1, 8.75},
    };
    QCOMPARE(document->lines, expected);

    // A payment total equal to the budget: a lone point after the blank.
    SessionPrint noFee = exampleSession();
    noFee.summary = QStringLiteral("9-9-2003817A,35.00,08-17-2003 @ 14:05");
    noFee.paymentTotal = noFee.budget;
    const auto second = BuildSessionDocument(noFee, fixedPrintContext());
    QVERIFY(second);
    QVERIFY(second->texts().contains(Blanks + QStringLiteral("Payment: $35.00 - ALV Fee: $ . - CC Fee: $.")));
    QVERIFY(second->texts().contains(Blanks + QStringLiteral("Transaction ID: 9-9-2003817A - Budget: $35")));
}

void TestPrinting::unusableSummaryPrintsNothing_data()
{
    QTest::addColumn<QString>("summary");
    QTest::newRow("before any checkout") << QString();
    QTest::newRow("one comma") << "50700.5-523117-2003817A,40.00";
    QTest::newRow("amount out of range") << "1-2-2003817A,99999999999999999999,08-17-2003 @ 14:05";
}

void TestPrinting::unusableSummaryPrintsNothing()
{
    QFETCH(QString, summary);
    SessionPrint session = exampleSession();
    session.summary = summary;
    QVERIFY(!BuildSessionDocument(session, fixedPrintContext()));

    QTemporaryDir dir;
    FakeTarget target;
    target.pdfPath = dir.filePath(QStringLiteral("out.pdf"));
    QCOMPARE(PrintSession(session, target, fixedPrintContext()), PrintOutcome::NotPrinted);
    QCOMPARE(target.failures, QStringList{QStringLiteral("There is no finished session to print.")});
    QVERIFY(target.reasons.isEmpty());
    QVERIFY(!QFile::exists(target.pdfPath));
}

void TestPrinting::historyFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("leading blanks skipped") << "             Payment: $40.00\r\n" << QStringList{"Payment: $40.00"};
    QTest::newRow("comma splits the line") << "   From: Smith, John -  Method: Pool\r\n"
                                           << QStringList{"From: Smith", "John -  Method: Pool"};
    QTest::newRow("empty lines are empty fields") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    QTest::newRow("comma at the line end") << "a,\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("quotes removed, commas inside kept") << "  \"Smith, John\" x,y\r\n" << QStringList{"Smith, John", "y"};
    QTest::newRow("unclosed quote") << "\"open, text\r\n" << QStringList{"open, text"};
    QTest::newRow("empty file") << "" << QStringList{};
}

void TestPrinting::historyFields()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(HistoryPrintFields(text), fields);
}

void TestPrinting::historyDocument()
{
    const PrintDocument document = BuildHistoryDocument(QString::fromLatin1(ThreeRecords), fixedPrintContext());
    QCOMPARE(document.lines.at(3), (PrintLine{QStringLiteral("Alvora - Sessions History"), TitleColumn, 9}));
    // Every field of the file at column 7, the empty lines between records
    // as empty lines, then the footer.
    const QList<PrintLine> body = document.lines.mid(6, document.lines.size() - 8);
    QStringList texts;
    for (const PrintLine &line : body) {
        QCOMPARE(line.column, BodyColumn);
        QCOMPARE(line.fontSize, BodyFontSize);
        texts.append(line.text);
    }
    QCOMPARE(texts, (QStringList{"-- 08-17-2003 @ 14:05", "Transaction ID: 1-2-2003817A - Budget: $35",
                                 "Organization: Alpha Aid -  Amount: $25.00 -  From: Smith", "John -  Method: Pool",
                                 "Payment: $27.00 - ALV Fee: $ 2. - CC Fee: $.", "", "-- 08-18-2003 @ 09:00",
                                 "Transaction ID: 3-4-2003818C - Budget: $10",
                                 "Payment: $13.00 - ALV Fee: $ 3. - CC Fee: $.", "", "-- 08-19-2003 @ 10:30",
                                 "Transaction ID: 5-6-2003819E - Budget: $5",
                                 "Payment: $12.00 - ALV Fee: $ 2. - CC Fee: $5.", ""}));
    QCOMPARE(document.lines.last(), (PrintLine{FooterText, 1, 8.75}));
}

void TestPrinting::messageDocument()
{
    const PrintDocument document = BuildMessageDocument(exampleMessage(), fixedPrintContext());
    const QList<PrintLine> expected{
        {HeaderText, HeaderColumn, 8.75},
        {QString(), 1, 9},
        {QString(), 1, 9},
        {QStringLiteral("From: donor@example.org"), BodyColumn, 9},
        {QString(), 1, 9},
        {QStringLiteral("To: Alpha Aid"), BodyColumn, 9},
        {QString(), 1, 9},
        {QStringLiteral("Subject: Thanks"), BodyColumn, 9},
        {QString(), 1, 9},
        {QStringLiteral("Firstline of the note"), BodyColumn, 9},
        {QStringLiteral("Secondline here"), 1, 9},
        {QString(), 1, 9},
        {FooterText, 1, 8.75},
    };
    QCOMPARE(document.lines, expected);
}

void TestPrinting::pdfHoldsTheLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("session") << 0;
    QTest::newRow("history") << 1;
    QTest::newRow("message") << 2;
}

void TestPrinting::pdfHoldsTheLines()
{
    QFETCH(int, kind);
    const PrintContext context = fixedPrintContext();
    PrintDocument document;
    if (kind == 0)
        document = *BuildSessionDocument(exampleSession(), context);
    else if (kind == 1)
        document = BuildHistoryDocument(QString::fromLatin1(ThreeRecords), context);
    else
        document = BuildMessageDocument(exampleMessage(), context);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QString error;
    QVERIFY2(SaveDocumentAsPdf(document, path, &error), qPrintable(error));
    QCOMPARE(pdfLines(path), foldedTexts(document));
}

void TestPrinting::columnsFollowAverageCharWidth()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sessionPdf = dir.filePath(QStringLiteral("session.pdf"));
    const QString messagePdf = dir.filePath(QStringLiteral("message.pdf"));
    QVERIFY(SaveDocumentAsPdf(*BuildSessionDocument(exampleSession(), fixedPrintContext()), sessionPdf));
    QVERIFY(SaveDocumentAsPdf(BuildMessageDocument(exampleMessage(), fixedPrintContext()), messagePdf));

    // The average character width of the 9-point body font, in points.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("probe.pdf")));
    QFont font;
    font.setPointSizeF(BodyFontSize);
    const qreal average = QFontMetricsF(font, &printer).averageCharWidth() * 72.0 / printer.resolution();
    QVERIFY(average > 1);

    const auto title = wordLeft(sessionPdf, QStringLiteral("Current"));
    const auto firstBody = wordLeft(messagePdf, QStringLiteral("Firstline"));
    const auto secondBody = wordLeft(messagePdf, QStringLiteral("Secondline"));
    QVERIFY(title && firstBody && secondBody);
    // "Alvora - Current Session" starts at column 50; "Current" is 9 characters in.
    QFontMetricsF metrics(font, &printer);
    const qreal prefix = metrics.horizontalAdvance(QStringLiteral("Alvora - ")) * 72.0 / printer.resolution();
    QVERIFY2(qAbs(*title - prefix - *secondBody - 49 * average) < 1.0,
             qPrintable(QStringLiteral("title %1, margin %2, average %3").arg(*title).arg(*secondBody).arg(average)));
    // The message body's first line at column 7, its second at the margin.
    QVERIFY2(qAbs(*firstBody - *secondBody - 6 * average) < 1.0,
             qPrintable(QStringLiteral("first %1, second %2").arg(*firstBody).arg(*secondBody)));
    // Column 1 is the left margin itself.
    const qreal margin = printer.pageLayout().paintRectPoints().left();
    QVERIFY2(qAbs(*secondBody - margin) < 1.0,
             qPrintable(QStringLiteral("second %1, margin %2").arg(*secondBody).arg(margin)));
}

void TestPrinting::longDocumentBreaksPages()
{
    QByteArray history;
    for (int i = 0; i < 60; ++i)
        history += ThreeRecords;
    history += "-- the last line\r\n";
    const PrintDocument document = BuildHistoryDocument(QString::fromLatin1(history), fixedPrintContext());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY(SaveDocumentAsPdf(document, path));

    QByteArray info;
    QVERIFY(runPoppler(QStringLiteral("pdfinfo"), {path}, &info));
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info));
    QVERIFY(pages.hasMatch());
    QVERIFY(pages.captured(1).toInt() > 1);
    QCOMPARE(pdfLines(path), foldedTexts(document));
}

void TestPrinting::noPrinterOffersPdf_data()
{
    QTest::addColumn<QString>("answer");   // "": declined; a name inside the test folder
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::addColumn<bool>("told");
    QTest::newRow("saved as PDF") << "session.pdf" << PrintOutcome::SavedAsPdf << false;
    QTest::newRow("declined") << "" << PrintOutcome::NotPrinted << false;
    QTest::newRow("folder missing") << "gone/session.pdf" << PrintOutcome::NotPrinted << true;
}

void TestPrinting::noPrinterOffersPdf()
{
    QFETCH(QString, answer);
    QFETCH(PrintOutcome, outcome);
    QFETCH(bool, told);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FakeTarget target;
    if (!answer.isEmpty())
        target.pdfPath = dir.filePath(answer);
    QCOMPARE(PrintSession(exampleSession(), target, fixedPrintContext()), outcome);
    QCOMPARE(target.reasons.size(), 1);
    QVERIFY(target.reasons.first().contains(QStringLiteral("No printer")));
    QCOMPARE(target.failures.size(), told ? 1 : 0);
    // "Sending data to the default Printer" would be untrue without one.
    QCOMPARE(target.notices, 0);
    if (outcome == PrintOutcome::SavedAsPdf)
        QCOMPARE(pdfLines(target.pdfPath), foldedTexts(*BuildSessionDocument(exampleSession(), fixedPrintContext())));
    else if (!target.pdfPath.isEmpty())
        QVERIFY(!QFile::exists(target.pdfPath));
}

void TestPrinting::noPrinterAsksTheDonor()
{
    m_sandbox->answer = QMessageBox::No;
    NoPrinterTarget target;
    QCOMPARE(PrintMessage(exampleMessage(), target, fixedPrintContext()), PrintOutcome::NotPrinted);
    QCOMPARE(m_sandbox->messages.size(), 1);
    const ShownMessage &asked = m_sandbox->messages.first();
    QVERIFY(asked.text.startsWith(QStringLiteral("No printer is installed on this computer, so nothing was printed.")));
    QVERIFY(asked.buttons.testFlag(QMessageBox::Yes));
    QVERIFY(asked.buttons.testFlag(QMessageBox::No));
}

void TestPrinting::historyMissingOrUnreadable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FakeTarget target;
    target.pdfPath = dir.filePath(QStringLiteral("history.pdf"));
    QCOMPARE(PrintHistory(dir.filePath(QStringLiteral("history.dat")), target, fixedPrintContext()), PrintOutcome::NotPrinted);
    // A folder where the file should be cannot be read.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.dat")));
    QCOMPARE(PrintHistory(dir.filePath(QStringLiteral("folder.dat")), target, fixedPrintContext()), PrintOutcome::NotPrinted);
    QCOMPARE(target.failures,
             (QStringList{QStringLiteral("There is no donation history to print yet."),
                          QStringLiteral("The donation history could not be read, so nothing was printed.")}));
    QVERIFY(target.reasons.isEmpty());
    QVERIFY(!QFile::exists(target.pdfPath));

    QFile file(dir.filePath(QStringLiteral("history.dat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(ThreeRecords) == ThreeRecords.size());
    file.close();
    QCOMPARE(PrintHistory(file.fileName(), target, fixedPrintContext()), PrintOutcome::SavedAsPdf);
    QCOMPARE(pdfLines(target.pdfPath),
             foldedTexts(BuildHistoryDocument(QString::fromLatin1(ThreeRecords), fixedPrintContext())));
}

void TestPrinting::printingNotice()
{
    WaitWindowSlot wait;
    ShowPrintingNotice(wait);
    WaitWindow *window = wait.current();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral(" Alvora - Printing..."));
    QCOMPARE(window->label2()->text(), QStringLiteral("Sending data to the default Printer. Please wait..."));
    QCOMPARE(window->timer1()->interval(), 1500);
    QVERIFY(window->timer1()->isActive());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
