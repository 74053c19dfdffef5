// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/layout.h"

#include <QRect>

class QWidget;

// Window measures are kept in twips (1440 per inch) and turned into pixels
// with the screen's logical DPI, so the layout keeps its proportions at any
// scaling.
namespace Twips {

inline constexpr double PerInch = 1440.0;

int toPixelsX(double twips, const QWidget *reference);
int toPixelsY(double twips, const QWidget *reference);
double fromPixelsX(int pixels, const QWidget *reference);
double fromPixelsY(int pixels, const QWidget *reference);

QRect toPixels(const TwipsRect &rect, const QWidget *reference);

// Places a child in its parent. The twips are remembered with the widget, so
// that reading the geometry back gives them exactly while nobody else has
// moved the widget (pixels alone lose up to 15 twips at 96 DPI).
void place(QWidget *widget, const TwipsRect &rect);
TwipsRect geometry(const QWidget *widget);
void setLeft(QWidget *widget, int left);
void setTop(QWidget *widget, int top);

} // namespace Twips
