// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "profile/contactinfo.h"
#include "profile/donorprofile.h"

#include <QPointer>
#include <QStringList>
#include <QDialog>

#include <functional>
#include <optional>

class DataPaths;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The contact information dialog frmPersInfo. Created once, afterwards only
// hidden and shown again. It edits a copy of the donor's details, given by
// edit() before it is shown: Ok hands the copy back (confirmed) together with
// what it asks of the main window (accepted); Cancel and the close box drop
// it. Nobody else reads its boxes. A window of its own (no parent), so that
// disabling the main window leaves it usable; it never touches the main
// window's controls.
class PersInfoWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PersInfoWindow)

public:
    // The country names come from the shipped folder of paths.
    explicit PersInfoWindow(const DataPaths &paths, QWidget *parent = nullptr);
    ~PersInfoWindow() override;

    // The window that is disabled while the dialog is shown, enabled again
    // when it closes, and that the dialog is placed over.
    void setOwner(QWidget *owner);
    QWidget *owner() const { return m_owner; }
    // False when the country names could not be read when the dialog was
    // made: the program cannot go on without them.
    bool countryNamesRead() const { return m_countryNamesRead; }

    // Disables the owner and shows the dialog (not modal); a reason, when
    // given, becomes ContactInfoReason first.
    void open(std::optional<quint8> reason = std::nullopt);
    // The same, returning once the dialog is closed: what Ok asked for, or
    // nullopt when it was cancelled or closed.
    std::optional<ContactOkAction> ask(std::optional<quint8> reason);

    // Why the dialog is open (ContactInfoReason): the menu's reason unless an
    // opening named another; Ok puts it back to the menu's.
    quint8 reason() const { return m_reason; }
    void setReason(quint8 reason) { m_reason = reason; }
    // Puts a copy of the details and the ranking wish into the boxes.
    void edit(const ContactDetails &details, bool ranking);
    // The boxes as they stand: full name, address, city, state, postal
    // code, country, e-mail.
    QStringList fields() const;
    ContactDetails details() const { return ContactDetails::fromFields(fields()); }
    // Puts the fields of a plain record into the boxes (FillContactFields).
    void FillContactFields(const QString &plainRecord);

    // Command1(1) and Command1(0).
    void okClick();
    void cancelClick();
    // Enables the main window and hides the dialog.
    void closeDialog();

    // The donors-ranking dialog, shown when the ranking box becomes checked
    // (this dialog stays disabled until it enables it again). Unset, the
    // dialog stays usable.
    std::function<void()> onShowDonorsRanking;

    // Controls, named as the program names them.
    QLineEdit *Text1[ContactFieldCount] = {};
    QLabel *Label1[ContactFieldCount] = {};
    QComboBox *Combo1 = nullptr;      // country picker over Text1(5)
    QCheckBox *Check1 = nullptr;      // donors ranking
    QPushButton *Command1[2] = {};    // 0 Cancel, 1 Ok
    QLabel *Label2 = nullptr;

signals:
    // Ok took the edited copy; sent before accepted (and before ask()
    // returns), so that its owner holds the details the main window acts on.
    void confirmed(const ContactDetails &details);
    // The ranking box was changed by the donor; this is kept at once.
    void rankingChanged(bool participate);
    // Ok in a dialog shown by open(), after confirmed: the full name and
    // what the reason asks for (the own name goes on top of the donor-name
    // list in any case). After ask(), Ok's action is its return value instead.
    void accepted(const ContactOkAction &action, const QString &fullName);
    // The dialog was hidden (Ok, Cancel or its close box).
    void closed();

public:
    // Escape: Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void textChanged(int index);
    void countryPicked();
    void countryTyped(const QString &text);
    void rankingReleased();
    void updateOkEnabled();

    QPointer<QWidget> m_owner;
    const DataPaths &m_paths;
    bool m_syncingCountry = false;
    bool m_countryNamesRead = false;
    bool m_countryDeleting = false;
    quint8 m_reason = ReasonMenu;
    bool m_asking = false;                     // inside ask()
    std::optional<ContactOkAction> m_askResult;   // the key in hand deletes in the picker
};
