// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/donornames.h"
#include "catalogue/gui/donornames_gui.h"
#include "profile/contactinfo.h"
#include "profile/donorprofile.h"
#include "core/scrambler.h"
#include "core/gui/messagebox.h"
#include "core/textfile.h"
#include "testsandbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// Checks how an editable combo box of donor names is filled from the stored contact record and a
// file of other names. init() builds a fresh sandbox, profile and combo for each test. The profile
// reads the record on first use, so a test that needs an own name saves it before calling
// loadBoth(). loadBoth() puts the own name in first and the other names after it, and items()
// turns the result into a list to compare.
class TestDonorNamesGui final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void withoutContactDetails();
    void ownNameFirst();
    void typedTextIsKept();

private:
    QStringList items() const;
    void loadBoth();

    std::optional<TestSandbox> m_sandbox;
    std::unique_ptr<QComboBox> m_combo;
    // The donor's profile, read from the stored record on first use.
    std::optional<DonorProfile> m_profile;
};

void TestDonorNamesGui::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();

    // Scramble() changes the string it is given, so the list sits in a variable and the encoded
    // text is what gets written.
    QString list = QStringLiteral("Germany,Peru,");
    QVERIFY(Scramble(list, WordListKey, ScrambleEncode));
    QVERIFY(TextFile::writeLines(m_sandbox->dataPaths().donorFile(QStringLiteral("wlist.res")), {list}));
    QVERIFY(m_sandbox->copyToData(QStringLiteral(ALVORA_TEST_DATA "/names/othernames.dat"),
                                  QString::fromLatin1(OtherNamesFileName)));

    m_profile.emplace(m_sandbox->settings());
    m_combo = std::make_unique<QComboBox>();
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
}

void TestDonorNamesGui::cleanup()
{
    // Reverse order of init(): the profile was built on the sandbox's settings, so the sandbox
    // goes last.
    m_combo.reset();
    m_profile.reset();
    m_sandbox.reset();
}

QStringList TestDonorNamesGui::items() const
{
    QStringList result;
    for (int i = 0; i < m_combo->count(); ++i)
        result.append(m_combo->itemText(i));
    return result;
}

void TestDonorNamesGui::loadBoth()
{
    LoadOwnName(m_combo.get(), m_profile->ownName());
    LoadOtherNames(m_sandbox->dataPaths(), m_combo.get());
}

void TestDonorNamesGui::withoutContactDetails()
{
    loadBoth();
    // With no record stored, "--" holds the first place, and the blank entry between the two names
    // counts as an item.
    QCOMPARE(items(), (QStringList{QStringLiteral("--"), QStringLiteral("Jane Roe"), QString(),
                                   QStringLiteral("ACME Corp")}));
    // Typed names are not remembered while the own name is unknown.
    QVERIFY(!ShouldRememberName(QStringLiteral("Bob Ray"), items()));
}

void TestDonorNamesGui::ownNameFirst()
{
    SaveContactRecord(m_sandbox->settings(), {QStringLiteral("Ann Lee")});
    loadBoth();
    QCOMPARE(items().first(), QStringLiteral("Ann Lee"));
    // One own name plus three other entries; the own name takes the place of "--" and adds no row.
    QCOMPARE(items().size(), 4);
    QVERIFY(ShouldRememberName(QStringLiteral("Bob Ray"), items()));
    QVERIFY(!ShouldRememberName(QStringLiteral("ACME Corp"), items()));
}

void TestDonorNamesGui::typedTextIsKept()
{
    SaveContactRecord(m_sandbox->settings(), {QStringLiteral("Ann Lee")});
    // Attached before loading, so a signal sent while the list fills would be counted.
    QSignalSpy changes(m_combo.get(), &QComboBox::editTextChanged);
    loadBoth();
    // Filling the list chooses nothing for the donor.
    QCOMPARE(m_combo->currentText(), QString());
    QCOMPARE(changes.count(), 0);
}

QTEST_MAIN(TestDonorNamesGui)
#include "tst_donornames_gui.moc"
