// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/marquee.h"

#include "records/paymentoptions.h"

#include <QCoreApplication>

// Slides the bottom line left one step per tick, then counts ticks, and supplies its closing text;
// tick() returns true once, when finalText() is due.
bool Marquee::tick(int listLeft, int &labelLeft)
{
    if (!m_running)
        return false;
    // The last step can carry labelLeft up to 19 twips past listLeft.
    if (listLeft < labelLeft)
        labelLeft -= StepTwips;
    else
        ++m_count;
    if (m_count >= StopCount) {
        m_running = false;
        return true;
    }
    return false;
}

QString Marquee::finalText(PaymentMethod selected) const
{
    return MarqueeFinalText(m_methodConfirmed, selected);
}

QString MarqueeFinalText(bool methodConfirmed, PaymentMethod selected)
{
    if (methodConfirmed && selected != PaymentMethod::None)
        return PaymentMethodLine(selected);
    return QCoreApplication::translate("Marquee", " Thank you!");
}
