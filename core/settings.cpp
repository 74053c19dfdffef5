// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings.h"

#include "core/inidocument.h"
#include "core/settingstable.h"
#include "core/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>

namespace {

QString legacyStoredName(const QString &valueName);

// A value name as QSettings would store it: the name itself (the INI file
// escapes its blanks and other characters), the unnamed value as
// "@default". Only "/" cannot be part of a QSettings key; names holding one
// keep the form below.
// dir is the store's folder: empty for the registry, whose names differ.
QString storedName([[maybe_unused]] const QString &dir, const QString &valueName)
{
#ifdef Q_OS_WIN
    if (dir.isEmpty())
        return valueName.isEmpty() ? QStringLiteral("Default") : valueName;
#endif
    if (valueName.isEmpty())
        return QStringLiteral("@default");
    if (!valueName.contains(QLatin1Char('/')))
        return valueName;
    return legacyStoredName(valueName);
}

// The form earlier versions stored every name in: each character other than
// letters, digits, "_", "-" and "." as "%%" and four hexadecimal digits, so
// " 1" became "%%00201" (and "%25%2500201" in the file). Still read, and
// replaced by the QSettings form on the next write.
QString legacyStoredName(const QString &valueName)
{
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
            out += QStringLiteral("%%") + QStringLiteral("%1").arg(u, 4, 16, QLatin1Char('0'));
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
bool usesRegistry(const QString &dir)
{
    return dir.isEmpty();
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
QString iniPath(const QString &dir, SettingsRoot root)
{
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

// Beside a file whose parse met a damaged line, before it is rewritten: the
// file as it was, so that what the damage hid can still be found by hand.
bool keepDamagedCopy(const QString &path, const QByteArray &bytes)
{
    return TextFile::writeAtomically(path + QStringLiteral(".bak"), bytes, TextFile::NewFileAccess::OwnerOnly);
}

// Reads the root's file, lets change edit it and writes it back when
// something changed. Other processes may write the same file: the edit is
// made under a lock file, on the file as it is once the lock is held, so
// that only the keys this change touches are taken from this process and
// every other value is the other writer's; the file is then replaced
// atomically. A change that changes nothing writes nothing (and needs no
// lock, so a read-only store still "stores" a value it already holds).
template<typename Change>
bool editIni(const QString &dir, SettingsRoot root, Change change)
{
    const QString path = iniPath(dir, root);
    {
        std::optional<IniDocument> doc = loadIni(path);
        if (!doc)
            return false;
        const QByteArray before = doc->toBytes();
        change(*doc);
        if (doc->toBytes() == before)
            return true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QLockFile lock(path + QStringLiteral(".lock"));
    // A lock whose writer has died is taken over at once; one held by a
    // writer that hangs, once it is this old.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000))
        return false;
    std::optional<QByteArray> bytes = QFileInfo::exists(path) ? TextFile::readBytes(path) : QByteArray();
    if (!bytes)
        return false;
    IniDocument doc = IniDocument::parse(*bytes);
    if (doc.isDamaged()) {
        if (!keepDamagedCopy(path, *bytes))
            return false;
        doc.repairDamage();
    }
    change(doc);
    if (doc.toBytes() == *bytes)
        return true;
    return saveIni(root, path, doc);
}

QString fullKey(const QString &dir, const QString &keyPath, const QString &valueName)
{
    const QString group = groupPath(keyPath);
    return group.isEmpty() ? storedName(dir, valueName) : group + QLatin1Char('/') + storedName(dir, valueName);
}

// The key earlier versions stored the value under.
QString legacyKey(const QString &keyPath, const QString &valueName)
{
    const QString group = groupPath(keyPath);
    const QString name = legacyStoredName(valueName);
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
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

SettingsStore::SettingsStore(QString dir)
    : m_dir(std::move(dir))
{
    if (!m_dir.isEmpty())
        QDir().mkpath(m_dir);
}

QString SettingsStore::identity() const
{
#ifdef Q_OS_WIN
    if (usesRegistry(m_dir))
        return QStringLiteral("HKEY_CURRENT_USER\\") + QString::fromLatin1(SettingsKey);
#endif
    const QFileInfo folder(QFileInfo(iniPath(m_dir, SettingsRoot::CurrentUser)).absolutePath());
    const QString canonical = folder.canonicalFilePath();
    return canonical.isEmpty() ? folder.absoluteFilePath() : canonical;
}

QString SettingsStore::read(SettingsRoot root, const QString &keyPath, const QString &valueName) const
{
#ifdef Q_OS_WIN
    if (usesRegistry(m_dir))
        return settingText(openRegistry(root)->value(fullKey(m_dir, keyPath, valueName)));
#endif
    const std::optional<IniDocument> doc = loadIni(iniPath(m_dir, root));
    if (!doc)
        return {};
    const QString key = fullKey(m_dir, keyPath, valueName);
    if (doc->contains(key))
        return doc->text(key).value_or(QString());
    return doc->text(legacyKey(keyPath, valueName)).value_or(QString());
}

bool SettingsStore::write(SettingsRoot root, const QString &keyPath, const QString &valueName,
                          const QString &text) const
{
    return writeAll(root, {{keyPath, valueName, text}});
}

bool SettingsStore::writeAll(SettingsRoot root, const QList<Value> &values) const
{
#ifdef Q_OS_WIN
    if (usesRegistry(m_dir)) {
        const auto settings = openRegistry(root);
        if (!settings->isWritable())
            return false;
        for (const Value &value : values)
            settings->setValue(fullKey(m_dir, value.keyPath, value.valueName), value.text);
        settings->sync();
        return settings->status() == QSettings::NoError;
    }
#endif
    return editIni(m_dir, root, [&](IniDocument &doc) {
        for (const Value &value : values) {
            const QString key = fullKey(m_dir, value.keyPath, value.valueName);
            const QString legacy = legacyKey(value.keyPath, value.valueName);
            doc.setText(key, value.text);
            if (legacy != key)
                doc.removeGroup(legacy);
        }
    });
}

bool SettingsStore::createKey(SettingsRoot root, const QString &keyPath) const
{
    // A key exists as soon as it holds a value; INI files have no empty
    // groups, so a marker keeps the key visible until something is written.
    const QString group = groupPath(keyPath);
    const QString marker = group + QStringLiteral("/@key");
#ifdef Q_OS_WIN
    if (usesRegistry(m_dir)) {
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
    return editIni(m_dir, root, [&](IniDocument &doc) {
        if (!doc.hasKeysUnder(group))
            doc.setText(marker, QString());
    });
}

bool SettingsStore::deleteKey(SettingsRoot root, const QString &keyPath) const
{
    const QString group = groupPath(keyPath);
#ifdef Q_OS_WIN
    if (usesRegistry(m_dir)) {
        const auto settings = openRegistry(root);
        if (!settings->isWritable())
            return false;
        settings->remove(group);
        settings->sync();
        return settings->status() == QSettings::NoError;
    }
#endif
    return editIni(m_dir, root, [&](IniDocument &doc) { doc.removeGroup(group); });
}

namespace Setting {

QString read(const SettingsStore &store, const char *name)
{
    return store.read(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QString::fromLatin1(name));
}

bool write(const SettingsStore &store, const char *name, const QString &text)
{
    return store.write(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QString::fromLatin1(name), text);
}

} // namespace Setting

ConnectionSettings ReadConnectionSettings(const SettingsStore &store)
{
    ConnectionSettings result;
    result.proxy = Settings::proxy(store);
    result.timeoutSeconds = Settings::timeoutSeconds(store);
    return result;
}
