// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "server/catalogueupdate.h"
#include "server/gui/messageboxcatalogueupdateprompts.h"

#include <QObject>

class MainWindow;
class QAction;
class DataPaths;
class ServerConnection;
class SessionController;
class WaitWindowSlot;

// The main window's catalogue commands: Update List (the File menu item and
// the "Update List" label of the help panel) and the country jump of "List
// Countries". Made with the main window and its child.
class CatalogueCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueCommands)

public:
    CatalogueCommands(MainWindow &window, SessionController &controller, ServerConnection &server,
                      WaitWindowSlot &wait, const DataPaths &paths);

    // Update List: asks before a session with donations is thrown away,
    // checks, downloads and, when the donor agrees, installs the catalogue
    // and starts a new session on it.
    UpdateListResult updateList();
    // "List Countries" from the list as it stands; the items show a "&" of a
    // country name as it is.
    void buildCountryMenu();
    // A "List Countries" item: selects the first country row of that name and
    // scrolls to it; nothing when there is none.
    void jumpToCountry(const QAction *item);

private:
    MainWindow &m_window;
    SessionController &m_controller;
    ServerConnection &m_server;
    WaitWindowSlot &m_wait;
    const DataPaths &m_paths;
    MessageBoxCatalogueUpdatePrompts m_prompts;
};

// The load's catalogue step, only when the server answered: a quiet check
// that downloads a newer catalogue and installs it, the wait window showing
// while a large one comes in. True when a new catalogue was installed.
bool RunStartupCatalogueStep(const DataPaths &paths, ServerConnection &server, WaitWindowSlot &wait);
