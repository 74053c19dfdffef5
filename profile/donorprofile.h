// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "profile/contactinfo.h"

#include <QString>
#include <QStringList>

#include <optional>

// The donor's contact details, one text per field.
struct ContactDetails
{
    QString fullName;     // first and last name; the donor's own name
    QString address;
    QString city;
    QString state;
    QString postalCode;
    QString country;
    QString email;

    // In field order (ContactField), as the stored record and the checkout
    // notice list them; always seven texts.
    QStringList fields() const;
    // Missing fields are empty; an eighth and later ones are ignored.
    static ContactDetails fromFields(const QStringList &fields);

    bool operator==(const ContactDetails &other) const = default;
};

// What the program knows of the donor: the contact details and the wish to
// take part in the donors ranking. The one owner of them: the contact
// dialog edits a copy and hands it back, and everything else reads them
// here. Read from the stored settings (UsrInfo, DonRank) when first asked
// for, so that a record stored before the first use is the one read.
class DonorProfile
{
public:
    explicit DonorProfile(const SettingsStore &settings)
        : m_settings(settings)
    {
    }

    const ContactDetails &contact() const;
    QStringList contactFields() const { return contact().fields(); }
    // The donor's own name, the first entry of the donor-name list.
    const QString &ownName() const { return contact().fullName; }
    const QString &country() const { return contact().country; }
    const QString &email() const { return contact().email; }
    bool ranking() const;
    // Whether a stored field broke the contact rule and was left out; asked
    // once, so that the donor is told once.
    bool takeUnusableStoredFields();

    // The details the donor confirmed: kept and stored scrambled.
    void confirmContact(const ContactDetails &details);
    // The ranking box: kept and stored at once, whatever becomes of the rest.
    void setRanking(bool participate);
    // A name and e-mail address typed elsewhere fill those that are missing,
    // for this run; the stored record changes only when the donor confirms.
    void fillMissingNameAndEmail(const QString &fullName, const QString &email);

private:
    void load() const;

    struct Loaded
    {
        ContactDetails contact;
        bool ranking = false;
        bool unusableStored = false;
    };
    const SettingsStore &m_settings;
    mutable std::optional<Loaded> m_loaded;
};
