#include "core/settings.h"

#include "core/money.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace {

QString &settingsDir()
{
    static QString dir;
    return dir;
}

// A value name with characters QSettings treats specially (leading blanks,
// "/", "\\") or the unnamed value is stored under an escaped name, so that
// names like " 1" survive the round trip in an INI file.
QString storedName(const QString &valueName)
{
#ifdef Q_OS_WIN
    if (settingsDir().isEmpty())
        return valueName.isEmpty() ? QStringLiteral("Default") : valueName;
#endif
    if (valueName.isEmpty())
        return QStringLiteral("@default");
    QString out;
    for (const QChar c : valueName) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '_' || u == '-' || u == '.';
        if (plain)
            out += c;
        else
            out += QStringLiteral("%%%1").arg(u, 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString groupPath(const QString &keyPath)
{
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

std::unique_ptr<QSettings> open(SettingsRoot root)
{
    const QString &dir = settingsDir();
    if (!dir.isEmpty()) {
        const QString file = root == SettingsRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER.ini")
                                                               : QStringLiteral("HKEY_LOCAL_MACHINE.ini");
        return std::make_unique<QSettings>(QDir(dir).filePath(file), QSettings::IniFormat);
    }
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(root == SettingsRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                                                         : QStringLiteral("HKEY_LOCAL_MACHINE"),
                                       QSettings::NativeFormat);
#else
    // One INI file per root; the machine-wide one is usually not writable,
    // which the callers treat like a registry without rights. Without the
    // fallbacks a per-user read would also find the machine-wide values.
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat,
                                                root == SettingsRoot::CurrentUser ? QSettings::UserScope
                                                                                  : QSettings::SystemScope,
                                                QStringLiteral("Varno"), QStringLiteral("Alvora"));
    settings->setFallbacksEnabled(false);
    return settings;
#endif
}

QString fullKey(const QString &keyPath, const QString &valueName)
{
    const QString group = groupPath(keyPath);
    return group.isEmpty() ? storedName(valueName) : group + QLatin1Char('/') + storedName(valueName);
}

} // namespace

void SetSettingsDirectory(const QString &dir)
{
    settingsDir() = dir;
    if (!dir.isEmpty())
        QDir().mkpath(dir);
}

QString SettingsDirectory()
{
    return settingsDir();
}

QString ReadSetting(SettingsRoot root, const QString &keyPath, const QString &valueName)
{
    const auto settings = open(root);
    const QVariant v = settings->value(fullKey(keyPath, valueName));
    if (!v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
        return QString::number(v.toLongLong());
    default:
        // Binary data, lists, 64-bit numbers and the like are not values
        // the program reads.
        return {};
    }
}

void WriteSetting(SettingsRoot root, const QString &keyPath, const QString &valueName, const QString &text)
{
    const auto settings = open(root);
    if (!settings->isWritable())
        return;
    settings->setValue(fullKey(keyPath, valueName), text);
    settings->sync();
}

void CreateSettingsKey(SettingsRoot root, const QString &keyPath)
{
    // A key exists as soon as it holds a value; INI files have no empty
    // groups, so a marker keeps the key visible until something is written.
    const auto settings = open(root);
    if (!settings->isWritable())
        return;
    const QString group = groupPath(keyPath);
    settings->beginGroup(group);
    const bool empty = settings->allKeys().isEmpty();
    settings->endGroup();
    if (empty) {
        settings->setValue(group + QStringLiteral("/@key"), QString());
        settings->sync();
    }
}

void DeleteSettingsKey(SettingsRoot root, const QString &keyPath)
{
    const auto settings = open(root);
    if (!settings->isWritable())
        return;
    settings->remove(groupPath(keyPath));
    settings->sync();
}

namespace Setting {

QString read(const char *name)
{
    return ReadSetting(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QString::fromLatin1(name));
}

void write(const char *name, const QString &text)
{
    WriteSetting(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QString::fromLatin1(name), text);
}

} // namespace Setting

ConnectionSettings ReadConnectionSettings()
{
    ConnectionSettings result;
    const QString key = QString::fromLatin1(SettingsKey);
    result.proxy = ReadSetting(SettingsRoot::LocalMachine, key, QStringLiteral("Proxy"));
    const QString timeout = ReadSetting(SettingsRoot::LocalMachine, key, QStringLiteral("TimeOut"));
    result.timeoutSeconds = 5;
    if (Numbers::isNumeric(timeout)) {
        const qint64 seconds = Numbers::roundHalfEven(Numbers::readValue(timeout));
        // A zero or negative time-out would wait forever or not at all.
        if (seconds > 0 && seconds <= 3600)
            result.timeoutSeconds = static_cast<int>(seconds);
    }
    return result;
}
