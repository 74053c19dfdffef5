// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/printing.h"

#include <QPrinterInfo>
#include <QProgressDialog>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// Printing on the desktop's default printer, without a print dialog. When
// there is no printer or the job cannot be sent, the donor is told so and
// may keep the same document as a PDF file instead; nothing is ever reported
// as printed that was not handed to the printer.

enum class PrintOutcome {
    Printed,      // handed to the default printer
    SavedAsPdf,   // no printer or the job failed; the donor saved it as PDF
    NotPrinted,   // nothing to print, the donor declined, or saving failed
    Cancelled,    // the donor stopped the job; the printer job was aborted
};

// Told after each page drawn: pages done and pages in all. False stops the
// job, which is then aborted.
using PrintProgress = std::function<bool(qsizetype done, qsizetype total)>;

// What printing asks of the desktop. The default members use the real
// printer list, wait window, message boxes and file dialog; tests override.
class WaitWindowSlot;

class PrintTarget
{
public:
    // Without a wait window no printing notice is shown.
    explicit PrintTarget(QWidget *parent = nullptr, WaitWindowSlot *wait = nullptr)
        : m_parent(parent), m_wait(wait) {}
    virtual ~PrintTarget();
    Q_DISABLE_COPY_MOVE(PrintTarget)

    // QPrinterInfo::defaultPrinter(); a null info when there is none.
    virtual QPrinterInfo defaultPrinter() const;
    // The printing notice, for session and history documents.
    virtual void showPrintingNotice();
    // reason says why the document was not printed. Returns where to save
    // it as PDF; empty when the donor declines.
    virtual QString askPdfPath(const QString &reason);
    virtual void tellFailure(const QString &text);
    // Progress of the job being drawn; false when the donor cancelled it.
    // The default shows a window-modal progress dialog with Cancel once
    // the job has taken a second and is not about to end.
    virtual bool reportProgress(qsizetype done, qsizetype total);
    // The job ended, however: the progress dialog goes.
    virtual void endProgress();
    QProgressDialog *progressDialog() const { return m_progress.get(); }

protected:
    QWidget *parent() const { return m_parent; }

private:
    QWidget *m_parent;
    WaitWindowSlot *m_wait;
    std::unique_ptr<QProgressDialog> m_progress;
};

// The wait window with " Alvora - Printing..." and "Sending data to the
// default Printer. Please wait...", closing itself after 1500 ms.
void ShowPrintingNotice(WaitWindowSlot &wait);

// Page margins of at least MinimumMarginMm on every side, more where the
// printer cannot print that close to the edge.
inline constexpr qreal MinimumMarginMm = 10;
void SetPrintMargins(QPrinter &printer);
// The document on the printer's pages, measured with its fonts (after
// SetPrintMargins), in device units from the top left of the margins.
QList<PrintPage> LayOutForPrinter(const PrintDocument &document, QPrinter &printer);

enum class RenderStatus { Rendered, Failed, Cancelled };
// Sets the margins, draws the document on printer (real or PDF: the same
// code for both) and ends the job. Failed, with errorText, when the job could
// not be started, a page could not be added, or the printer reports an
// error; Cancelled when progress said stop, the job then aborted.
RenderStatus RenderDocument(const PrintDocument &document, QPrinter &printer, QString *errorText = nullptr,
                            const PrintProgress &progress = {});
// The document as a PDF file at path, replaced whole or not at all;
// *cancelled tells a stop through progress from a failure.
bool SaveDocumentAsPdf(const PrintDocument &document, const QString &path, QString *errorText = nullptr,
                       const PrintProgress &progress = {}, bool *cancelled = nullptr);

// The document on target's default printer, falling back to the PDF offer.
// withNotice: show the printing notice once a printer is there.
PrintOutcome PrintOnDefaultPrinter(const PrintDocument &document, PrintTarget &target, bool withNotice);

// "Print this session": nothing to print (told) when the summary is not one
// of a finished checkout.
PrintOutcome PrintSession(const SessionPrint &session, PrintTarget &target,
                          const PrintContext &context = PrintContext::current());
// "Print History": a history file that is missing or unreadable is told and
// nothing is printed.
PrintOutcome PrintHistory(const QString &historyPath, PrintTarget &target,
                          const PrintContext &context = PrintContext::current());
// The composer's "&Print": no printing notice.
PrintOutcome PrintMessage(const MessagePrint &message, PrintTarget &target,
                          const PrintContext &context = PrintContext::current());
