// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

// The main window's resize rules on plain rectangles, all in twips
// (1/1440 inch), so that they can be checked without a window. Positions are
// relative to the container, as the window places them: ListView1, Frame2,
// Frame5 and Frame6 in the window's inner area; Frame1, Frame3, Frame4,
// Frame7 and Frame9 inside Frame6.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    friend constexpr bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

struct TwipsSize
{
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const TwipsSize &, const TwipsSize &) = default;
};

inline constexpr int ListColumnCount = 10;

struct MainWindowLayout
{
    TwipsRect listView1;
    TwipsRect frame1;
    TwipsRect frame2;
    TwipsRect frame3;
    TwipsRect frame4;
    TwipsRect frame5;
    TwipsRect frame6;
    TwipsRect frame7;
    TwipsRect frame9;
    // Twips; fractions stay until they are turned into pixels.
    std::array<double, ListColumnCount> columnWidths {};

    friend bool operator==(const MainWindowLayout &, const MainWindowLayout &) = default;
};

enum class OptionArrangement {
    Compact,   // two rows: Frame1 and Frame3 above, Frame4, Frame7 and Frame9 below
    Wide       // one row
};

struct ResizeInput
{
    int innerWidth = 0;    // twips
    int innerHeight = 0;   // twips
    bool maximized = false;
    int screenWidthPixels = 0;
};

struct ResizeOutcome
{
    MainWindowLayout layout;
    OptionArrangement arrangement = OptionArrangement::Compact;
    // False when a size would have become negative (a minimized or tiny
    // window): the rules stop there and the steps before it stay applied.
    bool completed = true;
};

// Window as designed: inner area 11055 x 6960.
inline constexpr TwipsSize DesignInnerSize {11055, 6960};
MainWindowLayout DesignLayout();

// Smallest outer window size the resize rules allow (10815 x 7715 with the
// design frames).
TwipsSize MinimumOuterSize(const MainWindowLayout &layout);
// The outer size after the snap-back of the minimum rule.
TwipsSize ClampOuterSize(TwipsSize outer, const MainWindowLayout &layout);

// Width left over beside the options row in one-row form; positive means
// the wide arrangement fits.
int SpareWidth(const MainWindowLayout &layout, int innerWidth);

// The resize rules after the minimum-size step, from the current layout
// (the result depends on Frame7's height left by the previous resize).
ResizeOutcome ApplyResizeRules(const MainWindowLayout &current, const ResizeInput &input);

// Screens narrower than this many pixels get the stretched help panel.
inline constexpr int NarrowScreenPixels = 1000;
