// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

double linear(int channel)
{
    // Clamping first means a channel outside 0 to 255 counts as the nearest end, so the result
    // always lies between 0 and 1.
    const double c = std::clamp(channel, 0, 255) / 255.0;
    // Near black the sRGB curve is a straight line: channel 10 gives 0.039, below the threshold,
    // and so about 0.003.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int mix(int from, int to, double share)
{
    return int(std::lround(from + (to - from) * share));
}

Rgb mix(Rgb from, Rgb to, double share)
{
    return {mix(from.red, to.red, share), mix(from.green, to.green, share), mix(from.blue, to.blue, share)};
}

} // namespace

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double Ratio(Rgb first, Rgb second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The 0.05 keeps the divisor above zero for black; black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb TextOn(Rgb background)
{
    return Ratio(Black, background) >= Ratio(White, background) ? Black : White;
}

Rgb Readable(Rgb preferred, Rgb background, double minimum)
{
    if (Ratio(preferred, background) >= minimum)
        return preferred;
    const Rgb target = TextOn(background);
    // Luminance grows steadily along the mix, so the least share that
    // reaches the minimum is found by halving.
    double low = 0.0;
    double high = 1.0;
    // After each step high is a share that passed, or still the untried 1.0. Twenty halvings
    // narrow the gap to about a millionth, finer than 8-bit channels can show.
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        if (Ratio(mix(preferred, target, middle), background) >= minimum)
            high = middle;
        else
            low = middle;
    }
    const Rgb shaded = mix(preferred, target, high);
    // A minimum that even black or white cannot reach still yields the target, so callers may get
    // less than they asked for.
    return Ratio(shaded, background) >= minimum ? shaded : target;
}

} // namespace Contrast
