// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/printer.h"

#include "core/config.h"
#include "core/datapaths.h"
#include "core/textfile.h"
#include "server/gui/waitwindow.h"
#include "core/gui/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QLibrary>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <climits>
#include <utility>
#include <vector>

namespace {

// Whether the print system refused the job just handed over. Qt's CUPS engine
// submits the job when the document ends but drops the answer; the print
// system keeps it as this thread's last status, read here without tying the
// build to its headers. Elsewhere the engine's own result stands.
bool printSystemRefusedJob(QString *why)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    using LastStatus = int (*)();
    using LastStatusText = const char *(*)();
    // The lookup runs once per process and its answer is kept, so a library that was not found
    // then stays unavailable until the program is restarted.
    static const auto lastStatus =
        reinterpret_cast<LastStatus>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastError"));
    static const auto lastStatusText =
        reinterpret_cast<LastStatusText>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastErrorString"));
    constexpr int FirstErrorStatus = 0x0400;   // below: successful or redirected
    // Without the library nothing is known about the job, which counts as not refused. The status
    // belongs to the latest CUPS call on this thread, so this must run on the thread that sent the
    // job, before another such call replaces it.
    if (!lastStatus || lastStatus() < FirstErrorStatus)
        return false;
    *why = lastStatusText ? QString::fromLocal8Bit(lastStatusText()) : QString();
    return true;
#else
    // Here why is left untouched, so the caller's text stays as it was.
    Q_UNUSED(why)
    return false;
#endif
}

// Qt's CUPS engine cannot abort a job: what was drawn goes to the printer
// when the document ends, cancelled or not. There the document is drawn
// into a scratch PDF and handed to the print system only once it is whole.
// Null where the engine's own abort stands.
using SubmitFile = int (*)(const char *printer, const char *file, const char *title, int optionCount, void *options);
SubmitFile printSystemSubmitter()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Null when the library or the function is not found; renderOnPrinter then draws straight on
    // the printer, as it does on the other platforms.
    static const auto submit =
        reinterpret_cast<SubmitFile>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsPrintFile"));
    return submit;
#else
    return nullptr;
#endif
}

// Takes one of two ways: straight through RenderDocument, or through a scratch PDF that is
// submitted after the last page. Only the second way keeps a cancelled job wholly away from the
// print system. The caller must pass a why that is not null, since it is written here without a
// check.
RenderStatus renderOnPrinter(const PrintDocument &document, const QPrinterInfo &info, QString *why,
                             const PrintProgress &progress)
{
    QPrinter printer(info, QPrinter::HighResolution);
    const SubmitFile submit = printSystemSubmitter();
    if (!submit || printer.outputFormat() != QPrinter::NativeFormat)
        return RenderDocument(document, printer, why, progress);
    // The folder and the PDF in it are deleted when this function returns, on every path. That is
    // early enough because cupsPrintFile has passed the file's data on by the time it returns.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *why = scratch.errorString();
        return RenderStatus::Failed;
    }
    const QString file = scratch.filePath(QStringLiteral("document.pdf"));
    // The printer's own paper, drawn into the file.
    const QPageLayout layout = printer.pageLayout();
    // A name ending in .pdf switches the printer to Qt's PDF output. The page layout is therefore
    // read before this call and set again after it, and RenderDocument, no longer seeing the
    // native format, leaves out its own check for a refused job.
    printer.setOutputFileName(file);
    printer.setPageLayout(layout);
    const RenderStatus status = RenderDocument(document, printer, why, progress);
    // A failed or cancelled drawing ends here, before anything was submitted; for a failure
    // RenderDocument has already filled why.
    if (status != RenderStatus::Rendered)
        return status;
    // cupsPrintFile returns the job's number, or 0 when no job was made. The converted strings are
    // temporaries that live until the whole comparison is done, so the pointers stay valid during
    // the call.
    if (submit(info.printerName().toLocal8Bit().constData(), QFile::encodeName(file).constData(),
               ProductName().toUtf8().constData(), 0, nullptr)
        == 0) {
        QString refusal;
        // The result is not needed, since the 0 already means refusal; the call only fetches the
        // reason. Without one, refusal stays empty and the message ends after the colon.
        printSystemRefusedJob(&refusal);
        *why = QCoreApplication::translate("Printer", "The print system refused the document: %1").arg(refusal);
        return RenderStatus::Failed;
    }
    return RenderStatus::Rendered;
}

} // namespace

PrintTarget::~PrintTarget() = default;

QPrinterInfo PrintTarget::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinter();
}

void PrintTarget::showPrintingNotice()
{
    if (m_wait)
        ShowPrintingNotice(*m_wait);
}

// Answering No and leaving the file dialog both give an empty path, which PrintOnDefaultPrinter
// turns into NotPrinted without a further message.
QString PrintTarget::askPdfPath(const QString &reason)
{
    // The printing notice stays above other windows; it must not hide the question.
    if (m_wait)
        m_wait->close();
    if (!AskYesNo(reason + QCoreApplication::translate("Printer", "\n\nDo you want to save the document as a PDF file instead?")))
        return {};
    QString path = QFileDialog::getSaveFileName(m_parent, QCoreApplication::translate("Printer", "Save as PDF"),
                                                QDir(SaveStartFolder()).filePath(ProductName() + QStringLiteral(".pdf")),
                                                QCoreApplication::translate("Printer", "PDF files (*.pdf)"));
    // Only a name without a suffix is completed: "gifts" becomes "gifts.pdf", while "gifts.txt"
    // stays as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

void PrintTarget::tellFailure(const QString &text)
{
    ShowMessageBox({ProductName(), text, QMessageBox::Warning, QMessageBox::Ok});
}

// The first call of a job creates the dialog and later calls update it. endProgress has to run
// between two jobs, or the second would go on with the first one's dialog and its Cancel state.
bool PrintTarget::reportProgress(qsizetype done, qsizetype total)
{
    if (!m_progress) {
        m_progress = std::make_unique<QProgressDialog>(m_parent);
        m_progress->setObjectName(QStringLiteral("printProgress"));
        m_progress->setWindowTitle(QLatin1Char(' ') + ProductName() + QCoreApplication::translate("Printer", " - Printing..."));
        m_progress->setWindowModality(Qt::WindowModal);
        // Shown once the job has taken a second and is not about to end.
        m_progress->setMinimumDuration(1000);
        // RenderDocument reports all pages done before it ends the job. With these two left on,
        // the dialog would reset and hide itself at that moment instead of staying until
        // endProgress.
        m_progress->setAutoReset(false);
        m_progress->setAutoClose(false);
        m_progress->setRange(0, int(qMin<qsizetype>(total, INT_MAX)));
        // Setting the minimum value starts the clock against which the minimum duration is
        // measured.
        m_progress->setValue(0);
    }
    // The dialog counts in int, so larger page counts are capped at INT_MAX instead of wrapping
    // round.
    m_progress->setMaximum(int(qMin<qsizetype>(total, INT_MAX)));
    // done counts finished pages, so the page in work is the next one: 0 of 3 reads "page 1 of 3".
    // The closing call with 3 of 3 would give 4, which qMin holds at 3.
    m_progress->setLabelText(QCoreApplication::translate("Printer", "Printing page %1 of %2").arg(qMin(done + 1, total)).arg(total));
    // A modal dialog takes the donor's clicks here, Cancel among them.
    m_progress->setValue(int(qMin<qsizetype>(done, INT_MAX)));
    // Asked after setValue, so that a Cancel clicked while it handled events stops the job at this
    // page and not at the next.
    return !m_progress->wasCanceled();
}

void PrintTarget::endProgress()
{
    // Deletes the dialog, if one was made; the next job then starts with a new one that has not
    // been cancelled.
    m_progress.reset();
}

void ShowPrintingNotice(WaitWindowSlot &wait)
{
    wait.show(QLatin1Char(' ') + ProductName() + QCoreApplication::translate("Printer", " - Printing..."),
                   QCoreApplication::translate("Printer", "Sending data to the default Printer. Please wait..."));
    wait.startTimer(1500);
}

// Has to run before the pages are laid out and before painting begins, because the margins decide
// the printable width and height that LayOutForPrinter reads.
void SetPrintMargins(QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    // Millimetres come first, so that the printer's minimum margins are in the same unit as
    // MinimumMarginMm. With minimums of 4, 4, 4 and 12 mm the margins become 10, 10, 10 and 12.
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const QMarginsF margins(qMax(MinimumMarginMm, least.left()), qMax(MinimumMarginMm, least.top()),
                            qMax(MinimumMarginMm, least.right()), qMax(MinimumMarginMm, least.bottom()));
    layout.setMargins(margins);
    // The layout above is a copy, so nothing changes on the printer until it is set back.
    printer.setPageLayout(layout);
}

namespace {

// The printer's font at each size used, measured on the printer itself.
class PrinterFonts
{
public:
    explicit PrinterFonts(QPrinter &printer) : m_printer(printer) {}

    QFont font(qreal size) const
    {
        QFont font;
        font.setPointSizeF(size);
        return font;
    }
    // Measures a size on first use and keeps it, since layout asks for the same few sizes again
    // and again. The reference is good only until another size is added, because the vector may
    // then move its entries; use it at once.
    const QFontMetricsF &metrics(qreal size)
    {
        for (const auto &entry : m_metrics) {
            // An exact comparison is enough: a size that differs slightly only gets an entry of
            // its own.
            if (entry.first == size)
                return entry.second;
        }
        m_metrics.emplace_back(size, QFontMetricsF(font(size), &m_printer));
        return m_metrics.back().second;
    }

private:
    QPrinter &m_printer;
    std::vector<std::pair<qreal, QFontMetricsF>> m_metrics;
};

} // namespace

QList<PrintPage> LayOutForPrinter(const PrintDocument &document, QPrinter &printer)
{
    PrinterFonts fonts(printer);
    PrintMetrics metrics;
    // The three functions refer to the local fonts, so metrics must not be used after this
    // function has returned.
    metrics.textWidth = [&](const QString &text, qreal size) { return fonts.metrics(size).horizontalAdvance(text); };
    metrics.averageCharWidth = [&](qreal size) { return fonts.metrics(size).averageCharWidth(); };
    metrics.lineSpacing = [&](qreal size) { return fonts.metrics(size).lineSpacing(); };
    metrics.pageWidth = printer.width();
    metrics.pageHeight = printer.height();
    return LayOutDocument(document, metrics);
}

// The order is fixed: margins, then layout from the resulting page size, then painting at the
// places the layout gave. Each early return after painting has begun aborts the printer before it
// ends the painter, so the unfinished document is not completed by that end.
RenderStatus RenderDocument(const PrintDocument &document, QPrinter &printer, QString *errorText,
                            const PrintProgress &progress)
{
    auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return RenderStatus::Failed;
    };
    printer.setDocName(ProductName());
    SetPrintMargins(printer);
    const QList<PrintPage> pages = LayOutForPrinter(document, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(QCoreApplication::translate("Printer", "The printer could not start the document."));

    PrinterFonts fonts(printer);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // Asked before each page, the first included, so a stop can come before anything is drawn.
        // For three pages the calls are (0,3), (1,3) and (2,3), followed by (3,3) after the loop.
        if (progress && !progress(page, pages.size())) {
            // Nothing of a stopped job reaches the printer.
            printer.abort();
            painter.end();
            return RenderStatus::Cancelled;
        }
        // Starting the painter already opens the first page, so a new one is asked for only
        // between pages: three pages need two calls.
        if (page > 0 && !printer.newPage()) {
            printer.abort();
            painter.end();
            return fail(QCoreApplication::translate("Printer", "The printer could not start a new page."));
        }
        for (const PlacedLine &line : pages.at(page)) {
            if (line.text.isEmpty())
                continue;
            painter.setFont(fonts.font(line.fontSize));
            // The layout gives the top of the line, but drawText takes the baseline, which lies
            // one ascent lower.
            painter.drawText(QPointF(line.x, line.y + fonts.metrics(line.fontSize).ascent()), line.text);
        }
    }
    // The answer is ignored, because every page is drawn by now and the job goes on to its end.
    if (progress)
        progress(pages.size(), pages.size());
    // Ending the painter is what finishes the job, so errors that show only then are caught here.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return fail(QCoreApplication::translate("Printer", "The printer did not accept the document."));
    QString refusal;
    // Only a native job has gone to the print system. For a PDF file the status would be left over
    // from some earlier call and could fail a good file.
    if (printer.outputFormat() == QPrinter::NativeFormat && printSystemRefusedJob(&refusal))
        return fail(QCoreApplication::translate("Printer", "The print system refused the document: %1").arg(refusal));
    return RenderStatus::Rendered;
}

bool SaveDocumentAsPdf(const PrintDocument &document, const QString &path, QString *errorText,
                       const PrintProgress &progress, bool *cancelled)
{
    // Cleared first, so that an early failure, such as a missing scratch folder, is not taken for
    // a cancel.
    if (cancelled)
        *cancelled = false;
    // Drawn into a scratch file first, then written in one piece, so that a
    // failure never leaves a cut-off PDF where the donor asked for one.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        if (errorText)
            *errorText = scratch.errorString();
        return false;
    }
    const QString drawn = scratch.filePath(QStringLiteral("document.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(drawn);
    const RenderStatus status = RenderDocument(document, printer, errorText, progress);
    if (status != RenderStatus::Rendered) {
        if (cancelled)
            *cancelled = status == RenderStatus::Cancelled;
        return false;
    }
    const auto bytes = TextFile::readBytes(drawn);
    // An unreadable or empty scratch file counts as a failure too, and then the file at path is
    // not touched.
    if (!bytes || bytes->isEmpty() || !TextFile::writeBytes(path, *bytes)) {
        if (errorText)
            *errorText = QCoreApplication::translate("Printer", "The file %1 could not be written.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// Tries the printer first and offers a PDF only when there is none or the job failed. A cancelled
// job ends at once without the offer, as the donor wanted it stopped.
PrintOutcome PrintOnDefaultPrinter(const PrintDocument &document, PrintTarget &target, bool withNotice)
{
    const QPrinterInfo info = target.defaultPrinter();
    const PrintProgress progress = [&target](qsizetype done, qsizetype total) {
        return target.reportProgress(done, total);
    };
    QString reason;
    if (info.isNull()) {
        reason = QCoreApplication::translate("Printer", "No printer is installed on this computer, so nothing was printed.");
    } else {
        if (withNotice)
            target.showPrintingNotice();
        QString why;
        const RenderStatus status = renderOnPrinter(document, info, &why, progress);
        // The dialog must go before the PDF question is asked, and a PDF drawn afterwards needs a
        // fresh one.
        target.endProgress();
        if (status == RenderStatus::Rendered)
            return PrintOutcome::Printed;
        if (status == RenderStatus::Cancelled)
            return PrintOutcome::Cancelled;
        reason = QCoreApplication::translate("Printer", "The document could not be printed on %1. %2").arg(info.printerName(), why);
    }
    const QString path = target.askPdfPath(reason);
    if (path.isEmpty())
        return PrintOutcome::NotPrinted;
    QString why;
    bool cancelled = false;
    const bool saved = SaveDocumentAsPdf(document, path, &why, progress, &cancelled);
    target.endProgress();
    // Looked at before saved, which is false for a cancel as well; otherwise a donor who pressed
    // Cancel would be told of a failure.
    if (cancelled)
        return PrintOutcome::Cancelled;
    if (!saved) {
        target.tellFailure(QCoreApplication::translate("Printer", "The document was not saved. ") + why);
        return PrintOutcome::NotPrinted;
    }
    return PrintOutcome::SavedAsPdf;
}

PrintOutcome PrintSession(const SessionPrint &session, PrintTarget &target, const PrintContext &context)
{
    const auto document = BuildSessionDocument(session, context);
    if (!document) {
        target.tellFailure(QCoreApplication::translate("Printer", "There is no finished session to print."));
        return PrintOutcome::NotPrinted;
    }
    return PrintOnDefaultPrinter(*document, target, true);
}

PrintOutcome PrintHistory(const QString &historyPath, PrintTarget &target, const PrintContext &context)
{
    const auto document = BuildHistoryDocumentFromFile(historyPath, context);
    if (!document) {
        // Whether the file exists only chooses the message; an existing file that gave no document
        // is reported as unreadable.
        target.tellFailure(QFileInfo::exists(historyPath)
                               ? QCoreApplication::translate("Printer", "The donation history could not be read, so nothing was printed.")
                               : QCoreApplication::translate("Printer", "There is no donation history to print yet."));
        return PrintOutcome::NotPrinted;
    }
    return PrintOnDefaultPrinter(*document, target, true);
}

PrintOutcome PrintMessage(const MessagePrint &message, PrintTarget &target, const PrintContext &context)
{
    return PrintOnDefaultPrinter(BuildMessageDocument(message, context), target, false);
}
