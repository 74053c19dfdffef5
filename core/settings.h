#pragma once

#include <QByteArray>
#include <QString>

// The persistent settings: per-user values and two machine-wide ones (Proxy,
// TimeOut), always text, "" for anything missing or unreadable. On Windows the
// registry under HKEY_CURRENT_USER / HKEY_LOCAL_MACHINE; elsewhere one INI
// file per root.
enum class SettingsRoot { CurrentUser, LocalMachine };

inline constexpr auto SettingsKey = "Software\\Varno\\Alvora";
inline constexpr auto FavoritesKey = "Software\\Varno\\Alvora\\Favorites";

// Puts both roots into INI files inside dir (tests, --settings-dir). An empty
// dir goes back to the platform's own store.
void SetSettingsDirectory(const QString &dir);
QString SettingsDirectory();
// A text naming the per-user store in use (its folder's absolute path, or
// the registry key), the same for every process that shares the store.
QString SettingsStoreIdentity();

QString ReadSetting(SettingsRoot root, const QString &keyPath, const QString &valueName);
// Stores the text, creating the key path. False when the store could not be
// written; the values stored before are then all still there as they were.
// Values other processes store meanwhile are kept: only this value changes.
bool WriteSetting(SettingsRoot root, const QString &keyPath, const QString &valueName, const QString &text);
bool CreateSettingsKey(SettingsRoot root, const QString &keyPath);
// Removes the key with all its values and subkeys; a missing key is no
// failure. False, with the store unchanged, when it could not be written.
bool DeleteSettingsKey(SettingsRoot root, const QString &keyPath);

// The unnamed (default) value of a key is read and written with this name.
inline constexpr auto UnnamedValue = "";

// One value under SettingsKey for the current user, by its stored name, as
// text: for tests that look at the stored form. The program itself goes
// through the accessors of core/settingstable.h.
namespace Setting {
QString read(const char *name);                 // HKCU under SettingsKey
bool write(const char *name, const QString &text);   // as WriteSetting
}


struct ConnectionSettings
{
    QString proxy;      // empty: leave the channel's proxy alone
    int timeoutSeconds = 5;
};
// Proxy and TimeOut from the machine-wide root, with TimeOut's rounding rule.
ConnectionSettings ReadConnectionSettings();
