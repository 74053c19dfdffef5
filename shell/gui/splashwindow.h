// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class HoverLabel;
class QLabel;
class ShapeControl;

// The splash window frmSplash: the logo, a small "continue" picture framed
// by a rectangle that lights up under the pointer, and a notice line. It
// waits for the continue click; what the click does is the start-up's.
class SplashWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashWindow)

public:
    explicit SplashWindow(QWidget *parent = nullptr);
    ~SplashWindow() override;

    // Top edge at screen height / 3.5, left edge at screen width / 3.5.
    void placeOnScreen();

    // Pointer over the pictures: the frame of the continue picture takes the
    // active (over Image2) or the inactive (over Image1) title-bar colour.
    void image2MouseMove();
    void image1MouseMove();

    HoverLabel *Image1 = nullptr;
    HoverLabel *Image2_0 = nullptr;
    ShapeControl *Shape1 = nullptr;
    ShapeControl *Shape2 = nullptr;
    QLabel *Label1 = nullptr;

signals:
    // The continue picture was clicked (or pressed with Enter/Space).
    void continueClicked();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
