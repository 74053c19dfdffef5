// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/printer.h"
#include "records/printing.h"
#include "server/gui/waitwindow.h"

#include "printchecks.h"
#include "testsandbox.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Checks the printing code from record to finished page: documents built from a session, a history
// file or a message are compared line by line, then wrapped, laid out, written as PDF and read
// back with the Poppler tools. The PDF checks work in two steps, first the file's text against the
// computed layout, then the layout's words against the document. Print commands run through
// targets that report no printer, so they take the PDF route and their questions and failures can
// be inspected. Each test row gets its own sandbox. The declaration here lets PrintOutcome be the
// type of a test data column.
Q_DECLARE_METATYPE(PrintOutcome)

namespace {

// The indent of the lines inside a record. A session document keeps it as part of the text at
// column 1, while a history document drops it and places the text at BodyColumn, so only the
// session test needs it.
const QString Blanks = QStringLiteral("             ");

// Header and footer as documents built with fixedPrintContext() must carry them. Lines are
// compared whole, so the blanks at both ends count.
const QString HeaderText = QStringLiteral(" -- Alvora  Copyright (C) Test -- ");
const QString FooterText = QStringLiteral(
    " ------------------------- End Doc ------ 08-17-2003 @ 14:05:33 ------------- http://127.0.0.1:8080/ ------------- ");

// Two gifts that add up to the budget, 25 + 10 = 35, and a payment total of 40, so the expected
// fee is 40 - 35 = 5. The first row ends in 0,1 and is expected to print the Send Proof mark, the
// second ends in 1,0 and prints Tax Certificate. The results of fromWhole and fromRow are
// dereferenced at once, so the values here must stay ones that both accept.
SessionPrint exampleSession()
{
    SessionPrint session;
    // Three fields parted by commas: transaction number, amount, date and time. The builder
    // refuses a summary that lacks one of them, see unusableSummaryPrintsNothing_data().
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

// The body has two lines because a document places the first at another column than the rest. Each
// begins with a word found nowhere else in the message, so wordLeft() can measure both in the PDF.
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
    // A default-constructed QPrinterInfo is null, which stands for a computer without a printer.
    QPrinterInfo defaultPrinter() const override { return {}; }
    void showPrintingNotice() override { ++notices; }
    // Keeps the reason even when the answer is a refusal, so a test can tell "asked and declined"
    // from "not asked at all".
    QString askPdfPath(const QString &reason) override
    {
        reasons.append(reason);
        return pdfPath;
    }
    void tellFailure(const QString &text) override { failures.append(text); }

    // Empty means that the PDF offer is declined.
    QString pdfPath;
    QStringList reasons;
    QStringList failures;
    int notices = 0;
};

// The real questions and file dialog, without a printer.
class NoPrinterTarget final : public PrintTarget
{
public:
    // Everything else stays with the base class, so its questions reach the message box that the
    // sandbox answers.
    QPrinterInfo defaultPrinter() const override { return {}; }
};

// The session above as the history file holds it.
QString largeHistory()
{
    const SessionPrint session = largeSession();
    QString text = QStringLiteral("-- 08-17-2003 @ 14:05\r\n");
    text += HistoryTransactionLine(QStringLiteral("50700.5-523117-2003817A"), session.budget) + QStringLiteral("\r\n");
    for (const HistoryGift &gift : session.gifts)
        text += HistoryGiftLine(gift) + QStringLiteral("\r\n");
    // The second line break leaves the empty line that closes a record, as in ThreeRecords.
    return text + *HistoryPaymentLine(QStringLiteral("2200.00"), session.budget, session.paymentTotal)
        + QStringLiteral("\r\n\r\n");
}

// Makes every part that can vary in length too long for one line: the subject has 8 x 29 = 232
// characters, and each of the 120 paragraphs has 9 x 27 = 243 after its number. The number keeps
// the paragraphs distinct, so a lost or swapped one shows up in a comparison.
MessagePrint longMessage()
{
    MessagePrint message = exampleMessage();
    message.organization = sixtyLetterName(0) + QLatin1Char(' ') + sixtyLetterName(1);
    message.subject = QStringLiteral("About the gifts of this year ").repeated(8);
    QStringList body;
    for (int i = 0; i < 120; ++i)
        body.append(QStringLiteral("Paragraph %1: ").arg(i) + QStringLiteral("the words of a long letter ").repeated(9));
    message.body = body.join(QStringLiteral("\r\n"));
    return message;
}

// Every word of the document, in order, and every word the pages hold
// beside their repeated heads: wrapping must lose or add none.
QStringList documentWords(const PrintDocument &document)
{
    // Joining with a blank and skipping empty parts makes indents, empty lines and blanks dropped
    // at a line break irrelevant: only the words and their order remain.
    return document.texts().join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Must split in the same way as documentWords(), since the two results are compared. A word that
// wrapping had to cut would count as two here, so the documents compared this way must not hold a
// word wider than the page.
QStringList ownWords(const QList<PrintPage> &pages)
{
    QStringList texts;
    for (const PrintPage &page : pages) {
        for (const PlacedLine &line : page) {
            // The head on the first page is not marked as repeated, so its words are counted once,
            // just as the document holds them.
            if (!line.repeated)
                texts.append(line.text);
        }
    }
    return texts.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// One unit per character, pages of width by height units, one unit a line.
PrintMetrics characterMetrics(qreal width, qreal height)
{
    // The font size is ignored, so positions come out as whole numbers: with an average width of
    // 1, column 3 starts at x = 2, and line n of a page, counted from 0, lies at y = n.
    PrintMetrics metrics;
    metrics.textWidth = [](const QString &text, qreal) { return qreal(text.size()); };
    metrics.averageCharWidth = [](qreal) { return 1.0; };
    metrics.lineSpacing = [](qreal) { return 1.0; };
    metrics.pageWidth = width;
    metrics.pageHeight = height;
    return metrics;
}

// Left edge, in points, of the first word that reads exactly word.
std::optional<qreal> wordLeft(const QString &pdfPath, const QString &word)
{
    QByteArray html;
    // The "-" sends the result to standard output, from where it is collected in html. No value is
    // returned if the tool fails or the word is not found, so callers must check before they use
    // the result.
    if (!runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}, &html))
        return std::nullopt;
    // The first group is the left edge, the second the word itself. Words are compared as they
    // stand in the markup, so one with a character that HTML escapes, such as an ampersand, would
    // not be found.
    static const QRegularExpression pattern(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = pattern.globalMatch(QString::fromUtf8(html)); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(2) == word)
            return match.captured(1).toDouble();
    }
    return std::nullopt;
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills the table
// for the slot named without that ending, and init() and cleanup() run around every row of it, not
// just once for each test.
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
    void wrapText_data();
    void wrapText();
    void pagesRepeatTheHead();
    void linesStayOnThePage_data();
    void linesStayOnThePage();
    void cancelStopsTheJob_data();
    void cancelStopsTheJob();
    void progressDialogOffersCancel();
    void noPrinterOffersPdf_data();
    void noPrinterOffersPdf();
    void noPrinterAsksTheDonor();
    void historyMissingOrUnreadable();
    void printingNotice();

private:
    WaitWindowSlot m_wait;
    // Optional, so that it can be built anew for every row and destroyed at a chosen moment in
    // cleanup().
    std::optional<TestSandbox> m_sandbox;
};

void TestPrinting::init()
{
    // If the sandbox is not usable, the failure here keeps the row's test from running.
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
}

void TestPrinting::cleanup()
{
    m_wait.close();
    // Objects released with deleteLater() normally wait for an event loop to delete them.
    // Delivering those events now makes them go away before the sandbox does, and not in the
    // middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_sandbox.reset();
}

void TestPrinting::sessionDocument()
{
    const auto document = BuildSessionDocument(exampleSession(), fixedPrintContext());
    QVERIFY(document);
    // Compared as whole lines: text, column and font size. Six lines come before the first record
    // line, which historyDocument() relies on as well when it cuts out the body.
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
    // Summary and payment total change together, so both say 35.00. The fee is then 35 - 35 = 0,
    // which prints as no digit at all and leaves "$ ." in the line.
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
    // The number and the amount are there, but the date and time are missing.
    QTest::newRow("one comma") << "50700.5-523117-2003817A,40.00";
    // All three fields are present, but the amount is larger than a signed 64-bit integer can
    // hold.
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
    // A usable path is offered on purpose: if the summary were not refused, a file would appear
    // and the last check would fail.
    target.pdfPath = dir.filePath(QStringLiteral("out.pdf"));
    QCOMPARE(PrintSession(session, target, fixedPrintContext()), PrintOutcome::NotPrinted);
    QCOMPARE(target.failures, QStringList{QStringLiteral("There is no finished session to print.")});
    // The refusal must come before the question for a PDF path, so that nobody chooses a file for
    // a job that cannot be done.
    QVERIFY(target.reasons.isEmpty());
    QVERIFY(!QFile::exists(target.pdfPath));
}

void TestPrinting::historyFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    // The line break at the end of the text closes the last field and does not start another, so
    // this is one field and not two.
    QTest::newRow("leading blanks skipped") << "             Payment: $40.00\r\n" << QStringList{"Payment: $40.00"};
    QTest::newRow("comma splits the line") << "   From: Smith, John -  Method: Pool\r\n"
                                           << QStringList{"From: Smith", "John -  Method: Pool"};
    // Three fields, not four: the empty line counts, the end of the text does not.
    QTest::newRow("empty lines are empty fields") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    // The comma opens a field that the line break closes at once, which leaves an empty one.
    QTest::newRow("comma at the line end") << "a,\r\nb" << QStringList{"a", "", "b"};
    // The closing quote ends the field's text, and what stands between it and the next comma, here
    // " x", is dropped.
    QTest::newRow("quotes removed, commas inside kept") << "  \"Smith, John\" x,y\r\n" << QStringList{"Smith, John", "y"};
    QTest::newRow("unclosed quote") << "\"open, text\r\n" << QStringList{"open, text"};
    // No field at all, unlike an empty line, which gives one empty field.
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
    // The title is at index 3, after the header and two empty lines. The slice below starts after
    // the six lines of the head and takes size - 8 lines, which also leaves out the last two: of
    // 22 lines it keeps 14, at index 6 to 19.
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
    // The 13 lines of the file become 14 lines of the document, because the comma in "Smith, John"
    // splits its line in two and the blank after the comma is skipped.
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
    // Only the first line of the body stands at BodyColumn. After the line break the text goes on
    // at column 1, the left margin, and columnsFollowAverageCharWidth() measures that same step in
    // the PDF.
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
    // Chooses the builder in the test. Any value other than 0 and 1 falls through to the message,
    // so a new kind needs a branch of its own.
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
    const QList<PrintPage> pages = pdfLayout(document);
    // Both comparisons are needed. The first shows that the file holds what the layout says, but a
    // word lost by the layout would be missing on both sides; the second finds such a loss by
    // going back to the document.
    QCOMPARE(pdfLines(path), foldedTexts(pages));
    QCOMPARE(ownWords(pages), documentWords(document));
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
    SetPrintMargins(printer);
    QFont font;
    font.setPointSizeF(BodyFontSize);
    // Font metrics are in device units, while pdftotext reports points, 72 to the inch. At 1200
    // units an inch, a width of 75 becomes 75 * 72 / 1200 = 4.5 points.
    const qreal average = QFontMetricsF(font, &printer).averageCharWidth() * 72.0 / printer.resolution();
    // With a width near zero the column checks below would also accept text that all starts at the
    // margin.
    QVERIFY(average > 1);

    // The title's first word cannot be searched for, because the header above it contains "Alvora"
    // too and wordLeft() returns the first match.
    const auto title = wordLeft(sessionPdf, QStringLiteral("Current"));
    const auto firstBody = wordLeft(messagePdf, QStringLiteral("Firstline"));
    const auto secondBody = wordLeft(messagePdf, QStringLiteral("Secondline"));
    QVERIFY(title && firstBody && secondBody);
    // "Alvora - Current Session" starts at column 50; "Current" is 9 characters in.
    QFontMetricsF metrics(font, &printer);
    // Measured from the text itself and not as nine average widths: a column only fixes where a
    // line starts, and within the line each character takes its own width.
    const qreal prefix = metrics.horizontalAdvance(QStringLiteral("Alvora - ")) * 72.0 / printer.resolution();
    // Column 50 lies 49 average widths to the right of column 1. With an average of 5 points that
    // is 245 points. The message's second line serves as column 1, although it comes from the
    // other PDF, since both have the same margins.
    QVERIFY2(qAbs(*title - prefix - *secondBody - 49 * average) < 1.0,
             qPrintable(QStringLiteral("title %1, margin %2, average %3").arg(*title).arg(*secondBody).arg(average)));
    // The message body's first line at column 7, its second at the margin.
    QVERIFY2(qAbs(*firstBody - *secondBody - 6 * average) < 1.0,
             qPrintable(QStringLiteral("first %1, second %2").arg(*firstBody).arg(*secondBody)));
    // Column 1 is the left margin itself, at least 10 mm in.
    const qreal margin = printer.pageLayout().paintRectPoints().left();
    // paintRectPoints() gives whole points, so half a point is allowed for rounding: 10 mm are
    // 28.35 points, and a margin rounded to 28 still passes.
    QVERIFY(margin >= MinimumMarginMm * 72.0 / 25.4 - 0.5);
    QVERIFY2(qAbs(*secondBody - margin) < 1.0,
             qPrintable(QStringLiteral("second %1, margin %2").arg(*secondBody).arg(margin)));
}

void TestPrinting::longDocumentBreaksPages()
{
    QByteArray history;
    // Each copy gives 14 lines of the document, so 60 copies make 840, far more than one page
    // holds. The line added after them shows whether the very end is printed.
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
    const QList<PrintPage> layout = pdfLayout(document);
    // The number of pages as pdfinfo reads it from the file must agree with the computed layout
    // before their texts are compared.
    QCOMPARE(layout.size(), pages.captured(1).toInt());
    QCOMPARE(pdfLines(path), foldedTexts(layout));
    QCOMPARE(ownWords(layout), documentWords(document));
}

void TestPrinting::wrapText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("fits") << "one two" << 7 << QStringList{"one two"};
    // One empty piece, not none, so an empty line still takes up its space on the page.
    QTest::newRow("empty") << "" << 5 << QStringList{""};
    // Nine characters would reach into "three", so the break moves back to the blank after "one
    // two", which is 7 wide.
    QTest::newRow("at the last blank that fits") << "one two three" << 9 << QStringList{"one two", "three"};
    QTest::newRow("blanks at the break go") << "one   two" << 5 << QStringList{"one", "two"};
    // The first piece is 3 + 13 + 1 + 5 = 22 wide and just fits. The three blanks of the indent
    // are put before the rest, while the double blank inside the text is kept.
    QTest::newRow("continuation under the text") << "   Organization: Alpha -  From: Smith" << 22
                                                 << QStringList{"   Organization: Alpha", "   -  From: Smith"};
    QTest::newRow("several continuations") << "  aa bb cc dd" << 7 << QStringList{"  aa bb", "  cc dd"};
    // Without a blank to break at, the word is cut after every 4 characters. The remainder "ij"
    // cannot share a line with "kl", because "ij kl" is 5 wide.
    QTest::newRow("word wider than the page") << "abcdefghij kl" << 4 << QStringList{"abcd", "efgh", "ij", "kl"};
    // The first piece is the four blanks that fit. The next pieces keep the full indent of six,
    // which leaves no room, yet each takes one character, so the wrapping moves on and comes to an
    // end.
    QTest::newRow("indent wider than the page") << "      ab" << 4 << QStringList{"    ", "      a", "      b"};
}

void TestPrinting::wrapText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, pieces);
    // Width is measured by a function handed in, so text and limit only need to share a unit, here
    // characters. No font takes part in the result.
    const auto characters = [](const QString &piece) { return qreal(piece.size()); };
    const QStringList wrapped = WrapPrintText(text, width, characters);
    QCOMPARE(wrapped, pieces);
}

void TestPrinting::pagesRepeatTheHead()
{
    // Head of three lines, then nine lines of the document on pages of five.
    PrintDocument document;
    document.addLine(QStringLiteral("head"), 3);
    document.addEmptyLine();
    document.addLine(QStringLiteral("title"), 2);
    // Set once the head is complete, because it counts lines from the top of the document: here 3.
    document.repeatedLines = document.lines.size();
    for (int i = 1; i <= 8; ++i)
        document.addLine(QStringLiteral("line %1").arg(i), 2);
    document.addLine(QStringLiteral("aaaa bbbb"), 1);
    const QList<PrintPage> pages = LayOutDocument(document, characterMetrics(7, 5));

    QStringList texts;
    for (const PrintPage &page : pages) {
        QStringList onPage;
        for (const PlacedLine &line : page)
            onPage.append(QStringLiteral("%1@%2,%3%4").arg(line.text).arg(line.x).arg(line.y).arg(line.repeated ? "r" : ""));
        texts.append(onPage.join(QLatin1Char('|')));
    }
    QCOMPARE(texts, (QStringList{"head@2,0|@0,1|title@1,2|line 1@1,3|line 2@1,4",
                                 "head@2,0r|@0,1r|title@1,2r|line 3@1,3|line 4@1,4",
                                 "head@2,0r|@0,1r|title@1,2r|line 5@1,3|line 6@1,4",
                                 "head@2,0r|@0,1r|title@1,2r|line 7@1,3|line 8@1,4",
                                 "head@2,0r|@0,1r|title@1,2r|aaaa@0,3|bbbb@0,4"}));
}

void TestPrinting::linesStayOnThePage_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("session of 200 long gifts") << 0;
    QTest::newRow("history of that session") << 1;
    QTest::newRow("long message") << 2;
}

void TestPrinting::linesStayOnThePage()
{
    QFETCH(int, kind);
    const PrintContext context = fixedPrintContext();
    PrintDocument document;
    if (kind == 0)
        document = *BuildSessionDocument(largeSession(), context);
    else if (kind == 1)
        document = BuildHistoryDocument(largeHistory(), context);
    else
        document = BuildMessageDocument(longMessage(), context);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    QString error;
    QVERIFY2(SaveDocumentAsPdf(document, path, &error), qPrintable(error));
    const PdfWords pdf = pdfWords(path);
    QVERIFY(pdf.ok);
    // The records are meant to be long enough for several pages; on a single page the repeated
    // head would not be tested.
    QVERIFY(pdf.pages.size() > 1);
    // Every character inside margins of 10 mm.
    const QStringList outside = wordsOutside(pdf, MinimumMarginMm * 72.0 / 25.4);
    // The first five words are enough for the message, as a wrong margin could list thousands.
    QVERIFY2(outside.isEmpty(), qPrintable(outside.mid(0, 5).join(QLatin1Char('\n'))));
    // Nothing lost or cut: the words of the document, heads repeated on each page.
    const QList<PrintPage> pages = pdfLayout(document);
    QCOMPARE(pdf.pages.size(), pages.size());
    QCOMPARE(pdfLines(path), foldedTexts(pages));
    QCOMPARE(ownWords(pages), documentWords(document));
    qsizetype wrapped = 0;
    for (const PrintPage &page : pages) {
        // On the first page this is the document's own header, on later pages its repeated copy.
        QVERIFY(page.first().text.contains(QStringLiteral("Alvora  Copyright (C) Test")));
        for (const PlacedLine &line : page)
            wrapped += line.repeated ? 0 : 1;
    }
    QVERIFY(wrapped > document.lines.size() - document.repeatedLines);
}

void TestPrinting::cancelStopsTheJob_data()
{
    QTest::addColumn<int>("stopAt");   // page at which the donor cancels
    QTest::newRow("before the first page") << 0;
    QTest::newRow("on the third page") << 2;
}

void TestPrinting::cancelStopsTheJob()
{
    QFETCH(int, stopAt);
    const PrintDocument document = *BuildSessionDocument(largeSession(), fixedPrintContext());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    QList<qsizetype> told;
    const PrintProgress stop = [&](qsizetype done, qsizetype total) {
        told.append(done);
        // False asks the job to stop. With stopAt 2 the calls for 0 and 1 pages done return true
        // and the one for 2 returns false, before the third page. A call in which all pages are
        // done is let through, since nothing is left to cancel.
        return done < stopAt || done == total;
    };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("direct.pdf")));
    QCOMPARE(RenderDocument(document, printer, nullptr, stop), RenderStatus::Cancelled);
    // No further report may follow the refusal.
    QCOMPARE(told.last(), qsizetype(stopAt));

    // Saving as PDF: cancelled, not failed, and no file left behind.
    const QString path = dir.filePath(QStringLiteral("saved.pdf"));
    // A false result alone does not tell a cancelled job from a failed one; this flag does.
    bool cancelled = false;
    QVERIFY(!SaveDocumentAsPdf(document, path, nullptr, stop, &cancelled));
    QVERIFY(cancelled);
    QVERIFY(!QFile::exists(path));

    // Through the print command: nothing reported as printed, nothing told.
    class CancellingTarget final : public PrintTarget
    {
    public:
        QPrinterInfo defaultPrinter() const override { return {}; }
        QString askPdfPath(const QString &) override { return pdfPath; }
        void tellFailure(const QString &text) override { failures.append(text); }
        bool reportProgress(qsizetype done, qsizetype) override { return done < stopAt; }
        QString pdfPath;
        QStringList failures;
        int stopAt = 0;
    } target;
    target.pdfPath = path;
    target.stopAt = stopAt;
    QCOMPARE(PrintSession(largeSession(), target, fixedPrintContext()), PrintOutcome::Cancelled);
    // The donor cancelled on purpose, so this must not be announced as a failure.
    QVERIFY(target.failures.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestPrinting::progressDialogOffersCancel()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    PrintTarget target(&owner);
    QVERIFY(target.reportProgress(0, 100));
    QProgressDialog *dialog = target.progressDialog();
    QVERIFY(dialog);
    // A job over in less than a second shows nothing.
    QVERIFY(!dialog->isVisible());
    // Waiting alone is not relied on to bring up the dialog: another report follows once the
    // second has passed.
    QTest::qWait(1100);
    QVERIFY(target.reportProgress(10, 100));
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->parentWidget(), &owner);
    // The report counts pages already done, so 10 done means that page 11 is in work.
    QCOMPARE(dialog->labelText(), QStringLiteral("Printing page 11 of 100"));
    QPushButton *cancel = dialog->findChild<QPushButton *>();
    QVERIFY(cancel);
    // The ampersand marks a keyboard shortcut, which a platform may add to the text by itself.
    QCOMPARE(cancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The click is only noted by the dialog. The job learns of it from the result of its next
    // report.
    QVERIFY(!target.reportProgress(11, 100));
    target.endProgress();
    QVERIFY(!target.progressDialog());
}

void TestPrinting::noPrinterOffersPdf_data()
{
    QTest::addColumn<QString>("answer");   // "": declined; a name inside the test folder
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::addColumn<bool>("told");
    QTest::newRow("saved as PDF") << "session.pdf" << PrintOutcome::SavedAsPdf << false;
    QTest::newRow("declined") << "" << PrintOutcome::NotPrinted << false;
    // Nothing creates the folder "gone", so the file cannot be written. Unlike a refusal, this
    // must be told.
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
    // An empty answer leaves pdfPath empty, which the target hands back as a refusal. Joining it
    // to the folder would name the folder itself.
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
    // Must be set before printing, since the question is answered while PrintMessage() is still
    // running.
    m_sandbox->answer = QMessageBox::No;
    NoPrinterTarget target;
    QCOMPARE(PrintMessage(exampleMessage(), target, fixedPrintContext()), PrintOutcome::NotPrinted);
    // The question is the only message: saying No is not followed by a report of failure.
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
    // The target has a path ready throughout, so a missing file must be what stops the job.
    QCOMPARE(PrintHistory(dir.filePath(QStringLiteral("history.dat")), target, fixedPrintContext()), PrintOutcome::NotPrinted);
    // A folder where the file should be cannot be read.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.dat")));
    QCOMPARE(PrintHistory(dir.filePath(QStringLiteral("folder.dat")), target, fixedPrintContext()), PrintOutcome::NotPrinted);
    // The two cases are told apart, in the order of the calls: a missing file means that there is
    // no history yet, an unreadable one is an error.
    QCOMPARE(target.failures,
             (QStringList{QStringLiteral("There is no donation history to print yet."),
                          QStringLiteral("The donation history could not be read, so nothing was printed.")}));
    QVERIFY(target.reasons.isEmpty());
    QVERIFY(!QFile::exists(target.pdfPath));

    // Now the missing file is created and printed with the same target, which shows that only the
    // file kept the earlier calls from printing.
    QFile file(dir.filePath(QStringLiteral("history.dat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(ThreeRecords) == ThreeRecords.size());
    // Closing writes out buffered data, so that PrintHistory() finds the whole file when it opens
    // it.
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
    // In milliseconds, so 1.5 seconds. The timer must already be running when the notice is up;
    // the test does not wait for it to fire.
    QCOMPARE(window->timer1()->interval(), 1500);
    QVERIFY(window->timer1()->isActive());
}

// Creates the QApplication that the fonts, printers and windows used above need, then runs the
// slots. The generated file is included after it because a class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
