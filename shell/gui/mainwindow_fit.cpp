// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/mainwindow.h"

#include "shell/gui/captionfit.h"

#include <QFrame>
#include <QGroupBox>

#include <algorithm>

// The panels keep their designed widths while their captions fit them; a
// larger desktop font or a longer translation makes them wider, and the
// resize rules place them from those widths. The right column's two panels
// stay one width.
void MainWindow::fitPanelsToCaptions()
{
    const MainWindowLayout design = DesignLayout();
    const auto grown = [](QWidget *panel, const TwipsRect &given) {
        return std::max({0, CaptionFit::fit(panel, given.width), CaptionFit::titleWidth(panel) - given.width});
    };
    const int column = std::max(grown(Frame2, design.frame2), grown(Frame5, design.frame5));
    CaptionFit::fit(Frame2, design.frame2.width, column);
    CaptionFit::fit(Frame5, design.frame5.width, column);
    m_layout.frame2.width = design.frame2.width + column;
    m_layout.frame5.width = design.frame5.width + column;
    const int frame1 = grown(Frame1, design.frame1);
    m_layout.frame1.width = design.frame1.width + frame1;
    m_layout.frame3.left = design.frame3.left + frame1;
    m_layout.frame3.width = design.frame3.width + grown(Frame3, design.frame3);
    m_layout.frame4.width = design.frame4.width + grown(Frame4, design.frame4);
    m_layout.frame7.width = design.frame7.width + grown(Frame7, design.frame7);
    m_layout.frame9.width = design.frame9.width + grown(Frame9, design.frame9);
}
