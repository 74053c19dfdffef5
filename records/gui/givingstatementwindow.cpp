// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/givingstatementwindow.h"

#include "core/config.h"
#include "core/datapaths.h"
#include "core/gui/desktoplook.h"
#include "records/gui/yearcharts.h"
#include "core/gui/messagebox.h"
#include "core/gui/showndate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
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

// The content-sized columns ask every row near the shown ones for its width
// each time the header lays itself out, which a long year makes slow: the
// widths are worked out once for each filling and kept until the rows, the
// font or the style change.
class StatementTree final : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

    // Has to be called after rows are added or removed, since the tree does not notice by itself
    // that its kept widths are out of date.
    void contentsChanged() { m_widths.clear(); }

protected:
    // The header asks here for each column set to ResizeToContents. The first question after a
    // clearing measures the rows through the base class, later ones get the stored number. The
    // function is const, hence the mutable hash.
    int sizeHintForColumn(int column) const override
    {
        if (const auto it = m_widths.constFind(column); it != m_widths.cend())
            return *it;
        const int width = QTreeWidget::sizeHintForColumn(column);
        m_widths.insert(column, width);
        return width;
    }

    void changeEvent(QEvent *event) override
    {
        // Cleared before the base class handles the event, so a layout it starts already measures
        // with the new font or style.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            contentsChanged();
        QTreeWidget::changeEvent(event);
    }

private:
    mutable QHash<int, int> m_widths;
};

// The order matches the header labels set in the constructor and the cases in the rows' data()
// functions; ColumnCount stays last so that it equals the number of columns.
enum Column { ItemColumn, AmountColumn, FromColumn, MethodColumn, ProofColumn, CertificateColumn, ColumnCount };

// Dark red on a light theme, a readable red on a dark one.
QColor warningColour(const QColor &background)
{
    return DesktopLook::readable(QColor(0xb0, 0, 0), background);
}

// The window speaks the donor's language; the PDF document, a file made
// from the history, keeps the history's English and its date forms.
enum class Speech { Window, Document };

// Callers wrap the literal in QT_TRANSLATE_NOOP with the same context, because the translation
// tools cannot find a text that reaches translate() through a variable.
QString say(Speech speech, const char *text)
{
    return speech == Speech::Window ? QCoreApplication::translate("GivingStatementWindow", text)
                                    : QString::fromUtf8(text);
}

QString yesNo(bool value)
{
    return value ? say(Speech::Window, QT_TRANSLATE_NOOP("GivingStatementWindow", "Yes"))
                 : say(Speech::Window, QT_TRANSLATE_NOOP("GivingStatementWindow", "No"));
}

// The history's own words for an anonymous gift and the two deliveries, as
// the window shows them.
QString shownFrom(const QString &from)
{
    // Compared with the exact word stored in the history; another name passes through as it was
    // written, and the stored value itself is not changed.
    if (from == QLatin1String("Anonymous"))
        return say(Speech::Window, QT_TRANSLATE_NOOP("GivingStatementWindow", "Anonymous"));
    return from;
}

QString shownMethod(const QString &method)
{
    // A method that is neither of the two known words is shown unchanged instead of being hidden.
    if (method == QLatin1String("Pool"))
        return say(Speech::Window, QT_TRANSLATE_NOOP("GivingStatementWindow", "Pool"));
    if (method == QLatin1String("Stand-alone"))
        return say(Speech::Window, QT_TRANSLATE_NOOP("GivingStatementWindow", "Stand-alone"));
    return method;
}

QString checkoutHeading(const StatementCheckout &c, Speech speech)
{
    // A missing or unreadable transaction line leaves the id empty; the heading then says so where
    // the id would stand.
    const QString id = c.hasTransactionLine()
        ? c.transactionId
        : say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow", "(transaction line missing)"));
    // Under the C locale (none chosen) the window keeps the history's form.
    const QLocale locale = QLocale::system();
    const QString date = speech == Speech::Window && locale.language() != QLocale::C
        ? ShownDate(c.date, QString(), locale) + QLatin1Char(' ') + locale.toString(c.time, QLocale::ShortFormat)
        : CheckoutDateText(c);
    return date + say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow", "   Transaction ID: ")) + id;
}

QString unreadableText(const UnreadableLine &line, Speech speech)
{
    // The line number fills %1 first, then reason and text go in together. The two-argument arg()
    // replaces both in one pass, so a damaged line that itself contains "%3" is not filled in
    // again. For the window, the English reason text is the key for its translation.
    return say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow", "Unreadable line %1 (%2): %3"))
        .arg(line.lineNumber)
        .arg(speech == Speech::Window
                 ? QCoreApplication::translate("GivingStatement", UnreadableReasonText(line.reason).toLatin1().constData())
                 : UnreadableReasonText(line.reason),
             line.text.trimmed());
}

QString givenText(const StatementTotals &t, Speech speech)
{
    // A sum that did not fit arrives as nullopt and reads "overflow", so no clipped amount is
    // shown; feesText and paidText work the same way.
    return say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow", "Given: ")) + StatementMoneyText(t.given);
}

QString feesText(const StatementTotals &t, Speech speech)
{
    return say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow", "Fees: %1 (ALV Fee %2, CC Fee %3)"))
        .arg(StatementMoneyText(t.fees), StatementMoneyText(t.serviceFees), StatementMoneyText(t.cardFees));
}

QString paidText(const StatementTotals &t, Speech speech)
{
    return say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow", "Paid: ")) + StatementMoneyText(t.paid);
}

QString unreadableCountText(const YearStatement &s, Speech speech)
{
    const int count = s.unreadableCount();
    // None gets a wording of its own, as "listed above" would point at nothing. Both users of the
    // text place it below the rows: the window under the tree, the PDF in its closing totals.
    if (count == 0)
        return say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow", "Unreadable history lines: none"));
    return say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow",
                                         "Unreadable history lines: %1, listed above and left out of the totals"))
        .arg(count);
}

QString checkoutCountText(const YearStatement &s, Speech speech)
{
    QString text = say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow", "Checkouts: %1, gifts: %2"))
                       .arg(s.checkouts.size())
                       .arg(s.giftCount());
    // Incomplete records are named only when there are some: two checkouts with five gifts and no
    // damage read "Checkouts: 2, gifts: 5".
    if (const int incomplete = s.incompleteCount(); incomplete > 0)
        text += say(speech, QT_TRANSLATE_NOOP("GivingStatementWindow", ", incomplete records: %1")).arg(incomplete);
    return text;
}

// Paragraphs laid out down the pages of a PDF writer in one column, so a
// text extractor reads them in order; a new page when the next one would
// not fit. Long texts wrap at blanks, or anywhere when a word alone is too
// wide: nothing of a name or a damaged line is cut off.
class PdfLines final
{
public:
    // The painter must already be active on the writer, since the page area is taken from its
    // viewport in device units. Writing starts at the top of that area.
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
        // The font goes in first because the indent is measured with it: an indent of 6 in the
        // small font is narrower than 6 in the body font.
        m_painter.setFont(font);
        const int left = m_page.left() + indent * m_painter.fontMetrics().averageCharWidth();
        // The width is fixed and the height is far more than a page, so that boundingRect can wrap
        // the text freely and tell the height it really needs.
        QRectF box(left, 0, m_page.right() - left, 1 << 20);
        box.setHeight(m_painter.boundingRect(box, text, m_option).height());
        ensureRoom(int(box.height()));
        // Placed only after ensureRoom, which may have moved m_y to the top of a new page.
        box.moveTop(m_y);
        m_painter.drawText(box, text, m_option);
        // Rounded up so that the next paragraph cannot overlap this one: a height of 40.3 moves on
        // by 41.
        m_y += int(std::ceil(box.height()));
    }

    void space()
    {
        // Half a line of the font used last, so the gap depends on what was written before it.
        m_y += m_painter.fontMetrics().height() / 2;
    }

    bool ok() const { return m_ok; }

private:
    void ensureRoom(int height)
    {
        // Nothing happens when the text fits, or when the page is still empty: a text taller than
        // a whole page would find no more room on the next one and would only leave a blank page
        // behind.
        if (m_y + height <= m_page.bottom() || m_y == m_page.top())
            return;
        // A failed page is remembered and not reported at once; StatementPdf asks ok() at the end
        // and then drops the document.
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
        : m_dialog(label, QCoreApplication::translate("GivingStatementWindow", "Cancel"), 0, Steps, parent)
    {
        m_dialog.setObjectName(QStringLiteral("dlgProgress"));
        m_dialog.setWindowTitle(ProductName() + QCoreApplication::translate("GivingStatementWindow", " - Giving Statement"));
        // A modal progress dialog handles waiting events inside setValue, which is how a click on
        // Cancel gets through while the step keeps the thread busy.
        m_dialog.setWindowModality(Qt::WindowModal);
        // The dialog neither resets nor closes itself on reaching the end of its range; it goes
        // when the StepProgress leaves its scope.
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.setMinimumDuration(minimumMs);
        // The start value has to be set at once, as the dialog measures from it how long the step
        // is going to take.
        m_dialog.setValue(0);
    }

    // The returned function holds this object's address, so the StepProgress must outlive every
    // call of it.
    StatementProgress callback()
    {
        return [this](qint64 done, qint64 total) {
            // The step's own units are scaled to 1000 parts: 64 of 200 gives 64 * 1000 / 200 =
            // 320. A total of zero would divide by zero, so the bar then stays where it is while
            // Cancel is still looked at.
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
    setWindowTitle(tr("Giving Statement"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(tr("The gifts of one calendar year from the donation history, with totals"));
    setSizeGripEnabled(true);

    lblYear = new QLabel(tr("&Year:"), this);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    cboYear = new QComboBox(this);
    cboYear->setObjectName(QStringLiteral("cboYear"));
    cboYear->setAccessibleName(tr("Year"));
    cboYear->setAccessibleDescription(tr("The calendar year of the statement, newest first"));
    cboYear->setToolTip(tr("The calendar year of the statement"));
    lblYear->setBuddy(cboYear);
    // Runs for the user's choice and for selectYear alike; setHistory blocks the signal and calls
    // yearChosen itself.
    connect(cboYear, &QComboBox::currentIndexChanged, this, &GivingStatementWindow::yearChosen);

    lblList = new QLabel(tr("Checkouts and &gifts:"), this);
    lblList->setObjectName(QStringLiteral("lblList"));
    tvwStatement = new StatementTree(this);
    tvwStatement->setObjectName(QStringLiteral("tvwStatement"));
    tvwStatement->setAccessibleName(tr("Checkouts and gifts"));
    tvwStatement->setAccessibleDescription(
        tr("Each checkout of the year with its gifts, fees and payment"));
    tvwStatement->setColumnCount(ColumnCount);
    tvwStatement->setHeaderLabels({tr("Checkout / Organization"), tr("Amount"),
                                   tr("From"), tr("Method"), tr("Send Proof"),
                                   tr("Tax Certificate")});
    tvwStatement->setRootIsDecorated(true);
    tvwStatement->setUniformRowHeights(false);
    tvwStatement->setSelectionMode(QAbstractItemView::SingleSelection);
    tvwStatement->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwStatement->header()->setStretchLastSection(false);
    // The two columns of free text share the spare width; the other four take the width of their
    // contents, which StatementTree keeps between layouts.
    tvwStatement->header()->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
    tvwStatement->header()->setSectionResizeMode(FromColumn, QHeaderView::Stretch);
    for (int c : {AmountColumn, MethodColumn, ProofColumn, CertificateColumn})
        tvwStatement->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    lblList->setBuddy(tvwStatement);

    auto makeTotal = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1StringView(name));
        // The status label shows file paths, and plain text keeps a name with markup characters
        // from being drawn as rich text.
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
    cmdPdf = new QPushButton(tr("Save as &PDF…"), this);
    cmdPdf->setObjectName(QStringLiteral("cmdPdf"));
    cmdPdf->setAccessibleName(tr("Save as PDF"));
    cmdPdf->setAccessibleDescription(tr("Saves the statement of the chosen year as a PDF document"));
    cmdCsv = new QPushButton(tr("Save as &CSV…"), this);
    cmdCsv->setObjectName(QStringLiteral("cmdCsv"));
    cmdCsv->setAccessibleName(tr("Save as CSV"));
    cmdCsv->setAccessibleDescription(tr("Saves the statement of the chosen year as a CSV table"));
    cmdClose = new QPushButton(tr("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAccessibleName(tr("Close"));
    // Enter presses the focused button; elsewhere it does nothing, so it
    // never closes the window by surprise. Escape closes it.
    for (QPushButton *b : {cmdPdf, cmdCsv, cmdClose}) {
        b->setAutoDefault(true);
        b->setDefault(false);
    }
    connect(cmdPdf, &QPushButton::clicked, this, [this] { saveAsPdf(); });
    connect(cmdCsv, &QPushButton::clicked, this, [this] { saveAsCsv(); });
    // Closing through reject() treats the button and Escape alike; with WA_DeleteOnClose, which
    // ShowGivingStatement sets, it also deletes the window.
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
    // Fills the list, the labels and the button states from an empty history, so it has to come
    // after all widgets are made.
    setHistory(GivingHistory());
    // The warning colours are worked out from the palette at the time of drawing up the rows and
    // labels, so they have to be worked out again when the desktop changes.
    DesktopLook::whenDesktopChanges(this, [this] {
        restyleRows();
        showTotals();
    });
}

GivingStatementWindow::~GivingStatementWindow() = default;

bool GivingStatementWindow::loadHistory(const QString &historyPath)
{
    // Declared outside the inner block, whose end takes the progress dialog away before the window
    // is filled.
    GivingHistory history;
    {
        // Over the window once it is shown, else over the one it opens from.
        StepProgress progress(isVisible() || !parentWidget() ? this : parentWidget(),
                              tr("Reading the donation history…"), m_progressMinimumMs);
        history = GivingHistory::readFile(historyPath, progress.callback());
    }
    // After a cancel the window keeps the history it had. A missing or unreadable file is not a
    // cancel: it goes on to setHistory, and showStatement puts the reason in the tree.
    if (history.status() == GivingHistory::Status::Cancelled)
        return false;
    setHistory(history);
    return true;
}

void GivingStatementWindow::setHistory(const GivingHistory &history)
{
    m_history = history;
    // Clearing and filling the box would otherwise run yearChosen on half-filled contents. The
    // block lasts to the end of the function, so the one call below does the work, also when the
    // index is the same as before.
    const QSignalBlocker block(cboYear);
    cboYear->clear();
    for (int year : m_history.years())
        cboYear->addItem(QString::number(year), year);
    cboYear->setEnabled(cboYear->count() > 0);
    // years() gives the newest year first, so index 0 opens on the newest; -1 means that no year
    // can be chosen.
    cboYear->setCurrentIndex(cboYear->count() > 0 ? 0 : -1);
    setStatus(QString());
    yearChosen(cboYear->currentIndex());
}

int GivingStatementWindow::selectedYear() const
{
    // The answer is 0 when the history holds no checkout and so no year is chosen.
    return cboYear->currentIndex() < 0 ? 0 : cboYear->currentData().toInt();
}

void GivingStatementWindow::selectYear(int year)
{
    // A year without checkouts is not in the box, and the choice then stays as it was.
    const int index = cboYear->findData(year);
    if (index >= 0)
        cboYear->setCurrentIndex(index);
}

void GivingStatementWindow::yearChosen(int index)
{
    // Without a year there is no statementFor to bring the undated lines, so they are copied by
    // hand below; a file made up of damaged lines alone still shows them.
    m_statement = index < 0 ? YearStatement() : m_history.statementFor(cboYear->itemData(index).toInt());
    if (index < 0)
        m_statement.undated = m_history.undated();
    showStatement();
    showTotals();
}

namespace {

// A year can hold tens of thousands of rows: the gift, fee and heading rows
// answer from the statement's own values when asked, so that each is one
// allocation instead of one for each cell and each role, and the money
// texts are made only for the rows shown.
class GiftRow final : public QTreeWidgetItem
{
public:
    // The base constructor appends the row to the heading, which owns it from then on; that is why
    // showStatement can write "new GiftRow" without keeping the pointer.
    GiftRow(QTreeWidgetItem *heading, const StatementGift &gift)
        : QTreeWidgetItem(heading)
        , m_gift(gift)
    {
    }

    // The view calls this for each cell and role it draws. The texts are made anew each time, and
    // a role not answered here goes to the base class with its stored values.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            switch (column) {
            case ItemColumn: return m_gift.organization;
            case AmountColumn: return StatementMoneyText(m_gift.amount);
            case FromColumn: return shownFrom(m_gift.from);
            case MethodColumn: return shownMethod(m_gift.method);
            case ProofColumn: return yesNo(m_gift.sendProof);
            case CertificateColumn: return yesNo(m_gift.taxCertificate);
            default: break;
            }
        } else if (role == Qt::TextAlignmentRole && column == AmountColumn) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    // A copy of the gift, so the row stays valid when m_statement is replaced before the tree is
    // cleared.
    StatementGift m_gift;
};

// A fee or the payment of a checkout: its caption and amount.
class AmountRow final : public QTreeWidgetItem
{
public:
    // Joins the heading and is owned by it in the same way as a GiftRow.
    AmountRow(QTreeWidgetItem *heading, const QString &caption, const Money &amount)
        : QTreeWidgetItem(heading)
        , m_caption(caption)
        , m_amount(amount)
    {
    }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (column == ItemColumn)
                return m_caption;
            // Only the first two columns have a text; the others fall through to the base class,
            // which has nothing stored for them.
            if (column == AmountColumn)
                return StatementMoneyText(m_amount);
        } else if (role == Qt::TextAlignmentRole && column == AmountColumn) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    QString m_caption;
    Money m_amount;
};

// A checkout's heading, in the heading font, over all columns.
class HeadingRow final : public QTreeWidgetItem
{
public:
    // Built without a parent: the row stands at the top level and joins the tree in
    // StatementRows::putInto.
    HeadingRow(const QString &text, const QFont &font)
        : m_text(text)
        , m_font(font)
    {
    }

    QVariant data(int column, int role) const override
    {
        if (column == ItemColumn) {
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return m_text;
            if (role == Qt::FontRole)
                return m_font;
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    QString m_text;
    QFont m_font;
};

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

    // The returned row may be given children at once, although it is not in a tree yet; it is
    // noted for its span, which can only be set later.
    QTreeWidgetItem *heading(const QString &text)
    {
        auto *item = new HeadingRow(text, m_headingFont);
        m_top.append(item);
        m_spanned.append(item);
        return item;
    }

    // A row over all columns under a heading (or at the top without one).
    QTreeWidgetItem *note(QTreeWidgetItem *under, const QString &text)
    {
        auto *item = new QTreeWidgetItem(QStringList{text});
        // A child belongs to its heading right away, while a top-level row waits in m_top until
        // putInto.
        if (under)
            under->addChild(item);
        else
            m_top.append(item);
        m_spanned.append(item);
        return item;
    }

    void unreadable(QTreeWidgetItem *under, const UnreadableLine &line)
    {
        QTreeWidgetItem *item = note(under, unreadableText(line, Speech::Window));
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
        // The tree takes ownership here, together with the children that already hang under the
        // headings. Until this call nothing owns the top-level rows, so a filled StatementRows has
        // to be put into a tree, and only once.
        tree->addTopLevelItems(m_top);
        tree->expandAll();
        // A span set on an item outside a tree widget has no effect, so this has to follow
        // addTopLevelItems.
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
    // Deletes the rows of the previous year; a pointer to one of them must not be used afterwards.
    tvwStatement->clear();
    QFont headingFont = tvwStatement->font();
    headingFont.setBold(true);
    const QColor warning = warningColour(tvwStatement->palette().color(QPalette::Base));
    StatementRows rows(headingFont, warning);
    // One row explains an empty list. A missing file keeps the first text, an unreadable one gets
    // the second, and a file that was read but gave only undated lines gets the third, with those
    // lines listed further down.
    if (m_history.status() != GivingHistory::Status::Read || m_history.checkouts().isEmpty()) {
        QString text = tr("There is no donation history yet.");
        if (m_history.status() == GivingHistory::Status::Unreadable)
            text = tr("The donation history file could not be read.");
        else if (m_history.status() == GivingHistory::Status::Read && !m_history.undated().isEmpty())
            text = tr("The donation history holds no readable checkout.");
        rows.note(nullptr, text);
    }

    for (const StatementCheckout &c : m_statement.checkouts) {
        QTreeWidgetItem *heading = rows.heading(checkoutHeading(c, Speech::Window));
        // A damaged line shows where it stood among the gifts.
        qsizetype nextBad = 0;
        for (const StatementGift &g : c.gifts) {
            while (nextBad < c.unreadable.size() && c.unreadable[nextBad].lineNumber < g.lineNumber)
                rows.unreadable(heading, c.unreadable[nextBad++]);
            new GiftRow(heading, g);
        }
        // The damaged lines after the last gift, or all of them when the checkout has no gift.
        while (nextBad < c.unreadable.size())
            rows.unreadable(heading, c.unreadable[nextBad++]);
        if (c.hasPaymentLine()) {
            // hasPaymentLine() asks about the payment alone, yet both fees are read here too: the
            // three values must be set together or not at all.
            const QList<QPair<QString, Money>> lines = {{tr("ALV Fee"), *c.serviceFee},
                                                        {tr("CC Fee"), *c.cardFee},
                                                        {tr("Payment"), *c.payment}};
            for (const auto &[caption, amount] : lines)
                new AmountRow(heading, caption, amount);
        } else {
            rows.note(heading, tr("Payment line missing"))->setForeground(ItemColumn, warning);
        }
    }
    // These lines belong to no known year, so they come last under a heading of their own and
    // appear again with each year chosen.
    if (!m_statement.undated.isEmpty()) {
        QTreeWidgetItem *heading = rows.heading(tr("History lines outside any dated checkout"));
        for (const UnreadableLine &bad : m_statement.undated)
            rows.unreadable(heading, bad);
    }
    // Comes after all rows are made, because the spans follow the order in which headings and
    // notes were created. The kept column widths are dropped right after it.
    rows.putInto(tvwStatement);
    // Widths asked for while the rows went in saw only some of them.
    static_cast<StatementTree *>(tvwStatement)->contentsChanged();
    // Gives the keyboard a row to start from; clearing the tree took away the current one.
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
        // Only warning rows were ever given a foreground, so a set brush is the mark by which they
        // are found again.
        if (item->foreground(ItemColumn).style() != Qt::NoBrush)
            item->setForeground(ItemColumn, warning);
    }
}

void GivingStatementWindow::showTotals()
{
    // Without checkouts the sums show a dash and not a zero amount, and there is nothing to save.
    // Undated lines alone do not change that, though they are still counted.
    const bool any = !m_statement.checkouts.isEmpty();
    const StatementTotals &t = m_statement.totals;
    lblGiven->setText(any ? givenText(t, Speech::Window) : tr("Given: -"));
    lblFees->setText(any ? feesText(t, Speech::Window) : tr("Fees: -"));
    lblPaid->setText(any ? paidText(t, Speech::Window) : tr("Paid: -"));
    lblCheckouts->setText(checkoutCountText(m_statement, Speech::Window));
    lblUnreadable->setText(unreadableCountText(m_statement, Speech::Window));
    // From the window's palette: the label's own is the one set last time,
    // perhaps in another theme.
    QPalette warn = palette();
    // Overflowed totals raise the same colour as damaged lines, since in both cases the figures do
    // not tell the whole year.
    if (m_statement.unreadableCount() > 0 || t.overflowed())
        warn.setColor(QPalette::WindowText, warningColour(warn.color(QPalette::Window)));
    lblUnreadable->setPalette(warn);
    // The accessible names repeat the new texts, so a screen reader hears the current figures and
    // not those of the year shown before.
    for (QLabel *l : {lblGiven, lblFees, lblPaid, lblCheckouts, lblUnreadable})
        l->setAccessibleName(l->text());
    cmdPdf->setEnabled(any);
    cmdCsv->setEnabled(any);
}

void GivingStatementWindow::setStatus(const QString &text)
{
    lblStatus->setText(text);
    // An empty status still needs a name, so the label is then called by its role.
    lblStatus->setAccessibleName(text.isEmpty() ? tr("Status") : text);
}

void GivingStatementWindow::setSaveFileNameHook(SaveFileNameHook hook)
{
    // When set, this function answers in place of the file dialog and gets the same caption,
    // suggested path and filter.
    m_askFileName = std::move(hook);
}

QString GivingStatementWindow::askFileName(const QString &caption, const QString &fileName, const QString &filter)
{
    // The full suggested path is made before the hook is asked, so both ways start from the same
    // folder and name.
    const QString suggested = QDir(SaveStartFolder()).filePath(fileName);
    if (m_askFileName)
        return m_askFileName(caption, suggested, filter);
    return QFileDialog::getSaveFileName(this, caption, suggested, filter);
}

bool GivingStatementWindow::save(const QString &path, const QByteArray &bytes)
{
    QString error;
    // StatementPdf answers with no bytes when the document failed; that is caught here, before an
    // empty file could take the place of an older one.
    if (bytes.isEmpty())
        error = tr("the document could not be made");
    else if (WriteStatementFile(path, bytes, &error)) {
        setStatus(tr("Saved %1").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    // Takes away the "Saved" text of an earlier success, which would otherwise stand beside the
    // failure.
    setStatus(QString());
    ShownMessage message;
    message.title = ProductName() + tr(" - Giving Statement");
    // Path and reason are filled in by one arg() call, so a "%2" inside the path is left as it is.
    message.text = tr("The statement could not be saved to %1: %2")
                       .arg(QDir::toNativeSeparators(path), error);
    message.icon = QMessageBox::Warning;
    ShowMessageBox(message);
    return false;
}

namespace {

// A name typed without a suffix gets the document's own.
QString withSuffix(QString path, const QString &suffix)
{
    // "gifts" becomes "gifts.pdf", while "gifts.txt" and "gifts.2024" count as having a suffix and
    // stay. An empty path means that the choice was cancelled and must stay empty for the callers'
    // test.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    return path;
}

} // namespace

bool GivingStatementWindow::saveAsPdf()
{
    // The button is disabled in this case, but the function can also be called without it.
    if (m_statement.checkouts.isEmpty())
        return false;
    const QString path = withSuffix(
        askFileName(tr("Save as PDF"), QStringLiteral("Giving Statement %1.pdf").arg(m_statement.year),
                    tr("PDF documents (*.pdf)")),
        QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    QByteArray pdf;
    {
        StepProgress progress(this, tr("Making the PDF document…"), m_progressMinimumMs);
        bool cancelled = false;
        // StatementPdf returns empty bytes for a cancel as well as for a failure. The flag tells
        // them apart, so that save() reports only a real failure.
        pdf = StatementPdf(m_statement, [&, report = progress.callback()](qint64 done, qint64 total) {
            cancelled = !report(done, total);
            return !cancelled;
        }, m_countryOf);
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
        askFileName(tr("Save as CSV"), QStringLiteral("Giving Statement %1.csv").arg(m_statement.year),
                    tr("CSV tables (*.csv)")),
        QStringLiteral("csv"));
    if (path.isEmpty())
        return false;
    // The table is made in one go without a progress dialog, then takes the same checked way to
    // the disk as the PDF.
    return save(path, StatementCsv(m_statement));
}

// Lays out the year in the order of the window's rows: the checkouts, the undated lines, the
// totals, then a page of charts. An empty result means that a step failed or that the progress
// callback answered false. The callback may be left unset.
QByteArray StatementPdf(const YearStatement &statement, const StatementProgress &progress,
                        const CountryLookup &countryOf)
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
        // Set before the painter begins, because PdfLines takes its page from the viewport in
        // these units: at 300 to the inch, a margin of 18 mm is about 213 units.
        writer.setResolution(300);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        PdfLines out(writer, painter);

        const auto [body, bold, title] = PageFontsAt(9.5);
        QFont small = body;
        // Only the copy is made smaller; the body font keeps the size it was asked for.
        small.setPointSizeF(8);

        out.line(ProductName() + QStringLiteral(" - Giving Statement %1").arg(statement.year), title);
        out.line(QStringLiteral("The checkouts of the calendar year %1 from the donation history, made on %2.")
                     .arg(statement.year)
                     .arg(QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"))),
                 small);
        for (const StatementCheckout &c : statement.checkouts) {
            // Asked before the first checkout and then before every 32nd: with 100 checkouts at 0,
            // 32, 64 and 96. Counting comes after the question, so done holds the checkouts
            // already finished.
            if (progress && done % 32 == 0 && !progress(done, total))
                return {};
            ++done;
            out.space();
            out.line(checkoutHeading(c, Speech::Document), bold);
            qsizetype nextBad = 0;
            for (const StatementGift &g : c.gifts) {
                // The same merge by line number as in showStatement, so the document and the
                // window list a damaged line in the same place.
                while (nextBad < c.unreadable.size() && c.unreadable[nextBad].lineNumber < g.lineNumber)
                    out.line(unreadableText(c.unreadable[nextBad++], Speech::Document), body, 2);
                QString details = QStringLiteral("From: ") + g.from + QStringLiteral("   Method: ") + g.method;
                QStringList marks;
                if (g.sendProof)
                    marks << QStringLiteral("Send Proof");
                if (g.taxCertificate)
                    marks << QStringLiteral("Tax Certificate");
                // A gift with neither mark gets no trailing blanks after its method.
                if (!marks.isEmpty())
                    details += QStringLiteral("   ") + marks.join(QStringLiteral(", "));
                out.line(g.organization + QStringLiteral("   ") + StatementMoneyText(g.amount), body, 2);
                out.line(details, small, 6);
            }
            while (nextBad < c.unreadable.size())
                out.line(unreadableText(c.unreadable[nextBad++], Speech::Document), body, 2);
            if (c.hasPaymentLine()) {
                out.line(QStringLiteral("Payment %1   ALV Fee %2   CC Fee %3")
                             .arg(StatementMoneyText(c.payment), StatementMoneyText(c.serviceFee),
                                  StatementMoneyText(c.cardFee)),
                         body, 2);
            } else {
                out.line(QStringLiteral("Payment line missing"), body, 2);
            }
        }
        // Written before the totals, because their last line speaks of the unreadable lines as
        // listed above.
        if (!statement.undated.isEmpty()) {
            out.space();
            out.line(QStringLiteral("History lines outside any dated checkout"), bold);
            for (const UnreadableLine &bad : statement.undated)
                out.line(unreadableText(bad, Speech::Document), body, 2);
        }

        // Two half lines together set the totals off by a whole line of the font used last.
        out.space();
        out.space();
        out.line(QStringLiteral("Totals %1").arg(statement.year), bold);
        out.line(givenText(statement.totals, Speech::Document), bold, 2);
        out.line(feesText(statement.totals, Speech::Document), bold, 2);
        out.line(paidText(statement.totals, Speech::Document), bold, 2);
        out.line(checkoutCountText(statement, Speech::Document), body, 2);
        out.line(unreadableCountText(statement, Speech::Document), body, 2);
        // A year without gifts has nothing to chart and ends with the totals page. The chart is
        // painted directly and PdfLines does not learn of the new page, so no further line may be
        // written through it after this.
        if (statement.giftCount() > 0) {
            // Printed in a light palette: paper is white whatever the desktop's theme.
            if (!writer.newPage())
                return {};
            PaintYearChartPage(painter, painter.viewport(), YearInGivingOf(statement, countryOf), PrintPalette());
        }
        // Ending the painter completes the document, and its failure counts as much as a page that
        // could not be added.
        if (!painter.end() || !out.ok())
            return {};
        // The last report brings the bar to its end and is also the last chance to cancel; the
        // finished document is then dropped.
        if (progress && !progress(total, total))
            return {};
    }
    // Read only after the block has closed, when the painter and the writer are gone and nothing
    // more can be written to the buffer.
    return buffer.data();
}

GivingStatementWindow *ShowGivingStatement(const QString &historyPath, QWidget *parent,
                                           const CountryLookup &countryOf)
{
    // The constructor's object name serves as the key: a parent has at most one statement window
    // made here, which is used again. Without a parent, each call makes a new one.
    GivingStatementWindow *window =
        parent ? parent->findChild<GivingStatementWindow *>(QStringLiteral("frmStatement"),
                                                            Qt::FindDirectChildrenOnly)
               : nullptr;
    if (!window) {
        window = new GivingStatementWindow(parent);
        // The window deletes itself when closed, so a caller must not keep the returned pointer
        // beyond that.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->setCountryLookup(countryOf);
    // A cancelled reading drops a window that is not on screen and answers null. One already shown
    // keeps its old history and is simply brought to the front.
    if (!window->loadHistory(historyPath) && !window->isVisible()) {
        // Deleted by way of the event loop and not on the spot, so events still waiting for the
        // window cannot reach a dead object.
        window->deleteLater();
        return nullptr;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
