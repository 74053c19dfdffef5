// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <QHash>

class OrganizationView;

// What a screen reader reads of the organization list: a table of rows and
// columns whose cells are made only when asked for, so the list's length
// costs nothing here either.
class OrganizationViewAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit OrganizationViewAccessible(OrganizationView *view);
    ~OrganizationViewAccessible() override;

    // Makes the list answer through this interface; safe to call often.
    static void install();
    // The child number of a cell: cells row by row.
    static int childIndex(int row, int column, int columns) { return row * columns + column; }

    OrganizationView *view() const;

    // QAccessibleInterface
    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    QList<QAccessibleInterface *> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    // Cells already handed out, by row and column; dropped when the rows change.
    void forgetCells();
    mutable QHash<quint64, QAccessible::Id> m_cells;
};
