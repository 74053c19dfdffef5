// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/desktoplook.h"

#include "core/contrast.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScopedValueRollback>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace DesktopLook {

namespace {

Contrast::Rgb rgb(const QColor &colour)
{
    // A QColor may be held in another model such as HSV, so it is converted before its channels
    // are read. Transparency is dropped.
    const QColor c = colour.toRgb();
    return {c.red(), c.green(), c.blue()};
}

QColor colour(Contrast::Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Dynamic properties that keep the design size and weight on the widget itself, so its font can be
// worked out again from a new desktop font.
constexpr char DesignPoints[] = "alvoraDesignPoints";
constexpr char DesignWeight[] = "alvoraDesignWeight";

void applyScaledFont(QWidget *widget)
{
    const QVariant points = widget->property(DesignPoints);
    // Widgets that never went through setScaledFont() carry no design size and keep the font they
    // have.
    if (!points.isValid())
        return;
    const QFont desktop = scaled(QApplication::font(), points.toReal());
    // Built from nothing, so that only what is set here is the widget's own.
    QFont font;
    // A QFont is sized in points or in pixels, and the unit not in use reads -1. The desktop's own
    // unit is carried over.
    if (desktop.pointSizeF() > 0)
        font.setPointSizeF(desktop.pointSizeF());
    else if (desktop.pixelSize() > 0)
        font.setPixelSize(desktop.pixelSize());
    const auto weight = QFont::Weight(widget->property(DesignWeight).toInt());
    // A normal weight is left unset, so the widget can still inherit its weight from its parent.
    if (weight != QFont::Normal)
        font.setWeight(weight);
    widget->setFont(font);
}

// Lets the window take the new palette, font or language first (its
// children follow it while it handles the event), then refreshes what is
// derived from them.
class DesktopFollower final : public QObject
{
public:
    // The window is the parent and so owns the follower, which needs no other owner and goes when
    // the window does.
    DesktopFollower(QWidget *window, std::function<void()> refresh)
        : QObject(window)
        , m_window(window)
        , m_refresh(std::move(refresh))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // sendEvent() below runs through this filter again; m_delivering lets that inner event
        // pass to the window instead of looping.
        if (watched != m_window || m_delivering
            || (type != QEvent::ApplicationPaletteChange && type != QEvent::ApplicationFontChange
                && type != QEvent::LanguageChange))
            return false;
        {
            const QScopedValueRollback delivering(m_delivering, true);
            QCoreApplication::sendEvent(m_window, event);
        }
        // Sizes set explicitly by applyScaledFont() do not follow the application font, so they
        // are worked out anew, before m_refresh measures or draws with them.
        if (type == QEvent::ApplicationFontChange)
            refreshScaledFonts(m_window);
        if (m_refresh)
            m_refresh();
        m_window->update();
        // The window has already handled the event above; returning true prevents a second
        // delivery.
        return true;
    }

private:
    QWidget *m_window;
    std::function<void()> m_refresh;
    bool m_delivering = false;
};

} // namespace

QColor textOn(const QColor &background)
{
    return colour(Contrast::TextOn(rgb(background)));
}

QColor readable(const QColor &preferred, const QColor &background)
{
    return colour(Contrast::Readable(rgb(preferred), rgb(background)));
}

double contrast(const QColor &first, const QColor &second)
{
    return Contrast::Ratio(rgb(first), rgb(second));
}

QFont scaled(const QFont &base, qreal designPoints)
{
    QFont font = base;
    const qreal factor = designPoints / DesignFontPoints;
    // Rounded to quarter points: a computed 13.6 becomes 54.4, then 54, then 13.5.
    if (base.pointSizeF() > 0)
        font.setPointSizeF(std::round(base.pointSizeF() * factor * 4) / 4);
    else if (base.pixelSize() > 0)
        font.setPixelSize(qMax(1, int(std::lround(base.pixelSize() * factor))));
    return font;
}

QFont font(qreal designPoints)
{
    return scaled(QApplication::font(), designPoints);
}

void setScaledFont(QWidget *widget, qreal designPoints, QFont::Weight weight)
{
    if (!widget)
        return;
    // Both properties must be stored before applyScaledFont(), which reads them back.
    widget->setProperty(DesignPoints, designPoints);
    widget->setProperty(DesignWeight, int(weight));
    applyScaledFont(widget);
}

void refreshScaledFonts(QWidget *root)
{
    if (!root)
        return;
    applyScaledFont(root);
    // The search is recursive, so it reaches nested widgets and also dialogs parented to them.
    for (QWidget *child : root->findChildren<QWidget *>())
        applyScaledFont(child);
}

void whenDesktopChanges(QWidget *window, std::function<void()> refresh)
{
    // Each call adds another follower, so a second call for the same window does not replace the
    // first refresh.
    if (window)
        new DesktopFollower(window, std::move(refresh));
}

void growToLayout(QWidget *window)
{
    QLayout *layout = window ? window->layout() : nullptr;
    if (!layout)
        return;
    // Cached size hints may stem from the old font or language; they are dropped and the layout
    // redone before it is measured.
    layout->invalidate();
    layout->activate();
    QSize needed = layout->totalMinimumSize().expandedTo(window->minimumSize());
    // Wrapped text needs more height the narrower it is, so the height is asked for at the width
    // the window will end up with.
    if (layout->hasHeightForWidth())
        needed.setHeight(std::max(needed.height(),
                                  layout->totalHeightForWidth(std::max(window->width(), needed.width()))));
    // The window only ever grows, each side by itself: 400 by 300 with 350 by 340 needed becomes
    // 400 by 340.
    if (window->width() < needed.width() || window->height() < needed.height())
        window->resize(window->size().expandedTo(needed));
}

void keepFitting(QWidget *window)
{
    // The bare pointer in the lambda does not outlive the window, because the follower that holds
    // it is the window's child.
    whenDesktopChanges(window, [window] { growToLayout(window); });
}

} // namespace DesktopLook
