// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/programend.h"

#include "core/gui/messagebox.h"

// Ends the program, setting m_ended first so that ended() is already true once quitting begins.
void ProgramEnd::quit(int exitCode)
{
    m_ended = true;
    QuitProgram(exitCode);
}

void ProgramEnd::quitWithFatalError(const QString &text)
{
    m_ended = true;
    ShowFatalErrorAndQuit(text);
}
