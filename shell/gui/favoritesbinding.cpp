#include "shell/gui/favoritesbinding.h"

#include "catalogue/organizationmodel.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/sessioncontroller.h"

#include <QAction>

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
    const std::optional<DistributionPlan> plan = m_favorites.planDistribution();
    if (!plan)
        return;
    m_controller.session().distribute(plan->rowsToClear, plan->favouriteRows);
}

void FavoritesBinding::draw()
{
    const FavoritesMenu menu = m_favorites.menu();
    m_window.removeMenuArrayItems(m_window.mnuFavs);
    for (const FavoriteMenuItem &item : menu.items) {
        if (item.index == 0)
            continue;
        QAction *action = m_window.addMenuArrayItem(m_window.mnuFavs, item.menuText);
        if (!action)
            break;
        action->setProperty("tag", item.tag);
        action->setVisible(item.visible);
        const int index = item.index;
        // Queued: a removal redraws the menu, which deletes this very item.
        connect(action, &QAction::triggered, this, [this, index] { choose(index); }, Qt::QueuedConnection);
    }
    m_window.mnuFavsRemove->setEnabled(menu.removeEnabled);
    m_window.mnuCancelRemove->setEnabled(menu.cancelRemoveEnabled);
}
