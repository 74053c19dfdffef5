// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>

#include <functional>

class QWidget;

// The windows follow the desktop's theme and font: colours the program names
// are paired with a text colour that stays readable on them, and sizes the
// windows were drawn with are scaled from the desktop's font.
namespace DesktopLook {

// The windows were laid out for an 8.25 pt system font.
inline constexpr qreal DesignFontPoints = 8.25;

// Black or white, whichever reads better on the background.
QColor textOn(const QColor &background);
// The preferred colour, or a shade of it that is readable on the background.
QColor readable(const QColor &preferred, const QColor &background);
double contrast(const QColor &first, const QColor &second);

// The application's font at the size that stands to it as designPoints
// stands to the design font: 9.75 is a little larger than the desktop's
// text, 8.25 the desktop's own size.
QFont font(qreal designPoints);
QFont scaled(const QFont &base, qreal designPoints);

// Gives the widget the desktop's font at the size that stands to it as
// designPoints stands to the design font, and keeps that proportion when the
// desktop's font changes (whenDesktopChanges sizes it again). Only the size
// and the weight are the widget's own: the face follows the desktop.
void setScaledFont(QWidget *widget, qreal designPoints, QFont::Weight weight = QFont::Normal);
// Sizes the scaled fonts of the widget and its children again.
void refreshScaledFonts(QWidget *root);

// Runs refresh whenever the desktop's palette, font or the program's
// language changes while the window lives (a theme switch, a larger text
// size, a translation loaded), after the window and its children have taken
// the new palette, font and texts and the scaled fonts are sized again: the
// place to work out derived colours and sizes anew.
void whenDesktopChanges(QWidget *window, std::function<void()> refresh);

// For a window laid out by a layout: after a desktop or language change it
// grows (never shrinks) to what its layout now needs, so a larger font or a
// longer text is not squeezed into the old size.
void keepFitting(QWidget *window);
// The same once, now.
void growToLayout(QWidget *window);

} // namespace DesktopLook
