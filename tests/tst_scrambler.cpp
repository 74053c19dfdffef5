// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scrambler.h"
#include "core/config.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

// Checks Scramble(), which XORs a text with a repeating key and writes the outcome as upper-case
// hexadecimal, or turns such digits back into text. The text is changed in place and the return
// value tells success, so the tests pass in a copy and look at both. One table pins exact results
// and edge cases, another encodes and decodes whole texts, and the remaining tests cover a wrong
// key and the overload that takes a key number. That overload depends on the application-wide
// configuration, which cleanup() puts back to its defaults.
class tst_Scrambler final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void table_data();
    void table();
    void roundTrip_data();
    void roundTrip();
    void otherKeyGivesOtherText();
    void keyNumbers();
};

// Runs after every test function and data row, also when a check has failed, so the keys set in
// keyNumbers() cannot reach a later test.
void tst_Scrambler::cleanup()
{
    SetConfig(AppConfig::defaults());
}

void tst_Scrambler::table_data()
{
    QTest::addColumn<QString>("key");
    // A value streamed into a row must have exactly the column's type, hence the int() casts
    // around the enumerators in the rows below.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");

    QTest::newRow("empty encode") << "key" << int(ScrambleEncode) << "" << true << "";
    QTest::newRow("empty decode") << "key" << int(ScrambleDecode) << "" << true << "";
    QTest::newRow("equal characters give 00") << "A" << int(ScrambleEncode) << "A" << true << "00";
    // A digit pair equal to its key character decodes to code 0, kept as a
    // character of its own (it does not end the text).
    QTest::newRow("code 0 decoded") << "A" << int(ScrambleDecode) << "4142" << true << QString(QChar(0)) + QChar(3);
    QTest::newRow("00 decodes to the key character") << "A" << int(ScrambleDecode) << "00" << true << "A";
    // 'b' ^ 'c' = 0x01: always two digits.
    QTest::newRow("leading zero") << "c" << int(ScrambleEncode) << "b" << true << "01";
    // 0xEB ^ 0x41 = 0xAA: upper-case digits only.
    QTest::newRow("upper-case digits") << "A" << int(ScrambleEncode) << QString::fromLatin1("\xEB") << true << "AA";
    QTest::newRow("lower-case digits decode too") << "A" << int(ScrambleDecode) << "aa" << true
                                                  << QString::fromLatin1("\xEB");
    // 'a'^'x' 'b'^'y' 'c'^'x' 'd'^'y': the key restarts without a gap.
    QTest::newRow("key reused cyclically") << "xy" << int(ScrambleEncode) << "abcd" << true << "191B1B1D";
    // The first pair gives 0x19 ^ 'x' (0x78) = 0x61, which is 'a'; the key advances once per digit
    // pair, not once per digit.
    QTest::newRow("cyclic decode") << "xy" << int(ScrambleDecode) << "191B1B1D" << true << "abcd";
    // The last single digit is a number of its own: 0x0A ^ 'B' = 'H'.
    QTest::newRow("odd length decode") << "AB" << int(ScrambleDecode) << "41A" << true << QString(QChar(0)) + "H";
    // 0x04 ^ 0x41 = 0x45, which is 'E'.
    QTest::newRow("single digit decode") << "A" << int(ScrambleDecode) << "4" << true << "E";
    // Outside Latin-1 counts as "?": 0x3F ^ 0x41 = 0x7E.
    QTest::newRow("outside Latin-1 is ?") << "A" << int(ScrambleEncode) << QString(QChar(0x20AC)) << true << "7E";
    // 0x2C ^ 0x6B = 0x47 and 0x5E ^ 0x6B = 0x35, so separators in the source come out as plain
    // digits.
    QTest::newRow("comma and caret never appear") << "k" << int(ScrambleEncode) << ",^" << true << "4735";
    // One bad digit spoils the whole text: the call fails and leaves it empty rather than half
    // decoded.
    QTest::newRow("not hexadecimal") << "A" << int(ScrambleDecode) << "4G" << false << "";
    // A number parser that skips leading blanks would read " 4" as 4, so the blank has to be
    // rejected explicitly.
    QTest::newRow("blank is not hexadecimal") << "A" << int(ScrambleDecode) << " 41" << false << "";
    // A direction that is neither encode nor decode still returns true, so success alone does not
    // mean that the text was converted.
    QTest::newRow("other direction empties") << "A" << 3 << "text" << true << "";
    QTest::newRow("direction 0 empties") << "A" << 0 << "text" << true << "";
    QTest::newRow("empty key") << "" << int(ScrambleEncode) << "text" << false << "";
    // Empty text succeeds even without a key, while the row above fails because there are
    // characters to convert and nothing to convert them with.
    QTest::newRow("empty key, empty text") << "" << int(ScrambleEncode) << "" << true << "";
}

void tst_Scrambler::table()
{
    QFETCH(QString, key);
    QFETCH(int, direction);
    QFETCH(QString, source);
    QFETCH(bool, ok);
    QFETCH(QString, result);

    QString text = source;
    // The text is compared after a failed call too, which pins the rule that failure leaves it
    // empty.
    QCOMPARE(Scramble(text, key, direction), ok);
    QCOMPARE(text, result);
}

void tst_Scrambler::roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("source");

    QTest::newRow("contact record") << "alvora" << QString::fromLatin1("Jos\xE9 M\xFCller^Calle 5, 3\xBA^Bogot\xE1^^");
    // Only the first two key characters take part: 'a' ^ 'K' = 0x2A and 'b' ^ 'q' = 0x13 give
    // "2A13".
    QTest::newRow("source shorter than key") << "Kq7vR2mLp9xT4wZb" << "ab";
    QString all;
    for (int c = 0; c < 256; ++c)
        all.append(QChar(c));
    QTest::newRow("every Latin-1 code") << "varnow" << all;
    QString random;
    // The fixed seed yields the same 1000 characters on each run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (int i = 0; i < 1000; ++i)
        random.append(QChar(static_cast<char16_t>(rng.bounded(256))));
    QTest::newRow("long random") << QString::fromLatin1("k\xFF\x01y") << random;
}

void tst_Scrambler::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, source);

    QString text = source;
    QVERIFY(Scramble(text, key, ScrambleEncode));
    // Two digits per character, also for codes below 0x10; without the leading zero, decoding
    // could not tell where a pair starts.
    QCOMPARE(text.size(), source.size() * 2);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]*$"));
    QVERIFY(hex.match(text).hasMatch());
    QVERIFY(Scramble(text, key, ScrambleDecode));
    QCOMPARE(text, source);
}

void tst_Scrambler::otherKeyGivesOtherText()
{
    QString text = QStringLiteral("Jane Doe");
    QVERIFY(Scramble(text, QStringLiteral("first"), ScrambleEncode));
    // Decoding with the wrong key still succeeds, since any digit pair gives some character. 'J'
    // (0x4A) becomes 0x2C under 'f' and then 0x43, 'C', under 'o'; the return value cannot reveal
    // a wrong key.
    QVERIFY(Scramble(text, QStringLiteral("other"), ScrambleDecode));
    QCOMPARE(text.size(), 8);
    QVERIFY(text != QStringLiteral("Jane Doe"));
}

void tst_Scrambler::keyNumbers()
{
    AppConfig config = AppConfig::defaults();
    config.transmissionKey = QStringLiteral("0123456789abcdef");
    config.wordListKey = QStringLiteral("qwerty");
    // Must come before the calls by number, which look up their keys in the configuration set
    // here.
    SetConfig(config);

    const QString source = QStringLiteral("Some personal text");
    const QList<std::pair<int, QString>> keys{
        {ExecutableNameKey, ExecutableBaseName()},
        {TransmissionKey, config.transmissionKey},
        {WordListKey, config.wordListKey},
    };
    // An empty name would make the encoding below fail for lack of a key, so this check points to
    // the cause first.
    QVERIFY(!ExecutableBaseName().isEmpty());
    for (const auto &[number, key] : keys) {
        QString byNumber = source, byKey = source;
        QVERIFY(Scramble(byNumber, number, ScrambleEncode));
        QVERIFY(Scramble(byKey, key, ScrambleEncode));
        // Both overloads must agree, so a text encoded by key number can be decoded with the key
        // itself.
        QCOMPARE(byNumber, byKey);
        QVERIFY(Scramble(byNumber, number, ScrambleDecode));
        QCOMPARE(byNumber, source);
    }
    // An unknown key number has no key.
    QString text = source;
    QVERIFY(!Scramble(text, 4, ScrambleEncode));
    QVERIFY(text.isEmpty());
}

QTEST_GUILESS_MAIN(tst_Scrambler)
#include "tst_scrambler.moc"
