// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/organizationview.h"

#include <QEvent>

#include "catalogue/organizationmodel.h"
#include "core/gui/desktoplook.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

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
        QStyledItemDelegate::initStyleOption(option, index);
        // The whole row is one item: no focus frame around a single cell.
        option->state &= ~QStyle::State_HasFocus;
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

} // namespace

OrganizationView::OrganizationView(QWidget *parent)
    : QTableView(parent)
{
    // A little larger than the desktop's text, as the list always was.
    DesktopLook::setScaledFont(this, 9.75);

    setItemDelegate(new CountryRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTextElideMode(Qt::ElideRight);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);

    QHeaderView *h = horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setStretchLastSection(false);
    h->setSectionsMovable(false);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setMinimumSectionSize(0);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    applyRowHeight();
    setThreeDimensional(false);
}

void OrganizationView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    applyRowHeight();
}

void OrganizationView::applyRowHeight()
{
    const int rowHeight = fontMetrics().height() + 4;
    verticalHeader()->setDefaultSectionSize(rowHeight);
}

void OrganizationView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A larger desktop font needs taller rows, or the text is cut.
    if (event->type() == QEvent::FontChange)
        applyRowHeight();
}

int OrganizationView::selectedRow() const
{
    const QItemSelectionModel *sel = selectionModel();
    if (!sel)
        return -1;
    const QModelIndexList rows = sel->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void OrganizationView::selectRow(int row, bool scroll)
{
    if (!model() || row < 0 || row >= model()->rowCount()) {
        clearSelectedRow();
        return;
    }
    selectionModel()->setCurrentIndex(nameCell(row), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (scroll)
        scrollToRow(row);
}

QModelIndex OrganizationView::nameCell(int row) const
{
    const bool country = model()->index(row, 0).data(OrganizationModel::RowKindRole).toBool();
    return model()->index(row, country ? OrganizationModel::ColCountry : OrganizationModel::ColOrganization);
}

void OrganizationView::clearSelectedRow()
{
    if (selectionModel()) {
        selectionModel()->clearSelection();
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
    const QColor mark = palette.color(QPalette::Active, QPalette::Highlight);
    constexpr qreal share = 0.15;
    const auto mix = [](int from, int to) { return int(std::lround(from + (to - from) * share)); };
    return QColor(mix(base.red(), mark.red()), mix(base.green(), mark.green()), mix(base.blue(), mark.blue()));
}

void OrganizationView::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    emit mouseButtonReleased(event->button(), event->modifiers(), event->position().toPoint());
}

QModelIndex OrganizationView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    // Moving along the row (Left, Right, Home, End) reads its other cells;
    // a move to another row lands on the row's name.
    if (!next.isValid() || !model() || next.row() == currentIndex().row()
        || isColumnHidden(nameCell(next.row()).column()))
        return next;
    return nameCell(next.row());
}
