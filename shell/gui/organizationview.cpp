// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/organizationview.h"

#include <QEvent>

#include "catalogue/organizationmodel.h"
#include "core/gui/desktoplook.h"
#include "shell/gui/organizationviewaccessible.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Country rows stand out from organization rows; the model says which is
// which, so no cell text is inspected while painting.
class CountryRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model's data, so it has to come first or it
        // would overwrite the changes below.
        QStyledItemDelegate::initStyleOption(option, index);
        // The whole row is one item: no focus frame around a single cell.
        option->state &= ~QStyle::State_HasFocus;
        // The text colour is adjusted after the tint is known, since it must be readable on the
        // tint and not on the plain base colour.
        if (index.data(OrganizationModel::RowKindRole).toBool()) {
            option->font.setBold(true);
            const QColor tint = OrganizationView::countryRowTint(option->palette);
            option->backgroundBrush = tint;
            option->palette.setColor(QPalette::Text,
                                     DesktopLook::readable(option->palette.color(QPalette::Text), tint));
        }
        // Some themes' selection colour is too light for their selected
        // text; the mark is darkened (or lightened) just enough.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Highlight,
                                     DesktopLook::readable(option->palette.color(group, QPalette::Highlight),
                                                           option->palette.color(group, QPalette::HighlightedText)));
        }
    }
};

int clampToInt(qint64 value)
{
    // Half the int range leaves headroom: a rectangle starting at the limit can still have a row
    // height added to it without overflow. A position of 3,000,000,000 becomes 1,073,741,823, far
    // outside any viewport but still on the correct side of it.
    return int(std::clamp<qint64>(value, INT_MIN / 2, INT_MAX / 2));
}

} // namespace

OrganizationView::OrganizationView(QWidget *parent)
    : QAbstractItemView(parent)
{
    OrganizationViewAccessible::install();

    // The header is made before the font, frame and model are touched, because the geometry and
    // column methods use m_header without a null check.
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setObjectName(QStringLiteral("organizationViewHeader"));
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(false);
    m_header->setSectionsMovable(false);
    m_header->setSectionsClickable(false);
    m_header->setHighlightSections(false);
    // A minimum of zero lets setColumnWidth make a column as narrow as asked, without the style's
    // own lower limit.
    m_header->setMinimumSectionSize(0);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->setFocusPolicy(Qt::NoFocus);
    // Column widths and counts decide the horizontal range and where each cell is painted, so a
    // header change needs both new geometry and a repaint.
    const auto relayout = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(m_header, &QHeaderView::sectionResized, this, relayout);
    connect(m_header, &QHeaderView::sectionCountChanged, this, relayout);
    connect(m_header, &QHeaderView::geometriesChanged, this, &OrganizationView::updateGeometries);

    // A little larger than the desktop's text, as the list always was.
    DesktopLook::setScaledFont(this, 9.75);

    setItemDelegate(new CountryRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The vertical bar moves by whole rows; contentTop turns its value into pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTextElideMode(Qt::ElideRight);

    applyRowHeight();
    setThreeDimensional(false);
}

void OrganizationView::setModel(QAbstractItemModel *model)
{
    // The old model's connections are dropped first, so that setting a model again does not leave
    // a second set of handlers or keep listening to a model no longer shown.
    for (const QMetaObject::Connection &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    QAbstractItemView::setModel(model);
    // The header is a view of its own and needs the model too: its section count, titles and
    // positions drive the column layout here.
    m_header->setModel(model);
    if (model) {
        // Rows leave or change order: only the scroll range follows, no
        // per-row bookkeeping.
        const auto relayout = [this] {
            updateGeometries();
            viewport()->update();
        };
        // Insertions, resets and data changes already arrive through the overridden slots, and
        // column counts through the header, so only these two signals are connected by hand.
        m_modelConnections = {connect(model, &QAbstractItemModel::rowsRemoved, this, relayout),
                              connect(model, &QAbstractItemModel::layoutChanged, this, relayout)};
    }
    applyRowHeight();
    updateGeometries();
}

void OrganizationView::applyRowHeight()
{
    // The font height plus four pixels of padding. The lower bound of one matters because rowAt,
    // rowsInViewport and others divide by this value.
    m_rowHeight = std::max(1, fontMetrics().height() + 4);
}

void OrganizationView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // The row height comes first, because the scroll ranges are computed from it.
        applyRowHeight();
        updateGeometries();
        viewport()->update();
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

int OrganizationView::rowCount() const
{
    // Without a model the count is zero, which lets the geometry code run before setModel.
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int OrganizationView::selectedRow() const
{
    const QItemSelectionModel *sel = selectionModel();
    if (!sel)
        return -1;
    // selectedRows lists only rows selected across all columns. That suits this view, since
    // selectRow and setSelection both select whole rows.
    const QModelIndexList rows = sel->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void OrganizationView::selectRow(int row, bool scroll)
{
    // A row past the end clears the selection just as -1 does, so a row number kept from a longer
    // list does no harm.
    if (!model() || row < 0 || row >= model()->rowCount()) {
        clearSelectedRow();
        return;
    }
    // One call sets both the current cell and the selection: the name cell becomes current, while
    // the Rows flag extends the selection to the whole row.
    selectionModel()->setCurrentIndex(nameCell(row), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (scroll)
        scrollToRow(row);
}

QModelIndex OrganizationView::nameCell(int row) const
{
    // The row kind is asked of column 0, whichever column is returned afterwards.
    const bool country = model()->index(row, 0).data(OrganizationModel::RowKindRole).toBool();
    return model()->index(row, country ? OrganizationModel::ColCountry : OrganizationModel::ColOrganization);
}

void OrganizationView::clearSelectedRow()
{
    if (selectionModel()) {
        selectionModel()->clearSelection();
        // Clearing the selection leaves the current cell in place, so it is reset as well. With no
        // current cell, cursorTarget starts again at the first row. NoUpdate keeps this step from
        // altering the selection.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void OrganizationView::scrollToRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    // Only the vertical position: the country column stays in view.
    const int keepX = horizontalScrollBar()->value();
    scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
    // The index passed above is in column 0, so scrollTo may have moved the list sideways to show
    // that column.
    horizontalScrollBar()->setValue(keepX);
}

void OrganizationView::setThreeDimensional(bool on)
{
    m_threeD = on;
    if (on) {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
        setLineWidth(2);
    } else {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Plain);
        setLineWidth(1);
    }
}

QColor OrganizationView::countryRowTint(const QPalette &palette)
{
    // A light wash of the theme's selection colour over the list's base.
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    // Both colours come from the active group, so the tint stays the same when the window loses
    // focus.
    const QColor mark = palette.color(QPalette::Active, QPalette::Highlight);
    constexpr qreal share = 0.15;
    // Each channel moves 15 percent of the way from base to mark, rounded to the nearest integer.
    // A base of 255 and a mark of 55 give 255 - 200 * 0.15 = 225.
    const auto mix = [](int from, int to) { return int(std::lround(from + (to - from) * share)); };
    return QColor(mix(base.red(), mark.red()), mix(base.green(), mark.green()), mix(base.blue(), mark.blue()));
}

void OrganizationView::setColumnHidden(int column, bool hide)
{
    m_header->setSectionHidden(column, hide);
    updateGeometries();
    viewport()->update();
}

bool OrganizationView::isColumnHidden(int column) const
{
    return m_header->isSectionHidden(column);
}

void OrganizationView::setColumnWidth(int column, int width)
{
    // No relayout is needed here: the header emits sectionResized when the width changes, and the
    // constructor's handler does the rest.
    m_header->resizeSection(column, width);
}

int OrganizationView::columnWidth(int column) const
{
    return m_header->sectionSize(column);
}

// --- Geometry: rows by number, columns by the header ----------------------

int OrganizationView::rowAt(int y) const
{
    // The viewport position is turned into a content position in 64 bits. With 20-pixel rows and
    // 110 pixels scrolled off, y = 15 is content pixel 125 and so row 6.
    const qint64 content = contentTop() + y;
    if (content < 0)
        return -1;
    const qint64 row = content / m_rowHeight;
    return row < rowCount() ? int(row) : -1;
}

QRect OrganizationView::visualRect(const QModelIndex &index) const
{
    // An index of another model or parent, or one in a hidden column, has no place here and gets
    // an empty rectangle.
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()
        || isColumnHidden(index.column()))
        return {};
    // The product is computed in 64 bits and clamped only after the scroll position is subtracted,
    // so rows near the viewport keep exact positions however long the list is.
    const qint64 top = qint64(index.row()) * m_rowHeight - contentTop();
    return QRect(m_header->sectionViewportPosition(index.column()), clampToInt(top),
                 m_header->sectionSize(index.column()), m_rowHeight);
}

QModelIndex OrganizationView::indexAt(const QPoint &point) const
{
    if (!model())
        return {};
    const int row = rowAt(point.y());
    // The header answers -1 to the right of its last section, so a point beside the columns gives
    // no index even when it is level with a row.
    const int column = m_header->logicalIndexAt(point.x());
    if (row < 0 || column < 0)
        return {};
    return model()->index(row, column, rootIndex());
}

int OrganizationView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int OrganizationView::verticalOffset() const
{
    return clampToInt(contentTop());
}

qint64 OrganizationView::contentTop() const
{
    const QScrollBar *bar = verticalScrollBar();
    // At the end of its range the bar no longer means a whole row at the top: the content is
    // aligned to the viewport's bottom so that the last row shows in full. Ten rows of 20 pixels
    // in a viewport of 90 give a maximum of 6; value 5 starts at pixel 100, but value 6 starts at
    // 200 - 90 = 110, not 120. A maximum of zero means no scrolling, and the top stays at 0.
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        return std::max<qint64>(0, qint64(rowCount()) * m_rowHeight - viewport()->height());
    return qint64(bar->value()) * m_rowHeight;
}

bool OrganizationView::isIndexHidden(const QModelIndex &index) const
{
    return isColumnHidden(index.column());
}

int OrganizationView::rowsInViewport(int viewportHeight) const
{
    // At least one row is reported even for an empty list or a tiny viewport, so the page step is
    // never zero. A viewport of 90 pixels holds four rows of 20; the partly visible fifth is not
    // counted.
    return std::max(1, std::min(rowCount(), viewportHeight / m_rowHeight));
}

int OrganizationView::topRowFor(int row, ScrollHint hint) const
{
    // The result may lie outside the bar's range; the bar limits it when scrollTo sets the value.
    // With four rows shown, row 9 gives 9 at the top, 6 at the bottom and 8 in the centre.
    const int top = verticalScrollBar()->value();
    const int shown = rowsInViewport(viewport()->height());
    switch (hint) {
    case PositionAtTop:
        return row;
    case PositionAtBottom:
        return row - shown + 1;
    case PositionAtCenter:
        return row - (shown - 1) / 2;
    case EnsureVisible:
        break;
    }
    // A row that is already wholly in view leaves the top as it is. With top 3 and four rows
    // shown, rows 3 to 6 change nothing, while row 7 moves the top to 4.
    if (row < top)
        return row;
    if (row >= top + shown)
        return row - shown + 1;
    return top;
}

void OrganizationView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    verticalScrollBar()->setValue(topRowFor(index.row(), hint));

    if (isColumnHidden(index.column()))
        return;
    // Columns scroll by pixels, as a table's do.
    const int left = m_header->sectionPosition(index.column());
    const int width = m_header->sectionSize(index.column());
    const int shownWidth = viewport()->width();
    QScrollBar *bar = horizontalScrollBar();
    // A column wider than the viewport is aligned by its left edge, so that its beginning is what
    // shows. Otherwise the list moves just far enough: a column at 300 of width 100 in a viewport
    // of 250 sets the bar to 150.
    if (left < bar->value() || width > shownWidth)
        bar->setValue(left);
    else if (left + width > bar->value() + shownWidth)
        bar->setValue(left + width - shownWidth);
}

void OrganizationView::updateGeometries()
{
    // Changing the margins or scroll ranges can resize the viewport, and that leads back into this
    // method. The flag stops the nested call, while the outer one finishes the work.
    if (m_inGeometries)
        return;
    m_inGeometries = true;

    const int headerHeight = m_header->isHidden()
                                 ? 0
                                 : std::max(m_header->minimumHeight(), m_header->sizeHint().height());
    // The margin reserves a strip above the viewport for the header. The viewport's geometry is
    // read only afterwards, because the margin moves it.
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    m_header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);

    // Without scroll bars when everything fits the widest viewport.
    const int rows = rowCount();
    const qint64 contentHeight = qint64(rows) * m_rowHeight;
    const int contentWidth = m_header->length();
    QSize shown = viewport()->size();
    const QSize widest = maximumViewportSize();
    // The present viewport may be smaller only because scroll bars are showing. When everything
    // fits without them, the larger size is used, so the ranges become empty and the bars can go
    // away.
    if (widest.width() >= contentWidth && widest.height() >= contentHeight)
        shown = widest;

    const int rowsShown = rowsInViewport(shown.height());
    QScrollBar *vertical = verticalScrollBar();
    // The last value of the range is the top row that leaves one full page. Ten rows with four
    // shown give 0 to 6, and a list shorter than the page gives 0 to 0.
    vertical->setRange(0, std::max(0, rows - rowsShown));
    vertical->setPageStep(rowsShown);
    vertical->setSingleStep(1);

    QScrollBar *horizontal = horizontalScrollBar();
    int columnsShown = 0;
    // Hidden columns are left out, so the horizontal step depends on the columns the user sees:
    // 600 pixels with three shown columns give a step of 150.
    for (int c = 0; c < m_header->count(); ++c)
        columnsShown += m_header->isSectionHidden(c) ? 0 : 1;
    horizontal->setPageStep(shown.width());
    horizontal->setRange(0, std::max(0, contentWidth - shown.width()));
    horizontal->setSingleStep(std::max(shown.width() / (columnsShown + 1), 2));
    // The header scrolls by its own offset and must match the bar, or the titles would drift away
    // from their columns.
    m_header->setOffset(horizontal->value());
    // A new row height or viewport height can move the content while the bar keeps its value, and
    // then scrollContentsBy is not called. The change is caught here, and m_shownTop is brought up
    // to date for the next scroll step.
    if (const qint64 top = contentTop(); top != m_shownTop) {
        m_shownTop = top;
        viewport()->update();
    }

    m_inGeometries = false;
    QAbstractItemView::updateGeometries();
}

void OrganizationView::scrollContentsBy(int dx, int)
{
    // The header offset moves before the repaint, because the cells take their x positions from
    // it.
    m_header->setOffset(horizontalScrollBar()->value());
    // The horizontal bar counts the other way in a right-to-left layout.
    if (isRightToLeft())
        dx = -dx;
    // At the end of the list its last row sits on the viewport's bottom
    // edge, so the pixel step is worked out from the positions.
    const qint64 top = contentTop();
    // The vertical argument counts rows, so it is ignored. With ten 20-pixel rows in a viewport of
    // 90, going from value 5 to 6 moves the content from 100 to 110, a step of -10 rather than
    // -20.
    const qint64 pixels = m_shownTop - top;
    m_shownTop = top;
    // After a move of a whole viewport or more nothing shown before remains in view, so all of it
    // is repainted.
    if (std::abs(pixels) >= viewport()->height() || std::abs(dx) >= viewport()->width())
        viewport()->update();
    else
        QAbstractItemView::scrollContentsBy(dx, int(pixels));
}

// --- Painting: only the rows in the dirty area -----------------------------

void OrganizationView::initViewItemOption(QStyleOptionViewItem *option) const
{
    QAbstractItemView::initViewItemOption(option);
    // The selection mark spans the whole cell and not just the text, so a selected row reads as
    // one bar.
    option->showDecorationSelected = true;
}

void OrganizationView::paintEvent(QPaintEvent *event)
{
    if (!model() || rowCount() == 0)
        return;
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const QItemSelectionModel *selection = selectionModel();
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();

    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const int first = rowAt(std::max(0, dirty.top()));
    if (first < 0)
        return;   // all of it below the last row
    int last = rowAt(dirty.bottom());
    // The dirty area reaches below the last row, so painting ends at that row.
    if (last < 0)
        last = rowCount() - 1;
    const qint64 top = contentTop();

    for (int row = first; row <= last; ++row) {
        // Only rows that meet the dirty area get this far, so the difference is small and fits an
        // int even when the product does not.
        const int y = int(qint64(row) * m_rowHeight - top);
        for (int visual = 0; visual < m_header->count(); ++visual) {
            // Columns are walked in visual order, while the model and the hidden flags use the
            // logical number.
            const int column = m_header->logicalIndex(visual);
            if (m_header->isSectionHidden(column))
                continue;
            const QRect cell(m_header->sectionViewportPosition(column), y, m_header->sectionSize(column),
                             m_rowHeight);
            if (!cell.intersects(dirty))
                continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            QStyleOptionViewItem option = base;
            option.rect = cell;
            if (selection && selection->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (option.state & QStyle::State_Enabled) {
                // Disabled items lose the enabled state and take the disabled colours; the others
                // get the normal group explicitly.
                if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                    option.state &= ~QStyle::State_Enabled;
                    option.palette.setCurrentColorGroup(QPalette::Disabled);
                } else {
                    option.palette.setCurrentColorGroup(QPalette::Normal);
                }
            }
            if (focus && index == current)
                option.state |= QStyle::State_HasFocus;
            // The row panel is drawn before the delegate, so that the cell's content lies on top
            // of it.
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
}

// --- Model changes ----------------------------------------------------------

void OrganizationView::reset()
{
    QAbstractItemView::reset();
    // A reset can change the row count without a rowsRemoved signal, so the scroll range is worked
    // out afresh.
    updateGeometries();
    viewport()->update();
}

void OrganizationView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void OrganizationView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QList<int> &roles)
{
    // A single cell is left to the base class; the code below handles ranges.
    if (topLeft == bottomRight || !topLeft.isValid() || !bottomRight.isValid()) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // Only the part of the range in view is repainted: a change over every
    // row costs what a change over one page does. The list edits nothing in
    // place, so no editor needs the new data.
    if (isVisible()) {
        // The range is cut to the rows on screen. A change of rows 0 to 999,999 with rows 50 to 70
        // showing repaints 50 to 70, and a change wholly outside them repaints nothing.
        const int first = std::max(topLeft.row(), std::max(0, rowAt(0)));
        const int shownLast = rowAt(viewport()->height() - 1);
        const int last = std::min(bottomRight.row(), shownLast < 0 ? rowCount() - 1 : shownLast);
        if (first <= last) {
            const QItemSelection shown(model()->index(first, topLeft.column(), rootIndex()),
                                       model()->index(last, bottomRight.column(), rootIndex()));
            viewport()->update(visualRegionForSelection(shown).boundingRect());
        }
    }
#if QT_CONFIG(accessibility)
    // The base class is bypassed for a range, so assistive tools are told here. They receive the
    // full range, not just the visible part.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent note(this, QAccessibleTableModelChangeEvent::DataChanged);
        note.setFirstRow(topLeft.row());
        note.setFirstColumn(topLeft.column());
        note.setLastRow(bottomRight.row());
        note.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&note);
    }
#endif
}

// --- Selection ----------------------------------------------------------------

void OrganizationView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel() || !model())
        return;
    const QRect r = rect.normalized();
    // Only the rectangle's left edge is looked up, since whole rows are selected and its width
    // does not matter. If either corner misses a cell, the selection stays as it was.
    const QModelIndex from = indexAt(r.topLeft());
    const QModelIndex to = indexAt(QPoint(r.left(), r.bottom()));
    if (!from.isValid() || !to.isValid())
        return;
    const int columns = model()->columnCount(rootIndex());
    if (columns <= 0)
        return;
    // Whole rows, as the list selects them.
    const QItemSelection rows(model()->index(std::min(from.row(), to.row()), 0, rootIndex()),
                              model()->index(std::max(from.row(), to.row()), columns - 1, rootIndex()));
    selectionModel()->select(rows, command);
}

QRegion OrganizationView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const int top = std::max(0, rowAt(0));
    // The extra row covers partly visible rows at both edges. With 20-pixel rows, a viewport of 90
    // gives top + 5, six rows in all; the same number can be touched when the first is cut off.
    const int bottom = top + viewport()->height() / m_rowHeight + 1;
    const qint64 shownTop = contentTop();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first > last)
            continue;
        for (int column = range.left(); column <= range.right(); ++column) {
            if (isColumnHidden(column))
                continue;
            // Each shown column adds one rectangle for the whole run of rows, so the cost does not
            // grow with the length of the selection.
            region += QRect(m_header->sectionViewportPosition(column), int(qint64(first) * m_rowHeight - shownTop),
                            m_header->sectionSize(column), (last - first + 1) * m_rowHeight);
        }
    }
    return region;
}

void OrganizationView::tellScreenReader(const QModelIndex &index, int event) const
{
#if QT_CONFIG(accessibility)
    if (!QAccessible::isActive() || !index.isValid() || !model())
        return;
    // The event takes a non-const object, though nothing in the view is changed here.
    QAccessibleEvent note(const_cast<OrganizationView *>(this), QAccessible::Event(event));
    // The child number is worked out from row, column and column count.
    note.setChild(OrganizationViewAccessible::childIndex(index.row(), index.column(),
                                                         model()->columnCount(rootIndex())));
    QAccessible::updateAccessibility(&note);
#else
    Q_UNUSED(index);
    Q_UNUSED(event);
#endif
}

void OrganizationView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    tellScreenReader(current, QAccessible::Focus);
    QAbstractItemView::currentChanged(current, previous);
}

void OrganizationView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        // One event goes out for each cell, so selecting a row reports every cell of it.
        for (const QModelIndex &index : selected.indexes())
            tellScreenReader(index, QAccessible::SelectionAdd);
        for (const QModelIndex &index : deselected.indexes())
            tellScreenReader(index, QAccessible::SelectionRemove);
    }
#endif
    QAbstractItemView::selectionChanged(selected, deselected);
}

// --- Mouse and keys -------------------------------------------------------------

void OrganizationView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, so the selection is settled before listeners hear of the release.
    // The position is the viewport's, as indexAt and rowAt expect.
    QAbstractItemView::mouseReleaseEvent(event);
    emit mouseButtonReleased(event->button(), event->modifiers(), event->position().toPoint());
}

int OrganizationView::shownColumn(int from, int step) const
{
    // The walk goes by visual position and the result is a logical column. A start outside the
    // header, such as -1 left of the first column, ends at once with -1.
    for (int visual = from; visual >= 0 && visual < m_header->count(); visual += step) {
        if (!m_header->isSectionHidden(m_header->logicalIndex(visual)))
            return m_header->logicalIndex(visual);
    }
    return -1;
}

QModelIndex OrganizationView::cursorTarget(CursorAction action, Qt::KeyboardModifiers modifiers) const
{
    const int rows = rowCount();
    const QModelIndex current = currentIndex();
    // With no rows or every column hidden there is nowhere to go, and an invalid index is
    // returned.
    if (rows == 0 || shownColumn(0, 1) < 0)
        return {};
    if (!current.isValid())
        return model()->index(0, shownColumn(0, 1), rootIndex());

    // Left and Right follow the reading direction.
    if (isRightToLeft()) {
        if (action == MoveLeft)
            action = MoveRight;
        else if (action == MoveRight)
            action = MoveLeft;
    }
    int row = current.row();
    int column = current.column();
    const int visual = m_header->visualIndex(column);
    switch (action) {
    case MoveUp:
        row = std::max(0, row - 1);
        break;
    case MoveDown:
        row = std::min(rows - 1, row + 1);
        break;
    case MovePrevious:
    case MoveLeft:
        // At the first shown column the search finds nothing and the cursor stays where it is,
        // without wrapping to the previous row.
        if (const int c = shownColumn(visual - 1, -1); c >= 0)
            column = c;
        break;
    case MoveNext:
    case MoveRight:
        if (const int c = shownColumn(visual + 1, 1); c >= 0)
            column = c;
        break;
    case MoveHome:
        column = shownColumn(0, 1);
        // Home and End stay in the row; with Control they also go to the first or last row.
        if (modifiers & Qt::ControlModifier)
            row = 0;
        break;
    case MoveEnd:
        column = shownColumn(m_header->count() - 1, -1);
        if (modifiers & Qt::ControlModifier)
            row = rows - 1;
        break;
    case MovePageUp: {
        // The row that lies a viewport above the current row's bottom.
        const qint64 y = qint64(row) * m_rowHeight + m_rowHeight - 1 - viewport()->height();
        // With 20-pixel rows and a viewport of 90, row 10 ends at pixel 219; 219 - 90 = 129 lies
        // in row 6. Less than a viewport from the top, it stops at row 0.
        row = y < 0 ? 0 : int(y / m_rowHeight);
        break;
    }
    case MovePageDown: {
        // The same measure downwards from the row's top: 200 + 90 = 290 lies in row 14. The last
        // row is the limit.
        const qint64 y = qint64(row) * m_rowHeight + viewport()->height();
        row = int(std::min<qint64>(rows - 1, y / m_rowHeight));
        break;
    }
    }
    return model()->index(row, column, rootIndex());
}

QModelIndex OrganizationView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = cursorTarget(action, modifiers);
    // Moving along the row (Left, Right, Home, End) reads its other cells;
    // a move to another row lands on the row's name.
    if (!next.isValid() || !model() || next.row() == currentIndex().row()
        || isColumnHidden(nameCell(next.row()).column()))
        return next;
    // The column of the old cell is dropped on purpose; it is kept only when the name column is
    // hidden.
    return nameCell(next.row());
}
