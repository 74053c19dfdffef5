// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The folders of a benchmark run: one temporary work folder for the whole
// process, the settings store inside it, and the data folder of the
// catalogue the benchmark at hand uses.

#include "core/datapaths.h"
#include "core/settings.h"

#include <QTemporaryDir>

inline QTemporaryDir &workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

inline const SettingsStore &benchSettings()
{
    static const SettingsStore store(workFolder().filePath(QStringLiteral("settings")));
    return store;
}

inline DataPaths &benchDataPaths()
{
    static DataPaths paths;
    return paths;
}
