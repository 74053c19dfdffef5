// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractItemView>

class QHeaderView;

// The organization list in report form: full rows, one selected at a time, no
// editing in place. Country rows are drawn bold on a tinted background. Every
// row has the same height, so the view keeps no state per row: positions come
// from the row number alone, and a list of any length costs only its visible
// rows. The vertical scroll bar counts rows, which keeps pixel heights of
// millions of rows out of int arithmetic.
class OrganizationView final : public QAbstractItemView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrganizationView)

public:
    explicit OrganizationView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // -1 when no row is selected.
    int selectedRow() const;
    // Selects the row (and makes it current); -1 clears the selection.
    void selectRow(int row, bool scroll = true);
    void clearSelectedRow();
    void scrollToRow(int row);

    // The raised border of the older platforms' list.
    void setThreeDimensional(bool on);
    bool isThreeDimensional() const { return m_threeD; }

    // Background of country rows.
    static QColor countryRowTint(const QPalette &palette);

    // The column titles; the columns' widths and visibility live there.
    QHeaderView *horizontalHeader() const { return m_header; }
    void setColumnHidden(int column, bool hide);
    bool isColumnHidden(int column) const;
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    // The height of every row, from the font.
    int rowHeight() const { return m_rowHeight; }
    // The row under a viewport y, -1 below the last row.
    int rowAt(int y) const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

signals:
    // Button released over the list, with the pointer in list coordinates.
    void mouseButtonReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;
    void initViewItemOption(QStyleOptionViewItem *option) const override;
    void reset() override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    void applyRowHeight();
    // The cell that names the row: the country of a heading, else the
    // organization. The current cell sits there, so a screen reader moving
    // through the list hears a name, not the empty country cell.
    QModelIndex nameCell(int row) const;
    int rowCount() const;
    // Whole rows that fit in a viewport of that height, at least one.
    int rowsInViewport(int viewportHeight) const;
    // The viewport's top row to show the row as the hint asks.
    int topRowFor(int row, ScrollHint hint) const;
    QModelIndex cursorTarget(CursorAction action, Qt::KeyboardModifiers modifiers) const;
    // The next shown column from visual position `from` in steps of `step`,
    // -1 when there is none.
    int shownColumn(int from, int step) const;
    // Content pixel at the viewport's top edge.
    qint64 contentTop() const;
    void tellScreenReader(const QModelIndex &index, int event) const;

    QList<QMetaObject::Connection> m_modelConnections;
    QHeaderView *m_header = nullptr;
    int m_rowHeight = 1;
    bool m_threeD = false;
    qint64 m_shownTop = 0;
    bool m_inGeometries = false;
};
