// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The languages the program's windows speak beside English, and Qt's own
// texts (standard buttons, file dialogs) in the same language.
namespace Languages {

// The program's catalogue for one language ("es", "de"), built into the
// program; empty when there is none.
QString ProgramCatalogue(const QString &language);

// Installs Qt's catalogue and the program's for the first of uiLanguages
// (as QLocale::uiLanguages() gives them, "es-ES", "de") that the program
// has a catalogue for; English, the source language, installs none.
// Returns the language chosen ("es"), or "" for English.
QString Install(QCoreApplication &app, const QStringList &uiLanguages);

// Takes every translator Install put in place out again.
void Remove(QCoreApplication &app);

} // namespace Languages
