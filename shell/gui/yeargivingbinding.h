// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/yearingiving.h"

#include <QObject>
#include <QString>

class Clock;
class DataPaths;
class MainWindow;
class SettingsStore;

// The year's giving: the goal set from the Preferences menu, the status
// area's line of what was given this year against it (read from the local
// history at start and after each checkout that adds to it), and the File
// menu's "Year in Giving" window. Made with the main window and its child.
class YearGivingBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(YearGivingBinding)

public:
    // historyPath empty: the data folder's history file.
    YearGivingBinding(MainWindow &window, const SettingsStore &settings, const DataPaths &paths, const Clock &clock,
                      QString historyPath = {});

    // Reads the history again and shows the status line.
    void refreshStatus();
    void askGoal();
    void showYearInGiving();

private:
    QString historyPath() const;

    MainWindow &m_window;
    const SettingsStore &m_settings;
    const DataPaths &m_paths;
    const Clock &m_clock;
    QString m_historyPath;
};

// The countries of organizations as the main window's list has them.
CountryLookup ListCountryLookup(const MainWindow &window);
