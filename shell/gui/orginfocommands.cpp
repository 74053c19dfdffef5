// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/orginfocommands.h"

#include "catalogue/organizationmodel.h"
#include "core/gui/messagebox.h"
#include "server/relay.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/sessioncontroller.h"

#include <QAction>

// Answers the menu commands that show information about the selected organization or open its web
// site. Both take the row from selectedOrganizationRow(), read the organization's id from the list
// model and leave the display to m_view. The web site needs one step more, a contact lookup on the
// server, which can fail separately.
OrgInfoCommands::OrgInfoCommands(MainWindow &window, SessionController &controller, ServerConnection &server,
                                 InfoWindow &info, const SettingsStore &settings, const DataPaths &paths)
    : QObject(&window)
    , m_window(window)
    , m_controller(controller)
    , m_server(server)
    , m_view(server, settings, paths, info, &window)
{
    for (QAction *item : {window.mnuMoreInfo, window.MMTellMe})
        connect(item, &QAction::triggered, this, [this] { tellMeAboutSelected(); });
    for (QAction *item : {window.mnuGotheirWeb, window.MMGoWeb})
        connect(item, &QAction::triggered, this, &OrgInfoCommands::openSelectedWebSite);
}

int OrgInfoCommands::selectedOrganizationRow() const
{
    const OrganizationModel *model = m_window.organizations();
    const int row = m_controller.session().state().selectedRow;
    // The order matters: the model must exist before its count is asked, and the row must be in
    // range before it is tested for being a country heading. With 10 rows, 0 to 9 pass and 10
    // gives -1.
    if (!model || row < 0 || row >= model->count() || model->isCountryRow(row))
        return -1;
    return row;
}

bool OrgInfoCommands::tellMeAboutSelected()
{
    const int row = selectedOrganizationRow();
    if (row < 0)
        return false;
    // A valid row implies a model, since selectedOrganizationRow() gives -1 without one; the
    // pointer can be followed here.
    const OrganizationModel &model = *m_window.organizations();
    return m_view.showOrgInfo(model.cell(row, OrganizationModel::ColId),
                              model.cell(row, OrganizationModel::ColOrganization));
}

void OrgInfoCommands::openSelectedWebSite()
{
    const int row = selectedOrganizationRow();
    if (row < 0)
        return;
    const OrgContact contact = LookupOrgContact(m_server, m_window.organizations()->cell(row, OrganizationModel::ColId));
    if (contact.status == OrgContact::Status::ListUnavailable) {
        // An unreachable list says nothing about the organization: the
        // server is reported, not a missing web site.
        ShowAppMessage(AppMessageCode::ServerBusy, AppMessageTitleKind::FailedToConnect);
        return;
    }
    // Reached with any status other than an unavailable list, so the address is passed on without
    // a check for being empty.
    m_view.openOrganizationWebSite(contact.webAddress);
}
