// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class DataPaths;
class InfoWindow;
class MainWindow;
class SearchWindow;
class SessionController;
class WizardWindow;

// The Find window (Resources > Search) and the getting-started wizard
// (Resources > Show Wizard, and after the splash when "Start with the
// Wizard" is checked). Both windows are made on first use and kept until the
// main window goes. Made with the main window and its child.
class ResourceCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResourceCommands)

public:
    // showPaymentOptions: the payment options dialog, not modal.
    ResourceCommands(MainWindow &window, SessionController &controller, InfoWindow &info, const DataPaths &paths,
                     std::function<void()> showPaymentOptions);
    ~ResourceCommands() override;

    SearchWindow &searchWindow();
    WizardWindow &wizardWindow();
    bool searchWindowExists() const { return !m_search.isNull(); }
    bool wizardWindowExists() const { return !m_wizard.isNull(); }

    void showSearch();
    void showWizard();
    // What Find reports: the row selected, scrolled to and picked as a
    // click on it picks it.
    void pickFoundRow(int row);

private:
    void closeWindows();
    // The wizard's fee question follows the session's fee lock.
    void showFeeLock();

    MainWindow &m_window;
    SessionController &m_controller;
    InfoWindow &m_info;
    const DataPaths &m_paths;
    std::function<void()> m_showPaymentOptions;
    QPointer<SearchWindow> m_search;
    QPointer<WizardWindow> m_wizard;
};
