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

bool NeedsFirstRun()
{
    return Settings::databaseVersion() == 0.0;
}

void WriteFirstRunSettings()
{
    // The machine-wide store outside a given settings folder is the system's
    // (/etc/xdg, the machine's registry): an administrator's, which the
    // program never writes, not even run as root. The defaults go to the
    // donor's own store; the machine-wide reads find nothing then and use
    // the same values (no proxy, 5 seconds).
    const SettingsRoot defaultsRoot =
        SettingsDirectory().isEmpty() ? SettingsRoot::CurrentUser : SettingsRoot::LocalMachine;
    Settings::setTextUnder(defaultsRoot, SettingsTable::Proxy, QString());
    Settings::setTextUnder(defaultsRoot, SettingsTable::TimeOut, QStringLiteral("5"));
    Settings::setDatabaseVersionDefault();
    Settings::setLanguageVersionDefault();
    Settings::setVersion(VersionText());
    Settings::setStartIn(ExecutableFolder());
    Settings::setExeName(ExecutableBaseName());
}

void UpdateExeNameAndVersion()
{
    const QString name = ExecutableBaseName();
    if (Settings::exeName() != name)
        Settings::setExeName(name);
    const QString version = VersionText();
    if (Settings::version() != version)
        Settings::setVersion(version);
}

std::optional<bool> ReadShowWizard()
{
    return Settings::showWizard();
}
