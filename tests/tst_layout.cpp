// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/layout.h"

#include <QTest>

// Checks the resize rules of the main window by calling ApplyResizeRules on plain rectangles, with
// no window on screen. The inputs are a starting layout (usually DesignLayout()) plus inner width,
// inner height, maximized flag and screen width in pixels; the outcome holds the new layout, the
// chosen arrangement and whether the steps ran to the end. The starting layout matters, because a
// later resize reads sizes left by an earlier one, so two tests feed one outcome into the next
// call. Expected numbers are written out as sums, in twips, so a changed design measure shows up
// in the term it belongs to. The metatype lets OptionArrangement travel through a test data
// column.
Q_DECLARE_METATYPE(OptionArrangement)

namespace {
// Screen widths in pixels, one on each side of the limit at which the help panel stops stretching:
// 999 still stretches it, 1000 does not.
constexpr int WideScreen = 1920;
constexpr int NarrowScreen = 800;
}

// Qt Test runs the private slots, and a slot with the suffix _data fills the table for the slot of
// the same name. QFETCH looks columns up by name and type, so a renamed column must be changed in
// both places.
class TestLayout final : public QObject
{
    Q_OBJECT

private slots:
    void minimumSize_data();
    void minimumSize();
    void arrangement_data();
    void arrangement();
    void compactAtDesignSize();
    void wideMovesPanelDownByFrame7Height();
    void narrowScreenStretchesHelpPanel_data();
    void narrowScreenStretchesHelpPanel();
    void columnWidthsFollowList_data();
    void columnWidthsFollowList();
    void negativeSizeStopsQuietly_data();
    void negativeSizeStopsQuietly();
    void wideThenCompactRestoresRows();
};

// Width and height are raised separately: 9000 x 9000 becomes 10815 x 9000, and 15000 x 3000
// becomes 15000 x 7715. A size already at or above the minimum comes back unchanged, while zero
// and negative sizes are simply raised like other small ones.
void TestLayout::minimumSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<int>("expectedHeight");

    QTest::newRow("tiny") << 100 << 100 << 10815 << 7715;
    QTest::newRow("zero") << 0 << 0 << 10815 << 7715;
    QTest::newRow("negative") << -500 << -1 << 10815 << 7715;
    QTest::newRow("one below") << 10814 << 7714 << 10815 << 7715;
    QTest::newRow("exactly minimum") << 10815 << 7715 << 10815 << 7715;
    QTest::newRow("only narrow") << 9000 << 9000 << 10815 << 9000;
    QTest::newRow("only low") << 15000 << 3000 << 15000 << 7715;
    QTest::newRow("large") << 30000 << 20000 << 30000 << 20000;
}

void TestLayout::minimumSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, expectedWidth);
    QFETCH(int, expectedHeight);

    // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
    // separator of macro arguments.
    QCOMPARE(MinimumOuterSize(DesignLayout()), (TwipsSize {10815, 7715}));
    QCOMPARE(ClampOuterSize({width, height}, DesignLayout()), (TwipsSize {expectedWidth, expectedHeight}));
}

// With the design's numbers the sum is 4440 + 120 + 3100 + 3060 + 2595 + 120 = 13435. The options
// go into one row only when more than that is available, so 13435 is still Compact and 13436 is
// Wide. A maximized window is Wide whatever its width, even at 10695, where the sum does not fit.
void TestLayout::arrangement_data()
{
    QTest::addColumn<int>("innerWidth");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<OptionArrangement>("expected");

    // One-row form needs Frame1 + Frame1 left + Frame3 + Frame4 + Frame5 + 120 = 13435.
    QTest::newRow("design") << 11055 << false << OptionArrangement::Compact;
    QTest::newRow("spare exactly zero") << 13435 << false << OptionArrangement::Compact;
    QTest::newRow("spare one twip") << 13436 << false << OptionArrangement::Wide;
    QTest::newRow("very wide") << 28000 << false << OptionArrangement::Wide;
    QTest::newRow("maximized at design width") << 11055 << true << OptionArrangement::Wide;
    QTest::newRow("maximized at minimum") << 10695 << true << OptionArrangement::Wide;
}

void TestLayout::arrangement()
{
    QFETCH(int, innerWidth);
    QFETCH(bool, maximized);
    QFETCH(OptionArrangement, expected);

    // Ties the limit used in the rows to the function that computes it. If a frame width in the
    // design changes, this line fails first and shows that the 13435 and 13436 rows need new
    // numbers.
    QCOMPARE(SpareWidth(DesignLayout(), 13435), 0);
    const ResizeOutcome r = ApplyResizeRules(DesignLayout(), {innerWidth, 6960, maximized, WideScreen});
    QVERIFY(r.completed);
    QCOMPARE(r.arrangement, expected);
    const MainWindowLayout &l = r.layout;
    // The two forms place Frame4 and Frame7 differently: Wide puts Frame4 to the right of Frame3
    // and Frame7 under it, while Compact puts both in a second row under Frame1. Frame7 is also
    // 600 high in one and 660 in the other, and that height is read again by the next wide resize.
    if (expected == OptionArrangement::Wide) {
        // All option frames in one row beside Frame1 and Frame3.
        QCOMPARE(l.frame4.top, l.frame3.top);
        QCOMPARE(l.frame4.left, l.frame3.right() + 60);
        QCOMPARE(l.frame7.top, l.frame4.bottom());
        QCOMPARE(l.frame7.left, l.frame4.left);
        QCOMPARE(l.frame7.height, 600);
        QCOMPARE(l.frame6.width, 4440 + 120 + 3100 + 3060 + 120);
    } else {
        QCOMPARE(l.frame4.top, l.frame1.bottom());
        QCOMPARE(l.frame4.left, l.frame1.left);
        QCOMPARE(l.frame7.top, l.frame4.top);
        QCOMPARE(l.frame7.left, l.frame4.right() + 80);
        QCOMPARE(l.frame7.height, 660);
        QCOMPARE(l.frame6.width, 4440 + 120 + 3100 + 60);
    }
    // Frame9 is placed relative to Frame7 in both forms, so it has to be positioned after Frame7
    // has moved. In the compact form Frame7 ends at 3260 + 2360 = 5620, which puts Frame9 at 5780.
    QCOMPARE(l.frame9.top, l.frame7.top + 135);
    QCOMPARE(l.frame9.left, l.frame7.right() + 160);
    // The YTD frame must stay inside the options panel in both forms.
    QVERIFY(l.frame9.right() <= l.frame6.width);
    // The list fills the space down to the options panel, so its height depends on the panel's
    // final top and has to be worked out after it.
    QCOMPARE(l.listView1.height, l.frame6.top - l.listView1.top);
}

// Pins whole rectangles, in the order left, top, width, height. The right-hand panels hang on the
// inner width: 11055 - 2595 = 8460 and 11055 - 2640 = 8415. The options panel hangs on the inner
// height: 6960 - 2100 = 4860, which leaves the list 4860 - 240 = 4620.
void TestLayout::compactAtDesignSize()
{
    const ResizeOutcome r = ApplyResizeRules(DesignLayout(), {11055, 6960, false, WideScreen});
    QVERIFY(r.completed);
    const MainWindowLayout &l = r.layout;
    QCOMPARE(l.frame5, (TwipsRect {8460, 4685, 2595, 2275}));
    QCOMPARE(l.frame2, (TwipsRect {8415, 45, 2640, 4665}));
    QCOMPARE(l.listView1, (TwipsRect {90, 240, 8225, 4620}));
    QCOMPARE(l.frame6, (TwipsRect {60, 4860, 7720, 2100}));
    QCOMPARE(l.frame4, (TwipsRect {120, 1380, 3060, 660}));
    QCOMPARE(l.frame7, (TwipsRect {3260, 1380, 2360, 660}));
    QCOMPARE(l.frame9, (TwipsRect {5780, 1515, 540, 480}));
}

// A wide resize lowers the options panel by the height Frame7 had on entry, and sets Frame7 to 600
// in the same run. The same input therefore gives 6560 the first time and 6500 the second. Keep
// the read ahead of the write, or the first result changes.
void TestLayout::wideMovesPanelDownByFrame7Height()
{
    const ResizeInput wide {16000, 8000, false, WideScreen};
    const ResizeOutcome first = ApplyResizeRules(DesignLayout(), wide);
    QCOMPARE(first.arrangement, OptionArrangement::Wide);
    // 660 from the design (or a compact resize) ...
    QCOMPARE(first.layout.frame6.top, 8000 - 2100 + 660);
    // ... but Frame7 is 600 high after a wide resize.
    const ResizeOutcome second = ApplyResizeRules(first.layout, wide);
    QCOMPARE(second.layout.frame6.top, 8000 - 2100 + 600);
    QCOMPARE(second.layout.listView1.height, second.layout.frame6.top - 240);
    // On a wide screen the help panel keeps its height and sits at the bottom.
    QCOMPARE(second.layout.frame5.height, 2275);
    QCOMPARE(second.layout.frame5.top, 8000 - 2275);
    QCOMPARE(second.layout.frame5.left, 16000 - 2595);
}

// On a screen under 1000 pixels the help panel stretches instead of sitting at the bottom with its
// height of 2275. Wide starts it at 45 + 4665 = 4710 and ends it at the options panel's top, 6560,
// so it is 1850 high. Compact starts it at 4620 with a height of 8000 - 4665 + 45 = 3380, which
// ends exactly at the inner height.
void TestLayout::narrowScreenStretchesHelpPanel_data()
{
    QTest::addColumn<int>("innerWidth");
    QTest::addColumn<int>("screenPixels");
    QTest::addColumn<int>("expectedTop");
    QTest::addColumn<int>("expectedHeight");

    const int h = 8000;
    // Wide: below the budget panel down to the options panel's top.
    QTest::newRow("wide, narrow screen") << 16000 << NarrowScreen << 4710 << (h - 2100 + 660) - 4710;
    QTest::newRow("wide, 999 px") << 16000 << 999 << 4710 << (h - 2100 + 660) - 4710;
    QTest::newRow("wide, 1000 px") << 16000 << 1000 << h - 2275 << 2275;
    // Compact: height from the inner height.
    QTest::newRow("compact, narrow screen") << 11055 << NarrowScreen << 4620 << h - 4665 + 45;
    QTest::newRow("compact, wide screen") << 11055 << WideScreen << h - 2275 << 2275;
}

void TestLayout::narrowScreenStretchesHelpPanel()
{
    QFETCH(int, innerWidth);
    QFETCH(int, screenPixels);
    QFETCH(int, expectedTop);
    QFETCH(int, expectedHeight);

    const ResizeOutcome r = ApplyResizeRules(DesignLayout(), {innerWidth, 8000, false, screenPixels});
    QVERIFY(r.completed);
    QCOMPARE(r.layout.frame5.top, expectedTop);
    QCOMPARE(r.layout.frame5.height, expectedHeight);
}

void TestLayout::columnWidthsFollowList_data()
{
    QTest::addColumn<int>("innerWidth");
    QTest::addColumn<bool>("maximized");

    QTest::newRow("minimum") << 10695 << false;
    QTest::newRow("design") << 11055 << false;
    QTest::newRow("wide") << 18000 << false;
    QTest::newRow("maximized") << 25000 << true;
}

void TestLayout::columnWidthsFollowList()
{
    QFETCH(int, innerWidth);
    QFETCH(bool, maximized);

    MainWindowLayout start = DesignLayout();
    // A value other than zero is needed here, otherwise the check that column 6 is reset to 0
    // would pass even if the rules left the column alone.
    start.columnWidths[6] = 500;   // someone widened the ID column
    const ResizeOutcome r = ApplyResizeRules(start, {innerWidth, 7000, maximized, WideScreen});
    QVERIFY(r.completed);
    // The list gets what remains after the 2640 wide right-hand panel, its own left edge of 90 and
    // a gap of 100. At 10695 that is 7865, so column 5 becomes 3932.5; the column widths are
    // fractions and are not cut to whole twips.
    const double w = innerWidth - 2640 - 90 - 100;
    QCOMPARE(r.layout.listView1.width, int(w));
    QCOMPARE(r.layout.columnWidths[1], w / 3.4);
    QCOMPARE(r.layout.columnWidths[2], w / 4.7);
    QCOMPARE(r.layout.columnWidths[5], w / 2);
    QCOMPARE(r.layout.columnWidths[6], 0.0);
    // The rest keep their widths.
    QCOMPARE(r.layout.columnWidths[0], 1440.0);
    QCOMPARE(r.layout.columnWidths[3], 1000.0);
    QCOMPARE(r.layout.columnWidths[4], 800.0);
    for (int c = 7; c < ListColumnCount; ++c)
        QCOMPARE(r.layout.columnWidths[c], 0.0);
}

// Each row drives some size below zero. A width of 2000 leaves the list 2000 - 2830 = -830. A
// height of 1000 puts the options panel's top at -1100, far above the list's top of 240, and on a
// narrow screen the stretched help panel would also come out at 1000 - 4665 + 45 = -3620.
void TestLayout::negativeSizeStopsQuietly_data()
{
    QTest::addColumn<int>("innerWidth");
    QTest::addColumn<int>("innerHeight");
    QTest::addColumn<int>("screenPixels");

    QTest::newRow("minimized") << 0 << 0 << WideScreen;
    QTest::newRow("too narrow for the list") << 2000 << 6960 << WideScreen;
    QTest::newRow("too low for the list") << 11055 << 1000 << WideScreen;
    QTest::newRow("too low, narrow screen") << 11055 << 1000 << NarrowScreen;
}

void TestLayout::negativeSizeStopsQuietly()
{
    QFETCH(int, innerWidth);
    QFETCH(int, innerHeight);
    QFETCH(int, screenPixels);

    const MainWindowLayout design = DesignLayout();
    const ResizeOutcome r = ApplyResizeRules(design, {innerWidth, innerHeight, false, screenPixels});
    QVERIFY(!r.completed);
    // Steps before the failing one are kept; nothing ever gets a negative size.
    QCOMPARE(r.layout.frame5.left, innerWidth - 2595);
    for (const TwipsRect &rect : {r.layout.listView1, r.layout.frame5, r.layout.frame6, r.layout.frame7}) {
        QVERIFY(rect.width >= 0);
        QVERIFY(rect.height >= 0);
    }
    // The column step comes last, so it did not run.
    QCOMPARE(r.layout.columnWidths, design.columnWidths);
}

// The detour through Wide sets Frame7 to 600 and moves Frame4 and Frame7 out of their row.
// Comparing whole layouts shows that a compact resize sets these again itself and carries nothing
// over from the wide one.
void TestLayout::wideThenCompactRestoresRows()
{
    const ResizeOutcome wide = ApplyResizeRules(DesignLayout(), {16000, 6960, false, WideScreen});
    const ResizeOutcome compact = ApplyResizeRules(wide.layout, {11055, 6960, false, WideScreen});
    const ResizeOutcome fromDesign = ApplyResizeRules(DesignLayout(), {11055, 6960, false, WideScreen});
    QCOMPARE(compact.arrangement, OptionArrangement::Compact);
    QCOMPARE(compact.layout, fromDesign.layout);
}

// No application object is created, which suffices because the tests only compute with rectangles.
// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestLayout)
#include "tst_layout.moc"
