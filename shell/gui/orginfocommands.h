// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "server/gui/orginfoview.h"

#include <QObject>

class DataPaths;
class InfoWindow;
class MainWindow;
class ServerConnection;
class SessionController;
class SettingsStore;

// "Tell me about this organization" and "Go to their web site" (the
// Resources menu and the list's pop-up menu) for the selected row, shown in
// the information window; its "TRANSLATE" link leads to the translation
// preferences. Made with the main window and its child.
class OrgInfoCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrgInfoCommands)

public:
    OrgInfoCommands(MainWindow &window, SessionController &controller, ServerConnection &server, InfoWindow &info,
                    const SettingsStore &settings, const DataPaths &paths);

    OrgInfoView &view() { return m_view; }

    // False when no organization row is selected or the server is away.
    bool tellMeAboutSelected();
    // The selected organization's web site, from the contact list.
    void openSelectedWebSite();

private:
    // The selected organization row; -1 when a country row or none is.
    int selectedOrganizationRow() const;

    MainWindow &m_window;
    SessionController &m_controller;
    ServerConnection &m_server;
    OrgInfoView m_view;
};
