// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/contactdialogbinding.h"

#include "catalogue/gui/countrymenu.h"
#include "profile/donorprofile.h"
#include "profile/gui/donrankgwindow.h"
#include "profile/gui/persinfowindow.h"
#include "core/gui/messagebox.h"
#include "server/gui/programend.h"

#include <QCoreApplication>
#include <QTimer>

// Keeps one contact dialog and ties it to the donor's profile. open() and ask() both go through
// prepare(), which gets the dialog from dialog(), sets its owner and fills it in. What the donor
// confirms comes back through the dialog's signals, which update the profile and call onAccepted.
ContactDialogBinding::ContactDialogBinding(DonorProfile &profile, ProgramEnd &end, const SettingsStore &settings,
                                           const DataPaths &paths)
    : m_profile(profile)
    , m_end(end)
    , m_settings(settings)
    , m_paths(paths)
{
}

ContactDialogBinding::~ContactDialogBinding()
{
    // The connections capture this binding but live with the dialog, so deleting it here ends them
    // in time. If Qt has already deleted it, the QPointer is null and nothing happens.
    delete m_dialog.data();
}

PersInfoWindow &ContactDialogBinding::dialog()
{
    if (!m_dialog) {
        m_dialog = new PersInfoWindow(m_paths);
        PersInfoWindow *dialog = m_dialog;
        if (!dialog->countryNamesRead())
            m_end.quitWithFatalError(QCoreApplication::translate("CountryMenu", CountryNamesDamagedText));
        QObject::connect(dialog, &PersInfoWindow::confirmed, dialog,
                         [this](const ContactDetails &details) { m_profile.confirmContact(details); });
        QObject::connect(dialog, &PersInfoWindow::rankingChanged, dialog,
                         [this](bool participate) { m_profile.setRanking(participate); });
        // onAccepted is looked up when the signal arrives, so it may be set or changed after the
        // dialog is made.
        QObject::connect(dialog, &PersInfoWindow::accepted, dialog, [this](const ContactOkAction &action) {
            if (onAccepted)
                onAccepted(action);
        });
        dialog->onShowDonorsRanking = [this, dialog] { ShowDonorsRanking(m_settings, dialog); };
        if (m_owner)
            dialog->setOwner(m_owner);
        // Told once, after the event in hand, as a refused edit is.
        if (m_profile.takeUnusableStoredFields())
            QTimer::singleShot(0, dialog, [] { ShowInputError(QCoreApplication::translate("ContactInfo", StoredContactUnusableText)); });
    }
    return *m_dialog;
}

void ContactDialogBinding::setOwner(QWidget *owner)
{
    m_owner = owner;
    // Without a dialog the owner is only remembered, and dialog() passes it on later.
    if (m_dialog)
        m_dialog->setOwner(owner);
}

void ContactDialogBinding::prepare()
{
    PersInfoWindow &shown = dialog();
    shown.setOwner(m_owner);
    // Shown again while open (it is not modal), it keeps what is typed.
    if (!shown.isVisible())
        shown.edit(m_profile.contact(), m_profile.ranking());
}

void ContactDialogBinding::open(std::optional<quint8> reason)
{
    prepare();
    // prepare() has made the dialog if there was none, so m_dialog can be dereferenced.
    m_dialog->open(reason);
}

std::optional<ContactOkAction> ContactDialogBinding::ask(std::optional<quint8> reason)
{
    prepare();
    return m_dialog->ask(reason);
}
