// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/shapecontrol.h"

#include <QPainter>

ShapeControl::ShapeControl(Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_borderColour(Qt::black)
    , m_fillColour(Qt::black)
{
    // Clicks pass through to whatever lies beneath the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ShapeControl::setBorderColour(const Colours::Colour &colour)
{
    if (m_borderColour == colour)
        return;
    m_borderColour = colour;
    update();
}

void ShapeControl::setBorderWidth(int pixels)
{
    // Clamped before the comparison, so -3 on a width of 0 changes nothing and causes no repaint.
    pixels = qMax(0, pixels);
    if (m_borderWidth == pixels)
        return;
    m_borderWidth = pixels;
    update();
}

void ShapeControl::setFillColour(const Colours::Colour &colour)
{
    if (m_fillColour == colour)
        return;
    m_fillColour = colour;
    update();
}

void ShapeControl::setFillStyle(int style)
{
    // Any value other than Solid is stored as Transparent.
    style = style == Solid ? Solid : Transparent;
    if (m_fillStyle == style)
        return;
    m_fillStyle = style;
    update();
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_kind == Kind::Circle);
    // The pen is centred on the outline, so half its width would fall outside the widget. With a
    // border of 3 the inset is 1.5, and a 100 pixel wide widget gets a 97 wide box whose stroke
    // reaches exactly to the edges.
    const qreal inset = m_borderWidth / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setBrush(m_fillStyle == Solid ? QBrush(m_fillColour.resolved()) : QBrush(Qt::NoBrush));
    // A QPen of width 0 still draws a one pixel line, so no border needs NoPen.
    if (m_borderWidth > 0)
        p.setPen(QPen(m_borderColour.resolved(), m_borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
        p.setPen(Qt::NoPen);
    if (m_kind == Kind::Circle)
        p.drawEllipse(box);
    else
        p.drawRect(box);
}
