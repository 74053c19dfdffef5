#include "catalogue/catalogue.h"

#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "profile/scrambler.h"
#include "core/money.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "core/textfile.h"

#include <QFile>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

float g_catalogueVersion = 0;

constexpr char HeaderMark[] = ";VARNO";

// The row store addresses the catalogue's text with 32-bit offsets (its
// buffer stops just short of 4 GiB); a larger file could never be indexed,
// so it is refused before a byte of it is read.
// The country names file holds one scrambled line of names.
constexpr qint64 CountryNamesReadLimit = 16 * 1024 * 1024;
constexpr qsizetype HeaderMarkLength = 6;

// Walks the lines of 8-bit text: a line ends at CR LF, a lone CR or a bare
// LF (a file edited on another system).
class LineReader
{
public:
    explicit LineReader(QByteArrayView bytes) : m_data(bytes.data()), m_size(bytes.size()) { }

    bool next(qsizetype &start, qsizetype &length)
    {
        if (m_pos >= m_size)
            return false;
        start = m_pos;
        // The next CR and LF are found with memchr and remembered until
        // passed, so a file with only one kind of line end stays linear.
        if (m_nextCr < m_pos)
            m_nextCr = find('\r');
        if (m_nextLf < m_pos)
            m_nextLf = find('\n');
        const qsizetype end = qMin(m_nextCr, m_nextLf);
        length = end - start;
        m_pos = end + 1;
        if (end == m_nextCr && m_pos < m_size && m_data[m_pos] == '\n')
            ++m_pos;
        return true;
    }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    qsizetype m_nextCr = -1;
    qsizetype m_nextLf = -1;

    qsizetype find(char c) const
    {
        const void *hit = std::memchr(m_data + m_pos, c, size_t(m_size - m_pos));
        return hit ? static_cast<const char *>(hit) - m_data : m_size;
    }
};

bool isHeader(const char *line, qsizetype length)
{
    return length >= HeaderMarkLength && std::memcmp(line, HeaderMark, HeaderMarkLength) == 0;
}

// The numeric value of the header text from its seventh character on; nullopt
// when it does not fit a single-precision number.
std::optional<float> headerVersion(const char *line, qsizetype length)
{
    const double value = Numbers::readValue(
        QString::fromLatin1(line + HeaderMarkLength, length - HeaderMarkLength));
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return std::nullopt;
    return static_cast<float>(value);
}

// The organization id: the numeric value of the line's first eight
// characters, rounded half to even. nullopt when it does not fit the 32-bit
// ids of the list.
std::optional<qint32> entryId(const char *line, qsizetype length)
{
    const qsizetype n = qMin<qsizetype>(length, 8);
    bool allDigits = n == 8;
    qint32 quick = 0;
    for (qsizetype i = 0; allDigits && i < n; ++i) {
        if (line[i] < '0' || line[i] > '9')
            allDigits = false;
        else
            quick = quick * 10 + (line[i] - '0');
    }
    if (allDigits)
        return quick;
    const double value = Numbers::readValue(QString::fromLatin1(line, n));
    if (!std::isfinite(value) || value >= 2147483647.5 || value < -2147483648.5)
        return std::nullopt;
    return static_cast<qint32>(Numbers::roundHalfEven(value));
}

} // namespace

float CatalogueVersion()
{
    return g_catalogueVersion;
}

void SetCatalogueVersion(float version)
{
    g_catalogueVersion = version;
}

CatalogueParseResult ParseCatalogue(const QByteArray &bytes, RowStore &store)
{
    CatalogueParseResult result;
    const auto base = store.adoptBytes(bytes);
    if (!base) {
        // Too large to index: treated like an unreadable file.
        result.complete = false;
        return result;
    }
    const char *data = store.bytes().constData() + *base;
    const int rowsBefore = store.size();
    // About one row per 40 bytes in a real catalogue; a hint only.
    store.reserve(rowsBefore + bytes.size() / 40 + 1);

    LineReader lines(QByteArrayView(data, bytes.size()));
    qsizetype start = 0, length = 0;
    while (lines.next(start, length)) {
        const char *line = data + start;
        if (length == 0)
            continue;
        if (isHeader(line, length)) {
            const auto version = headerVersion(line, length);
            if (!version) {
                result.complete = false;
                break;
            }
            result.version = *version;
            continue;
        }
        if (line[0] == ';')
            continue;
        const quint32 at = *base + quint32(start);
        if (line[0] == '[') {
            // The name runs from the second character up to the last one,
            // which is normally the closing bracket.
            store.appendCountry(at + 1, length >= 2 ? quint32(length - 2) : 0);
            continue;
        }
        const auto id = entryId(line, length);
        if (!id) {
            result.complete = false;
            break;
        }
        // The name starts at the tenth character and ends before the first
        // comma after it.
        const char *comma = length > 9
            ? static_cast<const char *>(std::memchr(line + 9, ',', size_t(length - 9)))
            : nullptr;
        if (!comma) {
            store.appendEmpty();
            result.complete = false;
            break;
        }
        store.appendOrganization(at + 9, quint32(comma - (line + 9)), at + quint32(length), *id);
    }
    result.rows = store.size() - rowsBefore;
    return result;
}

CatalogueHeader ReadCatalogueHeader(QByteArrayView bytes)
{
    CatalogueHeader header;
    LineReader lines(bytes);
    qsizetype start = 0, length = 0;
    while (lines.next(start, length)) {
        if (!isHeader(bytes.data() + start, length))
            continue;
        const auto version = headerVersion(bytes.data() + start, length);
        if (!version) {
            header.status = CatalogueHeader::Status::Unreadable;
            return header;
        }
        header.status = CatalogueHeader::Status::Found;
        header.version = *version;
        return header;
    }
    return header;
}

bool StartsWithCatalogueHeader(QByteArrayView bytes)
{
    qsizetype start = 0, length = 0;
    LineReader lines(bytes);
    return lines.next(start, length) && isHeader(bytes.data() + start, length);
}

void LoadCatalogue(OrganizationModel &model)
{
    const auto bytes = TextFile::readBytes(DataFilePath(QStringLiteral("sharedb.dat")), CatalogueReadLimit);
    if (!bytes)
        return;
    auto rows = std::make_unique<RowStore>();
    const CatalogueParseResult result = ParseCatalogue(*bytes, *rows);
    if (result.version)
        SetCatalogueVersion(*result.version);
    model.appendRows(std::move(rows));
}

namespace {

// The header is normally the first line: look at the file's head first and
// read the whole file only when the head's complete lines hold none.
std::optional<CatalogueHeader> ReadHeaderOfFile(const QString &path)
{
    QFile file;
    if (!TextFile::openRegularFile(file, path, CatalogueReadLimit))
        return std::nullopt;
    const QByteArray head = file.read(64 * 1024);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (file.atEnd())
        return ReadCatalogueHeader(head);
    const qsizetype lastEnd = qMax(head.lastIndexOf('\r'), head.lastIndexOf('\n'));
    if (lastEnd >= 0) {
        const CatalogueHeader header = ReadCatalogueHeader(QByteArrayView(head).first(lastEnd + 1));
        if (header.status != CatalogueHeader::Status::Missing)
            return header;
    }
    file.close();
    const auto bytes = TextFile::readBytes(path, CatalogueReadLimit);
    if (!bytes)
        return std::nullopt;
    return ReadCatalogueHeader(*bytes);
}

} // namespace

void ReadCatalogueVersion()
{
    const auto found = ReadHeaderOfFile(DataFilePath(QStringLiteral("sharedb.dat")));
    if (!found)
        return;
    const CatalogueHeader header = *found;
    switch (header.status) {
    case CatalogueHeader::Status::Found:
        SetCatalogueVersion(header.version);
        break;
    case CatalogueHeader::Status::Missing:
        // Makes the next start run the first-run set-up again.
        WriteSetting(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QStringLiteral("ALVDB"),
                     Numbers::signedText(double(CatalogueVersion())));
        break;
    case CatalogueHeader::Status::Unreadable:
        break;
    }
}

void InstallDownloadedCatalogue(int &successFlag)
{
    const QString downloaded = DataFilePath(QStringLiteral("$shrdb.dat"));
    const QString installed = DataFilePath(QStringLiteral("sharedb.dat"));
    const auto bytes = TextFile::readBytes(downloaded, CatalogueReadLimit);
    if (!bytes)
        return;
    if (!StartsWithCatalogueHeader(*bytes)) {
        successFlag = 0;
        QFile::remove(downloaded);
        return;
    }
    // Written beside the old catalogue and renamed over it, so that a failure
    // leaves the old one whole; the download then stays for another try.
    if (!TextFile::writeAtomically(installed, *bytes))
        return;
    successFlag = 1;
    QFile::remove(downloaded);
}

QList<std::pair<int, QString>> CountryMenuEntries(const OrganizationModel &model)
{
    QList<std::pair<int, QString>> entries;
    const int rows = model.count();
    for (int row = 0; row < rows; ++row) {
        if (model.isCountryRow(row))
            entries.append({row, model.cell(row, OrganizationModel::ColCountry)});
    }
    return entries;
}

int CountryRowForCaption(const OrganizationModel &model, const QString &caption)
{
    if (caption.isEmpty())
        return -1;
    const int rows = model.count();
    for (int row = 0; row < rows; ++row) {
        if (model.isCountryRow(row) && model.cell(row, OrganizationModel::ColCountry) == caption)
            return row;
    }
    return -1;
}

std::optional<QStringList> ParseCountryNames(QByteArrayView bytes, const QString &key)
{
    // Reading a field from an empty file is an error of its own.
    if (bytes.isEmpty())
        return std::nullopt;
    qsizetype start = 0, length = 0;
    LineReader lines(bytes);
    lines.next(start, length);
    QByteArrayView line(bytes.data() + start, length);

    // One delimited-text field: blanks before it are skipped; a quoted field
    // runs to the closing quote, an unquoted one to the first comma.
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    QByteArrayView field;
    if (i < line.size() && line[i] == '"') {
        const qsizetype close = line.indexOf('"', i + 1);
        field = line.sliced(i + 1, (close < 0 ? line.size() : close) - (i + 1));
    } else {
        const qsizetype comma = line.indexOf(',', i);
        field = line.sliced(i, (comma < 0 ? line.size() : comma) - i);
        while (!field.isEmpty() && (field.back() == ' ' || field.back() == '\t'))
            field.chop(1);
    }

    QString text = TextFile::decode(field);
    if (!Scramble(text, key, ScrambleDecode))
        return std::nullopt;

    QStringList names;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0)
            return std::nullopt;
        names.append(rest.left(comma).toString());
        rest = rest.mid(comma + 1);
    }
    return names;
}

std::optional<QStringList> ReadCountryNames(const QString &path)
{
    const auto bytes = TextFile::readBytes(path, CountryNamesReadLimit);
    if (!bytes)
        return std::nullopt;
    return ParseCountryNames(*bytes, ScrambleKey(WordListKey));
}
