// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/cataloguecommands.h"

#include "catalogue/catalogue.h"
#include "catalogue/gui/countrymenu.h"
#include "catalogue/organizationmodel.h"
#include "core/gui/hoverlabel.h"
#include "server/gui/waitwindow.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/sessioncontroller.h"

#include <QAction>
#include <QMenu>

bool RunStartupCatalogueStep(const DataPaths &paths, ServerConnection &server, WaitWindowSlot &wait)
{
    return RunStartupCatalogueUpdate(paths, server, CatalogueVersion(), WaitWindowDownloadProgress(wait));
}

CatalogueCommands::CatalogueCommands(MainWindow &window, SessionController &controller, ServerConnection &server,
                                     WaitWindowSlot &wait, const DataPaths &paths)
    : QObject(&window)
    , m_window(window)
    , m_controller(controller)
    , m_server(server)
    , m_wait(wait)
    , m_paths(paths)
{
    connect(window.mnuUpdateList, &QAction::triggered, this, [this] { updateList(); });
    // The label reacts to the release of any mouse button on it; the left
    // one, the keys and assistive technology come as its click.
    connect(window.Label11[0], &HoverLabel::released, this, [this](Qt::MouseButton button) {
        if (button != Qt::LeftButton)
            updateList();
    });
    connect(window.Label11[0], &HoverLabel::clicked, this, [this] { updateList(); });
    connect(window.mnuLocate, &QMenu::triggered, this, [this](QAction *item) { jumpToCountry(item); });
}

UpdateListResult CatalogueCommands::updateList()
{
    DonationSession &session = m_controller.session();
    const bool hasDonations = session.totalDonated() > Money();
    const UpdateListResult result = RunUpdateList(m_paths, m_server, m_prompts, hasDonations, CatalogueVersion(),
                                                  WaitWindowDownloadProgress(m_wait));
    if (result == UpdateListResult::Installed) {
        // New Session reloads the list from the installed file; the country
        // rows may have moved with it.
        session.NewSession();
        buildCountryMenu();
    }
    return result;
}

void CatalogueCommands::buildCountryMenu()
{
    if (!m_window.organizations())
        return;
    BuildCountryMenu(m_window.mnuLocate, m_window.lclist.value(0), *m_window.organizations());
    for (QAction *item : m_window.mnuLocate->actions()) {
        if (!item->objectName().startsWith(QLatin1String("lclist_")) || !item->data().isValid())
            continue;
        // The caption is the country's text; the menu would take its "&"
        // for an access key.
        const QString caption = item->text();
        item->setProperty("caption", caption);
        item->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

void CatalogueCommands::jumpToCountry(const QAction *item)
{
    if (!item || !m_window.organizations())
        return;
    const QVariant stored = item->property("caption");
    const QString caption = stored.isValid() ? stored.toString() : item->text();
    const int row = CountryRowForCaption(*m_window.organizations(), caption);
    if (row < 0)
        return;
    m_window.ListView1->selectRow(row, true);
}
