// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The one who ends the program: the application object owns it and hands it
// to whatever may decide to end the run (a refused right, a fatal start-up
// error, the updater taking over, File > Exit). A sequence of steps asks
// ended() after a step instead of counting requests. The end itself goes
// through the quit handler, so that tests observe it.
class ProgramEnd final
{
public:
    ProgramEnd() = default;
    Q_DISABLE_COPY_MOVE(ProgramEnd)

    // Ends the program with exitCode once control is back in the event loop.
    void quit(int exitCode = 0);
    // The critical-stop box with the program's title, then the end (status 1).
    void quitWithFatalError(const QString &text);
    bool ended() const { return m_ended; }

private:
    bool m_ended = false;
};
