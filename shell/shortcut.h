// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Puts a copy of the installed launcher on the user's desktop, replacing an
// earlier copy. Silently nothing when the launcher or the desktop folder is
// missing. Returns whether a copy was made (for the tests).
bool CopyShortcutToDesktop();
