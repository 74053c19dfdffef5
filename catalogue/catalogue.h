// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/catalogueversion.h"

#include <QByteArray>
#include <QtGlobal>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The largest catalogue file read: what the row store's offsets can address.
inline constexpr qint64 CatalogueReadLimit = 0xFFFFFFF0;

class DataPaths;
class OrganizationModel;
class RowStore;
class SettingsStore;


// What reading the catalogue text found.
struct CatalogueParseResult
{
    std::optional<float> version;   // the last header line's version
    bool complete = true;           // false: an unreadable entry ended the reading
    // Read to the end with every line understood, a version line among them
    // and the last line ended: a catalogue cut short ends in the middle of
    // a line (the format has no other mark of its end).
    bool whole = false;
    int rows = 0;                   // rows appended
};

// Appends the rows of a catalogue text to store: country rows, organization
// rows and, for an entry without a comma, one empty row after which reading
// stops. The bytes become the store's own (shared, not copied).
CatalogueParseResult ParseCatalogue(const QByteArray &bytes, RowStore &store);

// The first header line of a catalogue text.
struct CatalogueHeader
{
    enum class Status { Found, Missing, Unreadable };
    Status status = Status::Missing;
    float version = 0;
};
CatalogueHeader ReadCatalogueHeader(QByteArrayView bytes);

// True when the text's first line begins with the catalogue header mark.
bool StartsWithCatalogueHeader(QByteArrayView bytes);

// Which catalogue is used: the shipped one or the one the service sent.
enum class CatalogueSource { Shipped, Downloaded };
// Each side's header, or nothing when its file cannot be read at all. The
// newer by version is used, the shipped one when both are equal; a side
// without a readable header gives way to one with. When neither has one,
// a file that could be read is still the one used, so that its fault is
// the one met (and the downloaded one when neither can be read).
CatalogueSource ChooseCatalogue(const std::optional<CatalogueHeader> &shipped,
                                const std::optional<CatalogueHeader> &downloaded);
// The path of the catalogue used: "sharedb.dat" of the shipped folder or of
// the donor's folder, by ChooseCatalogue.
QString CatalogueFilePath(const DataPaths &paths);

// Appends the rows of "sharedb.dat" to the model and updates the version; a
// missing or unreadable file adds nothing, rows read before a fault stay.
void LoadCatalogue(const DataPaths &paths, OrganizationModel &model);

// Reads only the version of "sharedb.dat". A catalogue without a header line
// stores the present version in ALVDB (" 0" at start-up).
void ReadCatalogueVersion(const DataPaths &paths, const SettingsStore &settings);

// Puts a downloaded "$shrdb.dat" in place of "sharedb.dat". The caller sets
// successFlag to 0 first; it becomes 1 when the new catalogue was installed
// and 0 when the download was no catalogue. The installed catalogue is
// replaced in one step, so it is never missing or half written.
void InstallDownloadedCatalogue(const DataPaths &paths, int &successFlag);

// The "List Countries" items: (menu index = zero-based row, caption) for every
// country row, in row order.
QList<std::pair<int, QString>> CountryMenuEntries(const OrganizationModel &model);

// The first row whose column 0 text equals caption (the country jump); -1
// when none.
int CountryRowForCaption(const OrganizationModel &model, const QString &caption);

// The country names of "wlist.res": nullopt when the file is missing, empty,
// not hexadecimal or its text has a remainder without a comma.
std::optional<QStringList> ReadCountryNames(const QString &path);
// The same over the file's bytes (tests, fuzzing).
std::optional<QStringList> ParseCountryNames(QByteArrayView bytes, const QString &key);
