// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "profile/contactinfo.h"

#include <QPointer>

#include <functional>
#include <optional>

class DataPaths;
class DonorProfile;
class PersInfoWindow;
class ProgramEnd;
class QWidget;
class SettingsStore;

// The contact dialog as the program uses it, and the one place that shows
// it: each showing edits a copy of the donor's profile; what Ok returns is
// handed to the profile, which stores it, and Cancel drops the copy. The
// dialog is made on first use (which reads the country names, whose damage
// ends the program) and kept.
class ContactDialogBinding final
{
public:
    ContactDialogBinding(DonorProfile &profile, ProgramEnd &end, const SettingsStore &settings,
                         const DataPaths &paths);
    ~ContactDialogBinding();
    Q_DISABLE_COPY_MOVE(ContactDialogBinding)

    PersInfoWindow &dialog();
    bool exists() const { return !m_dialog.isNull(); }
    // The window disabled while the dialog is shown.
    void setOwner(QWidget *owner);

    // Shows the dialog (not modal) with the profile's details; Ok calls
    // onAccepted once the profile holds them.
    void open(std::optional<quint8> reason = std::nullopt);
    // The same, returning once the dialog is closed: what Ok asks of the
    // main window, nullopt after Cancel or the close box.
    std::optional<ContactOkAction> ask(std::optional<quint8> reason);

    std::function<void(const ContactOkAction &)> onAccepted;

private:
    void prepare();

    DonorProfile &m_profile;
    ProgramEnd &m_end;
    const SettingsStore &m_settings;
    const DataPaths &m_paths;
    QPointer<PersInfoWindow> m_dialog;
    QPointer<QWidget> m_owner;
};
