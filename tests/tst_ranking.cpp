// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/ranking.h"
#include "core/scrambler.h"
#include "core/settings.h"

#include "testsandbox.h"

#include <QRegularExpression>
#include <QtTest>

#include <optional>

// Checks how the ranking choice and business name are saved to the settings and loaded back, how
// unusual stored values are read, and when an option counts as complete. Each test function runs
// once per row of its matching data function, with a new sandbox around every row. Saved values
// are scrambled with the executable's base name, so the tests use that key both to build stored
// values and to look into saved ones. Declaring the enum as a metatype lets it travel through the
// data columns.
Q_DECLARE_METATYPE(RankingChoice)

namespace {

QString scrambled(const QString &plain, const QString &key)
{
    // Scramble changes its argument in place, so it works on a copy and the caller's text stays as
    // it was.
    QString text = plain;
    Scramble(text, key, ScrambleEncode);
    return text;
}

} // namespace

class TestRanking final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void storedValues_data();
    void storedValues();
    void businessChoiceNeedsName_data();
    void businessChoiceNeedsName();

private:
    // Optional, so that init() can build a new sandbox for each row and cleanup() can destroy it
    // before the next one.
    std::optional<TestSandbox> m_sandbox;
};

void TestRanking::init()
{
    // Qt Test calls init() before every data row, so a value stored by one row is not carried over
    // in this object to the next.
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
}

void TestRanking::cleanup()
{
    m_sandbox.reset();
}

void TestRanking::roundTrip_data()
{
    QTest::addColumn<RankingChoice>("choice");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plain");         // RankOpt unscrambled; "" also stored as ""
    QTest::addColumn<QString>("loadedName");

    QTest::newRow("my name") << RankingChoice::MyName << "" << "" << "";
    QTest::newRow("my name drops a typed name") << RankingChoice::MyName << "Acme Supplies" << "" << "";
    // The plain form is a blank, the digit of the choice (2 here, 3 for both) and the name.
    QTest::newRow("my business") << RankingChoice::MyBusiness << "Acme Supplies" << " 2Acme Supplies"
                                 << "Acme Supplies";
    QTest::newRow("both") << RankingChoice::Both << "Acme Supplies" << " 3Acme Supplies" << "Acme Supplies";
    // The blanks are gone from the stored text already, not just from the loaded name.
    QTest::newRow("blanks around the name") << RankingChoice::Both << "  Acme Supplies   " << " 3Acme Supplies"
                                            << "Acme Supplies";
    QTest::newRow("name beyond the key's length")
        << RankingChoice::MyBusiness << "The Very Long Name Of A Family Business, Inc."
        << " 2The Very Long Name Of A Family Business, Inc." << "The Very Long Name Of A Family Business, Inc.";
}

void TestRanking::roundTrip()
{
    QFETCH(RankingChoice, choice);
    QFETCH(QString, name);
    QFETCH(QString, plain);
    QFETCH(QString, loadedName);

    SaveRankingOption(m_sandbox->settings(), {choice, name});
    const QString stored = Setting::read(m_sandbox->settings(), "RankOpt");
    // The plain name choice stores an empty value, even when a business name was typed, so there
    // is nothing to decode.
    if (plain.isEmpty()) {
        QCOMPARE(stored, QString());
    } else {
        // Never readable in the settings store: upper-case hexadecimal pairs.
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2})+$")).match(stored).hasMatch());
        QVERIFY(!stored.contains(QStringLiteral("Acme")));
        // Decoding here, apart from LoadRankingOption, pins the stored format itself; a matching
        // mistake in saving and loading would otherwise go unnoticed.
        QString decoded = stored;
        QVERIFY(Scramble(decoded, ExecutableBaseName(), ScrambleDecode));
        QCOMPARE(decoded, plain);
    }

    const RankingOption loaded = LoadRankingOption(m_sandbox->settings());
    QCOMPARE(loaded.choice, choice);
    QCOMPARE(loaded.businessName, loadedName);
    // What the checkout sends: the digit and the name, without the blank.
    QCOMPARE(LoadRankingText(m_sandbox->settings()), plain.mid(1));
}

void TestRanking::storedValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<RankingChoice>("choice");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const QString key = ExecutableBaseName();
    QTest::newRow("missing") << QString() << RankingChoice::MyName << "" << "";
    // Loading trims the outer blanks, so two blanks before the digit read the same as the single
    // one that saving writes.
    QTest::newRow("blanks around all") << scrambled(QStringLiteral("  2Acme Supplies  "), key)
                                       << RankingChoice::MyBusiness << "Acme Supplies" << "2Acme Supplies";
    QTest::newRow("blanks after the digit") << scrambled(QStringLiteral(" 3  Acme"), key) << RankingChoice::Both
                                            << "Acme" << "3Acme";
    QTest::newRow("not hexadecimal") << QStringLiteral("Acme Supplies") << RankingChoice::MyName << "" << "";
    // Saved under another executable name: unscrambles to other characters.
    QTest::newRow("another program name") << scrambled(QStringLiteral(" 3Acme Supplies"), QStringLiteral("Renamed"))
                                          << RankingChoice::MyName << "" << "";
    // Only 2 and 3 select a business choice. With 1 the name is dropped too, and the checkout text
    // is empty.
    QTest::newRow("digit of no business choice") << scrambled(QStringLiteral(" 1Acme"), key)
                                                 << RankingChoice::MyName << "" << "";
    QTest::newRow("no digit") << scrambled(QStringLiteral(" Acme"), key) << RankingChoice::MyName << "" << "";
}

void TestRanking::storedValues()
{
    QFETCH(QString, stored);
    QFETCH(RankingChoice, choice);
    QFETCH(QString, name);
    QFETCH(QString, text);

    // Written directly, since SaveRankingOption would not produce most of these values.
    Setting::write(m_sandbox->settings(), "RankOpt", stored);
    const RankingOption loaded = LoadRankingOption(m_sandbox->settings());
    QCOMPARE(loaded.choice, choice);
    QCOMPARE(loaded.businessName, name);
    QCOMPARE(LoadRankingText(m_sandbox->settings()), text);
    // Reading never rewrites the value.
    QCOMPARE(Setting::read(m_sandbox->settings(), "RankOpt"), stored);
}

void TestRanking::businessChoiceNeedsName_data()
{
    QTest::addColumn<RankingChoice>("choice");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("complete");

    QTest::newRow("my name without a name") << RankingChoice::MyName << "" << true;
    QTest::newRow("my business without a name") << RankingChoice::MyBusiness << "" << false;
    // A name of blanks counts as no name, in line with the trimming done on saving.
    QTest::newRow("both with blanks only") << RankingChoice::Both << "   " << false;
    QTest::newRow("both with a name") << RankingChoice::Both << "A" << true;
}

void TestRanking::businessChoiceNeedsName()
{
    QFETCH(RankingChoice, choice);
    QFETCH(QString, name);
    QFETCH(bool, complete);
    QCOMPARE(IsRankingOptionComplete({choice, name}), complete);
}

QTEST_APPLESS_MAIN(TestRanking)
#include "tst_ranking.moc"
