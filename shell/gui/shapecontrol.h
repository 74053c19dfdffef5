// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/gui/mainwindow_colours.h"

#include <QWidget>

// A drawn rectangle or circle that decorates the window (frames around
// labels, the blinking message box, the YTD light). It takes no mouse input:
// the pointer belongs to whatever lies under it. Named system colours are
// looked up when it paints, so it follows a theme switch.
class ShapeControl final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShapeControl)

public:
    enum class Kind { Rectangle, Circle };
    enum FillStyle { Solid = 0, Transparent = 1 };

    explicit ShapeControl(Kind kind, QWidget *parent = nullptr);

    Colours::Colour borderColour() const { return m_borderColour; }
    void setBorderColour(const Colours::Colour &colour);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);
    Colours::Colour fillColour() const { return m_fillColour; }
    void setFillColour(const Colours::Colour &colour);
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    Colours::Colour m_borderColour;
    int m_borderWidth = 1;
    Colours::Colour m_fillColour;
    int m_fillStyle = Transparent;
};
