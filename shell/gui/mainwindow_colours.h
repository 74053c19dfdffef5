#pragma once

#include <QColor>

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

QColor system(int index);
// An OLE colour value: &H80000000 + index is a system colour, anything
// else a &H00BBGGRR value ("&H00E0E0E0" is light grey).
QColor fromOle(quint32 value);

// Text and background colour of a label, box or button. The widget paints
// the named text colour, or a shade of it, readable on its background (or on
// the colour given, for a label over a filled shape); foreground() answers
// the colour named. A named background gets black or white text unless a
// text colour is named.
void setForeground(QWidget *widget, const QColor &colour);
void setForeground(QWidget *widget, const QColor &colour, const QColor &against);
QColor foreground(const QWidget *widget);
void setBackground(QWidget *widget, const QColor &colour);
QColor background(const QWidget *widget);

} // namespace Colours
