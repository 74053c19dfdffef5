// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/orginfoview.h"

#include "core/config.h"
#include "core/gui/hoverlabel.h"
#include "core/gui/placement.h"
#include "server/gui/infowindow.h"
#include "server/gui/prefstranslatewindow.h"
#include "core/gui/messagebox.h"
#include "server/serverconnection.h"

#include <QApplication>
#include <QLabel>
#include <QTextBrowser>

namespace {

// Drives the information window for an organization's details, their translation and the two web
// sites. The details come first: showOrgInfo() remembers the organization's id, which translate()
// later needs. The window's link signal opens the preferences, and their translateRequested signal
// leads back into translate(). Both web site calls end in showWebAddress(), which swaps the text
// panel for the browser area. The translate tag is shared through the information window: it is
// set when the preferences open and cleared after a translation.
void showInfoWindow(InfoWindow &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

// Only http and https addresses leave the program, in the user's browser.
void showWebAddress(InfoWindow &window, const QUrl &address)
{
    window.setPanelVisible(false);
    if (!window.openWebAddress(address))
        window.refuseAddress(address);
    // The browser area is shown whether the address was opened or refused.
    window.setBrowserVisible(true);
    showInfoWindow(window);
}

} // namespace

OrgInfoView::OrgInfoView(ServerConnection &server, const SettingsStore &settings, const DataPaths &paths,
                         InfoWindow &info, QWidget *mainWindow, TranslationService service, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_settings(settings)
    , m_paths(paths)
    , m_info(info)
    , m_main(mainWindow)
    , m_service(std::move(service))
{
    // Without a main window the information window gets no owner, and the later enabling and
    // disabling is skipped.
    if (m_main)
        m_info.setOwner(m_main);
    connect(&m_info, &InfoWindow::translateRequested, this, &OrgInfoView::openTranslatePreferences);
}

OrgInfoView::~OrgInfoView() = default;

PrefsTranslateWindow &OrgInfoView::preferencesWindow()
{
    // Built on first use and then kept, so translateRequested is connected once and one click
    // starts one translation.
    if (!m_preferences) {
        m_preferences = std::make_unique<PrefsTranslateWindow>(m_settings, m_service.builtInName);
        TieToOwner(m_preferences.get(), &m_info);
        connect(m_preferences.get(), &PrefsTranslateWindow::translateRequested, this, &OrgInfoView::translate);
    }
    return *m_preferences;
}

bool OrgInfoView::showOrgInfo(const QString &orgId, const QString &orgName)
{
    OrgInfoHooks hooks;
    // The hooks capture this and are used only within the ShowOrgInfo() call below, while both
    // objects exist.
    hooks.waiting = [this] {
        if (m_main)
            m_main->setEnabled(false);
        m_info.setBrowserVisible(false);
        m_info.setPanelVisible(false);
        m_info.Label3->show();
        showInfoWindow(m_info);
    };
    // Lets the waiting window paint before each attempt. User input is held back, so no click can
    // start a second request in the middle of this one.
    hooks.beforeAttempt = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    const OrgInfo info = ShowOrgInfo(m_server, orgId, orgName, hooks);
    // Leaves before m_orgId changes, so a failed lookup does not redirect a later translation to
    // another organization.
    if (info.status == OrgInfo::Status::ServerUnavailable) {
        ShowAppMessage(AppMessageCode::ServerBusy, AppMessageTitleKind::FailedToConnect);
        return false;
    }
    m_orgId = orgId;
    m_info.setWindowTitle(info.caption);
    m_info.setPanelText(info.text);
    m_info.setPanelVisible(true);
    return true;
}

void OrgInfoView::openTranslatePreferences()
{
    // Set before the preferences appear, because translate() passes the tag on to
    // TranslateOrgInfo().
    m_info.setTranslateTag(QString::fromLatin1(TranslateLinkWanted));
    PrefsTranslateWindow &window = preferencesWindow();
    window.loadPreferences();
    window.show();
    window.raise();
    window.activateWindow();
}

void OrgInfoView::translate(const TranslationPreferences &preferences)
{
    PrefsTranslateWindow &window = preferencesWindow();
    // The call below returns only with its result, so the cursor is the sign that work is going
    // on.
    window.setCursor(Qt::WaitCursor);
    m_lastTranslation = TranslateOrgInfo(m_paths, m_server, preferences, m_service, m_orgId, m_info.translateTag());
    window.unsetCursor();
    switch (m_lastTranslation.outcome) {
    // Nothing in the information window changes; only the tag is cleared and the preferences
    // close.
    case TranslationOutcome::NotWanted:
        break;
    // The panel with the untranslated text stays, and the result's text goes into a box instead.
    case TranslationOutcome::TimedOut: {
        ShownMessage message;
        message.title = ProductName();
        message.text = m_lastTranslation.text;
        message.icon = QMessageBox::NoIcon;
        ShowMessageBox(message);
        break;
    }
    // These three outcomes all have text to show in the browser area, so a failure text takes the
    // same path as a translation.
    case TranslationOutcome::Translated:
    case TranslationOutcome::LanguageNotSupported:
    case TranslationOutcome::ServiceNotContacted:
        m_info.setPanelVisible(false);
        // The page is the translation service's text: shown as plain text,
        // never as a page of its own.
        if (m_lastTranslation.pageWritten)
            m_info.showPlainTextFile(m_lastTranslation.pagePath);
        else
            m_info.showPlainText(m_lastTranslation.text);
        m_info.setBrowserVisible(true);
        m_info.Label3->hide();
        break;
    }
    // Reached for every outcome, so the tag does not carry over into the next translation.
    m_info.setTranslateTag(QString());
    window.close();
}

void OrgInfoView::openOrganizationWebSite(const QString &webAddress)
{
    const std::optional<QUrl> address = OrganizationWebAddress(webAddress);
    // No usable address: the message is shown and the information window stays as it was.
    if (!address) {
        ShowAppMessage(AppMessageCode::NoWebService, AppMessageTitleKind::Plain);
        return;
    }
    showWebAddress(m_info, *address);
}

void OrgInfoView::openServiceWebSite()
{
    // Disabled before the page is opened, so the main window takes no input while the information
    // window comes up.
    if (m_main)
        m_main->setEnabled(false);
    m_info.setPanelVisible(false);
    m_info.setWindowTitle(ServiceWebSiteCaption());
    showWebAddress(m_info, ServiceWebSiteAddress(m_server.serviceUrl()));
}
