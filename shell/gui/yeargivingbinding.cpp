// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/yeargivingbinding.h"

#include "catalogue/organizationmodel.h"
#include "core/clock.h"
#include "core/config.h"
#include "core/gui/messagebox.h"
#include "core/settingstable.h"
#include "records/givingstatement.h"
#include "records/gui/yearingivingwindow.h"
#include "records/gui/yearlygoaldialog.h"
#include "records/history.h"
#include "shell/gui/mainwindow.h"

#include <QAction>
#include <QPointer>

// Keeps the main window's yearly goal line up to date and opens the goal dialog and the year's
// giving window from their menu actions. The line is redrawn from the history file at
// construction, after the window reports a written history, and after a new goal is saved. The
// settings, paths and clock are held by reference and must outlive this object, which is a child
// of the window.
YearGivingBinding::YearGivingBinding(MainWindow &window, const SettingsStore &settings, const DataPaths &paths,
                                     const Clock &clock, QString historyPath)
    : QObject(&window)
    , m_window(window)
    , m_settings(settings)
    , m_paths(paths)
    , m_clock(clock)
    , m_historyPath(std::move(historyPath))
{
    connect(window.mnuYearlyGoal, &QAction::triggered, this, [this] { askGoal(); });
    connect(window.mnuYearInGiving, &QAction::triggered, this, [this] { showYearInGiving(); });
    window.onHistoryWritten = [this] { refreshStatus(); };
    refreshStatus();
}

QString YearGivingBinding::historyPath() const
{
    return m_historyPath.isEmpty() ? HistoryFilePath(m_paths) : m_historyPath;
}

void YearGivingBinding::refreshStatus()
{
    // Only this year's records are read: at start-up and after every
    // checkout, a history of many years would cost its whole length.
    const int year = m_clock.today().year();
    const GivingHistory history = GivingHistory::readYear(historyPath(), year);
    // A missing file is a valid start and counts as a year without records. With any other status
    // but Read the line is emptied, so that no total is shown from a history that was not read.
    if (history.status() != GivingHistory::Status::Read && history.status() != GivingHistory::Status::Missing) {
        m_window.showYearGoal(QString());
        return;
    }
    m_window.showYearGoal(YearGoalStatusText(GivenInYear(history, year), Settings::yearlyGoal(m_settings)));
}

void YearGivingBinding::askGoal()
{
    // The outer optional tells whether a choice was made at all; the inner one is the chosen goal,
    // which may itself be empty and is saved as such.
    const std::optional<std::optional<Money>> chosen = AskYearlyGoal(Settings::yearlyGoal(m_settings), &m_window);
    if (!chosen)
        return;
    if (!Settings::setYearlyGoal(m_settings, *chosen)) {
        ShowMessageBox({ProductName(), tr("The yearly goal could not be saved in the settings."),
                        QMessageBox::Warning, QMessageBox::Ok});
        return;
    }
    refreshStatus();
}

void YearGivingBinding::showYearInGiving()
{
    ShowYearInGiving(historyPath(), m_clock, ListCountryLookup(m_window), &m_window);
}

CountryLookup ListCountryLookup(const MainWindow &window)
{
    // The lookup may be kept longer than the list lives, so it holds a guarded pointer and returns
    // no countries once the model is gone.
    QPointer<OrganizationModel> model = window.organizations();
    return [model](const QSet<QString> &names) {
        return model ? CountriesInList(*model, names) : QHash<QString, QString>();
    };
}
