// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A label that reports the pointer moving over it and clicks on it, for the
// labels that act as buttons or light up under the mouse. The move is taken
// here, so the container beneath does not also see it. A caption such as
// "&Help" shows its access letter underlined, as on a button, without taking
// the key away from the menu bar.
class HoverLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HoverLabel)

public:
    explicit HoverLabel(const QString &text, QWidget *parent = nullptr);

    // Presents the label to assistive technology as a push button whose
    // press action is a click.
    void setActsAsButton(bool button);
    bool actsAsButton() const { return m_button; }

signals:
    void mouseMoved();
    void clicked();
    void released(Qt::MouseButton button);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_button = false;
    bool m_pressed = false;
};
