#pragma once

#include "session/session.h"

#include <QObject>

#include <memory>

class MainWindow;

// Binds the main window's session controls to a DonationSession: every
// event reads the controls into the session's view, runs the rule, and shows
// the view again. The widgets stay the truth between events, so other windows
// (wizard, contact dialog, checkout) may set them directly.
class SessionController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SessionController)

public:
    // The prompts answer the session's questions (the real dialogs, or a
    // test's fakes); the rates are the run's fee table.
    SessionController(MainWindow &window, SessionPrompts &prompts, Rates &rates);
    ~SessionController() override;

    DonationSession &session() { return *m_session; }
    MainWindow &window() { return m_window; }

    // Reads the controls into the view (selected row, texts, choices, menu
    // marks, hint) and shows the view on the controls.
    void pull();
    void apply();
    // pull, the step, apply: for callers that drive the session themselves.
    template<typename Step>
    void run(Step &&step)
    {
        pull();
        step(*m_session);
        apply();
    }

    // Distribute's entry: gives `donation` to `row` as Enter in the
    // Donation box would, without filling the box.
    void enterDonationFor(int row, Money donation);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class DialogPrompts;

    void connectControls();
    void keyReleased(int box, int key);
    // apply() in two halves: the controls, then the focus request.
    void applyControls();
    void applyFocus();
    void applyRateToolTips();

    MainWindow &m_window;
    Rates &m_rates;
    std::unique_ptr<SessionPrompts> m_dialogPrompts;
    std::unique_ptr<DonationSession> m_session;
    bool m_applying = false;
    int m_enterPressedIn = -1;   // the box where Enter went down, -1 none
    bool m_typedSinceFocus[3] = {false, false, false};
};
