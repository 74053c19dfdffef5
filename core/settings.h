// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The persistent settings: per-user values and two machine-wide ones (Proxy,
// TimeOut), always text, "" for anything missing or unreadable. On Windows the
// registry under HKEY_CURRENT_USER / HKEY_LOCAL_MACHINE; elsewhere one INI
// file per root.
enum class SettingsRoot { CurrentUser, LocalMachine };

inline constexpr auto SettingsKey = "Software\\Varno\\Alvora";
inline constexpr auto FavoritesKey = "Software\\Varno\\Alvora\\Favorites";

// One settings store: both roots in INI files inside a folder (tests,
// --settings-dir), or with no folder the platform's own store. The object
// names the place only; reading and writing go to the files (or registry)
// there, so two stores on two folders never see each other's values.
class SettingsStore
{
public:
    explicit SettingsStore(QString dir);

    // The folder holding both roots' INI files; empty: the platform's store.
    const QString &directory() const { return m_dir; }
    // A text naming the per-user store in use (its folder's absolute path, or
    // the registry key), the same for every process that shares the store.
    QString identity() const;

    QString read(SettingsRoot root, const QString &keyPath, const QString &valueName) const;
    // Stores the text, creating the key path. False when the store could not
    // be written; the values stored before are then all still there as they
    // were. Values other processes store meanwhile are kept: only this value
    // changes.
    bool write(SettingsRoot root, const QString &keyPath, const QString &valueName, const QString &text) const;
    struct Value
    {
        QString keyPath;
        QString valueName;
        QString text;
    };
    // Several values of one root in one replacement of the store, all or
    // none: a first start writes its defaults once instead of once a value.
    bool writeAll(SettingsRoot root, const QList<Value> &values) const;
    bool createKey(SettingsRoot root, const QString &keyPath) const;
    // Removes the key with all its values and subkeys; a missing key is no
    // failure. False, with the store unchanged, when it could not be written.
    bool deleteKey(SettingsRoot root, const QString &keyPath) const;

private:
    QString m_dir;
};

// The unnamed (default) value of a key is read and written with this name.
inline constexpr auto UnnamedValue = "";

// One value under SettingsKey for the current user, by its stored name, as
// text: for tests that look at the stored form. The program itself goes
// through the accessors of core/settingstable.h.
namespace Setting {
QString read(const SettingsStore &store, const char *name);                 // HKCU under SettingsKey
bool write(const SettingsStore &store, const char *name, const QString &text);   // as SettingsStore::write
}


struct ConnectionSettings
{
    QString proxy;      // empty: leave the channel's proxy alone
    int timeoutSeconds = 5;
};
// Proxy and TimeOut from the machine-wide root, with TimeOut's rounding rule.
ConnectionSettings ReadConnectionSettings(const SettingsStore &store);
