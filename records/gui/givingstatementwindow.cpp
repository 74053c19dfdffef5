#include "records/gui/givingstatementwindow.h"

#include "core/config.h"
#include "core/datapaths.h"
#include "core/gui/desktoplook.h"
#include "core/gui/messagebox.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTextOption>
#include <QVBoxLayout>

#include <cmath>

namespace {

enum Column { ItemColumn, AmountColumn, FromColumn, MethodColumn, ProofColumn, CertificateColumn, ColumnCount };

// Dark red on a light theme, a readable red on a dark one.
QColor warningColour(const QColor &background)
{
    return DesktopLook::readable(QColor(0xb0, 0, 0), background);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString checkoutHeading(const StatementCheckout &c)
{
    const QString id = c.hasTransactionLine() ? c.transactionId : QStringLiteral("(transaction line missing)");
    return CheckoutDateText(c) + QStringLiteral("   Transaction ID: ") + id;
}

QString unreadableText(const UnreadableLine &line)
{
    return QStringLiteral("Unreadable line %1 (%2): %3")
        .arg(line.lineNumber)
        .arg(UnreadableReasonText(line.reason), line.text.trimmed());
}

QString givenText(const StatementTotals &t)
{
    return QStringLiteral("Given: ") + StatementMoneyText(t.given);
}

QString feesText(const StatementTotals &t)
{
    return QStringLiteral("Fees: %1 (ALV Fee %2, CC Fee %3)")
        .arg(StatementMoneyText(t.fees), StatementMoneyText(t.serviceFees), StatementMoneyText(t.cardFees));
}

QString paidText(const StatementTotals &t)
{
    return QStringLiteral("Paid: ") + StatementMoneyText(t.paid);
}

QString unreadableCountText(const YearStatement &s)
{
    const int count = s.unreadableCount();
    if (count == 0)
        return QStringLiteral("Unreadable history lines: none");
    return QStringLiteral("Unreadable history lines: %1, listed above and left out of the totals").arg(count);
}

QString checkoutCountText(const YearStatement &s)
{
    QString text = QStringLiteral("Checkouts: %1, gifts: %2").arg(s.checkouts.size()).arg(s.giftCount());
    if (const int incomplete = s.incompleteCount(); incomplete > 0)
        text += QStringLiteral(", incomplete records: %1").arg(incomplete);
    return text;
}

// Paragraphs laid out down the pages of a PDF writer in one column, so a
// text extractor reads them in order; a new page when the next one would
// not fit. Long texts wrap at blanks, or anywhere when a word alone is too
// wide: nothing of a name or a damaged line is cut off.
class PdfLines final
{
public:
    PdfLines(QPdfWriter &writer, QPainter &painter)
        : m_writer(writer)
        , m_painter(painter)
        , m_page(painter.viewport())
        , m_y(m_page.top())
    {
        m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // indent in average character widths of the font.
    void line(const QString &text, const QFont &font, int indent = 0)
    {
        m_painter.setFont(font);
        const int left = m_page.left() + indent * m_painter.fontMetrics().averageCharWidth();
        QRectF box(left, 0, m_page.right() - left, 1 << 20);
        box.setHeight(m_painter.boundingRect(box, text, m_option).height());
        ensureRoom(int(box.height()));
        box.moveTop(m_y);
        m_painter.drawText(box, text, m_option);
        m_y += int(std::ceil(box.height()));
    }

    void space()
    {
        m_y += m_painter.fontMetrics().height() / 2;
    }

    bool ok() const { return m_ok; }

private:
    void ensureRoom(int height)
    {
        if (m_y + height <= m_page.bottom() || m_y == m_page.top())
            return;
        if (!m_writer.newPage())
            m_ok = false;
        m_y = m_page.top();
    }

    QPdfWriter &m_writer;
    QPainter &m_painter;
    QRect m_page;
    int m_y;
    QTextOption m_option;
    bool m_ok = true;
};

// A step that can pass a second: its progress shows, with Cancel, once it
// has run the minimum duration and the rest is expected to take as long.
class StepProgress final
{
public:
    StepProgress(QWidget *parent, const QString &label, int minimumMs)
        : m_dialog(label, QStringLiteral("Cancel"), 0, Steps, parent)
    {
        m_dialog.setObjectName(QStringLiteral("dlgProgress"));
        m_dialog.setWindowTitle(ProductName() + QStringLiteral(" - Giving Statement"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.setMinimumDuration(minimumMs);
        m_dialog.setValue(0);
    }

    StatementProgress callback()
    {
        return [this](qint64 done, qint64 total) {
            if (total > 0)
                m_dialog.setValue(int(qBound(qint64(0), done * Steps / total, qint64(Steps))));
            return !m_dialog.wasCanceled();
        };
    }

private:
    static constexpr int Steps = 1000;
    QProgressDialog m_dialog;
};

} // namespace

GivingStatementWindow::GivingStatementWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStatement"));
    setWindowTitle(QStringLiteral("Giving Statement"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(QStringLiteral("The gifts of one calendar year from the donation history, with totals"));
    setSizeGripEnabled(true);

    lblYear = new QLabel(QStringLiteral("&Year:"), this);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    cboYear = new QComboBox(this);
    cboYear->setObjectName(QStringLiteral("cboYear"));
    cboYear->setAccessibleName(QStringLiteral("Year"));
    cboYear->setAccessibleDescription(QStringLiteral("The calendar year of the statement, newest first"));
    cboYear->setToolTip(QStringLiteral("The calendar year of the statement"));
    lblYear->setBuddy(cboYear);
    connect(cboYear, &QComboBox::currentIndexChanged, this, &GivingStatementWindow::yearChosen);

    lblList = new QLabel(QStringLiteral("Checkouts and &gifts:"), this);
    lblList->setObjectName(QStringLiteral("lblList"));
    tvwStatement = new QTreeWidget(this);
    tvwStatement->setObjectName(QStringLiteral("tvwStatement"));
    tvwStatement->setAccessibleName(QStringLiteral("Checkouts and gifts"));
    tvwStatement->setAccessibleDescription(
        QStringLiteral("Each checkout of the year with its gifts, fees and payment"));
    tvwStatement->setColumnCount(ColumnCount);
    tvwStatement->setHeaderLabels({QStringLiteral("Checkout / Organization"), QStringLiteral("Amount"),
                                   QStringLiteral("From"), QStringLiteral("Method"), QStringLiteral("Send Proof"),
                                   QStringLiteral("Tax Certificate")});
    tvwStatement->setRootIsDecorated(true);
    tvwStatement->setUniformRowHeights(false);
    tvwStatement->setSelectionMode(QAbstractItemView::SingleSelection);
    tvwStatement->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwStatement->header()->setStretchLastSection(false);
    tvwStatement->header()->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
    tvwStatement->header()->setSectionResizeMode(FromColumn, QHeaderView::Stretch);
    for (int c : {AmountColumn, MethodColumn, ProofColumn, CertificateColumn})
        tvwStatement->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    lblList->setBuddy(tvwStatement);

    auto makeTotal = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1StringView(name));
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    lblGiven = makeTotal("lblGiven");
    lblFees = makeTotal("lblFees");
    lblPaid = makeTotal("lblPaid");
    lblCheckouts = makeTotal("lblCheckouts");
    lblUnreadable = makeTotal("lblUnreadable");
    lblStatus = makeTotal("lblStatus");
    lblStatus->setWordWrap(true);
    QFont bold = lblGiven->font();
    bold.setBold(true);
    for (QLabel *l : {lblGiven, lblFees, lblPaid})
        l->setFont(bold);

    // U+2026: the ellipsis of a command that asks for more.
    cmdPdf = new QPushButton(QStringLiteral("Save as &PDF\u2026"), this);
    cmdPdf->setObjectName(QStringLiteral("cmdPdf"));
    cmdPdf->setAccessibleName(QStringLiteral("Save as PDF"));
    cmdPdf->setAccessibleDescription(QStringLiteral("Saves the statement of the chosen year as a PDF document"));
    cmdCsv = new QPushButton(QStringLiteral("Save as &CSV\u2026"), this);
    cmdCsv->setObjectName(QStringLiteral("cmdCsv"));
    cmdCsv->setAccessibleName(QStringLiteral("Save as CSV"));
    cmdCsv->setAccessibleDescription(QStringLiteral("Saves the statement of the chosen year as a CSV table"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAccessibleName(QStringLiteral("Close"));
    // Enter presses the focused button; elsewhere it does nothing, so it
    // never closes the window by surprise. Escape closes it.
    for (QPushButton *b : {cmdPdf, cmdCsv, cmdClose}) {
        b->setAutoDefault(true);
        b->setDefault(false);
    }
    connect(cmdPdf, &QPushButton::clicked, this, [this] { saveAsPdf(); });
    connect(cmdCsv, &QPushButton::clicked, this, [this] { saveAsCsv(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(lblYear);
    yearRow->addWidget(cboYear);
    yearRow->addStretch();

    auto *totals = new QGridLayout;
    totals->addWidget(lblGiven, 0, 0);
    totals->addWidget(lblFees, 0, 1);
    totals->addWidget(lblPaid, 0, 2);
    totals->addWidget(lblCheckouts, 1, 0);
    totals->addWidget(lblUnreadable, 1, 1, 1, 2);
    totals->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(cmdPdf);
    buttons->addWidget(cmdCsv);
    buttons->addWidget(cmdClose);

    auto *column = new QVBoxLayout(this);
    column->addLayout(yearRow);
    column->addWidget(lblList);
    column->addWidget(tvwStatement, 1);
    column->addLayout(totals);
    column->addLayout(buttons);

    setTabOrder(cboYear, tvwStatement);
    setTabOrder(tvwStatement, cmdPdf);
    setTabOrder(cmdPdf, cmdCsv);
    setTabOrder(cmdCsv, cmdClose);

    resize(760, 480);
    setHistory(GivingHistory());
    DesktopLook::whenDesktopChanges(this, [this] {
        restyleRows();
        showTotals();
    });
}

GivingStatementWindow::~GivingStatementWindow() = default;

bool GivingStatementWindow::loadHistory(const QString &historyPath)
{
    GivingHistory history;
    {
        // Over the window once it is shown, else over the one it opens from.
        StepProgress progress(isVisible() || !parentWidget() ? this : parentWidget(),
                              QStringLiteral("Reading the donation history\u2026"), m_progressMinimumMs);
        history = GivingHistory::readFile(historyPath, progress.callback());
    }
    if (history.status() == GivingHistory::Status::Cancelled)
        return false;
    setHistory(history);
    return true;
}

void GivingStatementWindow::setHistory(const GivingHistory &history)
{
    m_history = history;
    const QSignalBlocker block(cboYear);
    cboYear->clear();
    for (int year : m_history.years())
        cboYear->addItem(QString::number(year), year);
    cboYear->setEnabled(cboYear->count() > 0);
    cboYear->setCurrentIndex(cboYear->count() > 0 ? 0 : -1);
    setStatus(QString());
    yearChosen(cboYear->currentIndex());
}

int GivingStatementWindow::selectedYear() const
{
    return cboYear->currentIndex() < 0 ? 0 : cboYear->currentData().toInt();
}

void GivingStatementWindow::selectYear(int year)
{
    const int index = cboYear->findData(year);
    if (index >= 0)
        cboYear->setCurrentIndex(index);
}

void GivingStatementWindow::yearChosen(int index)
{
    m_statement = index < 0 ? YearStatement() : m_history.statementFor(cboYear->itemData(index).toInt());
    if (index < 0)
        m_statement.undated = m_history.undated();
    showStatement();
    showTotals();
}

namespace {

// The rows of one statement, made before any of them is in the tree: a row
// added to a shown tree, or a span set while rows are still being added,
// makes the view lay the whole tree out again, which grows with the square
// of the rows.
class StatementRows final
{
public:
    StatementRows(const QFont &headingFont, const QColor &warning)
        : m_headingFont(headingFont)
        , m_warning(warning)
    {
    }

    QTreeWidgetItem *heading(const QString &text)
    {
        auto *item = new QTreeWidgetItem(QStringList{text});
        item->setFont(ItemColumn, m_headingFont);
        m_top.append(item);
        m_spanned.append(item);
        return item;
    }

    // A row over all columns under a heading (or at the top without one).
    QTreeWidgetItem *note(QTreeWidgetItem *under, const QString &text)
    {
        auto *item = new QTreeWidgetItem(QStringList{text});
        if (under)
            under->addChild(item);
        else
            m_top.append(item);
        m_spanned.append(item);
        return item;
    }

    void unreadable(QTreeWidgetItem *under, const UnreadableLine &line)
    {
        QTreeWidgetItem *item = note(under, unreadableText(line));
        item->setForeground(ItemColumn, m_warning);
        // The damaged line is outside text: a tooltip would draw its markup.
        // Escaped, its blanks kept (bar the indent), long lines wrapped.
        item->setToolTip(ItemColumn, QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>")
                                         .arg(line.text.trimmed().toHtmlEscaped()));
    }

    // All rows go in at once, then the spans are set in the order the rows
    // are shown, which the view finds each next to the one before.
    void putInto(QTreeWidget *tree)
    {
        tree->addTopLevelItems(m_top);
        tree->expandAll();
        for (QTreeWidgetItem *item : std::as_const(m_spanned))
            item->setFirstColumnSpanned(true);
    }

private:
    QFont m_headingFont;
    QList<QTreeWidgetItem *> m_top;
    QList<QTreeWidgetItem *> m_spanned;
    QColor m_warning;
};

} // namespace

void GivingStatementWindow::showStatement()
{
    tvwStatement->clear();
    QFont headingFont = tvwStatement->font();
    headingFont.setBold(true);
    const QColor warning = warningColour(tvwStatement->palette().color(QPalette::Base));
    StatementRows rows(headingFont, warning);
    if (m_history.status() != GivingHistory::Status::Read || m_history.checkouts().isEmpty()) {
        QString text = QStringLiteral("There is no donation history yet.");
        if (m_history.status() == GivingHistory::Status::Unreadable)
            text = QStringLiteral("The donation history file could not be read.");
        else if (m_history.status() == GivingHistory::Status::Read && !m_history.undated().isEmpty())
            text = QStringLiteral("The donation history holds no readable checkout.");
        rows.note(nullptr, text);
    }

    for (const StatementCheckout &c : m_statement.checkouts) {
        QTreeWidgetItem *heading = rows.heading(checkoutHeading(c));
        // A damaged line shows where it stood among the gifts.
        qsizetype nextBad = 0;
        for (const StatementGift &g : c.gifts) {
            while (nextBad < c.unreadable.size() && c.unreadable[nextBad].lineNumber < g.lineNumber)
                rows.unreadable(heading, c.unreadable[nextBad++]);
            auto *item = new QTreeWidgetItem(heading);
            item->setText(ItemColumn, g.organization);
            item->setText(AmountColumn, StatementMoneyText(g.amount));
            item->setTextAlignment(AmountColumn, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(FromColumn, g.from);
            item->setText(MethodColumn, g.method);
            item->setText(ProofColumn, yesNo(g.sendProof));
            item->setText(CertificateColumn, yesNo(g.taxCertificate));
        }
        while (nextBad < c.unreadable.size())
            rows.unreadable(heading, c.unreadable[nextBad++]);
        if (c.hasPaymentLine()) {
            const QList<QPair<QString, Money>> lines = {{QStringLiteral("ALV Fee"), *c.serviceFee},
                                                        {QStringLiteral("CC Fee"), *c.cardFee},
                                                        {QStringLiteral("Payment"), *c.payment}};
            for (const auto &[caption, amount] : lines) {
                auto *item = new QTreeWidgetItem(heading, {caption, StatementMoneyText(amount)});
                item->setTextAlignment(AmountColumn, Qt::AlignRight | Qt::AlignVCenter);
            }
        } else {
            rows.note(heading, QStringLiteral("Payment line missing"))->setForeground(ItemColumn, warning);
        }
    }
    if (!m_statement.undated.isEmpty()) {
        QTreeWidgetItem *heading = rows.heading(QStringLiteral("History lines outside any dated checkout"));
        for (const UnreadableLine &bad : m_statement.undated)
            rows.unreadable(heading, bad);
    }
    rows.putInto(tvwStatement);
    if (tvwStatement->topLevelItemCount() > 0)
        tvwStatement->setCurrentItem(tvwStatement->topLevelItem(0));
}

// After a theme or font switch: the headings' bold font and the warnings'
// colour as the rows would get them now, the selection and the open
// checkouts kept.
void GivingStatementWindow::restyleRows()
{
    QFont headingFont = tvwStatement->font();
    headingFont.setBold(true);
    const QColor warning = warningColour(tvwStatement->palette().color(QPalette::Base));
    for (QTreeWidgetItemIterator it(tvwStatement); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (item->font(ItemColumn).bold())
            item->setFont(ItemColumn, headingFont);
        if (item->foreground(ItemColumn).style() != Qt::NoBrush)
            item->setForeground(ItemColumn, warning);
    }
}

void GivingStatementWindow::showTotals()
{
    const bool any = !m_statement.checkouts.isEmpty();
    const StatementTotals &t = m_statement.totals;
    lblGiven->setText(any ? givenText(t) : QStringLiteral("Given: -"));
    lblFees->setText(any ? feesText(t) : QStringLiteral("Fees: -"));
    lblPaid->setText(any ? paidText(t) : QStringLiteral("Paid: -"));
    lblCheckouts->setText(checkoutCountText(m_statement));
    lblUnreadable->setText(unreadableCountText(m_statement));
    // From the window's palette: the label's own is the one set last time,
    // perhaps in another theme.
    QPalette warn = palette();
    if (m_statement.unreadableCount() > 0 || t.overflowed())
        warn.setColor(QPalette::WindowText, warningColour(warn.color(QPalette::Window)));
    lblUnreadable->setPalette(warn);
    for (QLabel *l : {lblGiven, lblFees, lblPaid, lblCheckouts, lblUnreadable})
        l->setAccessibleName(l->text());
    cmdPdf->setEnabled(any);
    cmdCsv->setEnabled(any);
}

void GivingStatementWindow::setStatus(const QString &text)
{
    lblStatus->setText(text);
    lblStatus->setAccessibleName(text.isEmpty() ? QStringLiteral("Status") : text);
}

void GivingStatementWindow::setSaveFileNameHook(SaveFileNameHook hook)
{
    m_askFileName = std::move(hook);
}

QString GivingStatementWindow::askFileName(const QString &caption, const QString &fileName, const QString &filter)
{
    const QString suggested = QDir(SaveStartFolder()).filePath(fileName);
    if (m_askFileName)
        return m_askFileName(caption, suggested, filter);
    return QFileDialog::getSaveFileName(this, caption, suggested, filter);
}

bool GivingStatementWindow::save(const QString &path, const QByteArray &bytes)
{
    QString error;
    if (bytes.isEmpty())
        error = QStringLiteral("the document could not be made");
    else if (WriteStatementFile(path, bytes, &error)) {
        setStatus(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    setStatus(QString());
    ShownMessage message;
    message.title = ProductName() + QStringLiteral(" - Giving Statement");
    message.text = QStringLiteral("The statement could not be saved to %1: %2")
                       .arg(QDir::toNativeSeparators(path), error);
    message.icon = QMessageBox::Warning;
    ShowMessageBox(message);
    return false;
}

namespace {

// A name typed without a suffix gets the document's own.
QString withSuffix(QString path, const QString &suffix)
{
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    return path;
}

} // namespace

bool GivingStatementWindow::saveAsPdf()
{
    if (m_statement.checkouts.isEmpty())
        return false;
    const QString path = withSuffix(
        askFileName(QStringLiteral("Save as PDF"), QStringLiteral("Giving Statement %1.pdf").arg(m_statement.year),
                    QStringLiteral("PDF documents (*.pdf)")),
        QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    QByteArray pdf;
    {
        StepProgress progress(this, QStringLiteral("Making the PDF document\u2026"), m_progressMinimumMs);
        bool cancelled = false;
        pdf = StatementPdf(m_statement, [&, report = progress.callback()](qint64 done, qint64 total) {
            cancelled = !report(done, total);
            return !cancelled;
        });
        // Cancelled: nothing is written and nothing needs telling.
        if (cancelled)
            return false;
    }
    return save(path, pdf);
}

bool GivingStatementWindow::saveAsCsv()
{
    if (m_statement.checkouts.isEmpty())
        return false;
    const QString path = withSuffix(
        askFileName(QStringLiteral("Save as CSV"), QStringLiteral("Giving Statement %1.csv").arg(m_statement.year),
                    QStringLiteral("CSV tables (*.csv)")),
        QStringLiteral("csv"));
    if (path.isEmpty())
        return false;
    return save(path, StatementCsv(m_statement));
}

QByteArray StatementPdf(const YearStatement &statement, const StatementProgress &progress)
{
    const qint64 total = statement.checkouts.size();
    qint64 done = 0;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(ProductName() + QStringLiteral(" - Giving Statement %1").arg(statement.year));
        writer.setCreator(ProductName());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        writer.setResolution(300);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        PdfLines out(writer, painter);

        QFont body(QStringLiteral("DejaVu Sans"));
        body.setStyleHint(QFont::SansSerif);
        body.setPointSizeF(9.5);
        QFont bold = body;
        bold.setBold(true);
        QFont title = bold;
        title.setPointSizeF(15);
        QFont small = body;
        small.setPointSizeF(8);

        out.line(ProductName() + QStringLiteral(" - Giving Statement %1").arg(statement.year), title);
        out.line(QStringLiteral("The checkouts of the calendar year %1 from the donation history, made on %2.")
                     .arg(statement.year)
                     .arg(QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"))),
                 small);
        for (const StatementCheckout &c : statement.checkouts) {
            if (progress && done % 32 == 0 && !progress(done, total))
                return {};
            ++done;
            out.space();
            out.line(checkoutHeading(c), bold);
            qsizetype nextBad = 0;
            for (const StatementGift &g : c.gifts) {
                while (nextBad < c.unreadable.size() && c.unreadable[nextBad].lineNumber < g.lineNumber)
                    out.line(unreadableText(c.unreadable[nextBad++]), body, 2);
                QString details = QStringLiteral("From: ") + g.from + QStringLiteral("   Method: ") + g.method;
                QStringList marks;
                if (g.sendProof)
                    marks << QStringLiteral("Send Proof");
                if (g.taxCertificate)
                    marks << QStringLiteral("Tax Certificate");
                if (!marks.isEmpty())
                    details += QStringLiteral("   ") + marks.join(QStringLiteral(", "));
                out.line(g.organization + QStringLiteral("   ") + StatementMoneyText(g.amount), body, 2);
                out.line(details, small, 6);
            }
            while (nextBad < c.unreadable.size())
                out.line(unreadableText(c.unreadable[nextBad++]), body, 2);
            if (c.hasPaymentLine()) {
                out.line(QStringLiteral("Payment %1   ALV Fee %2   CC Fee %3")
                             .arg(StatementMoneyText(c.payment), StatementMoneyText(c.serviceFee),
                                  StatementMoneyText(c.cardFee)),
                         body, 2);
            } else {
                out.line(QStringLiteral("Payment line missing"), body, 2);
            }
        }
        if (!statement.undated.isEmpty()) {
            out.space();
            out.line(QStringLiteral("History lines outside any dated checkout"), bold);
            for (const UnreadableLine &bad : statement.undated)
                out.line(unreadableText(bad), body, 2);
        }

        out.space();
        out.space();
        out.line(QStringLiteral("Totals %1").arg(statement.year), bold);
        out.line(givenText(statement.totals), bold, 2);
        out.line(feesText(statement.totals), bold, 2);
        out.line(paidText(statement.totals), bold, 2);
        out.line(checkoutCountText(statement), body, 2);
        out.line(unreadableCountText(statement), body, 2);
        if (!painter.end() || !out.ok())
            return {};
        if (progress && !progress(total, total))
            return {};
    }
    return buffer.data();
}

GivingStatementWindow *ShowGivingStatement(const QString &historyPath, QWidget *parent)
{
    GivingStatementWindow *window =
        parent ? parent->findChild<GivingStatementWindow *>(QStringLiteral("frmStatement"),
                                                            Qt::FindDirectChildrenOnly)
               : nullptr;
    if (!window) {
        window = new GivingStatementWindow(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!window->loadHistory(historyPath) && !window->isVisible()) {
        window->deleteLater();
        return nullptr;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
