// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/contactinfo.h"

#include "core/scrambler.h"
#include "core/fieldtext.h"
#include "core/money.h"
#include "core/settingstable.h"

#include <QCoreApplication>

namespace {


// Turns the donor's contact details into one stored text and back, and holds the rules for editing
// them. Loading unscrambles the stored setting and splits it into a field list; saving joins the
// list and scrambles it with the same key. The field index ties everything together: it sets a
// field's place in the record, its caption and the characters it admits. The functions keep no
// state of their own, so what is read or written lives in the settings store passed in.
bool isAsciiLetter(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// QChar::isDigit would also admit the digits of other scripts.
bool isAsciiDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    return c >= u'0' && c <= u'9';
}

} // namespace

QString ContactFieldCaption(int fieldIndex)
{
    // The order must follow the field indexes. The table holds only marked source texts; the
    // lookup happens at each call, under the same "ContactInfo" context.
    static const char *const captions[ContactFieldCount] = {
        QT_TRANSLATE_NOOP("ContactInfo", "Full Name"),   QT_TRANSLATE_NOOP("ContactInfo", "Address"),
        QT_TRANSLATE_NOOP("ContactInfo", "City"),        QT_TRANSLATE_NOOP("ContactInfo", "State"),
        QT_TRANSLATE_NOOP("ContactInfo", "Postal Code"), QT_TRANSLATE_NOOP("ContactInfo", "Country"),
        QT_TRANSLATE_NOOP("ContactInfo", "E-mail")};
    if (fieldIndex < 0 || fieldIndex >= ContactFieldCount)
        return {};
    return QCoreApplication::translate("ContactInfo", captions[fieldIndex]);
}

// Writes each field as "dat", its index and its text, closed by "^": "Ann Lee" in field 0 becomes
// "dat0Ann Lee^". Missing fields are written empty, so every record has all its places. Nothing is
// escaped, so a field must not hold "^" itself.
QString BuildContactRecord(const QStringList &fields)
{
    QString record;
    for (int i = 0; i < ContactFieldCount; ++i) {
        record += QStringLiteral("dat") + QString::number(i);
        if (i < fields.size())
            record += fields.at(i);
        record += QLatin1Char('^');
    }
    return record;
}

// Fields are taken by position; the four-character prefix is cut off unchecked. "dat0Ann
// Lee^dat1^" gives "Ann Lee" and an empty text. Text without a closing "^" is dropped, so the list
// may be shorter than ContactFieldCount.
QStringList ParseContactRecord(const QString &plain)
{
    QStringList fields;
    qsizetype from = 0;
    while (fields.size() < ContactFieldCount) {
        const qsizetype caret = plain.indexOf(QLatin1Char('^'), from);
        if (caret < 0)
            break;
        const QStringView field = QStringView(plain).mid(from, caret - from);
        fields.append(field.size() > 4 ? field.mid(4).toString() : QString());
        from = caret + 1;
    }
    return fields;
}

// An empty list alone does not tell a failed decoding from a record without fields; ok does.
QStringList LoadContactRecord(const SettingsStore &settings, bool *ok)
{
    QString text = Settings::contactRecordScrambled(settings);
    const bool decoded = Scramble(text, ExecutableNameKey, ScrambleDecode);
    if (ok)
        *ok = decoded;
    if (!decoded)
        return {};
    return ParseContactRecord(text);
}

void SaveContactRecord(const SettingsStore &settings, const QStringList &fields)
{
    QString record = BuildContactRecord(fields);
    Scramble(record, ExecutableNameKey, ScrambleEncode);
    Settings::setContactRecordScrambled(settings, record);
}

bool LoadDonorRanking(const SettingsStore &settings)
{
    return Settings::donorRanking(settings);
}

void SaveDonorRanking(const SettingsStore &settings, bool participate)
{
    Settings::setDonorRanking(settings, participate);
}

// A single blank counts as empty.
bool IsFieldFilled(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String(" ");
}

int CountFilledFields(const QStringList &fields)
{
    int filled = 0;
    for (const QString &field : fields) {
        if (IsFieldFilled(field))
            ++filled;
    }
    return filled;
}

bool IsContactOkEnabled(quint8 reason, const QStringList &fields)
{
    // Surplus entries are cut off first, as they would upset the comparison with ContactFieldCount
    // below.
    const int filled = CountFilledFields(fields.mid(0, ContactFieldCount));
    if (reason == ReasonMenu && filled >= 1)
        return true;
    return filled == ContactFieldCount;
}

bool IsContactCharAllowed(int fieldIndex, QChar ch)
{
    if (isAsciiDigit(ch) || isAsciiLetter(ch) || ch == QLatin1Char('.') || ch == QLatin1Char(' '))
        return true;
    if (ch == QLatin1Char('_') || ch == QLatin1Char('@'))
        return fieldIndex == EmailField;
    if (ch == QLatin1Char('-'))
        return fieldIndex == PostalCodeField;
    return false;
}

bool AcceptContactKey(int fieldIndex, const QString &currentText, QChar typed)
{
    // Backspace has to be handled here, since IsContactCharAllowed would refuse it.
    if (typed == QLatin1Char(' ') || typed == BackspaceChar) {
        if (currentText.isEmpty())
            return false;
        // No leading blank and never two in a row.
        return typed == BackspaceChar || !currentText.endsWith(QLatin1Char(' '));
    }
    return IsContactCharAllowed(fieldIndex, typed);
}

QString StripRefusedContactChars(int fieldIndex, const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar ch : text) {
        if (IsContactCharAllowed(fieldIndex, ch)) {
            kept.append(ch);
            continue;
        }
        // Line ends, control and direction characters stay in the text although the field does not
        // admit them; other refused characters are dropped.
        const FieldProblem problem = CheckFieldText(FieldKind::ContactField, QStringView(&ch, 1));
        if (problem == FieldProblem::LineEnd || problem == FieldProblem::Control || problem == FieldProblem::Direction)
            kept.append(ch);
    }
    return kept;
}

bool HasFirstAndLastName(const QString &fullName)
{
    return fullName.contains(QLatin1Char(' '));
}

ContactOkAction DecideContactOkAction(quint8 reason, const QStringList &fields)
{
    // Lists shorter than the full record read as having empty fields at the end.
    auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    // Only the member belonging to the reason is set; the rest keep their defaults.
    ContactOkAction action;
    switch (reason) {
    case ReasonMyName:
        action.myName = field(FullNameField).isEmpty() ? ContactOkAction::MyName::Clear
                                                       : ContactOkAction::MyName::Select;
        break;
    case ReasonCertificate: {
        bool anyEmpty = false;
        for (int i = 0; i < ContactFieldCount; ++i)
            anyEmpty = anyEmpty || field(i).isEmpty();
        action.checkCertificate = !anyEmpty;
        break;
    }
    case ReasonContactOrganization:
        action.showComposer = !field(FullNameField).isEmpty() && !field(EmailField).isEmpty();
        break;
    case ReasonProofOfMailing:
        action.checkProof = !field(FullNameField).isEmpty() && !field(EmailField).isEmpty();
        break;
    default:
        break;
    }
    return action;
}

// Acts only while the picker holds exactly one character. The key is upper-cased but the entries
// are not, so "f" finds the first entry starting with a capital "F".
int FindCountryByKey(const QStringList &entries, const QString &pickerText, QChar key)
{
    if (pickerText.size() != 1)
        return -1;
    const QChar wanted = key.toUpper();
    for (int i = 0; i < entries.size(); ++i) {
        if (!entries.at(i).isEmpty() && entries.at(i).at(0) == wanted)
            return i;
    }
    return -1;
}
