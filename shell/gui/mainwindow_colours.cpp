// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/mainwindow_colours.h"

#include "core/gui/desktoplook.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace Colours {

namespace {

// The colours the program asked for, as OLE values: the widget paints a
// readable shade of the text colour on whatever lies behind (or on the
// colour it stands against), and works both out again after a theme switch.
constexpr char NamedText[] = "alvoraNamedTextColour";
// Holds a value only after the setForeground that takes a second colour; otherwise text is judged
// against the widget's own background.
constexpr char NamedAgainst[] = "alvoraNamedAgainstColour";
constexpr char NamedBackground[] = "alvoraNamedBackgroundColour";

// A property that was not set gives an invalid Colour, so "no name" stays distinct from black,
// whose stored value is 0.
Colour named(const QWidget *widget, const char *property)
{
    const QVariant value = widget->property(property);
    return value.isValid() ? Colour::fromOle(value.toUInt()) : Colour();
}

// Keeps the OLE value instead of the resolved RGB, so a system colour can be looked up again after
// a theme switch. An invalid colour stores an invalid QVariant, which removes the dynamic
// property.
void remember(QWidget *widget, const char *property, const Colour &colour)
{
    widget->setProperty(property, colour.isValid() ? QVariant(colour.oleValue()) : QVariant());
}

QColor behind(const QWidget *widget)
{
    return widget->palette().color(QPalette::Active, widget->backgroundRole());
}

void paintText(QWidget *widget, const QColor &against)
{
    const Colour text = named(widget, NamedText);
    const QColor shown = text.isValid() ? DesktopLook::readable(text, against) : DesktopLook::textOn(against);
    QPalette p = widget->palette();
    // One of these roles is the text role of a label, an input box or a button, so the same call
    // serves them all. The Disabled group is left alone and keeps its greyed look.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, shown);
        p.setColor(QPalette::Inactive, role, shown);
    }
    widget->setPalette(p);
}

void paintBackground(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        p.setColor(QPalette::Active, role, colour);
        p.setColor(QPalette::Inactive, role, colour);
    }
    widget->setPalette(p);
    // Without this a plain child widget would not fill its area with the new Window colour.
    widget->setAutoFillBackground(true);
    // A named background brings its own text colour: the theme's may be
    // white on it.
    paintText(widget, colour);
}

// A named background goes first, because painting it also repaints the text. A widget with no
// named colour is left untouched and keeps inheriting its palette.
void reapplyOne(QWidget *widget)
{
    if (const Colour back = named(widget, NamedBackground); back.isValid()) {
        paintBackground(widget, back);
    } else if (named(widget, NamedText).isValid()) {
        const Colour against = named(widget, NamedAgainst);
        paintText(widget, against.isValid() ? QColor(against) : behind(widget));
    }
}

// Reads the application's palette on each call, so nothing here goes stale. An index outside the
// table gets the Window colour.
QColor systemNow(int index)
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

} // namespace

Colour::Colour(const QColor &rgb)
{
    if (!rgb.isValid())
        return;
    const QColor c = rgb.toRgb();
    // Red goes in the low byte: QColor(255, 128, 0) becomes 0x000080FF. Alpha is dropped.
    m_value = quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    m_valid = true;
}

Colour::Colour(Qt::GlobalColor rgb)
    : Colour(QColor(rgb))
{
}

Colour Colour::fromOle(quint32 value)
{
    Colour c;
    // Unused bits are cleared so that equal colours compare equal: 0x8000010F becomes 0x8000000F,
    // system index 15, and 0x12E0E0E0 becomes 0x00E0E0E0.
    c.m_value = value & 0x80000000u ? 0x80000000u | (value & 0xFFu) : value & 0x00FFFFFFu;
    c.m_valid = true;
    return c;
}

QColor Colour::resolved() const
{
    if (!m_valid)
        return {};
    if (m_value & 0x80000000u)
        return systemNow(int(m_value & 0xFFu));
    return QColor(int(m_value & 0xFFu), int((m_value >> 8) & 0xFFu), int((m_value >> 16) & 0xFFu));
}

Colour system(int index)
{
    return Colour::fromOle(0x80000000u | quint32(index & 0xFF));
}

Colour fromOle(quint32 value)
{
    return Colour::fromOle(value);
}

void setForeground(QWidget *widget, const Colour &colour)
{
    if (!widget)
        return;
    remember(widget, NamedText, colour);
    // Forgets a colour given by an earlier call, or reapplyOne would go on judging the text
    // against it.
    remember(widget, NamedAgainst, {});
    paintText(widget, behind(widget));
}

void setForeground(QWidget *widget, const Colour &colour, const Colour &against)
{
    if (!widget)
        return;
    remember(widget, NamedText, colour);
    remember(widget, NamedAgainst, against);
    paintText(widget, against);
}

// Answers the named colour itself, which may differ from the shade paintText put in the palette.
// With no name, it is the palette's text colour.
QColor foreground(const QWidget *widget)
{
    if (!widget)
        return {};
    const Colour text = named(widget, NamedText);
    return text.isValid() ? text.resolved() : widget->palette().color(QPalette::Active, QPalette::WindowText);
}

void setBackground(QWidget *widget, const Colour &colour)
{
    if (!widget)
        return;
    remember(widget, NamedBackground, colour);
    paintBackground(widget, colour);
}

void reapply(QWidget *root)
{
    if (!root)
        return;
    // Parents first: a child's text is read against the background it
    // takes from them.
    reapplyOne(root);
    // The search is recursive and follows QObject ownership, so it also reaches dialogs parented
    // to root.
    for (QWidget *child : root->findChildren<QWidget *>())
        reapplyOne(child);
}

void followDesktop(QWidget *window, std::function<void()> refresh)
{
    // The lambda holds a bare pointer to the window and owns refresh. The test on refresh matters
    // because the default is an empty function, and calling one throws.
    DesktopLook::whenDesktopChanges(window, [window, refresh = std::move(refresh)] {
        reapply(window);
        if (refresh)
            refresh();
    });
}

// Unlike foreground(), this reads what was last painted, from the Window role that paintBackground
// sets, and not the remembered name.
QColor background(const QWidget *widget)
{
    return widget ? widget->palette().color(QPalette::Active, QPalette::Window) : QColor();
}

} // namespace Colours
