// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/donorprofile.h"
#include "core/scrambler.h"
#include "core/settings.h"
#include "testsandbox.h"

#include <QTest>

#include <optional>

namespace {

// Checks how the donor's contact record and ranking choice travel between the settings and
// DonorProfile. The seven fields here, the fifth of them empty, are the plain form of the
// scrambled text below, and the tests compare the two in both directions. A profile reads the
// settings when first asked and then keeps its values. Confirmed contact details and the ranking
// choice are written back, while a name or address filled in from elsewhere stays in memory.
const QStringList Complete = {QStringLiteral("Smith Family"), QStringLiteral("Main St 1"),
                              QStringLiteral("Springfield"), QStringLiteral("IL"), QString(),
                              QStringLiteral("United States"), QStringLiteral("smith@example.org")};

// UsrInfo as the program stores Complete, under this test's executable
// name: the stored form must not change.
const auto StoredComplete =
    "1012006F3702071B1A50340E0B00001C2A17152B55220F061C50211B465832011507460C141D070115161B0A0A0D32011507471628"
    "310A0E06442C0B071D59301A1A003A004F3D1B1304171C380D0D114200193610072E0A0A111F1F0A0C420A06142A";

} // namespace

class TestDonorProfile final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedRecordReadsAndWritesTheSame();
    void readOnFirstUse();
    void fieldsInOrder();
    void rankingStoredAtOnce();
    void nameAndEmailFromElsewhere_data();
    void nameAndEmailFromElsewhere();

private:
    // Rebuilt by init() for each test, so settings written by one test cannot reach the next.
    std::optional<TestSandbox> m_sandbox;
};

void TestDonorProfile::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    SetConfig(AppConfig::defaults());
    // The scrambling key comes from the executable's name, and StoredComplete fits just this one.
    // Renaming the test program would break the stored text, and this check shows the cause before
    // the comparisons do.
    QCOMPARE(ScrambleKey(ExecutableNameKey), QStringLiteral("tst_donorprofile"));
}

void TestDonorProfile::cleanup()
{
    m_sandbox.reset();
}

void TestDonorProfile::storedRecordReadsAndWritesTheSame()
{
    // Written as fixed text rather than through the saving code, so that a change made alike to
    // writing and reading would still be noticed.
    QVERIFY(Setting::write(m_sandbox->settings(), "UsrInfo", QString::fromLatin1(StoredComplete)));
    DonorProfile profile(m_sandbox->settings());
    QCOMPARE(profile.contactFields(), Complete);
    QCOMPARE(profile.ownName(), QStringLiteral("Smith Family"));
    QCOMPARE(profile.country(), QStringLiteral("United States"));
    QCOMPARE(profile.email(), QStringLiteral("smith@example.org"));

    // Emptied first, so the comparison below can succeed only through what confirmContact()
    // writes. The profile has already read its values and is not affected.
    Setting::write(m_sandbox->settings(), "UsrInfo", QString());
    profile.confirmContact(ContactDetails::fromFields(Complete));
    QCOMPARE(Setting::read(m_sandbox->settings(), "UsrInfo"), QString::fromLatin1(StoredComplete));
}

void TestDonorProfile::readOnFirstUse()
{
    DonorProfile profile(m_sandbox->settings());
    // Stored after the profile was made but before it was first asked.
    QVERIFY(Setting::write(m_sandbox->settings(), "UsrInfo", QString::fromLatin1(StoredComplete)));
    QVERIFY(Setting::write(m_sandbox->settings(), "DonRank", QStringLiteral("1")));
    QCOMPARE(profile.contactFields(), Complete);
    QVERIFY(profile.ranking());
    // Read once, when first asked for.
    Setting::write(m_sandbox->settings(), "UsrInfo", QString());
    QCOMPARE(profile.contactFields(), Complete);
}

void TestDonorProfile::fieldsInOrder()
{
    // A short list is allowed: the two values fill the first places and the other five become
    // empty strings, so fields() still returns seven.
    const ContactDetails details = ContactDetails::fromFields({QStringLiteral("A B"), QStringLiteral("Road")});
    QCOMPARE(details.fullName, QStringLiteral("A B"));
    QCOMPARE(details.address, QStringLiteral("Road"));
    QCOMPARE(details.fields(), (QStringList{QStringLiteral("A B"), QStringLiteral("Road"), {}, {}, {}, {}, {}}));
    QCOMPARE(ContactDetails::fromFields(Complete).fields(), Complete);
    // An eighth field has no place.
    QCOMPARE(ContactDetails::fromFields(Complete + QStringList{QStringLiteral("x")}).fields(), Complete);
}

void TestDonorProfile::rankingStoredAtOnce()
{
    DonorProfile profile(m_sandbox->settings());
    // With nothing stored, ranking is off.
    QVERIFY(!profile.ranking());
    profile.setRanking(true);
    QVERIFY(profile.ranking());
    // The choice is in the settings straight after the setter, with no confirmation step, as "1"
    // for on and "0" for off.
    QCOMPARE(Setting::read(m_sandbox->settings(), "DonRank"), QStringLiteral("1"));
    profile.setRanking(false);
    QCOMPARE(Setting::read(m_sandbox->settings(), "DonRank"), QStringLiteral("0"));
    // The contact record is not touched by the ranking box.
    QVERIFY(Setting::read(m_sandbox->settings(), "UsrInfo").isEmpty());
}

void TestDonorProfile::nameAndEmailFromElsewhere_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedEmail");
    QTest::newRow("nothing known") << QStringList() << "Bea Other" << "bea@example.org";
    // A record of one field leaves the email empty, so the name is kept and just the email is
    // taken from the offer.
    QTest::newRow("name known") << QStringList{QStringLiteral("Ann Lee")} << "Ann Lee" << "bea@example.org";
    QTest::newRow("both known") << Complete << "Smith Family" << "smith@example.org";
}

void TestDonorProfile::nameAndEmailFromElsewhere()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedEmail);
    // For the first row nothing is saved, which tests a missing record rather than a record of
    // empty fields.
    if (!stored.isEmpty())
        SaveContactRecord(m_sandbox->settings(), stored);
    // Read after the record is saved, so the last comparison shows whether filling in changed the
    // settings.
    const QString before = Setting::read(m_sandbox->settings(), "UsrInfo");
    DonorProfile profile(m_sandbox->settings());
    // Offered values go into empty fields only; with both known, both offers are ignored.
    profile.fillMissingNameAndEmail(QStringLiteral("Bea Other"), QStringLiteral("bea@example.org"));
    QCOMPARE(profile.ownName(), expectedName);
    QCOMPARE(profile.email(), expectedEmail);
    // Held for the run; stored only when the donor confirms details.
    QCOMPARE(Setting::read(m_sandbox->settings(), "UsrInfo"), before);
}

QTEST_MAIN(TestDonorProfile)
#include "tst_donorprofile.moc"
