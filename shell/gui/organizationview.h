// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTableView>

// The organization list in report form: full rows, one selected at a time, no
// editing in place. Country rows are drawn bold on a tinted background. Row
// heights are fixed, so a list of any length costs only its visible rows.
class OrganizationView final : public QTableView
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

signals:
    // Button released over the list, with the pointer in list coordinates.
    void mouseButtonReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position);

protected:
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void applyRowHeight();
    // The cell that names the row: the country of a heading, else the
    // organization. The current cell sits there, so a screen reader moving
    // through the list hears a name, not the empty country cell.
    QModelIndex nameCell(int row) const;

    bool m_threeD = false;
};
