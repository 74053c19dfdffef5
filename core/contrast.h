// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// Contrast of text against its background as the web's accessibility
// guidelines measure it (relative luminance of sRGB colours). Colours are
// plain 8-bit red, green, blue so that windows, tests and tools share one
// rule without the GUI library.
namespace Contrast {

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr Rgb Black {0, 0, 0};
inline constexpr Rgb White {255, 255, 255};

// Body text needs at least this ratio to be readable (level AA).
inline constexpr double MinimumTextRatio = 4.5;

// 0 for black, 1 for white.
double RelativeLuminance(Rgb colour);
// From 1 (the same luminance) to 21 (black on white); the order does not matter.
double Ratio(Rgb first, Rgb second);
// Black or white, whichever stands out more; either one reaches at least
// 4.58 on any background.
Rgb TextOn(Rgb background);
// The preferred colour when it is readable on the background; otherwise the
// preferred colour shaded towards TextOn(background) just far enough to
// reach the minimum, so a red warning stays red.
Rgb Readable(Rgb preferred, Rgb background, double minimum = MinimumTextRatio);

} // namespace Contrast
