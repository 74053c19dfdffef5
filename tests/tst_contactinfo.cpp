// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/contactinfo.h"
#include "core/scrambler.h"
#include "testsandbox.h"

#include <QTest>

#include <optional>

// Exercises the rules behind the contact details: packing the fields into one record text, storing
// that record scrambled under "UsrInfo", and the form's decisions on keys, OK button and follow-up
// work. Qt Test calls init() before every test function and every data row, so each starts with a
// fresh sandbox and default configuration and cannot see what an earlier row stored. A slot ending
// in _data fills a table, and the slot of the same name without that ending runs once per row,
// fetching the columns by name. The storage tests go through the sandbox's settings, while the
// form rules are plain function calls on texts and field numbers.
class TestContactInfo final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordLayout();
    void parse_data();
    void parse();
    void storedRecordRoundTrips();
    void damagedRecordLoadsNothing();
    void donorRanking_data();
    void donorRanking();
    void filled_data();
    void filled();
    void okEnabled_data();
    void okEnabled();
    void keyFilter_data();
    void keyFilter();
    void pastedTextIsStripped();
    void nameCheck_data();
    void nameCheck();
    void okAction_data();
    void okAction();
    void countryByKey_data();
    void countryByKey();

private:
    // Held as an optional so that init() can replace it: emplace() destroys the previous sandbox
    // before it builds the next one.
    std::optional<TestSandbox> m_sandbox;
};

using Fields = QStringList;

// The order matters: the position in this list is the number written after "dat" in the record,
// and the index that constants such as EmailField select. Tests that need a gap copy this list and
// change one entry.
static const Fields Complete = {QStringLiteral("Smith Family"), QStringLiteral("Main St 1"),
                                QStringLiteral("Springfield"), QStringLiteral("IL"),
                                QStringLiteral("62701"), QStringLiteral("United States"),
                                QStringLiteral("smith@example.org")};

void TestContactInfo::init()
{
    m_sandbox.emplace();
    // A failure here makes Qt Test skip the test function, so nothing runs against an unusable
    // sandbox.
    QVERIFY(m_sandbox->isValid());
    SetConfig(AppConfig::defaults());
}

// Pins the stored format: each field is "dat", its number, the text and a closing caret. Changing
// it would make records already saved unreadable to ParseContactRecord.
void TestContactInfo::recordLayout()
{
    const QString record = BuildContactRecord(Complete);
    QVERIFY(record.startsWith(QStringLiteral("dat0Smith Family^dat1Main St 1^")));
    QVERIFY(record.endsWith(QStringLiteral("dat6smith@example.org^")));
    // Missing fields still take their place.
    QCOMPARE(BuildContactRecord({QStringLiteral("A B")}),
             QStringLiteral("dat0A B^dat1^dat2^dat3^dat4^dat5^dat6^"));
}

void TestContactInfo::parse_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<Fields>("expected");

    QTest::newRow("complete") << BuildContactRecord(Complete) << Complete;
    // The expected result is a list with no entries, which differs from a list of empty fields.
    QTest::newRow("empty text") << QString() << Fields();
    // A field counts only once its caret has been read, so text without one yields nothing at all.
    QTest::newRow("no caret") << QStringLiteral("dat0Smith Family") << Fields();
    QTest::newRow("stops at the last caret")
        << QStringLiteral("dat0A B^dat1Road^dat2tail") << Fields{QStringLiteral("A B"), QStringLiteral("Road")};
    // Only the first four characters are dropped, whatever they are.
    QTest::newRow("other prefix") << QStringLiteral("xxxxName^") << Fields{QStringLiteral("Name")};
    // "da" is shorter than the four-character prefix. It must give an empty field and not be
    // dropped, otherwise "X" would move from index 1 to index 0.
    QTest::newRow("short field") << QStringLiteral("da^dat1X^") << Fields{QString(), QStringLiteral("X")};
    // Reading ends after the seventh field, so callers never get a list longer than the field
    // constants cover.
    QTest::newRow("eighth field ignored")
        << BuildContactRecord(Complete) + QStringLiteral("dat7extra^") << Complete;
}

void TestContactInfo::parse()
{
    QFETCH(QString, plain);
    QFETCH(Fields, expected);
    QCOMPARE(ParseContactRecord(plain), expected);
}

// Checks saving and loading separately: first the stored text is decoded by hand and compared,
// then the loader has to give the same fields. A mistake made alike in both directions would pass
// the second check but not the first.
void TestContactInfo::storedRecordRoundTrips()
{
    SaveContactRecord(m_sandbox->settings(), Complete);
    const QString stored = Setting::read(m_sandbox->settings(), "UsrInfo");
    // Stored as hexadecimal digits only, never as readable text.
    QVERIFY(!stored.contains(QStringLiteral("Smith")));
    // Each character becomes two digits. The complete record has 69 characters of text plus 7
    // times 5 for prefixes and carets, 104 in all, so 208 are stored.
    QCOMPARE(stored.size(), BuildContactRecord(Complete).size() * 2);

    QString plain = stored;
    // Scramble() works in place on its first argument, hence the copy of the stored text. Decoding
    // with ExecutableNameKey also pins the key that saving has to use.
    QVERIFY(Scramble(plain, ExecutableNameKey, ScrambleDecode));
    QCOMPARE(plain, BuildContactRecord(Complete));

    // Starts as the opposite of the expected result, so the check fails if the loader leaves the
    // flag alone.
    bool ok = false;
    QCOMPARE(LoadContactRecord(m_sandbox->settings(), &ok), Complete);
    QVERIFY(ok);
}

void TestContactInfo::damagedRecordLoadsNothing()
{
    Setting::write(m_sandbox->settings(), "UsrInfo", QStringLiteral("not hex at all"));
    bool ok = true;
    QCOMPARE(LoadContactRecord(m_sandbox->settings(), &ok), Fields());
    QVERIFY(!ok);

    // Nothing stored yet is no error: simply no details.
    Setting::write(m_sandbox->settings(), "UsrInfo", QString());
    // The flag is still false from the damaged record, so this also proves that the loader sets it
    // back to true.
    QCOMPARE(LoadContactRecord(m_sandbox->settings(), &ok), Fields());
    QVERIFY(ok);
}

// Only the text "1" means taking part. Anything else, including unreadable text, reads as no.
void TestContactInfo::donorRanking_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("participates");
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("garbage") << QStringLiteral("yes") << false;
}

void TestContactInfo::donorRanking()
{
    QFETCH(QString, stored);
    QFETCH(bool, participates);
    Setting::write(m_sandbox->settings(), "DonRank", stored);
    QCOMPARE(LoadDonorRanking(m_sandbox->settings()), participates);
    // Saving writes the value just read in its normal form: "yes" was read as false, so "0"
    // replaces it.
    SaveDonorRanking(m_sandbox->settings(), participates);
    QCOMPARE(Setting::read(m_sandbox->settings(), "DonRank"), participates ? QStringLiteral("1") : QStringLiteral("0"));
}

// A field is unfilled when it is empty or exactly one blank. The text is not trimmed, which is why
// two blanks count as filled.
void TestContactInfo::filled_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isFilled");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("single blank") << QStringLiteral(" ") << false;
    QTest::newRow("two blanks") << QStringLiteral("  ") << true;
    QTest::newRow("letter") << QStringLiteral("a") << true;
}

void TestContactInfo::filled()
{
    QFETCH(QString, text);
    QFETCH(bool, isFilled);
    QCOMPARE(IsFieldFilled(text), isFilled);
}

// From the menu one filled field is enough for OK. The other reasons tested here need all of them,
// and a reason the function does not know follows the strict rule as well.
void TestContactInfo::okEnabled_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<bool>("enabled");

    // Creates a list of the full length with empty texts, so that a field can be set by index.
    Fields oneField(ContactFieldCount);
    oneField[CityField] = QStringLiteral("Springfield");
    Fields blankName = Complete;
    blankName[FullNameField] = QStringLiteral(" ");
    const Fields empty(ContactFieldCount);

    QTest::newRow("menu, one field") << int(ReasonMenu) << oneField << true;
    QTest::newRow("menu, nothing") << int(ReasonMenu) << empty << false;
    QTest::newRow("menu, all") << int(ReasonMenu) << Complete << true;
    QTest::newRow("certificate, one field") << int(ReasonCertificate) << oneField << false;
    QTest::newRow("certificate, all") << int(ReasonCertificate) << Complete << true;
    // Uses the rule that a single blank is not filled: the name is " ", so one field is missing
    // and OK stays off.
    QTest::newRow("certificate, single blank name") << int(ReasonCertificate) << blankName << false;
    QTest::newRow("my name, one field") << int(ReasonMyName) << oneField << false;
    QTest::newRow("proof, all") << int(ReasonProofOfMailing) << Complete << true;
    QTest::newRow("unknown reason, one field") << 9 << oneField << false;
}

void TestContactInfo::okEnabled()
{
    QFETCH(int, reason);
    QFETCH(Fields, fields);
    QFETCH(bool, enabled);
    QCOMPARE(IsContactOkEnabled(quint8(reason), fields), enabled);
}

// The filter sees only the field number, the text already in the box and the typed character. Rows
// name the box, the text before the key and whether the key may pass.
void TestContactInfo::keyFilter_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<bool>("accepted");

    const QChar blank(' ');
    QTest::newRow("blank into empty box") << int(FullNameField) << QString() << blank << false;
    QTest::newRow("blank after letter") << int(FullNameField) << QStringLiteral("Ann") << blank << true;
    // A blank is refused when the text is empty or already ends in one: "Ann" takes a blank, "Ann
    // " does not take another.
    QTest::newRow("second blank in a row") << int(FullNameField) << QStringLiteral("Ann ") << blank << false;
    // Backspace passes only when there is something to delete. The next row shows that a trailing
    // blank, which stops another blank, does not stop backspace.
    QTest::newRow("backspace in empty box") << int(AddressField) << QString() << BackspaceChar << false;
    QTest::newRow("backspace after blank") << int(AddressField) << QStringLiteral("a ") << BackspaceChar << true;
    QTest::newRow("digit in name") << int(FullNameField) << QString() << QChar('7') << true;
    QTest::newRow("period in city") << int(CityField) << QString() << QChar('.') << true;
    QTest::newRow("upper letter") << int(StateField) << QString() << QChar('Z') << true;
    QTest::newRow("lower letter") << int(CountryField) << QString() << QChar('a') << true;
    // Runs the punctuation through every field, because the exceptions depend on the field: "@"
    // and "_" pass only in the e-mail box, "-" only in the postal code. Comma, apostrophe and
    // caret are refused everywhere, and the caret has to be, since it ends a field in the stored
    // record.
    for (int f = 0; f < ContactFieldCount; ++f) {
        const QByteArray n = QByteArray::number(f);
        QTest::newRow("comma in field " + n) << f << QStringLiteral("x") << QChar(',') << false;
        QTest::newRow("apostrophe in field " + n) << f << QStringLiteral("x") << QChar('\'') << false;
        QTest::newRow("caret in field " + n) << f << QStringLiteral("x") << QChar('^') << false;
        QTest::newRow("at sign in field " + n) << f << QStringLiteral("x") << QChar('@') << (f == EmailField);
        QTest::newRow("underscore in field " + n) << f << QStringLiteral("x") << QChar('_') << (f == EmailField);
        QTest::newRow("hyphen in field " + n) << f << QStringLiteral("x") << QChar('-') << (f == PostalCodeField);
    }
    // Letters pass only if they are plain A to Z or a to z.
    QTest::newRow("accented letter") << int(CityField) << QStringLiteral("M") << QChar(0xFC) << false;
    QTest::newRow("enter") << int(EmailField) << QStringLiteral("a") << QChar(13) << false;
    // The paste shortcut is refused as a typed character. Text that is pasted is covered by
    // StripRefusedContactChars() instead.
    QTest::newRow("ctrl+v") << int(EmailField) << QStringLiteral("a") << QChar(22) << false;
}

void TestContactInfo::keyFilter()
{
    QFETCH(int, field);
    QFETCH(QString, current);
    QFETCH(QChar, typed);
    QFETCH(bool, accepted);
    QCOMPARE(AcceptContactKey(field, current, typed), accepted);
}

// Stripping drops the refused characters and keeps the rest in order, with the same exceptions per
// field as for typed keys. "O'Neil, Pat^" loses three characters and keeps its blank, and the
// hyphen survives in a postal code while "@" does not.
void TestContactInfo::pastedTextIsStripped()
{
    QCOMPARE(StripRefusedContactChars(FullNameField, QStringLiteral("O'Neil, Pat^")), QStringLiteral("ONeil Pat"));
    QCOMPARE(StripRefusedContactChars(EmailField, QStringLiteral("a_b@c.org")), QStringLiteral("a_b@c.org"));
    QCOMPARE(StripRefusedContactChars(PostalCodeField, QStringLiteral("12-34@")), QStringLiteral("12-34"));
}

void TestContactInfo::nameCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("first and last") << QStringLiteral("Ann Lee") << true;
    QTest::newRow("one word") << QStringLiteral("Ann") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestContactInfo::nameCheck()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(HasFirstAndLastName(name), accepted);
}

// Columns after the fields are the four parts of the decision: what happens to the "my name"
// choice, whether the certificate or the proof is checked, and whether the composer opens. Each
// row expects at most one of them to differ from doing nothing.
void TestContactInfo::okAction_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<int>("myName");
    QTest::addColumn<bool>("certificate");
    QTest::addColumn<bool>("proof");
    QTest::addColumn<bool>("composer");

    // Three copies with one field changed each. They show which field a reason depends on: the
    // e-mail for organization and proof, the state for the certificate.
    Fields noEmail = Complete;
    noEmail[EmailField].clear();
    Fields noState = Complete;
    noState[StateField].clear();
    Fields blankState = Complete;
    blankState[StateField] = QStringLiteral(" ");
    // The enumeration value is turned into an int because the column holds ints.
    const int unchanged = int(ContactOkAction::MyName::Unchanged);

    QTest::newRow("menu") << int(ReasonMenu) << Complete << unchanged << false << false << false;
    QTest::newRow("my name") << int(ReasonMyName) << Complete << int(ContactOkAction::MyName::Select)
                             << false << false << false;
    // With an empty name there is nothing to select, so the choice is cleared and not left
    // unchanged.
    QTest::newRow("my name, empty name") << int(ReasonMyName) << Fields(ContactFieldCount)
                                         << int(ContactOkAction::MyName::Clear) << false << false << false;
    QTest::newRow("certificate") << int(ReasonCertificate) << Complete << unchanged << true << false << false;
    QTest::newRow("certificate, empty state") << int(ReasonCertificate) << noState << unchanged << false
                                              << false << false;
    // Only text that is exactly empty counts as missing here.
    QTest::newRow("certificate, blank state") << int(ReasonCertificate) << blankState << unchanged << true
                                              << false << false;
    QTest::newRow("organization") << int(ReasonContactOrganization) << Complete << unchanged << false
                                  << false << true;
    QTest::newRow("organization, no e-mail") << int(ReasonContactOrganization) << noEmail << unchanged
                                             << false << false << false;
    QTest::newRow("proof") << int(ReasonProofOfMailing) << Complete << unchanged << false << true << false;
    QTest::newRow("proof, no e-mail") << int(ReasonProofOfMailing) << noEmail << unchanged << false << false
                                      << false;
    QTest::newRow("unknown") << 7 << Complete << unchanged << false << false << false;
}

void TestContactInfo::okAction()
{
    QFETCH(int, reason);
    QFETCH(Fields, fields);
    QFETCH(int, myName);
    QFETCH(bool, certificate);
    QFETCH(bool, proof);
    QFETCH(bool, composer);
    // The int column is narrowed to the quint8 the function takes. The values used in the rows
    // fit, so nothing is cut off.
    const ContactOkAction action = DecideContactOkAction(quint8(reason), fields);
    QCOMPARE(int(action.myName), myName);
    QCOMPARE(action.checkCertificate, certificate);
    QCOMPARE(action.checkProof, proof);
    QCOMPARE(action.showComposer, composer);
}

// A search happens only when the picker holds exactly one character. It returns the index of the
// first entry starting with that letter in upper case, or -1.
void TestContactInfo::countryByKey_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<int>("found");
    QTest::newRow("g finds Germany") << QStringLiteral("g") << QChar('g') << 2;
    QTest::newRow("upper G") << QStringLiteral("G") << QChar('G') << 2;
    // The second letter makes the picker text two characters long, so "ge" finds nothing although
    // Germany is in the list.
    QTest::newRow("longer text") << QStringLiteral("ge") << QChar('e') << -1;
    QTest::newRow("no entry") << QStringLiteral("q") << QChar('q') << -1;
    QTest::newRow("empty picker") << QString() << QChar('g') << -1;
    // Entries are matched exactly: a lower-case entry is never found.
    QTest::newRow("lower-case entry") << QStringLiteral("z") << QChar('z') << -1;
}

void TestContactInfo::countryByKey()
{
    // Germany stands before Ghana, so "g" has to give 2 and not 3. The empty entry at index 1 must
    // be passed over without a match.
    const QStringList entries = {QStringLiteral("Argentina"), QString(), QStringLiteral("Germany"),
                                 QStringLiteral("Ghana"), QStringLiteral("zanzibar")};
    QFETCH(QString, picker);
    QFETCH(QChar, key);
    QFETCH(int, found);
    QCOMPARE(FindCountryByKey(entries, picker, key), found);
}

// Creates a main() without an application object. The moc file included after it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestContactInfo)
#include "tst_contactinfo.moc"
