// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/twips.h"

#include <QVariant>
#include <QWidget>

#include <cmath>

namespace {

// Converts between twips and pixels on each axis and places widgets by twips. place() stores the
// twips it was given and the pixels they became as properties of the widget. geometry() returns
// the stored twips while the widget still has those pixels, and otherwise computes them from its
// present position. setLeft() and setTop() go through both, so repeated moves don't add up
// rounding errors.
constexpr auto TwipsProperty = "alvoraTwips";
constexpr auto PixelsProperty = "alvoraTwipsPixels";

double dpiX(const QWidget *w)
{
    // No widget, or a DPI that is not positive, counts as 96; this also keeps the divisor in
    // fromPixelsX() above zero.
    const int dpi = w ? w->logicalDpiX() : 96;
    return dpi > 0 ? dpi : 96;
}

double dpiY(const QWidget *w)
{
    const int dpi = w ? w->logicalDpiY() : 96;
    return dpi > 0 ? dpi : 96;
}

int roundToInt(double value)
{
    return int(std::lround(value));
}

} // namespace

namespace Twips {

int toPixelsX(double twips, const QWidget *reference)
{
    return roundToInt(twips * dpiX(reference) / PerInch);
}

int toPixelsY(double twips, const QWidget *reference)
{
    return roundToInt(twips * dpiY(reference) / PerInch);
}

double fromPixelsX(int pixels, const QWidget *reference)
{
    return pixels * PerInch / dpiX(reference);
}

double fromPixelsY(int pixels, const QWidget *reference)
{
    return pixels * PerInch / dpiY(reference);
}

QRect toPixels(const TwipsRect &r, const QWidget *reference)
{
    // Edges are rounded, not sizes, so neighbours that touch in twips touch
    // in pixels too.
    const int left = toPixelsX(r.left, reference);
    const int top = toPixelsY(r.top, reference);
    // With left 100 and width 100 at 96 DPI, the edges 6.67 and 13.33 become 7 and 13, so the
    // width is 6, though 100 twips alone round to 7. The sum is made in double so that it can't
    // overflow an int.
    const int right = toPixelsX(double(r.left) + r.width, reference);
    const int bottom = toPixelsY(double(r.top) + r.height, reference);
    return QRect(left, top, right - left, bottom - top);
}

void place(QWidget *widget, const TwipsRect &rect)
{
    if (!widget)
        return;
    const QRect pixels = toPixels(rect, widget);
    widget->setGeometry(pixels);
    widget->setProperty(TwipsProperty, QVariant::fromValue(QRect(rect.left, rect.top, rect.width, rect.height)));
    widget->setProperty(PixelsProperty, pixels);
}

TwipsRect geometry(const QWidget *widget)
{
    if (!widget)
        return {};
    const QRect pixels = widget->geometry();
    if (widget->property(PixelsProperty).toRect() == pixels) {
        const QRect t = widget->property(TwipsProperty).toRect();
        return {t.x(), t.y(), t.width(), t.height()};
    }
    return {roundToInt(fromPixelsX(pixels.x(), widget)), roundToInt(fromPixelsY(pixels.y(), widget)),
            roundToInt(fromPixelsX(pixels.width(), widget)), roundToInt(fromPixelsY(pixels.height(), widget))};
}

void setLeft(QWidget *widget, int left)
{
    TwipsRect r = geometry(widget);
    r.left = left;
    place(widget, r);
}

void setTop(QWidget *widget, int top)
{
    TwipsRect r = geometry(widget);
    r.top = top;
    place(widget, r);
}

} // namespace Twips
