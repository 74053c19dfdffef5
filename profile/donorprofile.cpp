// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/donorprofile.h"

#include "core/fieldtext.h"

#include <utility>

QStringList ContactDetails::fields() const
{
    return {fullName, address, city, state, postalCode, country, email};
}

ContactDetails ContactDetails::fromFields(const QStringList &fields)
{
    ContactDetails details;
    details.fullName = fields.value(FullNameField);
    details.address = fields.value(AddressField);
    details.city = fields.value(CityField);
    details.state = fields.value(StateField);
    details.postalCode = fields.value(PostalCodeField);
    details.country = fields.value(CountryField);
    details.email = fields.value(EmailField);
    return details;
}

void DonorProfile::load() const
{
    if (m_loaded)
        return;
    // A record that no longer unscrambles (settings edited by hand, the
    // program renamed) reads as no details; it is replaced only when the
    // donor confirms new ones.
    Loaded loaded;
    // A stored field that no box would take (written by hand or by an older
    // version) is left out: the notice must not carry it. What the boxes drop
    // quietly is dropped here alike.
    QStringList fields = LoadContactRecord(m_settings);
    for (int i = 0; i < fields.size(); ++i) {
        QString text = i == CountryField ? fields.at(i) : StripRefusedContactChars(i, fields.at(i));
        if (!IsFieldTextAllowed(FieldKind::ContactField, text)) {
            text.clear();
            loaded.unusableStored = true;
        }
        fields[i] = text;
    }
    loaded.contact = ContactDetails::fromFields(fields);
    loaded.ranking = LoadDonorRanking(m_settings);
    m_loaded = std::move(loaded);
}

const ContactDetails &DonorProfile::contact() const
{
    load();
    return m_loaded->contact;
}

bool DonorProfile::takeUnusableStoredFields()
{
    load();
    return std::exchange(m_loaded->unusableStored, false);
}

bool DonorProfile::ranking() const
{
    load();
    return m_loaded->ranking;
}

void DonorProfile::confirmContact(const ContactDetails &details)
{
    load();
    m_loaded->contact = details;
    SaveContactRecord(m_settings, details.fields());
}

void DonorProfile::setRanking(bool participate)
{
    load();
    m_loaded->ranking = participate;
    SaveDonorRanking(m_settings, participate);
}

void DonorProfile::fillMissingNameAndEmail(const QString &fullName, const QString &email)
{
    load();
    if (m_loaded->contact.fullName.isEmpty())
        m_loaded->contact.fullName = fullName;
    if (m_loaded->contact.email.isEmpty())
        m_loaded->contact.email = email;
}
