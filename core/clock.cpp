// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/clock.h"

// Gives the machine's time shifted by a fixed offset, which is worked out once when the clock is
// made.
Clock Clock::startingOn(const QDate &day)
{
    const QDateTime current = QDateTime::currentDateTime();
    return startingAt(QDateTime(day, current.time()));
}

Clock Clock::startingAt(const QDateTime &start)
{
    Clock clock;
    // An invalid start leaves the offset at 0, the machine's own time.
    if (start.isValid())
        clock.m_offsetMs = QDateTime::currentDateTime().msecsTo(start);
    return clock;
}

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime().addMSecs(m_offsetMs);
}
