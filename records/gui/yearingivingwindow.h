// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/givingstatement.h"
#include "records/gui/yearcharts.h"
#include "records/yearingiving.h"

#include <QDialog>

#include <array>

class Clock;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The window frmYearInGiving: one calendar year of the donation history
// drawn as three charts (by month, by organization, by country), each with
// its figures in a table beside it. It reads the history once when opened
// and never writes it; the colours follow the desktop's palette.
class YearInGivingWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(YearInGivingWindow)

public:
    explicit YearInGivingWindow(const Clock &clock, QWidget *parent = nullptr);
    ~YearInGivingWindow() override;

    // Names an organization's country (set before reading the history);
    // without it every country is unknown.
    void setCountryLookup(CountryLookup countryOf);
    // Reads the history file and shows the clock's year.
    void loadHistory(const QString &historyPath);
    void setHistory(const GivingHistory &history);

    // The years with gifts and the clock's own, newest first.
    int selectedYear() const;
    void selectYear(int year);
    const YearInGiving &figures() const { return m_figures; }

    QLabel *lblYear = nullptr;
    QComboBox *cboYear = nullptr;
    QLabel *lblTotal = nullptr;
    // Months, organizations, countries: in the order of YearChartKinds.
    std::array<QChartView *, 3> chtYear {};
    std::array<QTableWidget *, 3> tblYear {};
    QPushButton *cmdClose = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void showYear();
    void drawCharts();

    const Clock &m_clock;
    CountryLookup m_countryOf;
    GivingHistory m_history;
    YearInGiving m_figures;
};

// The File menu's "Year in Giving": opens the window over parent for the
// history file, or brings the one already open to the front, read again.
// The window deletes itself when closed.
YearInGivingWindow *ShowYearInGiving(const QString &historyPath, const Clock &clock, const CountryLookup &countryOf,
                                     QWidget *parent);
