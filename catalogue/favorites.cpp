// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/favorites.h"

#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/settingstable.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Col = OrganizationModel::Column;

const QString Separator = QStringLiteral(" - ");

// Every way of reading a caption as organization " - " country, the split at
// the first separator first. Names that hold the separator themselves are
// still found through a later split.
QList<std::pair<QString, QString>> captionSplits(const QString &caption)
{
    QList<std::pair<QString, QString>> splits;
    for (qsizetype at = caption.indexOf(Separator); at >= 0; at = caption.indexOf(Separator, at + 1))
        splits.append({caption.left(at), caption.mid(at + Separator.size())});
    return splits;
}

// The first row of a section headed by a country row with this text whose
// cell matches, scanning every such section from the top; -1 when none. A
// section ends at the next country row, so an organization of the same name
// under another country is never taken for this one.
template<typename Match>
int findInCountry(const OrganizationModel &model, const QString &country, Match match)
{
    const int rows = model.count();
    for (int header = 0; header < rows; ++header) {
        if (!model.isCountryRow(header) || model.cell(header, Col::ColCountry) != country)
            continue;
        int row = header + 1;
        for (; row < rows && !model.isCountryRow(row); ++row) {
            if (match(row))
                return row;
        }
        header = row - 1;
    }
    return -1;
}

} // namespace

QString FavoriteCaptionForRow(const OrganizationModel &model, int row)
{
    if (row < 0 || row >= model.count())
        return {};
    const QString name = model.cell(row, Col::ColOrganization);
    if (name.isEmpty())
        return {};
    QString country;
    for (int up = row; up >= 0; --up) {
        country = model.cell(up, Col::ColCountry);
        if (!country.isEmpty())
            break;
    }
    return name + Separator + country;
}

int FindFavoriteRow(const OrganizationModel &model, const QString &caption)
{
    for (const auto &split : captionSplits(caption)) {
        // clang 14 cannot capture a structured binding in a lambda.
        const QString &name = split.first;
        const int row = findInCountry(model, split.second, [&](int r) {
            return model.cell(r, Col::ColOrganization) == name;
        });
        if (row >= 0)
            return row;
    }
    return -1;
}

namespace {

// A sure filter before the names are compared: a few bits of the length
// and the outer bytes of a name.
quint32 nameSieveKey(QByteArrayView name)
{
    if (name.isEmpty())
        return 0;
    return (quint32(name.size()) * 977u + uchar(name.front()) * 31u + uchar(name.back())) & 0xFFFFu;
}

// Countries wanted, kept as 64-bit fingerprints in a small open table, so
// that the many country rows that hold no favourite are passed over without
// a full hash of their name. A hit still goes to the real lookup.
class CountryFilter
{
public:
    template<typename Keys>
    explicit CountryFilter(const Keys &keys)
    {
        qsizetype size = 16;
        while (size < keys.size() * 2)
            size *= 2;
        m_slots.assign(size_t(size), 0);
        m_mask = quint64(size - 1);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            const quint64 print = fingerprint(it.key());
            quint64 at = print & m_mask;
            while (m_slots[at] != 0 && m_slots[at] != print)
                at = (at + 1) & m_mask;
            m_slots[at] = print;
        }
    }

    bool mayHold(QByteArrayView text) const
    {
        const quint64 print = fingerprint(text);
        for (quint64 at = print & m_mask;; at = (at + 1) & m_mask) {
            if (m_slots[at] == print)
                return true;
            if (m_slots[at] == 0)
                return false;
        }
    }

private:
    // Eight bytes at a time, mixed by multiplication; never 0, which marks a
    // free slot.
    static quint64 fingerprint(QByteArrayView text)
    {
        constexpr quint64 Mul = 0x9E3779B97F4A7C15ull;
        quint64 h = quint64(text.size()) * Mul;
        const char *p = text.data();
        qsizetype left = text.size();
        for (; left >= 8; p += 8, left -= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * Mul;
            h ^= h >> 29;
        }
        if (left > 0) {
            quint64 word = 0;
            std::memcpy(&word, p, size_t(left));
            h = (h ^ word) * Mul;
            h ^= h >> 29;
        }
        h ^= h >> 32;
        return h | 1;
    }

    std::vector<quint64> m_slots;
    quint64 m_mask = 0;
};

std::optional<QByteArray> latin1Of(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;   // never in a catalogue read as Latin-1
    }
    return text.toLatin1();
}

} // namespace

QList<int> FindFavoriteRows(const OrganizationModel &model, const QStringList &captions)
{
    QList<int> rows(captions.size(), -1);
    const RowStore &store = model.store();
    if (store.hasOverrides()) {
        // Cells changed in place are read as the list shows them.
        for (qsizetype i = 0; i < captions.size(); ++i)
            rows[i] = FindFavoriteRow(model, captions.at(i));
        return rows;
    }
    // Every reading of every caption wants one (country, name) pair; each
    // pair is looked for once, in the sections of its country from the top.
    QList<QList<int>> splitsOf(captions.size());
    QList<int> splitRow;
    QHash<QByteArray, QHash<QByteArray, QList<int>>> wanted;   // country -> name -> splits
    std::bitset<0x10000> sieve;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        for (const auto &[name, country] : captionSplits(captions.at(i))) {
            const auto nameBytes = latin1Of(name);
            const auto countryBytes = latin1Of(country);
            if (!nameBytes || !countryBytes)
                continue;
            const int split = int(splitRow.size());
            splitRow.append(-1);
            splitsOf[i].append(split);
            wanted[*countryBytes][*nameBytes].append(split);
            sieve.set(nameSieveKey(*nameBytes));
        }
    }
    const std::vector<int> &countries = store.countryRows();
    const CountryFilter countryFilter(wanted);
    for (size_t k = 0; k < countries.size() && !wanted.isEmpty(); ++k) {
        const QByteArrayView country = *store.rawCell(countries[k], Col::ColCountry);
        if (!countryFilter.mayHold(country))
            continue;
        const auto section = wanted.find(QByteArray::fromRawData(country.data(), country.size()));
        if (section == wanted.end())
            continue;
        QHash<QByteArray, QList<int>> &names = *section;
        const int end = k + 1 < countries.size() ? countries[k + 1] : store.size();
        for (int row = countries[k] + 1; row < end && !names.isEmpty(); ++row) {
            const QByteArrayView name = *store.rawCell(row, Col::ColOrganization);
            if (!sieve.test(nameSieveKey(name)))
                continue;
            const auto it = names.find(QByteArray::fromRawData(name.data(), name.size()));
            if (it == names.end())
                continue;
            for (const int split : std::as_const(*it))
                splitRow[split] = row;
            names.erase(it);
        }
        if (names.isEmpty())
            wanted.erase(section);
    }
    for (qsizetype i = 0; i < captions.size(); ++i) {
        for (const int split : std::as_const(splitsOf[i])) {
            if (splitRow[split] >= 0) {
                rows[i] = splitRow[split];
                break;
            }
        }
    }
    return rows;
}

int FindFavoriteRowById(const OrganizationModel &model, const QString &caption, const QString &organizationId)
{
    if (organizationId.isEmpty())
        return -1;
    for (const auto &[name, country] : captionSplits(caption)) {
        const int row = findInCountry(model, country, [&](int r) {
            return model.cell(r, Col::ColId) == organizationId;
        });
        if (row >= 0)
            return row;
    }
    return -1;
}

Favorites::Favorites(const OrganizationModel &model, const SettingsStore &settings)
    : m_model(model)
    , m_settings(settings)
{
}

QStringList Favorites::storedCaptions(const SettingsStore &settings)
{
    const int count = std::min(Settings::favoriteCount(settings), int(MaxStored));
    QStringList captions;
    captions.reserve(count);
    for (int i = 1; i <= count; ++i)
        captions.append(Settings::favorite(settings, i));
    return captions;
}

void Favorites::findStored()
{
    m_entries.clear();
    m_storedAt.clear();
    const QList<int> rows = FindFavoriteRows(m_model, m_stored);
    for (qsizetype i = 0; i < m_stored.size(); ++i) {
        if (rows.at(i) < 0)
            continue;
        m_entries.append({m_stored.at(i), m_model.cell(rows.at(i), Col::ColId)});
        m_storedAt.append(int(i));
    }
}

void Favorites::store(const QStringList &captions)
{
    Settings::clearFavorites(m_settings);
    for (int i = 0; i < captions.size(); ++i)
        Settings::setFavorite(m_settings, i + 1, captions.at(i));
    Settings::setFavoriteCount(m_settings, int(captions.size()));
    storeShares(captions);
}

bool Favorites::storeShares(const QStringList &captions, bool changed)
{
    QHash<QString, int> kept;
    QList<std::pair<QString, int>> stored;
    for (const QString &caption : captions) {
        const auto share = m_shares.constFind(caption);
        if (share == m_shares.cend() || kept.contains(caption))
            continue;
        kept.insert(caption, *share);
        stored.append({caption, *share});
    }
    if (!changed && kept.size() == m_shares.size())
        return true;
    m_shares = kept;
    return Settings::setFavoriteShares(m_settings, stored);
}

QList<int> Favorites::shares() const
{
    QList<int> shares;
    shares.reserve(m_entries.size());
    for (const FavoriteEntry &entry : m_entries)
        shares.append(m_shares.value(entry.caption, 1));
    return shares;
}

bool Favorites::setShares(const QList<int> &shares)
{
    if (shares.size() != m_entries.size())
        return false;
    for (qsizetype i = 0; i < shares.size(); ++i) {
        const int share = std::clamp(shares.at(i), 1, Settings::MaxFavoriteShare);
        if (share == 1)
            m_shares.remove(m_entries.at(i).caption);
        else
            m_shares.insert(m_entries.at(i).caption, share);
    }
    return storeShares(m_stored, true);
}

void Favorites::load()
{
    m_stored = storedCaptions(m_settings);
    m_shares.clear();
    const QHash<QString, int> stored = Settings::favoriteShares(m_settings);
    for (auto share = stored.cbegin(); share != stored.cend(); ++share) {
        if (share.value() != 1)
            m_shares.insert(share.key(), share.value());
    }
    if (!m_stored.isEmpty())
        m_removeEnabled = true;
    findStored();
    // The cleaned list is taken as it is rather than read back, so that a
    // store that cannot be written does not make the load go round forever.
    if (m_entries.size() != m_stored.size() && m_model.store().isWholeCatalogue()) {
        QStringList kept;
        for (const FavoriteEntry &entry : std::as_const(m_entries))
            kept.append(entry.caption);
        store(kept);
        m_stored = kept;
        for (int i = 0; i < m_storedAt.size(); ++i)
            m_storedAt[i] = i;
    }
}

Favorites::AddResult Favorites::add(int selectedRow)
{
    const QString caption = FavoriteCaptionForRow(m_model, selectedRow);
    if (caption.isEmpty())
        return AddResult::NotAnOrganization;
    for (const FavoriteEntry &entry : std::as_const(m_entries)) {
        if (entry.caption == caption)
            return AddResult::AlreadyThere;
    }
    m_entries.append({caption, m_model.cell(selectedRow, Col::ColId)});
    // Behind every stored caption, found or not.
    m_stored.append(caption);
    m_storedAt.append(int(m_stored.size()) - 1);
    m_removeEnabled = true;
    const int index = int(m_stored.size());
    Settings::setFavorite(m_settings, index, caption);
    Settings::setFavoriteCount(m_settings, index);
    // A share left from before (the value outlives an older version's
    // removal) does not come back with it.
    if (m_shares.remove(caption))
        storeShares(m_stored, true);
    return AddResult::Added;
}

FavoriteChoice Favorites::choose(int index)
{
    if (index < 1 || index > m_entries.size())
        return {};
    if (!m_removeMode) {
        const FavoriteEntry &entry = m_entries.at(index - 1);
        const int row = FindFavoriteRowById(m_model, entry.caption, entry.organizationId);
        if (row < 0)
            return {};
        return {FavoriteChoice::Kind::Selected, row};
    }

    // Only the chosen one goes: stored captions the list does not show
    // (after a catalogue that could not be read whole) stay.
    QStringList rest = m_stored;
    rest.removeAt(m_storedAt.at(index - 1));
    store(rest);
    // The menu is made again from what is left, as at start-up: a favourite
    // that a catalogue update took away no longer shows.
    m_stored = rest;
    findStored();
    m_removeMode = false;
    m_removeEnabled = true;
    m_cancelRemoveEnabled = false;
    return {FavoriteChoice::Kind::Removed, -1};
}

void Favorites::startRemove()
{
    m_removeMode = true;
    m_removeEnabled = false;
    m_cancelRemoveEnabled = true;
}

void Favorites::cancelRemove()
{
    m_removeMode = false;
    m_cancelRemoveEnabled = false;
    m_removeEnabled = true;
}

FavoritesMenu Favorites::menu() const
{
    FavoritesMenu menu;
    menu.removeEnabled = m_removeEnabled;
    menu.cancelRemoveEnabled = m_cancelRemoveEnabled;
    menu.items.append({0, QString(), QString(), false, QString()});
    for (int i = 0; i < m_entries.size(); ++i) {
        const FavoriteEntry &entry = m_entries.at(i);
        QString text = entry.caption;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        menu.items.append({i + 1, entry.caption, entry.organizationId, true, text});
    }
    return menu;
}

std::optional<DistributionPlan> Favorites::planDistribution() const
{
    if (m_entries.isEmpty())
        return std::nullopt;
    DistributionPlan plan;
    for (const FavoriteEntry &entry : m_entries) {
        const int row = FindFavoriteRow(m_model, entry.caption);
        plan.favouriteRows.append(row);
        plan.shares.append(m_shares.value(entry.caption, 1));
        if (row >= 0 && !plan.rowsToClear.contains(row))
            plan.rowsToClear.append(row);
    }
    return plan;
}
