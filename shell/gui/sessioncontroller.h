// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/donationsession.h"

#include <QObject>

#include <memory>

class MainWindow;
class QValidator;
struct Rates;

// Binds the main window's session controls to a DonationSession, one way:
// every widget event becomes a call on the session, and every change of the
// session redraws the controls from it. The session never reads a widget.
// Whoever builds the main window constructs the controller and owns it
// (it goes when the window is destroyed, before the window's controls).
class SessionController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SessionController)

public:
    // Without prompts the real dialogs answer.
    SessionController(MainWindow &window, Rates &rates, SessionPrompts *prompts = nullptr);
    ~SessionController() override;

    DonationSession &session() { return *m_session; }
    MainWindow &window() { return m_window; }

    // Distribute's entry: gives `donation` to `row` as Enter in the
    // Donation box would, without filling the box.
    void enterDonationFor(int row, Money donation);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void keyReleased(int box, int key);
    // Draws the session on the controls; the focus request waits until the
    // session's step has ended.
    void redraw();
    void drawControls();
    void applyFocus();
    void applyRateToolTips();
    void sessionRestarted();

    MainWindow &m_window;
    std::unique_ptr<SessionPrompts> m_ownPrompts;
    std::unique_ptr<DonationSession> m_session;
    bool m_applying = false;
    int m_enterPressedIn = -1;   // the box where Enter went down, -1 none
    bool m_typedSinceFocus[3] = {false, false, false};
    bool m_refusingName = false;   // the name box's refusal is being shown
};
