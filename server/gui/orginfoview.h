// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "server/orginfo.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class DataPaths;
class InfoWindow;
class PrefsTranslateWindow;
class ServerConnection;
class SettingsStore;
class QWidget;

// Tell me about this organization, its translation and the two web sites,
// shown in the information window. The menus of the main window call in here
// with the selected row's id and name; the information window's "TRANSLATE"
// link opens the translation preferences.
class OrgInfoView final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrgInfoView)

public:
    // mainWindow is disabled while the information window is open (the
    // information window enables it again when it closes).
    OrgInfoView(ServerConnection &server, const SettingsStore &settings, const DataPaths &paths, InfoWindow &info,
                QWidget *mainWindow,
                TranslationService service = ConfiguredTranslationService(), QObject *parent = nullptr);
    ~OrgInfoView() override;

    // mnuMoreInfo, MMTellMe. False when the server was not available
    // (message 8 was shown, nothing else).
    bool showOrgInfo(const QString &orgId, const QString &orgName);
    // The "TRANSLATE" link: the preferences, loaded from the settings.
    void openTranslatePreferences();
    // "&Translate" of the preferences.
    void translate(const TranslationPreferences &preferences);
    // mnuGotheirWeb, MMGoWeb with the organization's web address.
    void openOrganizationWebSite(const QString &webAddress);
    // gotoALVweb.
    void openServiceWebSite();

    PrefsTranslateWindow &preferencesWindow();
    // What the last translation gave (tests, the status of the window).
    const TranslationResult &lastTranslation() const { return m_lastTranslation; }

private:
    ServerConnection &m_server;
    const SettingsStore &m_settings;
    const DataPaths &m_paths;
    InfoWindow &m_info;
    QPointer<QWidget> m_main;
    TranslationService m_service;
    QString m_orgId;
    std::unique_ptr<PrefsTranslateWindow> m_preferences;
    TranslationResult m_lastTranslation;
};
