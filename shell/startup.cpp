// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/startup.h"

#include "core/money.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/platform.h"
#include "core/settingstable.h"

#include <QDir>
#include <QFile>

int PlatformCodeFromIdentifier(int platformId)
{
    switch (platformId) {
    case 0:
        return 3;
    case 1:
        return 9;
    case 2:
        return 1;
    default:
        return 0;
    }
}

int GetPlatformCode()
{
    return PlatformCodeFromIdentifier(Platform::VersionPlatformId());
}

bool NeedsFirstRun(const SettingsStore &settings)
{
    return Settings::databaseVersion(settings) == 0.0;
}

void WriteFirstRunSettings(const SettingsStore &settings)
{
    // The machine-wide store outside a given settings folder is the system's
    // (/etc/xdg, the machine's registry): an administrator's, which the
    // program never writes, not even run as root. The defaults go to the
    // donor's own store; the machine-wide reads find nothing then and use
    // the same values (no proxy, 5 seconds).
    const SettingsRoot defaultsRoot =
        settings.directory().isEmpty() ? SettingsRoot::CurrentUser : SettingsRoot::LocalMachine;
    const auto under = [defaultsRoot](SettingValue value) {
        value.root = defaultsRoot;
        return value;
    };
    using namespace SettingsTable;
    // One write per store: each write replaces the file and waits for the
    // disk, which a first start would otherwise do once a value.
    Settings::setTexts(settings, {
        {under(Proxy), QString()},
        {under(TimeOut), QStringLiteral("5")},
        {DatabaseVersion, QString::fromLatin1(DatabaseVersion.defaultText)},
        {LanguageVersion, QString::fromLatin1(LanguageVersion.defaultText)},
        {SettingsTable::Version, VersionText()},
        {StartIn, ExecutableFolder()},
        {ExeName, ExecutableBaseName()},
    });
}

void UpdateExeNameAndVersion(const SettingsStore &settings)
{
    const QString name = ExecutableBaseName();
    if (Settings::exeName(settings) != name)
        Settings::setExeName(settings, name);
    const QString version = VersionText();
    if (Settings::version(settings) != version)
        Settings::setVersion(settings, version);
}

std::optional<bool> ReadShowWizard(const SettingsStore &settings)
{
    return Settings::showWizard(settings);
}
