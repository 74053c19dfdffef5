// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/favorites.h"

#include <QObject>
#include <QPointer>

class MainWindow;
class SharesDialog;
class SessionController;
class SettingsStore;

// The "&Favorites" menu over the Favorites list: Add to Favorites (menu bar
// and the list's pop-up menu), the favourite items, Remove from Favorites,
// Cancel Remove and Distribute through the session. The menu is drawn from
// the list after every change. Made with the main window and its child.
class FavoritesBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FavoritesBinding)

public:
    FavoritesBinding(MainWindow &window, SessionController &controller, const SettingsStore &settings);

    const Favorites &favorites() const { return m_favorites; }

    // Start-up, once the list is filled: the stored favourites that are
    // still in the list, in the menu.
    void load();
    void addSelected();
    // A click on favourite index (1 to count).
    void choose(int index);
    void startRemove();
    void cancelRemove();
    // Distribute: the balance shared out over the favourites.
    void distribute();
    // Distribute by Shares: the same, in proportion to each one's share.
    void distributeByShares();
    // Set Shares: the dialog over the main window; OK keeps its shares.
    void setShares();
    SharesDialog *sharesDialog() const;   // the open one, or null

private:
    void draw();
    void distributePlan(bool byShares);

    MainWindow &m_window;
    SessionController &m_controller;
    Favorites m_favorites;
    QPointer<SharesDialog> m_sharesDialog;
};
