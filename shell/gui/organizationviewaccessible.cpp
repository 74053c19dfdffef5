// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/organizationviewaccessible.h"

#include "shell/gui/organizationview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>

#include <algorithm>
#include <climits>

namespace {

// One cell of the list, for as long as a screen reader holds on to it.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    CellAccessible(OrganizationView *view, const QModelIndex &index)
        : m_view(view)
        , m_index(index)
    {
    }

    // Both halves are needed: the view can be destroyed and the row can be removed while a reader
    // still holds the cell. The methods that read the view or its data test this first and answer
    // with an empty value.
    bool isValid() const override { return m_view && m_index.isValid(); }
    // A cell has no QObject behind it, so no object's destruction takes it away; the table that
    // made it has to delete it through its registered id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    // Asks Qt for the view's interface instead of keeping a pointer to it. indexOfChild() compares
    // this answer with itself to tell its own cells from those of another table.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            // The text meant for speech wins; the displayed text stands in when the model gives
            // none, so a cell with visible text is never nameless.
            const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : spoken;
        }
        case QAccessible::Description:
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() answers in viewport coordinates while accessibility clients expect screen
        // coordinates, hence the mapping below. A null rectangle is handed on as empty, not mapped
        // to a false position.
        const QRect cell = m_view->visualRect(m_index);
        if (cell.isNull())
            return {};
        return QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid())
            return st;
        // The visible part of the list in screen coordinates, to match rect(). A cell scrolled out
        // of it counts as invisible, and so does one whose rect() is empty, since a null rectangle
        // intersects nothing.
        const QRect shown(m_view->viewport()->mapToGlobal(QPoint(0, 0)), m_view->viewport()->size());
        if (!shown.intersects(rect()))
            st.invisible = true;
        const QItemSelectionModel *selection = m_view->selectionModel();
        if (selection && selection->isSelected(m_index))
            st.selected = true;
        // Focus here means being the view's current index; whether the view itself has the
        // keyboard focus is not asked.
        if (selection && selection->currentIndex() == m_index)
            st.focused = true;
        if (m_index.flags() & Qt::ItemIsSelectable) {
            st.selectable = true;
            st.focusable = true;
        }
        return st;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the table cell part lies at another address than
        // the object's start, and the caller gets only a void pointer to take as that part.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this)
                                                       : nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_index.column(); }
    int rowIndex() const override { return m_index.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Turns null by itself when the view is destroyed, which isValid() relies on.
    QPointer<OrganizationView> m_view;
    // Follows its cell as rows are inserted or removed above it, and becomes invalid when its own
    // row goes. Its row can therefore drift from the key the cell was stored under in m_cells.
    QPersistentModelIndex m_index;
};

// Qt calls this with a class name for objects of every kind. Null means "not mine" and lets Qt go
// on looking; the widget test comes before the cast to the view type.
QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("OrganizationView") && object && object->isWidgetType())
        return new OrganizationViewAccessible(static_cast<OrganizationView *>(object));
    return nullptr;
}

quint64 cellKey(int row, int column)
{
    // The row fills the upper 32 bits and the column the lower, so no two cells share a key: row
    // 2, column 3 gives 2 * 4294967296 + 3 = 8589934595. Going through quint32 keeps a negative
    // column from spreading its sign bits over the row.
    return (quint64(quint32(row)) << 32) | quint32(column);
}

} // namespace

OrganizationViewAccessible::OrganizationViewAccessible(OrganizationView *view)
    : QAccessibleWidget(view, QAccessible::Table)
{
}

OrganizationViewAccessible::~OrganizationViewAccessible()
{
    // Must happen before m_cells goes, as it holds the only ids by which this table can find its
    // cells again.
    forgetCells();
}

void OrganizationViewAccessible::install()
{
    // A static local is initialised once, so further calls pass by without registering the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

OrganizationView *OrganizationViewAccessible::view() const
{
    // The cast holds because the constructor accepts only an OrganizationView.
    return static_cast<OrganizationView *>(widget());
}

QAccessible::Role OrganizationViewAccessible::role() const
{
    return QAccessible::Table;
}

int OrganizationViewAccessible::rowCount() const
{
    const QAbstractItemModel *model = view()->model();
    return model ? model->rowCount(view()->rootIndex()) : 0;
}

int OrganizationViewAccessible::columnCount() const
{
    const QAbstractItemModel *model = view()->model();
    return model ? model->columnCount(view()->rootIndex()) : 0;
}

int OrganizationViewAccessible::childCount() const
{
    // Multiplied in 64 bits and then capped, as the product can exceed an int: 70000 rows of 40000
    // columns are 2800000000 cells, reported as INT_MAX.
    const qint64 cells = qint64(rowCount()) * columnCount();
    return int(std::min<qint64>(cells, INT_MAX));
}

// The reverse of childIndex(): with 4 columns, child 9 is row 9 / 4 = 2, column 9 % 4 = 1. The
// column test also prevents a division by zero; an index past the last row is turned away by
// cellAt().
QAccessibleInterface *OrganizationViewAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns <= 0)
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int OrganizationViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || child->role() != QAccessible::Cell)
        return -1;
    // tableCellInterface() is not a const method, hence the cast; nothing is changed through it.
    auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    if (!cell || cell->table() != this)
        return -1;
    return childIndex(cell->rowIndex(), cell->columnIndex(), columnCount());
}

QAccessibleInterface *OrganizationViewAccessible::childAt(int x, int y) const
{
    OrganizationView *v = view();
    // The point comes in screen coordinates, while indexAt() expects them relative to the
    // viewport.
    const QPoint local = v->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = v->indexAt(local);
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface *OrganizationViewAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
}

void *OrganizationViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Hands out the same interface for the same position until forgetCells() runs, so a client asking
// twice does not get two objects for one cell. Positions outside the table give null.
QAccessibleInterface *OrganizationViewAccessible::cellAt(int row, int column) const
{
    const QAbstractItemModel *model = view()->model();
    if (!model || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const quint64 key = cellKey(row, column);
    // The stored id may outlive its interface, because Qt can drop a registered one by itself. The
    // lookup then gives null and a new cell takes over the entry below.
    if (const auto found = m_cells.constFind(key); found != m_cells.constEnd()) {
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(found.value()))
            return known;
    }
    auto *cell = new CellAccessible(view(), model->index(row, column, view()->rootIndex()));
    // Registering puts the cell in Qt's care under an id; from here on it must be deleted through
    // that id, as forgetCells() does, and not directly.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int OrganizationViewAccessible::selectedCellCount() const
{
    // Counts cells, not rows: one fully selected row of 4 columns gives 4.
    const QItemSelectionModel *selection = view()->selectionModel();
    return selection ? int(selection->selectedIndexes().size()) : 0;
}

int OrganizationViewAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

QString OrganizationViewAccessible::columnDescription(int column) const
{
    const QAbstractItemModel *model = view()->model();
    return model ? model->headerData(column, Qt::Horizontal).toString() : QString();
}

QList<QAccessibleInterface *> OrganizationViewAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    const QItemSelectionModel *selection = view()->selectionModel();
    if (!selection)
        return cells;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        if (QAccessibleInterface *cell = cellAt(index.row(), index.column()))
            cells.append(cell);
    }
    return cells;
}

QList<int> OrganizationViewAccessible::selectedRows() const
{
    QList<int> rows;
    const QItemSelectionModel *selection = view()->selectionModel();
    if (!selection)
        return rows;
    // The selection model lists only rows selected in all their columns, so a partly selected row
    // appears neither here nor in selectedRowCount().
    for (const QModelIndex &index : selection->selectedRows())
        rows.append(index.row());
    return rows;
}

bool OrganizationViewAccessible::isRowSelected(int row) const
{
    const QItemSelectionModel *selection = view()->selectionModel();
    return selection && selection->isRowSelected(row, view()->rootIndex());
}

bool OrganizationViewAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    view()->selectRow(row);
    return true;
}

bool OrganizationViewAccessible::unselectRow(int row)
{
    // clearSelectedRow() takes no row number, so without this test a request for one row would
    // drop the selection of another.
    if (!isRowSelected(row))
        return false;
    view()->clearSelectedRow();
    return true;
}

// The event is not looked at: whatever its kind, all cells are dropped.
void OrganizationViewAccessible::modelChange(QAccessibleTableModelChangeEvent *)
{
    // Rows came, went or changed: cells made for the old rows name other
    // rows now, so they are made afresh when next asked for.
    forgetCells();
}

void OrganizationViewAccessible::forgetCells()
{
    // The ids are copied and the hash emptied first, so that m_cells never names an interface that
    // is being deleted.
    const auto ids = m_cells.values();
    m_cells.clear();
    for (const QAccessible::Id id : ids) {
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    }
}
