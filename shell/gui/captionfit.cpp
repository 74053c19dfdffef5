// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/captionfit.h"

#include "shell/gui/twips.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where the control was put, and where this fit put it last.
constexpr char GivenPlace[] = "alvoraCaptionGivenPlace";
constexpr char FittedPlace[] = "alvoraCaptionFittedPlace";
// A control this close to the panel's right edge keeps its distance to it.
constexpr int RightAnchorTwips = 150;
// The least room kept to the panel's right edge.
constexpr int EdgeTwips = 60;
// Room after a caption that had to grow.
constexpr int GapTwips = 60;

QRect toRect(const TwipsRect &r)
{
    return {r.left, r.top, r.width, r.height};
}

TwipsRect fromRect(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

TwipsRect givenPlace(QWidget *w)
{
    const TwipsRect now = Twips::geometry(w);
    const QVariant fitted = w->property(FittedPlace);
    const QVariant given = w->property(GivenPlace);
    if (!given.isValid() || !fitted.isValid() || fromRect(fitted.toRect()) != now) {
        w->setProperty(GivenPlace, toRect(now));
        return now;
    }
    return fromRect(given.toRect());
}

// Holds the texts a label may come to show, as its child.
class TextsShown final : public QObject
{
public:
    TextsShown(QLabel *label, std::function<QStringList()> texts)
        : QObject(label)
        , texts(std::move(texts))
    {
    }
    std::function<QStringList()> texts;
};

// The height a wrapped plain text takes in the label at that width, as the
// label lays it out.
int wrappedHeight(const QLabel *label, const QString &text, int width)
{
    const QMargins m = label->contentsMargins();
    const int margin = 2 * label->margin();
    const int inner = std::max(1, width - m.left() - m.right() - margin);
    const QRect lines = label->fontMetrics().boundingRect(QRect(0, 0, inner, 100000),
                                                          int(label->alignment()) | Qt::TextWordWrap, text);
    return lines.height() + m.top() + m.bottom() + margin;
}

// The least width at which the label's text (and every text it may come to
// show) fits the height it was given.
int wrappedWidth(const QLabel *label, const QSize &given)
{
    QStringList others;
    if (const auto *shown = label->findChild<TextsShown *>(QString(), Qt::FindDirectChildrenOnly);
        shown && shown->texts)
        others = shown->texts();
    const auto fits = [&](int width) {
        if (label->heightForWidth(width) > given.height())
            return false;
        return std::all_of(others.cbegin(), others.cend(), [&](const QString &text) {
            return wrappedHeight(label, text, width) <= given.height();
        });
    };
    int low = given.width();
    if (fits(low))
        return 0;
    int high = std::max(1, low) * 4;
    if (!fits(high))
        return high;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (fits(middle) ? high : low) = middle;
    }
    return high;
}

// Pixels of text width a caption needs, 0 for anything else. A wrapped
// text counts as a caption that needs its lines to fit its height.
int neededPixels(const QWidget *w, const TwipsRect &given)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            return 0;
        if (label->wordWrap())
            return wrappedWidth(label, Twips::toPixels(given, label).size());
        return label->sizeHint().width();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    return 0;
}

int twipsFor(int pixels, const QWidget *w)
{
    return int(std::ceil(Twips::fromPixelsX(pixels, w)));
}

// Pixels of height a one-line caption needs for its text, 0 for anything else.
int neededHeight(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->wordWrap() || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            return 0;
        return label->fontMetrics().height();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text().isEmpty() ? 0 : button->fontMetrics().height();
    return 0;
}

bool isCaption(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().trimmed().isEmpty() && label->pixmap().isNull();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->text().isEmpty();
    return false;
}

// Made wider, a caption's text must stay where it is: only captions drawn
// from their left edge may be stretched to the panel's edge.
bool stretchable(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !isCaption(w) || (label->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
    if (qobject_cast<const QPushButton *>(w))
        return !isCaption(w);
    return true;
}

bool sameRow(const TwipsRect &a, const TwipsRect &b)
{
    return a.top < b.bottom() && b.top < a.bottom();
}

bool inside(const TwipsRect &inner, const TwipsRect &outer)
{
    return inner.left >= outer.left && inner.right() <= outer.right() && inner.top >= outer.top
        && inner.bottom() <= outer.bottom() && !(inner == outer);
}

struct Item
{
    QWidget *widget = nullptr;
    TwipsRect given;
    int grow = 0;      // twips the caption needs beyond its width
    int shift = 0;     // twips it moves right
    int right = 0;     // its new right edge
};

} // namespace

namespace CaptionFit {

int titleWidth(const QWidget *groupBox)
{
    const auto *box = qobject_cast<const QGroupBox *>(groupBox);
    return box && !box->title().isEmpty() ? twipsFor(box->minimumSizeHint().width(), box) : 0;
}

void setTextsShown(QLabel *label, std::function<QStringList()> texts)
{
    if (!label)
        return;
    delete label->findChild<TextsShown *>(QString(), Qt::FindDirectChildrenOnly);
    new TextsShown(label, std::move(texts));
}

int fit(QWidget *panel, int width, int atLeast)
{
    if (!panel)
        return 0;
    std::vector<Item> items;
    for (QObject *child : panel->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        Item item {w, givenPlace(w)};
        if (const int needed = neededPixels(w, item.given); needed > 0 && twipsFor(needed, w) > item.given.width)
            // A grown caption keeps a little room before what follows it.
            item.grow = twipsFor(needed, w) + GapTwips - item.given.width;
        else if (w->metaObject() == &QFrame::staticMetaObject && !w->children().isEmpty())
            // A box of its own inside the panel (the hint box) grows with
            // what it holds.
            item.grow = fit(w, item.given.width);
        items.push_back(item);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item &a, const Item &b) { return a.given.left < b.given.left; });

    // Left to right: a control moves by as much as the captions before it
    // in its row grew and moved. Controls of one kind that stood in one
    // column (the entry boxes, the "$" signs) move together and stay in it.
    for (size_t first = 0; first < items.size();) {
        size_t end = first;
        while (end < items.size() && items[end].given.left == items[first].given.left)
            ++end;
        for (size_t i = first; i < end; ++i) {
            Item &item = items[i];
            for (size_t j = 0; j < first; ++j) {
                const Item &before = items[j];
                if (before.grow + before.shift > 0 && before.given.right() <= item.given.left
                    && sameRow(before.given, item.given) && !inside(item.given, before.given))
                    item.shift = std::max(item.shift, before.shift + before.grow);
            }
        }
        for (size_t i = first; i < end; ++i) {
            for (size_t j = first; j < end; ++j) {
                if (items[i].widget->metaObject() == items[j].widget->metaObject())
                    items[i].shift = std::max(items[i].shift, items[j].shift);
            }
        }
        for (size_t i = first; i < end; ++i)
            items[i].right = items[i].given.right() + items[i].shift + items[i].grow;
        first = end;
    }
    // A frame grows with the captions in it.
    for (Item &frame : items) {
        for (const Item &caption : items) {
            if (caption.widget != frame.widget && inside(caption.given, frame.given))
                frame.right = std::max(frame.right, caption.right + frame.given.right() - caption.given.right());
        }
    }

    int extra = std::max(0, atLeast);
    for (Item &item : items) {
        const bool anchored = width - item.given.right() <= RightAnchorTwips;
        if (anchored && item.shift > 0 && item.grow == 0) {
            // A box or value at the right edge gives up room it does not need
            // rather than push the panel wider.
            const int least = std::max(twipsFor(item.widget->minimumSizeHint().width(), item.widget),
                                       twipsFor(neededPixels(item.widget, item.given), item.widget));
            item.right = std::max(item.given.right(), item.given.left + item.shift + least);
        }
        const int margin = std::min(EdgeTwips, std::max(0, width - item.given.right()));
        extra = std::max(extra, item.right + margin - width);
    }
    for (Item &item : items) {
        // What stands at the right edge follows it, unless that would move a
        // caption's text (a centred button look and its frame).
        bool follows = width - item.given.right() <= RightAnchorTwips && stretchable(item.widget);
        for (const Item &caption : items) {
            if (follows && caption.widget != item.widget && inside(caption.given, item.given))
                follows = stretchable(caption.widget);
        }
        if (follows)
            item.right = std::max(item.right, item.given.right() + extra);
        const int left = item.given.left + item.shift;
        TwipsRect placed {left, item.given.top, std::max(0, item.right - left), item.given.height};
        // A taller font: the caption grows about its middle, into the room
        // between the rows.
        if (const int tall = int(std::ceil(Twips::fromPixelsY(neededHeight(item.widget), item.widget)));
            tall > placed.height) {
            placed.top = std::max(0, placed.top - (tall - placed.height + 1) / 2);
            placed.height = tall;
        }
        if (placed != Twips::geometry(item.widget))
            Twips::place(item.widget, placed);
        item.widget->setProperty(FittedPlace, toRect(placed));
    }
    return extra;
}

} // namespace CaptionFit
