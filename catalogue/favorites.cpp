#include "catalogue/favorites.h"

#include "catalogue/organizationmodel.h"
#include "core/settings.h"

#include <QStringList>

#include <cmath>

namespace {

using Col = OrganizationModel::Column;

const QString Separator = QStringLiteral(" - ");

QString favoritesKey()
{
    return QString::fromLatin1(FavoritesKey);
}

QString valueName(int index)
{
    return Numbers::signedText(qint64(index));
}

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

Favorites::Favorites(const OrganizationModel &model)
    : m_model(model)
{
}

QStringList Favorites::storedCaptions()
{
    const QString key = favoritesKey();
    const double stored = Numbers::readValue(ReadSetting(SettingsRoot::CurrentUser, key, QString::fromLatin1(UnnamedValue)));
    // A count is whole; anything else (negative, not a number) means none.
    const int count = std::isfinite(stored) && stored >= 1 ? int(std::min(std::floor(stored), double(MaxStored))) : 0;
    QStringList captions;
    captions.reserve(count);
    for (int i = 1; i <= count; ++i)
        captions.append(ReadSetting(SettingsRoot::CurrentUser, key, valueName(i)));
    return captions;
}

QList<FavoriteEntry> Favorites::found(const QStringList &captions) const
{
    QList<FavoriteEntry> entries;
    for (const QString &caption : captions) {
        const int row = FindFavoriteRow(m_model, caption);
        if (row >= 0)
            entries.append({caption, m_model.cell(row, Col::ColId)});
    }
    return entries;
}

void Favorites::store(const QList<FavoriteEntry> &entries)
{
    const QString key = favoritesKey();
    DeleteSettingsKey(SettingsRoot::CurrentUser, key);
    for (int i = 0; i < entries.size(); ++i)
        WriteSetting(SettingsRoot::CurrentUser, key, valueName(i + 1), entries.at(i).caption);
    WriteSetting(SettingsRoot::CurrentUser, key, QString::fromLatin1(UnnamedValue), valueName(int(entries.size())));
}

void Favorites::load()
{
    const QStringList captions = storedCaptions();
    if (!captions.isEmpty())
        m_removeEnabled = true;
    m_entries = found(captions);
    // The cleaned list is taken as it is rather than read back, so that a
    // store that cannot be written does not make the load go round forever.
    if (m_entries.size() != captions.size())
        store(m_entries);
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
    m_removeEnabled = true;
    const QString key = favoritesKey();
    const int index = int(m_entries.size());
    WriteSetting(SettingsRoot::CurrentUser, key, valueName(index), caption);
    WriteSetting(SettingsRoot::CurrentUser, key, QString::fromLatin1(UnnamedValue), valueName(index));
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

    QList<FavoriteEntry> rest = m_entries;
    rest.removeAt(index - 1);
    store(rest);
    // The menu is made again from what is left, as at start-up: a favourite
    // that a catalogue update took away no longer shows.
    QStringList captions;
    for (const FavoriteEntry &entry : std::as_const(rest))
        captions.append(entry.caption);
    m_entries = found(captions);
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
        if (row >= 0 && !plan.rowsToClear.contains(row))
            plan.rowsToClear.append(row);
    }
    return plan;
}
