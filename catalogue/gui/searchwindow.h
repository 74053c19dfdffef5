// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include <optional>

class OrganizationModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The search under the Find window, on the organization list, read-only.
// A press first looks from the top for a row that begins with the text; in
// organization mode, when none does, it looks for the text inside the
// organization names, starting at the search position and moving it past
// each hit, so that presses walk through the matches and then find nothing
// until the text changes.
class OrganizationSearch final
{
public:
    enum class Mode { Country = 0, OrganizationName = 1 };

    explicit OrganizationSearch(const OrganizationModel &model);

    // The row to select, or nullopt (nothing changes) for one press.
    std::optional<int> find(const QString &text, Mode mode);
    // A changed search text starts the substring search at the top again.
    void resetPosition();
    // Zero-based row at which the next substring search starts.
    int position() const { return m_position; }

private:
    const OrganizationModel &m_model;
    int m_position = 0;
};

// frmSrch: a small tool window above the main window, not modal. It reports the
// row to select; the main window selects it and scrolls it into view.
class SearchWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchWindow)

public:
    explicit SearchWindow(const OrganizationModel &model, QWidget *parent = nullptr);
    ~SearchWindow() override;

    // Puts the window's top and left edge at half the main window's width,
    // on the screen, kept inside the screen.
    void placeFor(const QWidget &mainWindow);

    OrganizationSearch::Mode mode() const;
    const OrganizationSearch &search() const { return m_search; }

    // Command1 ("&Find").
    void findClick();

    QLabel *Label1 = nullptr;        // "Word"
    QLineEdit *Text1 = nullptr;      // the search text
    QGroupBox *Frame1 = nullptr;     // "Search in"
    QRadioButton *Option1[2] = {};   // 0 Country, 1 Organization Name
    QPushButton *Command1 = nullptr;

signals:
    void rowFound(int row);

private:
    OrganizationSearch m_search;
};
