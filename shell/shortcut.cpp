// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/shortcut.h"

#include "core/platform.h"

// Looks up the installed launcher, then the desktop folder, and copies only when both paths are
// non-empty, passing on the copy's own result.
bool CopyShortcutToDesktop()
{
    const QString source = Platform::InstalledLauncherPath();
    if (source.isEmpty())
        return false;
    const QString desktop = Platform::SpecialFolderPath(Platform::DesktopFolder);
    if (desktop.isEmpty())
        return false;
    return Platform::CopyFileToFolder(source, desktop);
}
