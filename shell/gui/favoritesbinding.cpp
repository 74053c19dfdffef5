// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/favoritesbinding.h"

#include "catalogue/gui/sharesdialog.h"
#include "catalogue/organizationmodel.h"
#include "core/config.h"
#include "core/gui/messagebox.h"
#include "core/gui/placement.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/sessioncontroller.h"

#include <QAction>

// Turns clicks in the Favorites menu into calls on the favourites list, and hands distribution
// plans to the session. Steps that alter the items or the remove mode end in draw(), which
// rebuilds the menu from the list, while the shares dialog reports back through its accepted
// signal. The window must have its organization model before this is constructed, because the list
// is built on it.
FavoritesBinding::FavoritesBinding(MainWindow &window, SessionController &controller, const SettingsStore &settings)
    : QObject(&window)
    , m_window(window)
    , m_controller(controller)
    , m_favorites(*window.organizations(), settings)
{
    connect(window.mnuFavAddTop, &QAction::triggered, this, &FavoritesBinding::addSelected);
    connect(window.mnuFavAdd, &QAction::triggered, this, &FavoritesBinding::addSelected);
    connect(window.mnuFavsRemove, &QAction::triggered, this, &FavoritesBinding::startRemove);
    connect(window.mnuCancelRemove, &QAction::triggered, this, &FavoritesBinding::cancelRemove);
    connect(window.mnuDistribFavs, &QAction::triggered, this, &FavoritesBinding::distribute);
    connect(window.mnuDistribShares, &QAction::triggered, this, &FavoritesBinding::distributeByShares);
    connect(window.mnuSetShares, &QAction::triggered, this, &FavoritesBinding::setShares);
    // Distribute by Shares goes with Distribute, whoever switches that.
    window.mnuDistribShares->setEnabled(window.mnuDistribFavs->isEnabled());
    // The signal reports only later changes, which is why the present state is copied first.
    connect(window.mnuDistribFavs, &QAction::enabledChanged, window.mnuDistribShares, &QAction::setEnabled);
}

void FavoritesBinding::load()
{
    m_favorites.load();
    draw();
}

void FavoritesBinding::addSelected()
{
    if (m_favorites.add(m_controller.session().state().selectedRow) == Favorites::AddResult::Added)
        draw();
}

void FavoritesBinding::choose(int index)
{
    // The list decides what a click means: it selects the organization's row or removes the
    // favourite. Only a removal needs a redraw, and a favourite that is not found changes nothing.
    const FavoriteChoice choice = m_favorites.choose(index);
    switch (choice.kind) {
    case FavoriteChoice::Kind::Selected:
        m_window.ListView1->selectRow(choice.row, true);
        break;
    case FavoriteChoice::Kind::Removed:
        draw();
        break;
    case FavoriteChoice::Kind::NotFound:
        break;
    }
}

void FavoritesBinding::startRemove()
{
    m_favorites.startRemove();
    draw();
}

void FavoritesBinding::cancelRemove()
{
    m_favorites.cancelRemove();
    draw();
}

void FavoritesBinding::distribute()
{
    distributePlan(false);
}

void FavoritesBinding::distributeByShares()
{
    distributePlan(true);
}

void FavoritesBinding::distributePlan(bool byShares)
{
    const std::optional<DistributionPlan> plan = m_favorites.planDistribution();
    if (!plan)
        return;
    // Plain Distribute passes an empty share list, and Distribute by Shares passes the plan's own.
    // The rows to clear go in the same call.
    m_controller.session().distribute(plan->rowsToClear, plan->favouriteRows,
                                      byShares ? plan->shares : QList<qint64>());
}

SharesDialog *FavoritesBinding::sharesDialog() const
{
    return m_sharesDialog;
}

void FavoritesBinding::setShares()
{
    // draw() disables the menu item when there are no favourites, but this function can also be
    // called directly.
    if (m_favorites.count() == 0)
        return;
    // One dialog at a time: a second call brings the open one forward and keeps what was typed in
    // it.
    if (m_sharesDialog) {
        m_sharesDialog->raise();
        m_sharesDialog->activateWindow();
        return;
    }
    QStringList captions;
    for (const FavoriteEntry &entry : m_favorites.entries())
        captions.append(entry.caption);
    auto *dialog = new SharesDialog(captions, m_favorites.shares());
    // Closing deletes the dialog, which turns m_sharesDialog null, so the next call builds a new
    // one from the current favourites.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    TieToOwner(dialog, &m_window, Qt::WindowModal);
    PlaceOverOwnerOnce(dialog, &m_window);
    m_sharesDialog = dialog;
    // The warning needs as many shares as there are favourites now. Three shares from the dialog
    // against two favourites, for example, give no warning when setShares() returns false.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // Held for this run even when the store cannot be written.
        if (!m_favorites.setShares(dialog->shares()) && dialog->shares().size() == m_favorites.count()) {
            ShownMessage message;
            message.title = ProductName();
            message.text = tr("The shares could not be saved; they hold until the program ends.");
            message.icon = QMessageBox::Warning;
            ShowMessageBox(message);
        }
    });
    // Returns at once; the shares arrive later through accepted.
    dialog->open();
}

void FavoritesBinding::draw()
{
    const FavoritesMenu menu = m_favorites.menu();
    m_window.removeMenuArrayItems(m_window.mnuFavs);
    for (const FavoriteMenuItem &item : menu.items) {
        // Index 0 gets no action here, as clicks are numbered from 1.
        if (item.index == 0)
            continue;
        QAction *action = m_window.addMenuArrayItem(m_window.mnuFavs, item.menuText);
        if (!action)
            break;
        action->setProperty("tag", item.tag);
        action->setVisible(item.visible);
        // Copied by value, because the queued click runs after this menu list is gone.
        const int index = item.index;
        // Queued: a removal redraws the menu, which deletes this very item.
        connect(action, &QAction::triggered, this, [this, index] { choose(index); }, Qt::QueuedConnection);
    }
    m_window.mnuSetShares->setEnabled(m_favorites.count() > 0);
    m_window.mnuFavsRemove->setEnabled(menu.removeEnabled);
    m_window.mnuCancelRemove->setEnabled(menu.cancelRemoveEnabled);
}
