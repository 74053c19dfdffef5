// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/layout.h"

#include <cmath>

namespace {

// A size that would be negative is refused, as the list and frames refuse it;
// the caller stops the rest of the resize.
bool setSize(int &field, int value)
{
    // Zero passes, so a panel may shrink to nothing; on refusal the field keeps its earlier value.
    if (value < 0)
        return false;
    field = value;
    return true;
}

bool setColumn(double &field, double value)
{
    // A NaN is not less than zero, so the finite test is what catches it.
    if (value < 0 || !std::isfinite(value))
        return false;
    field = value;
    return true;
}

} // namespace

MainWindowLayout DesignLayout()
{
    MainWindowLayout l;
    l.listView1 = {90, 240, 8340, 4560};
    l.frame2 = {8430, 45, 2640, 4665};
    l.frame5 = {8445, 4685, 2595, 2275};
    l.frame6 = {60, 4800, 8340, 2100};
    // Inside Frame6, in the two-row arrangement.
    l.frame1 = {120, 60, 4440, 1320};
    l.frame3 = {4620, 60, 3100, 1320};
    l.frame4 = {120, 1380, 3060, 660};
    l.frame7 = {3260, 1380, 2360, 660};
    l.frame9 = {5780, 1515, 540, 480};
    l.columnWidths = {1440, 2440, 1440, 1000, 800, 2440, 0, 0, 0, 0};
    return l;
}

// Built only from sizes that ApplyResizeRules leaves alone, so the limit is the same in both
// arrangements. The design width is 2595 + (4440 + 3100 + 120 + 560).
TwipsSize MinimumOuterSize(const MainWindowLayout &l)
{
    const int widthTerm = l.frame1.width + l.frame3.width + l.frame1.left + 560;
    const int height = l.frame6.height + l.frame2.height + 950;
    return {l.frame5.width + widthTerm, height};
}

TwipsSize ClampOuterSize(TwipsSize outer, const MainWindowLayout &l)
{
    // Each side is raised on its own: with the design frames 9000 x 9000 becomes 10815 x 9000.
    const TwipsSize minimum = MinimumOuterSize(l);
    if (outer.width < minimum.width)
        outer.width = minimum.width;
    if (outer.height < minimum.height)
        outer.height = minimum.height;
    return outer;
}

// With the design frames the row and the right column take 13435 twips, so the design width of
// 11055 gives -2380.
int SpareWidth(const MainWindowLayout &l, int innerWidth)
{
    return innerWidth
        - (l.frame1.width + l.frame1.left + l.frame3.width + l.frame4.width + l.frame5.width + 120);
}

ResizeOutcome ApplyResizeRules(const MainWindowLayout &current, const ResizeInput &in)
{
    ResizeOutcome out;
    out.layout = current;
    MainWindowLayout &l = out.layout;
    // Hands back the outcome as it stands at the refusal, with the changes already written through
    // l.
    const auto stop = [&out] {
        out.completed = false;
        return out;
    };

    // Right column.
    l.frame5.left = in.innerWidth - l.frame5.width;
    l.frame2.left = in.innerWidth - l.frame2.width;
    if (!setSize(l.listView1.width, in.innerWidth - l.frame2.width - l.listView1.left - 100))
        return stop();

    // Bottom.
    l.frame5.top = in.innerHeight - l.frame5.height;
    l.frame6.top = in.innerHeight - l.frame6.height;
    l.frame7.left = l.frame4.width + l.frame4.left + 80;

    const bool narrowScreen = in.screenWidthPixels < NarrowScreenPixels;
    // A maximized window is laid out wide even without spare width; otherwise a spare width of
    // exactly zero still gives Compact.
    if (in.maximized || SpareWidth(l, in.innerWidth) > 0) {
        out.arrangement = OptionArrangement::Wide;
        // Moves down by Frame7's height as it is now: its empty lower part
        // goes below the window's edge.
        l.frame6.top = l.frame6.top + l.frame7.height;
        if (!setSize(l.frame6.width,
                     l.frame1.width + l.frame1.left + l.frame3.width + l.frame4.width + 120))
            return stop();
        l.frame4.top = l.frame3.top;
        l.frame4.left = l.frame3.width + l.frame3.left + 60;
        l.frame7.top = l.frame4.height + l.frame4.top;
        l.frame7.left = l.frame4.left;
        // Set only after Frame6 was lowered by the old value: at an inner height of 9000 the first
        // wide pass after Compact puts Frame6 at 6900 + 660 = 7560, the next one at 7500.
        l.frame7.height = 600;
        l.frame9.top = l.frame7.top + 135;
        l.frame9.left = l.frame7.width + l.frame7.left + 160;
        if (narrowScreen) {
            l.frame5.top = l.frame2.height + l.frame2.top;
            if (!setSize(l.frame5.height, l.frame6.top - l.frame5.top))
                return stop();
        }
    } else {
        out.arrangement = OptionArrangement::Compact;
        l.frame4.top = l.frame1.height + l.frame1.top;
        l.frame4.left = l.frame1.left;
        l.frame7.top = l.frame4.top;
        l.frame7.left = l.frame4.width + l.frame4.left + 80;
        if (!setSize(l.frame6.width, l.frame1.width + l.frame1.left + l.frame3.width + 60))
            return stop();
        l.frame9.top = l.frame7.top + 135;
        l.frame9.left = l.frame7.width + l.frame7.left + 160;
        if (narrowScreen) {
            if (!setSize(l.frame5.height, in.innerHeight - l.frame2.height + l.frame2.top))
                return stop();
        }
        // Placed again because the narrow-screen step may have changed the height.
        l.frame5.top = in.innerHeight - l.frame5.height;
        l.frame7.height = 660;
    }

    // Has to follow both branches, since Wide lowers Frame6 and the list ends at its top edge.
    // Compact at the design height gives 6960 - 2100 - 240 = 4620.
    if (!setSize(l.listView1.height, l.frame6.top - l.listView1.top))
        return stop();

    const double listWidth = l.listView1.width;
    // The three shares add up to slightly more than the list's width: 8225 twips give about 2419,
    // 1750 and 4112.5. Columns not named here keep their widths.
    if (!setColumn(l.columnWidths[1], listWidth / 3.4)
        || !setColumn(l.columnWidths[2], listWidth / 4.7)
        || !setColumn(l.columnWidths[5], listWidth / 2)
        || !setColumn(l.columnWidths[6], 0))
        return stop();
    return out;
}
