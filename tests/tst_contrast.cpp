// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/contrast.h"

#include <QTest>

using Contrast::Rgb;
// Checks the colour arithmetic in three steps that build on each other: Ratio() measures how far
// two colours stand apart, TextOn() picks black or white for a background, and Readable() shifts a
// wanted colour just far enough to be legible. The later tests judge their results with Ratio(),
// so a failure in the ratio test should be looked at first. Rows write colours through hex(), and
// text() turns results back into digits for comparisons and messages. Declaring the metatype is
// what lets an Rgb be a column of a test table.
Q_DECLARE_METATYPE(Contrast::Rgb)

namespace {

// Splits 0xRRGGBB into its channels: 0xD1D1A2 gives red 209, green 209 and blue 162.
Rgb hex(quint32 value)
{
    return {int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF)};
}

// The reverse of hex(), padded so that leading zeros stay: pure blue is "ff" as a number and
// becomes "0000ff". The channels must lie within 0 to 255, as a larger one would run into its
// neighbour.
QByteArray text(Rgb c)
{
    return QByteArray::number((c.red << 16) | (c.green << 8) | c.blue, 16).rightJustified(6, '0');
}

} // namespace

// The contrast rule behind every text colour the windows choose.
class TestContrast final : public QObject
{
    Q_OBJECT

private slots:
    void ratio_data();
    void ratio();
    void textOn_data();
    void textOn();
    void readable_data();
    void readable();
};

void TestContrast::ratio_data()
{
    QTest::addColumn<Rgb>("first");
    QTest::addColumn<Rgb>("second");
    QTest::addColumn<double>("expected");

    // Reference values of the guidelines' formula.
    QTest::newRow("black on white") << Contrast::Black << Contrast::White << 21.0;
    // Swapping the colours must not change the result, because the lighter one is always put on
    // top of the fraction.
    QTest::newRow("white on black, same") << Contrast::White << Contrast::Black << 21.0;
    QTest::newRow("white on white") << Contrast::White << Contrast::White << 1.0;
    // This grey and the next lie on either side of the 4.5 that level AA asks for.
    QTest::newRow("grey 777 just below AA") << hex(0x777777) << Contrast::White << 4.478;
    QTest::newRow("grey 767676 just above AA") << hex(0x767676) << Contrast::White << 4.542;
    QTest::newRow("pure red on white") << hex(0xFF0000) << Contrast::White << 3.998;
    QTest::newRow("white on the hint box's old yellow") << Contrast::White << hex(0xFFFFE8) << 1.013;
    QTest::newRow("white on the fee button") << Contrast::White << hex(0xD1D1A2) << 1.573;
    // 300 is taken as 255 and -5 as 0, so the pair counts as white on black.
    QTest::newRow("channels beyond 8 bits clamp") << Rgb {300, 300, 300} << Rgb {-5, 0, 0} << 21.0;
}

void TestContrast::ratio()
{
    QFETCH(Rgb, first);
    QFETCH(Rgb, second);
    QFETCH(double, expected);
    // The tolerance absorbs the rounding of the expected values to three decimals, yet is small
    // enough to keep 4.478 and 4.542 on their own sides of 4.5.
    QVERIFY2(qAbs(Contrast::Ratio(first, second) - expected) < 0.005,
             qPrintable(QString::number(Contrast::Ratio(first, second), 'f', 4)));
}

void TestContrast::textOn_data()
{
    QTest::addColumn<Rgb>("background");
    QTest::addColumn<Rgb>("expected");

    QTest::newRow("white") << Contrast::White << Contrast::Black;
    QTest::newRow("black") << Contrast::Black << Contrast::White;
    QTest::newRow("fee button khaki") << hex(0xD1D1A2) << Contrast::Black;
    QTest::newRow("second fee button") << hex(0xD6D5A5) << Contrast::Black;
    QTest::newRow("light grey box") << hex(0xE0E0E0) << Contrast::Black;
    QTest::newRow("green light") << hex(0x00FF00) << Contrast::Black;
    QTest::newRow("dark theme window") << hex(0x2B2B2B) << Contrast::White;
    QTest::newRow("selection blue") << hex(0x2A5AA8) << Contrast::White;
    // White on red reaches only 3.998, while black reaches about 5.25, so black is right although
    // red may look dark.
    QTest::newRow("pure red") << hex(0xFF0000) << Contrast::Black;
    // The point where both stand out alike: black wins only just.
    QTest::newRow("middle grey 777") << hex(0x777777) << Contrast::Black;
    // Slightly darker than the row above, and the choice flips: white reaches about 4.95 here,
    // black about 4.24.
    QTest::newRow("darker grey 707070") << hex(0x707070) << Contrast::White;
}

void TestContrast::textOn()
{
    QFETCH(Rgb, background);
    QFETCH(Rgb, expected);
    const Rgb chosen = Contrast::TextOn(background);
    QCOMPARE(text(chosen), text(expected));
    // Black's ratio times white's is 21 for any background, so the better of the two is at least
    // the square root of 21, about 4.583.
    QVERIFY(Contrast::Ratio(chosen, background) >= 4.58);
}

// The last column tells whether the wanted colour must come back unchanged. It does when it is
// legible already; otherwise it moves away from the background, darker on light and lighter on
// dark.
void TestContrast::readable_data()
{
    QTest::addColumn<Rgb>("preferred");
    QTest::addColumn<Rgb>("background");
    QTest::addColumn<bool>("kept");

    QTest::newRow("black on white stays") << Contrast::Black << Contrast::White << true;
    QTest::newRow("dark red on white stays") << hex(0xB00000) << Contrast::White << true;
    QTest::newRow("red on white darkens") << hex(0xFF0000) << Contrast::White << false;
    QTest::newRow("red on light grey darkens") << hex(0xFF0000) << hex(0xE0E0E0) << false;
    QTest::newRow("dark red on dark base lightens") << hex(0xB00000) << hex(0x1E1E1E) << false;
    QTest::newRow("black on dark window turns light") << Contrast::Black << hex(0x2B2B2B) << false;
    QTest::newRow("grey label on button face darkens") << hex(0xB8B8B8) << hex(0xEFEFEF) << false;
    QTest::newRow("white on white turns black") << Contrast::White << Contrast::White << false;
    // The two colours are equal, so the ratio starts at 1 and the colour has to leave the
    // background entirely.
    QTest::newRow("middle grey on middle grey") << hex(0x777777) << hex(0x777777) << false;
}

void TestContrast::readable()
{
    QFETCH(Rgb, preferred);
    QFETCH(Rgb, background);
    QFETCH(bool, kept);

    const Rgb chosen = Contrast::Readable(preferred, background);
    const double ratio = Contrast::Ratio(chosen, background);
    QVERIFY2(ratio >= Contrast::MinimumTextRatio, qPrintable(text(chosen) + " " + QByteArray::number(ratio)));
    // Checks both directions: a legible colour must not be touched, and an illegible one must not
    // be returned as it was.
    QCOMPARE(chosen == preferred, kept);
    if (!kept) {
        // Only as far as needed: a shade of the colour, not black or white
        // outright, unless the colour was the background's own.
        QVERIFY2(ratio < Contrast::MinimumTextRatio + 0.3 || Contrast::Ratio(preferred, background) < 1.05,
                 qPrintable(text(chosen) + " " + QByteArray::number(ratio)));
        // A red stays red: its strongest channel stays the strongest.
        if (preferred.red > preferred.green && preferred.green == preferred.blue && preferred.red > 0x80)
            QVERIFY2(chosen.red > chosen.green && chosen.red > chosen.blue, text(chosen).constData());
    }
}

// Only numbers are computed, so no application object is needed.
QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrast.moc"
