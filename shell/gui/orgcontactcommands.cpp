// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/orgcontactcommands.h"

#include "catalogue/organizationmodel.h"
#include "core/gui/placement.h"
#include "profile/donorprofile.h"
#include "records/gui/printer.h"
#include "server/gui/infowindow.h"
#include "server/gui/mailwindow.h"
#include "server/gui/tellafriendwindow.h"
#include "server/relay.h"
#include "shell/gui/contactdialogbinding.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/sessioncontroller.h"

#include <QAction>
#include <QTimer>

// Lets the donor write to the selected organization or tell a friend about the program, and keeps
// the windows this needs. A contact request looks up the organization's contact and then opens a
// web page, opens the composer, or first asks for the donor's details. In that last case the flow
// breaks off at the dialog and resumes in contactAccepted(), so the recipient and
// m_composerOrganization must be set before the dialog opens. Both message windows are tied to the
// main window, which is enabled again when they close.
OrgContactCommands::OrgContactCommands(MainWindow &window, SessionController &controller, ServerConnection &server,
                                       WaitWindowSlot &wait, DonorProfile &profile, ContactDialogBinding &contact,
                                       InfoWindow &info, const SettingsStore &settings)
    : QObject(&window)
    , m_window(window)
    , m_controller(controller)
    , m_server(server)
    , m_wait(wait)
    , m_profile(profile)
    , m_contact(contact)
    , m_info(info)
    , m_settings(settings)
{
    m_contact.onAccepted = [this](const ContactOkAction &action) { contactAccepted(action); };
    connect(window.mnuContactThem, &QAction::triggered, this, [this] { contactOrganization(); });
    connect(window.MMContactThem, &QAction::triggered, this, [this] { contactOrganization(); });
    window.onShowTellAFriend = [this] { showTellAFriend(); };
}

OrgContactCommands::~OrgContactCommands()
{
    // The callback captures this object and is kept by the binding, so it is taken back before the
    // object goes.
    m_contact.onAccepted = {};
    // If the window was already destroyed elsewhere, the QPointer reads null and the delete does
    // nothing.
    delete m_mail.data();
    delete m_tell.data();
}

void OrgContactCommands::contactAccepted(const ContactOkAction &action)
{
    // The session puts the name first and makes the choices the Ok asks for.
    m_controller.session().applyContactAction(action);
    // Asked for by "Contact this Organization": the composer, once the
    // dialog has closed and given the main window back (the composer then
    // takes it away again).
    if (action.showComposer)
        QTimer::singleShot(0, this, [this] { openComposer(); });
}

// Made at the first call and made again should the window have been destroyed, since the QPointer
// is then null. The signal connections belong to the window and are set up along with it.
MailWindow &OrgContactCommands::mailWindow()
{
    if (!m_mail) {
        m_mail = new MailWindow(m_server, m_settings);
        TieToOwner(m_mail, &m_window, Qt::WindowModal);
        // The main window is disabled while the composer is open; the closed signal is what gives
        // it back.
        connect(m_mail, &MailWindow::opened, this, [this] { m_window.setEnabled(false); });
        connect(m_mail, &MailWindow::closed, this, [this] { m_window.setEnabled(true); });
        m_mail->onPrint = [this](const ComposedMessage &shown) {
            MessagePrint message;
            message.fromCaption = shown.fromCaption;
            message.sender = shown.sender;
            message.toCaption = shown.toCaption;
            message.organization = shown.organization;
            message.subjectCaption = shown.subjectCaption;
            message.subject = shown.subject;
            message.body = shown.body;
            // Printing gets the composer as its window, together with the shared wait window slot.
            PrintTarget target(m_mail, &m_wait);
            PrintMessage(message, target);
        };
    }
    return *m_mail;
}

TellAFriendWindow &OrgContactCommands::tellAFriendWindow()
{
    if (!m_tell) {
        m_tell = new TellAFriendWindow(m_server, m_settings);
        TieToOwner(m_tell, &m_window, Qt::WindowModal);
        connect(m_tell, &TellAFriendWindow::closed, this, [this] { m_window.setEnabled(true); });
        // What the sender typed fills the contact details that were missing.
        connect(m_tell, &TellAFriendWindow::contactDetailsLearned, this,
                [this](const QString &fullName, const QString &email) {
                    m_profile.fillMissingNameAndEmail(fullName, email);
                });
    }
    return *m_tell;
}

// Does nothing without a loaded list or a selected row. The contact lookup comes before any
// window, because its answer decides which one opens.
void OrgContactCommands::contactOrganization()
{
    if (!m_window.organizations())
        return;
    const int row = m_window.ListView1->selectedRow();
    if (row < 0)
        return;
    const OrganizationModel &model = *m_window.organizations();
    const QString id = model.cell(row, OrganizationModel::ColId);
    // Remembered now because the composer may open only after the contact dialog's Ok, and
    // openComposer() does not look at the list again.
    m_composerOrganization = model.cell(row, OrganizationModel::ColOrganization);
    const OrgContact contact = FetchOrgContactWithWait(m_server, m_wait, id);
    switch (DecideContactAction(contact.contact, m_profile.email(), m_profile.ownName())) {
    case ContactAction::ShowPage: {
        InfoWindow &info = m_info;
        info.setOwner(&m_window);
        OpenWebAddress(info, QUrl(contact.contact));
        return;
    }
    case ContactAction::AskContactDetails:
        // Set before the dialog opens, as openComposer() passes on only the donor's address and
        // the organization's name.
        mailWindow().setRecipient(contact.contact);
        m_contact.setOwner(&m_window);
        m_contact.open(quint8(ReasonContactOrganization));
        return;
    case ContactAction::OpenComposer:
        mailWindow().setRecipient(contact.contact);
        openComposer();
        return;
    }
}

void OrgContactCommands::openComposer()
{
    // Where the donor is looking: over the main window.
    PlaceOverOwnerOnce(&mailWindow(), &m_window);
    // The address is read from the profile at this moment, not when the contact dialog was opened.
    mailWindow().open(m_profile.email(), m_composerOrganization);
}

void OrgContactCommands::showTellAFriend()
{
    // Placed before it is opened, so that it does not appear elsewhere and then jump.
    PlaceOverOwnerOnce(&tellAFriendWindow(), &m_window);
    tellAFriendWindow().open(m_profile.ownName(), m_profile.email());
}
