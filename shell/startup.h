// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/settingstable.h"   // ReadTruthValue

#include <QString>

#include <optional>

// The settings side of start-up, without any window: what Main and the main
// window's load decide from the stored values.

// 3 Win32s, 9 Windows 95/98/Me, 1 Windows NT, 0 anything else (Linux).
int PlatformCodeFromIdentifier(int platformId);
int GetPlatformCode();

// ALVDB missing, empty or reading as the number 0: the program is not set up.
bool NeedsFirstRun(const SettingsStore &settings);

// The settings part of the first-run routine, in this order: Proxy and
// TimeOut (machine-wide), then ALVDB, LangVer, Version, StartIn, ExeName.
void WriteFirstRunSettings(const SettingsStore &settings);

// Writes ExeName and Version when they differ from the running program.
void UpdateExeNameAndVersion(const SettingsStore &settings);

// ShowWiz as the check mark of "Start with the Wizard": empty means checked;
// nullopt when the stored text is not a truth value.
std::optional<bool> ReadShowWizard(const SettingsStore &settings);
