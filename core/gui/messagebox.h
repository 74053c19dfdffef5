// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/appmessage.h"

#include <QMessageBox>
#include <QString>

#include <functional>

// Every message box and Yes/No question of the program goes through here, so
// that window tests can answer them instead of a person.
struct ShownMessage
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

using MessageHandler = std::function<QMessageBox::StandardButton(const ShownMessage &)>;

// Replaces the real box (tests); an empty handler restores it.
void SetMessageHandler(MessageHandler handler);

// Shows a box modal to the application and returns the button pressed.
QMessageBox::StandardButton ShowMessageBox(const ShownMessage &message);

// Yes/No question with the product name as the title unless one is given.
bool AskYesNo(const QString &text, const QString &title = {});

// The numbered notices. Code 13 moves `extra` into the text and empties it.
void ShowAppMessage(quint8 code, quint8 titleKind, QString &extra);
void ShowAppMessage(quint8 code, quint8 titleKind);
void ShowServiceUnavailable();
// A refused input, as the boxes report it: "<product> - Input Error",
// warning icon, OK.
void ShowInputError(const QString &text);

// Critical-stop box with the program's title, then the program ends through
// the quit handler (default: leave the event loop and exit with status 1).
void ShowFatalErrorAndQuit(const QString &text);
// Ends the program at once (File > Exit, fatal errors, refused rights); tests
// replace it to observe the request instead of losing the process.
using QuitHandler = std::function<void(int exitCode)>;
void SetQuitHandler(QuitHandler handler);
// The program's own decisions to end go through its ProgramEnd, which a
// sequence of steps asks whether a step ended the program.
void QuitProgram(int exitCode);
