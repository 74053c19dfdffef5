// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/paymentmethod.h"

#include <QString>

// The main window's bottom line: it slides in from the right until it lines
// up with the organization list, stays there for 199 more ticks, and is then
// replaced once by a thank-you or the confirmed payment method. Positions are
// in twips. The window's timer and label only show it.
class Marquee final
{
public:
    static constexpr int StepTwips = 20;
    static constexpr int StopCount = 200;

    // count: the number the counting starts from (1 at start-up).
    explicit Marquee(int count = 1) : m_count(count) {}

    // One tick. Moves labelLeft or counts; true when this tick stopped the
    // line (then the caller stops the timer and shows finalText()).
    bool tick(int listLeft, int &labelLeft);

    bool isRunning() const { return m_running; }
    int count() const { return m_count; }

    // A payment method was confirmed in the payment options dialog: from now
    // on the line ends with the selected method instead of the thank-you.
    void confirmMethod() { m_methodConfirmed = true; }
    bool isMethodConfirmed() const { return m_methodConfirmed; }
    QString finalText(PaymentMethod selected) const;

private:
    int m_count;
    bool m_running = true;
    bool m_methodConfirmed = false;
};

// " Thank you!", or the method's line once a method was confirmed and one is
// selected.
QString MarqueeFinalText(bool methodConfirmed, PaymentMethod selected);
