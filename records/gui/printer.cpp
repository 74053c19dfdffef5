#include "records/gui/printer.h"

#include "core/config.h"
#include "core/textfile.h"
#include "server/gui/frmwait.h"
#include "server/gui/messagebox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QLibrary>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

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
    static const auto lastStatus =
        reinterpret_cast<LastStatus>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastError"));
    static const auto lastStatusText =
        reinterpret_cast<LastStatusText>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastErrorString"));
    constexpr int FirstErrorStatus = 0x0400;   // below: successful or redirected
    if (!lastStatus || lastStatus() < FirstErrorStatus)
        return false;
    *why = lastStatusText ? QString::fromLocal8Bit(lastStatusText()) : QString();
    return true;
#else
    Q_UNUSED(why)
    return false;
#endif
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

QString PrintTarget::askPdfPath(const QString &reason)
{
    // The printing notice stays above other windows; it must not hide the question.
    if (m_wait)
        m_wait->close();
    if (!AskYesNo(reason + QStringLiteral("\n\nDo you want to save the document as a PDF file instead?")))
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save as PDF"),
                                                QDir(folder).filePath(ProductName() + QStringLiteral(".pdf")),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

void PrintTarget::tellFailure(const QString &text)
{
    ShowMessageBox({ProductName(), text, QMessageBox::Warning, QMessageBox::Ok});
}

void ShowPrintingNotice(WaitWindowSlot &wait)
{
    wait.show(QLatin1Char(' ') + ProductName() + QStringLiteral(" - Printing..."),
                   QStringLiteral("Sending data to the default Printer. Please wait..."));
    wait.startTimer(1500);
}

bool RenderDocument(const PrintDocument &document, QPrinter &printer, QString *errorText)
{
    auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    printer.setDocName(ProductName());
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(QStringLiteral("The printer could not start the document."));

    const qreal pageHeight = printer.height();
    QFont font = painter.font();
    qreal y = 0;
    for (const PrintLine &line : document.lines) {
        font.setPointSizeF(line.fontSize);
        painter.setFont(font);
        const QFontMetricsF metrics(font, &printer);
        const qreal height = metrics.lineSpacing();
        // The printer breaks pages: a line that does not fit goes on the next.
        if (y > 0 && y + height > pageHeight) {
            if (!printer.newPage()) {
                printer.abort();
                painter.end();
                return fail(QStringLiteral("The printer could not start a new page."));
            }
            y = 0;
        }
        if (!line.text.isEmpty())
            painter.drawText(QPointF(PrintColumnOffset(line.column, metrics.averageCharWidth()), y + metrics.ascent()),
                             line.text);
        y += height;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return fail(QStringLiteral("The printer did not accept the document."));
    QString refusal;
    if (printer.outputFormat() == QPrinter::NativeFormat && printSystemRefusedJob(&refusal))
        return fail(QStringLiteral("The print system refused the document: %1").arg(refusal));
    return true;
}

bool SaveDocumentAsPdf(const PrintDocument &document, const QString &path, QString *errorText)
{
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
    if (!RenderDocument(document, printer, errorText))
        return false;
    const auto bytes = TextFile::readBytes(drawn);
    if (!bytes || bytes->isEmpty() || !TextFile::writeBytes(path, *bytes)) {
        if (errorText)
            *errorText = QStringLiteral("The file %1 could not be written.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

PrintOutcome PrintOnDefaultPrinter(const PrintDocument &document, PrintTarget &target, bool withNotice)
{
    const QPrinterInfo info = target.defaultPrinter();
    QString reason;
    if (info.isNull()) {
        reason = QStringLiteral("No printer is installed on this computer, so nothing was printed.");
    } else {
        if (withNotice)
            target.showPrintingNotice();
        QPrinter printer(info, QPrinter::HighResolution);
        QString why;
        if (RenderDocument(document, printer, &why))
            return PrintOutcome::Printed;
        reason = QStringLiteral("The document could not be printed on %1. %2").arg(info.printerName(), why);
    }
    const QString path = target.askPdfPath(reason);
    if (path.isEmpty())
        return PrintOutcome::NotPrinted;
    QString why;
    if (!SaveDocumentAsPdf(document, path, &why)) {
        target.tellFailure(QStringLiteral("The document was not saved. ") + why);
        return PrintOutcome::NotPrinted;
    }
    return PrintOutcome::SavedAsPdf;
}

PrintOutcome PrintSession(const SessionPrint &session, PrintTarget &target, const PrintContext &context)
{
    const auto document = BuildSessionDocument(session, context);
    if (!document) {
        target.tellFailure(QStringLiteral("There is no finished session to print."));
        return PrintOutcome::NotPrinted;
    }
    return PrintOnDefaultPrinter(*document, target, true);
}

PrintOutcome PrintHistory(const QString &historyPath, PrintTarget &target, const PrintContext &context)
{
    const auto document = BuildHistoryDocumentFromFile(historyPath, context);
    if (!document) {
        target.tellFailure(QFileInfo::exists(historyPath)
                               ? QStringLiteral("The donation history could not be read, so nothing was printed.")
                               : QStringLiteral("There is no donation history to print yet."));
        return PrintOutcome::NotPrinted;
    }
    return PrintOnDefaultPrinter(*document, target, true);
}

PrintOutcome PrintMessage(const MessagePrint &message, PrintTarget &target, const PrintContext &context)
{
    return PrintOnDefaultPrinter(BuildMessageDocument(message, context), target, false);
}
