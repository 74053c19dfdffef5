// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/givingstatement.h"
#include "records/yearingiving.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The giving statement window frmStatement: the checkouts of one calendar
// year read from the history file, with the year's totals, saved as PDF or
// CSV on request. It reads the file once when opened and never writes it.
class GivingStatementWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GivingStatementWindow)

public:
    explicit GivingStatementWindow(QWidget *parent = nullptr);
    ~GivingStatementWindow() override;

    // Reads the history file and shows its newest year. A long read shows
    // its progress with Cancel; false when the donor cancelled it, and the
    // window then shows what it showed before.
    bool loadHistory(const QString &historyPath);
    void setHistory(const GivingHistory &history);
    const GivingHistory &history() const { return m_history; }

    // 0 while the history holds no year.
    int selectedYear() const;
    void selectYear(int year);
    const YearStatement &statement() const { return m_statement; }

    // Asks for a file name (through the hook) and writes the year's
    // statement there. False when the donor cancelled or the file could not
    // be written; a failure is told in a message box and the old file stays.
    bool saveAsPdf();
    bool saveAsCsv();

    // The save dialog: given the caption, a suggested path and the filter,
    // returns the chosen path or an empty text for Cancel. Tests answer it.
    using SaveFileNameHook = std::function<QString(const QString &caption, const QString &suggestedPath,
                                                   const QString &filter)>;
    void setSaveFileNameHook(SaveFileNameHook hook);
    // Names the organizations' countries for the PDF's charts.
    void setCountryLookup(CountryLookup countryOf) { m_countryOf = std::move(countryOf); }

    // How long a step runs before its progress dialog may appear; it then
    // appears when the rest is expected to take as long again.
    static constexpr int ProgressMinimumMs = 500;
    // Tests show the dialog at once.
    void setProgressMinimumDuration(int ms) { m_progressMinimumMs = ms; }

    QLabel *lblYear = nullptr;
    QComboBox *cboYear = nullptr;
    QLabel *lblList = nullptr;
    QTreeWidget *tvwStatement = nullptr;
    QLabel *lblGiven = nullptr;
    QLabel *lblFees = nullptr;
    QLabel *lblPaid = nullptr;
    QLabel *lblCheckouts = nullptr;
    QLabel *lblUnreadable = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdPdf = nullptr;
    QPushButton *cmdCsv = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void yearChosen(int index);
    void showStatement();
    void showTotals();
    void restyleRows();
    QString askFileName(const QString &caption, const QString &fileName, const QString &filter);
    bool save(const QString &path, const QByteArray &bytes);
    void setStatus(const QString &text);

    GivingHistory m_history;
    YearStatement m_statement;
    SaveFileNameHook m_askFileName;
    CountryLookup m_countryOf;
    int m_progressMinimumMs = ProgressMinimumMs;
};

// The year's statement as a PDF document: its checkouts, gifts, payments,
// damaged lines and totals as text, then a page of the year's charts with
// their figures (when it holds a gift). Empty when it could not be made or
// the progress callback stopped it (it hears of the checkouts written).
QByteArray StatementPdf(const YearStatement &statement, const StatementProgress &progress = {},
                        const CountryLookup &countryOf = {});

// The File menu's "Giving Statement…": opens the window over parent for the
// history file, or brings the one already open to the front with the file
// read again. The window deletes itself when it is closed. A new window
// whose first read the donor cancelled is not opened (nullptr).
GivingStatementWindow *ShowGivingStatement(const QString &historyPath, QWidget *parent,
                                           const CountryLookup &countryOf = {});
