// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class OrganizationModel;
class SettingsStore;

// One favourite: its caption "organization - country", exactly as the list
// shows both, and the organization id (column 6) of the row it was found at.
struct FavoriteEntry
{
    QString caption;
    QString organizationId;

    friend bool operator==(const FavoriteEntry &, const FavoriteEntry &) = default;
};

// One item of the favourites part of the "&Favorites" menu, as the window
// draws it. Item 0 is the hidden, empty template; favourites are 1 to n.
struct FavoriteMenuItem
{
    int index = 0;
    QString caption;
    QString tag;          // organization id
    bool visible = false;
    QString menuText;     // the caption with every "&" doubled, so a menu
                          // shows it instead of taking it as a mnemonic

    friend bool operator==(const FavoriteMenuItem &, const FavoriteMenuItem &) = default;
};

struct FavoritesMenu
{
    bool removeEnabled = false;         // mnuFavsRemove
    bool cancelRemoveEnabled = false;   // mnuCancelRemove
    QList<FavoriteMenuItem> items;      // mnuFavs, item 0 first
};

// What choosing favourite k did.
struct FavoriteChoice
{
    enum class Kind { Selected, NotFound, Removed };
    Kind kind = Kind::NotFound;
    int row = -1;   // Selected: the row to scroll to and select
};

// Distribute: the found favourites' rows whose gifts go back to the balance
// first, then the row of every favourite in menu order (-1 when it is not in
// the list: it still counts in the division). The session works out the
// share.
struct DistributionPlan
{
    QList<int> rowsToClear;         // in menu order, each row once
    QList<int> favouriteRows;       // one per favourite, in menu order
    QList<qint64> shares;           // one per favourite: its share, 1 or more
};

// The favourite caption of an organization row: its name, " - ", and the
// country of the nearest country row at or above it; "" for a country row.
QString FavoriteCaptionForRow(const OrganizationModel &model, int row);

// The row of a favourite by its caption: a row whose name (column 1) equals
// the organization part, inside the section of a country row whose text
// equals the country part; -1 when none. Exact comparisons.
int FindFavoriteRow(const OrganizationModel &model, const QString &caption);

// The rows of many favourites at once (FindFavoriteRow for each caption, in
// the same order), found in one walk over the sections of their countries.
QList<int> FindFavoriteRows(const OrganizationModel &model, const QStringList &captions);

// The row of a favourite by caption and organization id (column 6), inside
// its country's section; -1 when none.
int FindFavoriteRowById(const OrganizationModel &model, const QString &caption, const QString &organizationId);

// The favourites list: kept in the settings under the "Favorites" subkey (the
// unnamed value holds the count, " 1", " 2", ... the captions), checked
// against the organization list, and the state of the favourites menu.
class Favorites final
{
public:
    // More stored favourites than this are not read: a damaged count must
    // not keep the start-up busy for hours.
    static constexpr int MaxStored = 10000;

    // The favourites are kept in settings.
    Favorites(const OrganizationModel &model, const SettingsStore &settings);

    // Start-up: reads the stored favourites, keeps the ones found in the
    // list and, when any was missing and the list holds a whole catalogue,
    // stores the rest renumbered from 1. After a catalogue that could not be
    // read whole the store stays as it is: such a list says nothing about
    // which organizations left.
    void load();

    enum class AddResult { Added, NotAnOrganization, AlreadyThere };
    // Add to Favorites for the selected row (-1: none).
    AddResult add(int selectedRow);

    // A click on favourite index (1 to count()): selects its row, or removes
    // it while remove mode is on.
    FavoriteChoice choose(int index);

    void startRemove();    // Remove from Favorites
    void cancelRemove();   // Cancel Remove
    bool removeMode() const { return m_removeMode; }

    int count() const { return int(m_entries.size()); }
    const QList<FavoriteEntry> &entries() const { return m_entries; }
    FavoritesMenu menu() const;

    // Distribute over the present favourites; nullopt without favourites.
    std::optional<DistributionPlan> planDistribution() const;

    // Each favourite's share for Distribute by Shares, in menu order: 1
    // unless set. Kept by caption beside the stored favourites; a removed
    // favourite's share goes with it, an added one starts at 1.
    QList<int> shares() const;
    // One share per favourite, each taken into 1 to MaxFavoriteShare; false
    // when the count is wrong or the store could not be written.
    bool setShares(const QList<int> &shares);

    // The stored captions in their order, as the settings hold them now.
    static QStringList storedCaptions(const SettingsStore &settings);

private:
    void store(const QStringList &captions);
    // The entries of the stored captions that the list holds.
    void findStored();
    // The shares of these captions, the others dropped; written only when
    // that drops any, or changed says so.
    bool storeShares(const QStringList &captions, bool changed = false);

    const OrganizationModel &m_model;
    const SettingsStore &m_settings;
    QStringList m_stored;        // the captions as the settings hold them
    QList<FavoriteEntry> m_entries;
    QList<int> m_storedAt;       // each entry's place in m_stored
    QHash<QString, int> m_shares;   // by caption; only shares other than 1
    bool m_removeMode = false;
    bool m_removeEnabled = false;
    bool m_cancelRemoveEnabled = false;
};
