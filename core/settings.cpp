#include "core/settings.h"

#include "core/inifile.h"
#include "core/numbers.h"
#include "core/textfile.h"

#include <QDir>
#include <QFileInfo>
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

#ifdef Q_OS_WIN
// The registry, unless the settings were moved into a folder.
bool usesRegistry()
{
    return settingsDir().isEmpty();
}

std::unique_ptr<QSettings> openRegistry(SettingsRoot root)
{
    return std::make_unique<QSettings>(root == SettingsRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                                                         : QStringLiteral("HKEY_LOCAL_MACHINE"),
                                       QSettings::NativeFormat);
}
#endif

// The INI file of a root: inside the chosen folder, or where QSettings keeps
// the per-user and the machine-wide INI files of the program. The machine-wide
// one is usually not writable, which the callers treat like a registry
// without rights.
QString iniPath(SettingsRoot root)
{
    const QString &dir = settingsDir();
    if (!dir.isEmpty()) {
        return QDir(dir).filePath(root == SettingsRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER.ini")
                                                                    : QStringLiteral("HKEY_LOCAL_MACHINE.ini"));
    }
    const QSettings where(QSettings::IniFormat,
                          root == SettingsRoot::CurrentUser ? QSettings::UserScope : QSettings::SystemScope,
                          QStringLiteral("Varno"), QStringLiteral("Alvora"));
    return where.fileName();
}

// The file as it is; an empty document when there is none yet, nullopt when
// it is there but cannot be read (it must then not be replaced).
std::optional<IniDocument> loadIni(const QString &path)
{
    if (!QFileInfo::exists(path))
        return IniDocument();
    const std::optional<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes)
        return std::nullopt;
    return IniDocument::parse(*bytes);
}

// The file is replaced whole or not at all: the settings written before
// survive a full disk, and the caller learns that this write did not.
bool saveIni(SettingsRoot root, const QString &path, const IniDocument &doc)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The per-user file holds the donor's (scrambled) contact record.
    return TextFile::writeAtomically(path, doc.toBytes(),
                                     root == SettingsRoot::CurrentUser ? TextFile::NewFileAccess::OwnerOnly
                                                                       : TextFile::NewFileAccess::Shared);
}

// Reads the root's file, lets change edit it and writes it back when
// something changed.
template<typename Change>
bool editIni(SettingsRoot root, Change change)
{
    const QString path = iniPath(root);
    std::optional<IniDocument> doc = loadIni(path);
    if (!doc)
        return false;
    const QByteArray before = doc->toBytes();
    change(*doc);
    if (doc->toBytes() == before)
        return true;
    return saveIni(root, path, *doc);
}

QString fullKey(const QString &keyPath, const QString &valueName)
{
    const QString group = groupPath(keyPath);
    return group.isEmpty() ? storedName(valueName) : group + QLatin1Char('/') + storedName(valueName);
}

#ifdef Q_OS_WIN
// A value the program reads: text, or a 32-bit number as decimal text.
QString settingText(const QVariant &v)
{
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
#endif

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
#ifdef Q_OS_WIN
    if (usesRegistry())
        return settingText(openRegistry(root)->value(fullKey(keyPath, valueName)));
#endif
    const std::optional<IniDocument> doc = loadIni(iniPath(root));
    if (!doc)
        return {};
    return doc->text(fullKey(keyPath, valueName)).value_or(QString());
}

bool WriteSetting(SettingsRoot root, const QString &keyPath, const QString &valueName, const QString &text)
{
#ifdef Q_OS_WIN
    if (usesRegistry()) {
        const auto settings = openRegistry(root);
        if (!settings->isWritable())
            return false;
        settings->setValue(fullKey(keyPath, valueName), text);
        settings->sync();
        return settings->status() == QSettings::NoError;
    }
#endif
    const QString key = fullKey(keyPath, valueName);
    return editIni(root, [&](IniDocument &doc) { doc.setText(key, text); });
}

bool CreateSettingsKey(SettingsRoot root, const QString &keyPath)
{
    // A key exists as soon as it holds a value; INI files have no empty
    // groups, so a marker keeps the key visible until something is written.
    const QString group = groupPath(keyPath);
    const QString marker = group + QStringLiteral("/@key");
#ifdef Q_OS_WIN
    if (usesRegistry()) {
        const auto settings = openRegistry(root);
        if (!settings->isWritable())
            return false;
        settings->beginGroup(group);
        const bool empty = settings->allKeys().isEmpty();
        settings->endGroup();
        if (!empty)
            return true;
        settings->setValue(marker, QString());
        settings->sync();
        return settings->status() == QSettings::NoError;
    }
#endif
    return editIni(root, [&](IniDocument &doc) {
        if (!doc.hasKeysUnder(group))
            doc.setText(marker, QString());
    });
}

bool DeleteSettingsKey(SettingsRoot root, const QString &keyPath)
{
    const QString group = groupPath(keyPath);
#ifdef Q_OS_WIN
    if (usesRegistry()) {
        const auto settings = openRegistry(root);
        if (!settings->isWritable())
            return false;
        settings->remove(group);
        settings->sync();
        return settings->status() == QSettings::NoError;
    }
#endif
    return editIni(root, [&](IniDocument &doc) { doc.removeGroup(group); });
}

namespace Setting {

QString read(const char *name)
{
    return ReadSetting(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QString::fromLatin1(name));
}

bool write(const char *name, const QString &text)
{
    return WriteSetting(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QString::fromLatin1(name), text);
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
