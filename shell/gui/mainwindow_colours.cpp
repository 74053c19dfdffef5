#include "shell/gui/mainwindow_colours.h"

#include "core/gui/desktoplook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace Colours {

namespace {

// The text colour the program asked for; the widget paints a readable
// shade of it on whatever lies behind.
constexpr char NamedText[] = "alvoraNamedTextColour";

QColor behind(const QWidget *widget)
{
    return widget->palette().color(QPalette::Active, widget->backgroundRole());
}

void paintText(QWidget *widget, const QColor &against)
{
    const QColor named = widget->property(NamedText).value<QColor>();
    const QColor text = named.isValid() ? DesktopLook::readable(named, against) : DesktopLook::textOn(against);
    QPalette p = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, text);
        p.setColor(QPalette::Inactive, role, text);
    }
    widget->setPalette(p);
}

} // namespace

QColor system(int index)
{
    const QPalette p = QApplication::palette();
    switch (index) {
    case 0: return p.color(QPalette::Mid);                       // scroll bar
    case 1: return p.color(QPalette::Dark);                      // desktop
    case 2: return p.color(QPalette::Active, QPalette::Highlight);
    case 3: return p.color(QPalette::Dark);
    case 4: return p.color(QPalette::Window);                    // menu
    case 5: return p.color(QPalette::Base);
    case 6: return p.color(QPalette::Shadow);                    // window frame
    case 7: return p.color(QPalette::WindowText);                // menu text
    case 8: return p.color(QPalette::Text);
    case 9: return p.color(QPalette::HighlightedText);           // caption text
    case 10: return p.color(QPalette::Button);                   // active border
    case 11: return p.color(QPalette::Mid);
    case 12: return p.color(QPalette::Dark);                     // workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);
    case 16: return p.color(QPalette::Dark);
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Midlight);
    case 20: return p.color(QPalette::Light);
    case 21: return p.color(QPalette::Shadow);
    case 22: return p.color(QPalette::Midlight);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
    }
}

QColor fromOle(quint32 value)
{
    if (value & 0x80000000u)
        return system(int(value & 0xFFu));
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

void setForeground(QWidget *widget, const QColor &colour)
{
    if (widget)
        setForeground(widget, colour, behind(widget));
}

void setForeground(QWidget *widget, const QColor &colour, const QColor &against)
{
    if (!widget)
        return;
    widget->setProperty(NamedText, colour);
    paintText(widget, against);
}

QColor foreground(const QWidget *widget)
{
    if (!widget)
        return {};
    const QColor named = widget->property(NamedText).value<QColor>();
    return named.isValid() ? named : widget->palette().color(QPalette::Active, QPalette::WindowText);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        p.setColor(QPalette::Active, role, colour);
        p.setColor(QPalette::Inactive, role, colour);
    }
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
    // A named background brings its own text colour: the theme's may be
    // white on it.
    paintText(widget, colour);
}

QColor background(const QWidget *widget)
{
    return widget ? widget->palette().color(QPalette::Active, QPalette::Window) : QColor();
}

} // namespace Colours
