// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

#include <functional>

class QWidget;

// Colours as the program names them: an RGB value, or a system colour by its
// index (Windows numbering, mapped onto the application's palette so the
// window follows the desktop theme).
namespace Colours {

enum SystemIndex {
    ActiveCaption = 2,
    InactiveCaption = 3,
    WindowBackground = 5,
    InactiveBorder = 11,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    InactiveCaptionText = 19,
    DarkShadow3D = 21,
    Light3D = 22
};

// A colour as the program names it: a fixed RGB value, or a system colour
// that is looked up in the application's palette each time it is used, so
// that what is painted with it follows a theme switch.
class Colour
{
public:
    Colour() = default;
    Colour(const QColor &rgb);          // NOLINT(google-explicit-constructor): any QColor names a fixed colour
    Colour(Qt::GlobalColor rgb);        // NOLINT(google-explicit-constructor)
    // An OLE colour value: &H80000000 + index is a system colour, anything
    // else a &H00BBGGRR value ("&H00E0E0E0" is light grey).
    static Colour fromOle(quint32 value);

    bool isValid() const { return m_valid; }
    quint32 oleValue() const { return m_value; }
    // The colour as the palette shows it now.
    QColor resolved() const;
    operator QColor() const { return resolved(); }   // NOLINT(google-explicit-constructor)

    // Two named colours are the same when they name the same thing; against
    // a plain QColor what counts is what is shown.
    friend bool operator==(const Colour &, const Colour &) = default;
    friend bool operator==(const Colour &named, const QColor &shown) { return named.resolved() == shown; }
    friend bool operator==(const QColor &shown, const Colour &named) { return named.resolved() == shown; }

private:
    quint32 m_value = 0;
    bool m_valid = false;
};

Colour system(int index);
Colour fromOle(quint32 value);

// Text and background colour of a label, box or button. The widget paints
// the named text colour, or a shade of it, readable on its background (or on
// the colour given, for a label over a filled shape); foreground() answers
// the colour named. A named background gets black or white text unless a
// text colour is named.
void setForeground(QWidget *widget, const Colour &colour);
void setForeground(QWidget *widget, const Colour &colour, const Colour &against);
QColor foreground(const QWidget *widget);
void setBackground(QWidget *widget, const Colour &colour);
QColor background(const QWidget *widget);

// Works out the named colours of the widget and its children again from the
// application's palette.
void reapply(QWidget *root);
// Keeps the window's named colours (and scaled fonts) in step with the
// desktop's theme; refresh runs after them, for what the window derives
// itself.
void followDesktop(QWidget *window, std::function<void()> refresh = {});

} // namespace Colours
