#include "server/gui/programend.h"

#include "core/gui/messagebox.h"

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
