// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class DataPaths;
class InfoWindow;
class MainWindow;
class SessionController;
class SettingsStore;
class WaitWindowSlot;

// The History menu: the history shown and printed, the giving statement, the
// session printed and the last session recalled. Made with the main window
// and its child.
class RecordsBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordsBinding)

public:
    // sessionSummary gives what "Print this session" prints with the rows.
    RecordsBinding(MainWindow &window, SessionController &controller, InfoWindow &info, WaitWindowSlot &wait,
                   const SettingsStore &settings, const DataPaths &paths, std::function<QString()> sessionSummary);

    void showHistory();
    void printSession();
    void printHistory();
    void recallLastSession();

private:
    MainWindow &m_window;
    SessionController &m_controller;
    InfoWindow &m_info;
    WaitWindowSlot &m_wait;
    const SettingsStore &m_settings;
    const DataPaths &m_paths;
    std::function<QString()> m_sessionSummary;
};
