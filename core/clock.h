// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QDateTime>

// The program's idea of now. Normally the machine's clock; --today starts it
// on another day (to try due dates, month ends and a new year), after which
// it runs on with the machine's clock. Passed by reference to whoever needs
// the date, so tests can hold their own.
class Clock
{
public:
    Clock() = default;   // the machine's clock
    // A clock that reads start now and runs on from there.
    static Clock startingOn(const QDate &day);
    static Clock startingAt(const QDateTime &start);

    QDateTime now() const;
    QDate today() const { return now().date(); }

private:
    qint64 m_offsetMs = 0;
};
