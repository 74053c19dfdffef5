// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's own windows derive straight from QWidget; Qt presents such a
// window to assistive technology as a bare "filler". This makes each of them
// a dialog (Qt::Dialog windows) or a window, so a screen reader announces its
// title and, for a dialog, its text when it opens. Safe to call repeatedly.
void InstallWindowAccessibility();
