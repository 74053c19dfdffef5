// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"
#include "core/settings.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Every value the program keeps in the settings store, named once: where it
// lives, how it is written and what a missing value means. Callers use the
// typed accessors below and never spell a stored name; the names and stored
// forms are those of the settings files already out there.

enum class SettingKind {
    Text,         // stored as given
    Number,       // decimal text (a blank in the sign position where the program writes one), read leniently
    TrueFalse,    // "True" or "False"
    ZeroOne,      // "0" or "1"
    Scrambled,    // text scrambled with the stored-data key; the owners scramble and unscramble
};

struct SettingValue
{
    const char *name;          // stored value name; "" is the key's unnamed value
    SettingsRoot root;
    const char *keyPath;
    SettingKind kind;
    const char *defaultText;   // written at first run or read when missing; "" for none
};

namespace SettingsTable {

using enum SettingKind;
constexpr SettingsRoot User = SettingsRoot::CurrentUser;
constexpr SettingsRoot Machine = SettingsRoot::LocalMachine;

// Start-up and first run.
inline constexpr SettingValue DatabaseVersion{"ALVDB", User, SettingsKey, Number, "1.0000"};   // 0 or missing: not set up yet
inline constexpr SettingValue ExeName{"ExeName", User, SettingsKey, Text, ""};
inline constexpr SettingValue Version{"Version", User, SettingsKey, Text, ""};
inline constexpr SettingValue StartIn{"StartIn", User, SettingsKey, Text, ""};                  // never read
inline constexpr SettingValue LanguageVersion{"LangVer", User, SettingsKey, Text, "english"};   // never read
inline constexpr SettingValue ShowWizard{"ShowWiz", User, SettingsKey, TrueFalse, "True"};      // missing: True
// Program update: "1" once the updater replaced the program.
inline constexpr SettingValue UpdaterRan{"updater", User, SettingsKey, Text, ""};
// Server connection, machine-wide.
inline constexpr SettingValue Proxy{"Proxy", Machine, SettingsKey, Text, ""};
inline constexpr SettingValue TimeOut{"TimeOut", Machine, SettingsKey, Number, "5"};
// Checkout and recalling the last session.
inline constexpr SettingValue LastSession{"LastSession", User, SettingsKey, Text, ""};
inline constexpr SettingValue MaxRequestLength{"MaxRequestLength", User, SettingsKey, Number, "8000"};
// Donors ranking and contact information.
inline constexpr SettingValue RankOpt{"RankOpt", User, SettingsKey, Scrambled, ""};
inline constexpr SettingValue DonRank{"DonRank", User, SettingsKey, ZeroOne, "0"};
inline constexpr SettingValue UsrInfo{"UsrInfo", User, SettingsKey, Scrambled, ""};
// Tell-a-friend: the sender, stored but never read back.
inline constexpr SettingValue UsrName{"UsrName", User, SettingsKey, Scrambled, ""};
inline constexpr SettingValue UsrMail{"UsrMail", User, SettingsKey, Scrambled, ""};
// Translation preferences.
inline constexpr SettingValue Language{"Language", User, SettingsKey, Text, ""};
inline constexpr SettingValue LangService{"LangService", User, SettingsKey, Text, ""};
inline constexpr SettingValue ComdService{"comdService", User, SettingsKey, Text, ""};
// Favourites: the unnamed value holds the count, " 1", " 2", ... the captions.
inline constexpr SettingValue Favorites{"", User, FavoritesKey, Number, ""};
// The favourites' shares for Distribute by Shares, apart from the
// favourites themselves so that their own values stay as older versions
// read them: "share:caption" items joined by "|", the caption
// percent-encoded where it holds "%", "|" or anything beyond printable ASCII.
inline constexpr SettingValue FavoriteShares{"FavoriteShares", User, SettingsKey, Text, ""};
// The main window's size and place as the desktop left them, base64 text.
inline constexpr SettingValue WindowGeometry{"WindowGeometry", User, SettingsKey, Text, ""};
// The donor's giving goal for a calendar year, an amount in Money's plain
// form ("5000", "2500.5"); empty: no goal.
inline constexpr SettingValue YearlyGoal{"YearlyGoal", User, SettingsKey, Text, ""};
// Overrides of the built-in configuration; empty: the built-in value.
inline constexpr SettingValue ServiceUrl{"ServiceUrl", User, SettingsKey, Text, ""};
inline constexpr SettingValue ServiceMailbox{"ServiceMailbox", User, SettingsKey, Text, ""};
inline constexpr SettingValue PaymentPageUrl{"PaymentPageUrl", User, SettingsKey, Text, ""};
inline constexpr SettingValue TranslationUrl{"TranslationUrl", User, SettingsKey, Text, ""};
inline constexpr SettingValue TranslationServiceName{"TranslationServiceName", User, SettingsKey, Text, ""};
// Machine-wide only: it decides which updater the program trusts.
inline constexpr SettingValue UpdaterPublicKey{"UpdaterPublicKey", Machine, SettingsKey, Text, ""};
inline constexpr SettingValue TransmissionKey{"TransmissionKey", User, SettingsKey, Text, ""};
inline constexpr SettingValue WordListKey{"WordListKey", User, SettingsKey, Text, ""};

inline constexpr SettingValue All[] = {
    DatabaseVersion, ExeName, Version, StartIn, LanguageVersion, ShowWizard, UpdaterRan, Proxy, TimeOut,
    LastSession, MaxRequestLength, RankOpt, DonRank, UsrInfo, UsrName, UsrMail, Language, LangService,
    ComdService, Favorites, ServiceUrl, ServiceMailbox, PaymentPageUrl, TranslationUrl, TranslationServiceName,
    UpdaterPublicKey, TransmissionKey, WordListKey, WindowGeometry, YearlyGoal, FavoriteShares,
};

} // namespace SettingsTable

// Reads True/False in any letter case, or a number where 0 is false;
// nullopt for anything else.
std::optional<bool> ReadTruthValue(const QString &text);

// Ordinary web servers refuse a request line of more than 8 KiB, and the
// notice is one GET; a longer one is not sent at all.
inline constexpr qint64 DefaultMaxRequestLineBytes = 8000;
// The MaxRequestLength setting when it holds a positive number, else the default.
qint64 MaxRequestLineFromSetting(const QString &text);
// The YearlyGoal setting: digits with at most one decimal point, above
// zero and within the money range; anything else (a sign, blanks, other
// characters, zero) is no goal.
std::optional<Money> YearlyGoalFromSetting(const QString &text);

// The typed accessors, each on the store it is given. Readers give the
// value's meaning for a missing or unreadable value; writers return false
// when the store could not be written.
namespace Settings {

QString text(const SettingsStore &store, const SettingValue &value);
bool setText(const SettingsStore &store, const SettingValue &value, const QString &text);
// The value under another root than its own: for defaults that cannot go to
// a store the program must not write.
bool setTextUnder(const SettingsStore &store, SettingsRoot root, const SettingValue &value, const QString &text);
// Several values in one write per root (each value under its own root);
// false when a root's store could not be written.
bool setTexts(const SettingsStore &store, const QList<std::pair<SettingValue, QString>> &values);

// 0 for missing or not a number: the program has not been set up.
double databaseVersion(const SettingsStore &store);
bool setDatabaseVersion(const SettingsStore &store, double version);   // with a blank sign
bool setDatabaseVersionDefault(const SettingsStore &store);          // "1.0000"
inline QString exeName(const SettingsStore &store) { return text(store, SettingsTable::ExeName); }
inline bool setExeName(const SettingsStore &store, const QString &name)
{
    return setText(store, SettingsTable::ExeName, name);
}
inline QString version(const SettingsStore &store) { return text(store, SettingsTable::Version); }
inline bool setVersion(const SettingsStore &store, const QString &version)
{
    return setText(store, SettingsTable::Version, version);
}
inline bool setStartIn(const SettingsStore &store, const QString &folder)
{
    return setText(store, SettingsTable::StartIn, folder);
}
bool setLanguageVersionDefault(const SettingsStore &store);          // "english"
// Missing or empty: true; nullopt when the stored text is not a truth value.
std::optional<bool> showWizard(const SettingsStore &store);
bool setShowWizard(const SettingsStore &store, bool on);
bool updaterRan(const SettingsStore &store);
bool clearUpdaterRan(const SettingsStore &store);

inline QString proxy(const SettingsStore &store) { return text(store, SettingsTable::Proxy); }
inline bool setProxy(const SettingsStore &store, const QString &proxy)
{
    return setText(store, SettingsTable::Proxy, proxy);
}
// The stored number rounded half to even; 5 when missing, not a number or
// outside 1..3600 seconds.
int timeoutSeconds(const SettingsStore &store);
bool setTimeoutSeconds(const SettingsStore &store, int seconds);

inline QString lastSession(const SettingsStore &store) { return text(store, SettingsTable::LastSession); }
inline bool setLastSession(const SettingsStore &store, const QString &record)
{
    return setText(store, SettingsTable::LastSession, record);
}
qint64 maxRequestLineBytes(const SettingsStore &store);
bool setMaxRequestLineBytes(const SettingsStore &store, qint64 bytes);

// Empty when missing or not base64.
QByteArray windowGeometry(const SettingsStore &store);
bool setWindowGeometry(const SettingsStore &store, const QByteArray &geometry);

// nullopt when no goal is set or the stored one does not read as one.
std::optional<Money> yearlyGoal(const SettingsStore &store);
// nullopt, zero or less clears the goal.
bool setYearlyGoal(const SettingsStore &store, const std::optional<Money> &goal);

// Scrambled as stored; the ranking and contact code unscramble them.
inline QString rankOptScrambled(const SettingsStore &store) { return text(store, SettingsTable::RankOpt); }
inline bool setRankOptScrambled(const SettingsStore &store, const QString &text)
{
    return setText(store, SettingsTable::RankOpt, text);
}
// Only a stored 1 is participation.
bool donorRanking(const SettingsStore &store);
bool setDonorRanking(const SettingsStore &store, bool participate);
inline QString contactRecordScrambled(const SettingsStore &store) { return text(store, SettingsTable::UsrInfo); }
inline bool setContactRecordScrambled(const SettingsStore &store, const QString &text)
{
    return setText(store, SettingsTable::UsrInfo, text);
}
inline bool setSenderNameScrambled(const SettingsStore &store, const QString &text)
{
    return setText(store, SettingsTable::UsrName, text);
}
inline bool setSenderMailScrambled(const SettingsStore &store, const QString &text)
{
    return setText(store, SettingsTable::UsrMail, text);
}

inline QString translationLanguage(const SettingsStore &store) { return text(store, SettingsTable::Language); }
inline bool setTranslationLanguage(const SettingsStore &store, const QString &text)
{
    return setText(store, SettingsTable::Language, text);
}
inline QString translationService(const SettingsStore &store) { return text(store, SettingsTable::LangService); }
inline bool setTranslationService(const SettingsStore &store, const QString &text)
{
    return setText(store, SettingsTable::LangService, text);
}
inline QString translationSeparator(const SettingsStore &store) { return text(store, SettingsTable::ComdService); }
inline bool setTranslationSeparator(const SettingsStore &store, const QString &text)
{
    return setText(store, SettingsTable::ComdService, text);
}

// The whole stored count, 0 for none or not a number; at most INT_MAX.
int favoriteCount(const SettingsStore &store);
bool setFavoriteCount(const SettingsStore &store, int count);
QString favorite(const SettingsStore &store, int index);               // index from 1
bool setFavorite(const SettingsStore &store, int index, const QString &caption);
bool clearFavorites(const SettingsStore &store);                     // the whole subkey
// Shares are whole numbers from 1 to MaxFavoriteShare; one missing, not a
// whole number or out of range reads as 1. By caption, the first item of a
// caption counting.
inline constexpr int MaxFavoriteShare = 1000;
QHash<QString, int> favoriteShares(const SettingsStore &store);
bool setFavoriteShares(const SettingsStore &store, const QList<std::pair<QString, int>> &shares);

inline QString serviceUrlOverride(const SettingsStore &store) { return text(store, SettingsTable::ServiceUrl); }
inline QString serviceMailboxOverride(const SettingsStore &store) { return text(store, SettingsTable::ServiceMailbox); }
inline QString paymentPageUrlOverride(const SettingsStore &store) { return text(store, SettingsTable::PaymentPageUrl); }
inline QString translationUrlOverride(const SettingsStore &store) { return text(store, SettingsTable::TranslationUrl); }
inline QString translationServiceNameOverride(const SettingsStore &store)
{
    return text(store, SettingsTable::TranslationServiceName);
}
inline QString updaterPublicKeyOverride(const SettingsStore &store)
{
    return text(store, SettingsTable::UpdaterPublicKey);
}
inline QString transmissionKeyOverride(const SettingsStore &store)
{
    return text(store, SettingsTable::TransmissionKey);
}
inline QString wordListKeyOverride(const SettingsStore &store) { return text(store, SettingsTable::WordListKey); }

} // namespace Settings
