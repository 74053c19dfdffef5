// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/yearingivingwindow.h"

#include "core/clock.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds a dialog that shows one year of a giving history as three bar charts, each beside a table
// of the same figures. Data runs one way: setHistory stores the history and fills the year box,
// showYear turns the chosen year's statement into m_figures, and the tables and drawCharts both
// work from m_figures. A change of year enters at showYear, a change of palette only at
// drawCharts, since the figures stay the same. The country lookup is handed over in showYear, so
// it has to be set before a history is loaded.
const char *const ChartNames[] = {"chtMonths", "chtOrganizations", "chtCountries"};
// Indexed like ChartNames and YearChartKinds: index 1 gives chtOrganizations and tblOrganizations.
// A kind added there needs a name in both lists and a larger chtYear and tblYear.
const char *const TableNames[] = {"tblMonths", "tblOrganizations", "tblCountries"};

} // namespace

YearInGivingWindow::YearInGivingWindow(const Clock &clock, QWidget *parent)
    : QDialog(parent)
    , m_clock(clock)
{
    setObjectName(QStringLiteral("frmYearInGiving"));
    setWindowTitle(tr("Year in Giving"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(tr("The gifts of one calendar year by month, by organization and by country"));
    setSizeGripEnabled(true);

    lblYear = new QLabel(tr("&Year:"), this);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    cboYear = new QComboBox(this);
    cboYear->setObjectName(QStringLiteral("cboYear"));
    cboYear->setAccessibleName(tr("Year"));
    lblYear->setBuddy(cboYear);
    // showYear fills the tables and charts, which are still null here, so no year may be added to
    // the box until the loop below has made them.
    connect(cboYear, &QComboBox::currentIndexChanged, this, [this] { showYear(); });
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setTextFormat(Qt::PlainText);
    QFont bold = lblTotal->font();
    bold.setBold(true);
    lblTotal->setFont(bold);

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(lblYear);
    yearRow->addWidget(cboYear);
    yearRow->addSpacing(24);
    yearRow->addWidget(lblTotal, 1);

    auto *grid = new QGridLayout;
    QWidget *previous = cboYear;
    for (size_t i = 0; i < YearChartKinds.size(); ++i) {
        const YearChartKind kind = YearChartKinds[i];
        auto *view = new QChartView(this);
        view->setObjectName(QLatin1StringView(ChartNames[i]));
        view->setRenderHint(QPainter::Antialiasing);
        view->setAccessibleName(YearChartTitle(kind));
        view->setAccessibleDescription(tr("A bar chart; the table beside it holds the same figures"));
        // Tab passes over the charts: the order is the year box, the three tables, then Close.
        view->setFocusPolicy(Qt::NoFocus);
        view->setMinimumSize(420, 220);
        auto *table = new QTableWidget(this);
        table->setObjectName(QLatin1StringView(TableNames[i]));
        table->setAccessibleName(YearChartTitle(kind));
        table->setAccessibleDescription(tr("The figures of the chart beside it"));
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Tab leaves a table at once instead of walking through its cells.
        table->setTabKeyNavigation(false);
        table->setColumnCount(2);
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        table->setMinimumWidth(280);
        grid->addWidget(view, int(i), 0);
        grid->addWidget(table, int(i), 1);
        chtYear[i] = view;
        tblYear[i] = table;
        setTabOrder(previous, table);
        previous = table;
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    cmdClose = new QPushButton(tr("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAccessibleName(tr("Close"));
    cmdClose->setAutoDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(previous, cmdClose);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto *column = new QVBoxLayout(this);
    column->addLayout(yearRow);
    column->addLayout(grid, 1);
    column->addLayout(buttons);

    resize(1020, 900);
    // A default history fills the box, tables and charts, so the window is complete before any
    // file is read.
    setHistory(GivingHistory());
}

YearInGivingWindow::~YearInGivingWindow() = default;

void YearInGivingWindow::setCountryLookup(CountryLookup countryOf)
{
    // Only stored: figures already on screen keep their countries until showYear runs again.
    m_countryOf = std::move(countryOf);
}

void YearInGivingWindow::loadHistory(const QString &historyPath)
{
    setHistory(GivingHistory::readFile(historyPath));
}

void YearInGivingWindow::setHistory(const GivingHistory &history)
{
    m_history = history;
    QList<int> years = m_history.years();
    const int thisYear = m_clock.today().year();
    // The clock's year is listed even without gifts, so the indexOf below finds it. With gifts in
    // 2024 and 2022 and a clock in 2025, the box lists 2025, 2024, 2022.
    if (!years.contains(thisYear)) {
        years.append(thisYear);
        std::sort(years.begin(), years.end(), std::greater<>());
    }
    {
        // Refilling the box changes its index several times, and each change would redraw
        // everything. The block ends with these braces, and showYear then runs exactly once.
        const QSignalBlocker block(cboYear);
        cboYear->clear();
        for (int year : years)
            cboYear->addItem(QString::number(year), year);
        cboYear->setCurrentIndex(int(years.indexOf(thisYear)));
    }
    showYear();
}

int YearInGivingWindow::selectedYear() const
{
    return cboYear->currentIndex() < 0 ? 0 : cboYear->currentData().toInt();
}

void YearInGivingWindow::selectYear(int year)
{
    const int index = cboYear->findData(year);
    // A year that is not in the box leaves the selection alone. A new index reaches showYear
    // through the box's signal.
    if (index >= 0)
        cboYear->setCurrentIndex(index);
}

void YearInGivingWindow::showYear()
{
    m_figures = YearInGivingOf(m_history.statementFor(selectedYear()), m_countryOf);
    // Asked first, so that a file that failed to read is not reported as a year without gifts.
    if (m_history.status() == GivingHistory::Status::Unreadable)
        lblTotal->setText(tr("The donation history cannot be read."));
    else if (m_figures.isEmpty())
        lblTotal->setText(tr("No gifts in %1.").arg(m_figures.year));
    else
        lblTotal->setText(tr("Given in %1: %2").arg(m_figures.year).arg(StatementMoneyText(m_figures.total)));
    for (size_t i = 0; i < YearChartKinds.size(); ++i)
        FillFigureTable(*tblYear[i], m_figures, YearChartKinds[i]);
    drawCharts();
}

void YearInGivingWindow::drawCharts()
{
    for (size_t i = 0; i < YearChartKinds.size(); ++i) {
        // setChart releases the previous chart without deleting it, so it is kept here and deleted
        // once the new one is in place.
        QChart *old = chtYear[i]->chart();
        chtYear[i]->setChart(MakeYearChart(m_figures, YearChartKinds[i], palette()));
        delete old;
        // The view's own ground around the chart is the chart's colour too.
        chtYear[i]->setBackgroundBrush(ChartColoursFor(palette()).background);
    }
}

void YearInGivingWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A new desktop theme: the charts take its colours.
    if (event->type() == QEvent::PaletteChange && chtYear[0])
        drawCharts();
}

YearInGivingWindow *ShowYearInGiving(const QString &historyPath, const Clock &clock, const CountryLookup &countryOf,
                                     QWidget *parent)
{
    // Found by the object name the constructor sets, so the two must stay equal. Without a parent
    // there is nowhere to search, and each call makes a new window.
    YearInGivingWindow *window =
        parent ? parent->findChild<YearInGivingWindow *>(QStringLiteral("frmYearInGiving"), Qt::FindDirectChildrenOnly)
               : nullptr;
    if (!window) {
        // The window keeps a reference to the clock, which must outlive it. A window found above
        // goes on using the clock it was made with.
        window = new YearInGivingWindow(clock, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->setCountryLookup(countryOf);
    // This also puts an open window back on the clock's year, whatever year was chosen in it.
    window->loadHistory(historyPath);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
