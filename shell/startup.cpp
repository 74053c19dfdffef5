#include "shell/startup.h"

#include "core/money.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/platform.h"
#include "core/settings.h"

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
    return Numbers::readValue(Setting::read("ALVDB")) == 0.0;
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
    WriteSetting(defaultsRoot, SettingsKey, QStringLiteral("Proxy"), QString());
    WriteSetting(defaultsRoot, SettingsKey, QStringLiteral("TimeOut"), QStringLiteral("5"));
    Setting::write("ALVDB", QStringLiteral("1.0000"));
    Setting::write("LangVer", QStringLiteral("english"));
    Setting::write("Version", VersionText());
    Setting::write("StartIn", ExecutableFolder());
    Setting::write("ExeName", ExecutableBaseName());
}

void UpdateExeNameAndVersion()
{
    const QString name = ExecutableBaseName();
    if (Setting::read("ExeName") != name)
        Setting::write("ExeName", name);
    const QString version = VersionText();
    if (Setting::read("Version") != version)
        Setting::write("Version", version);
}

std::optional<bool> ReadTruthValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (Numbers::isNumeric(trimmed))
        return Numbers::readValue(trimmed) != 0.0;
    return std::nullopt;
}

std::optional<bool> ReadShowWizard()
{
    const QString stored = Setting::read("ShowWiz");
    if (stored.isEmpty())
        return true;
    return ReadTruthValue(stored);
}
