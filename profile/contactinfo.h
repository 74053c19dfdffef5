// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class SettingsStore;

// The donor's contact details: seven fields in this order, stored scrambled
// (executable-name key) in the UsrInfo setting as "dat<i><text>^" per field.
enum ContactField {
    FullNameField = 0,
    AddressField,
    CityField,
    StateField,
    PostalCodeField,
    CountryField,
    EmailField,
    ContactFieldCount
};

// Why the contact dialog was last opened from the main window.
enum ContactReason : quint8 {
    ReasonMenu = 0,
    ReasonMyName = 1,
    ReasonCertificate = 2,
    ReasonContactOrganization = 3,
    ReasonProofOfMailing = 4
};

// Label captions of the seven fields ("Full Name" … "E-mail").
QString ContactFieldCaption(int fieldIndex);

// "dat0<name>^dat1<address>^…dat6<e-mail>^"; missing fields are empty.
QString BuildContactRecord(const QStringList &fields);
// FillContactFields' rule: one field per "^" from the start, each without
// its first four characters, stopping at the first index without a "^" and
// after the seventh field. May return fewer than seven fields.
QStringList ParseContactRecord(const QString &plain);

// The stored record, unscrambled and split; ok false (and no fields) when the
// stored text does not unscramble.
QStringList LoadContactRecord(const SettingsStore &settings, bool *ok = nullptr);
// Scrambles and stores the record of the seven fields.
void SaveContactRecord(const SettingsStore &settings, const QStringList &fields);

// The donors-ranking choice: true only for a stored number 1.
bool LoadDonorRanking(const SettingsStore &settings);
void SaveDonorRanking(const SettingsStore &settings, bool participate);

// Neither empty nor a single blank.
bool IsFieldFilled(const QString &text);
int CountFilledFields(const QStringList &fields);
// From the menu one filled field is enough; for any reason all seven.
bool IsContactOkEnabled(quint8 reason, const QStringList &fields);

// Typed characters: backspace is QChar(8), Enter QChar(13).
inline constexpr QChar BackspaceChar{8};
bool AcceptContactKey(int fieldIndex, const QString &currentText, QChar typed);
// Whether the character may ever stand in the field (key filter without its
// blank and backspace rules); pasted and dropped text is held to it.
bool IsContactCharAllowed(int fieldIndex, QChar ch);
// Takes out the printable characters the field's keys never type (commas,
// apostrophes, "^", accented letters). What no key types at all (line ends,
// control and direction characters) stays, for the field rule to refuse
// aloud: quietly joining two lines would make a new word of them.
QString StripRefusedContactChars(int fieldIndex, const QString &text);

// The Ok name check: the full name must hold a blank.
bool HasFirstAndLastName(const QString &fullName);
inline constexpr auto NameRequiredText = QT_TRANSLATE_NOOP("ContactInfo", "First and Last Name is required");
// A stored contact field that no box takes was left empty.
inline constexpr auto StoredContactUnusableText =
    QT_TRANSLATE_NOOP("ContactInfo", "Some of the stored contact details could not be used and were left empty. Please type them again.");

// What Ok does on the main window for a reason.
struct ContactOkAction
{
    enum class MyName { Unchanged, Select, Clear };
    MyName myName = MyName::Unchanged;   // Option1(0)
    bool checkCertificate = false;       // Check2
    bool checkProof = false;             // Check1
    bool showComposer = false;           // frmMail
};
ContactOkAction DecideContactOkAction(quint8 reason, const QStringList &fields);

// The country picker's key release: the first entry whose first character is
// the typed key upper-cased, when the picker's text is that one character;
// -1 otherwise.
int FindCountryByKey(const QStringList &entries, const QString &pickerText, QChar key);
