#pragma once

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

class OrganizationModel;
class RowStore;

// The version of the catalogue last read; 0 until a header line was seen.
float CatalogueVersion();
void SetCatalogueVersion(float version);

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

// Appends the rows of "sharedb.dat" to the model and updates the version; a
// missing or unreadable file adds nothing, rows read before a fault stay.
void LoadCatalogue(OrganizationModel &model);

// Reads only the version of "sharedb.dat". A catalogue without a header line
// stores the present version in ALVDB (" 0" at start-up).
void ReadCatalogueVersion();

// Puts a downloaded "$shrdb.dat" in place of "sharedb.dat". The caller sets
// successFlag to 0 first; it becomes 1 when the new catalogue was installed
// and 0 when the download was no catalogue. The installed catalogue is
// replaced in one step, so it is never missing or half written.
void InstallDownloadedCatalogue(int &successFlag);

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
