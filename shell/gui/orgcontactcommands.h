// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "profile/contactinfo.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ContactDialogBinding;
class DonorProfile;
class InfoWindow;
class MailWindow;
class MainWindow;
class ServerConnection;
class SessionController;
class SettingsStore;
class TellAFriendWindow;
class WaitWindowSlot;

// "Contact this Organization" (the menu and the list's pop-up menu) with the
// message composer, "Tell a friend", and what the contact dialog's Ok asks
// of the main window. Made with the main window and its child; the composer
// and the tell-a-friend window are made on first use and kept.
class OrgContactCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrgContactCommands)

public:
    OrgContactCommands(MainWindow &window, SessionController &controller, ServerConnection &server,
                       WaitWindowSlot &wait, DonorProfile &profile, ContactDialogBinding &contact, InfoWindow &info,
                       const SettingsStore &settings);
    ~OrgContactCommands() override;

    MailWindow &mailWindow();
    TellAFriendWindow &tellAFriendWindow();

    void contactOrganization();
    void showTellAFriend();

private:
    void contactAccepted(const ContactOkAction &action);
    void openComposer();

    MainWindow &m_window;
    SessionController &m_controller;
    ServerConnection &m_server;
    WaitWindowSlot &m_wait;
    DonorProfile &m_profile;
    ContactDialogBinding &m_contact;
    InfoWindow &m_info;
    const SettingsStore &m_settings;
    QString m_composerOrganization;   // the row "Contact this Organization" was for
    QPointer<MailWindow> m_mail;
    QPointer<TellAFriendWindow> m_tell;
};
