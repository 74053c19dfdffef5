// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"

#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/scrambler.h"
#include "core/money.h"
#include "core/platform.h"
#include "core/datapaths.h"
#include "core/settingstable.h"
#include "core/textfile.h"

#include <QFile>
#include <QtEndian>

#include <cfloat>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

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

// One pass over the text for everything the loader needs of a line: the
// line ends (CR, LF) and the commas, found 32 or 16 bytes at a time. Each
// line comes with its first comma at or after its tenth character (-1 when
// none), where an entry's name ends; the commas are looked up in the masks
// only for the line that needs one, so the work per line is one line end.
constexpr qsizetype EventBlock = 4096;   // bytes whose masks are gathered at once

// Bit i of a word's masks: byte i of those 64 is a CR, an LF, a comma.
struct EventMasks
{
    quint64 cr[EventBlock / 64];
    quint64 lf[EventBlock / 64];
    quint64 comma[EventBlock / 64];
};

#if defined(__GNUC__) && defined(__x86_64__)
#define ALVORA_HAVE_AVX2_EVENTS 1
__attribute__((target("avx2"))) void eventMasksAvx2(const char *p, EventMasks &out, qsizetype words)
{
    const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n'), comma = _mm256_set1_epi8(',');
    for (qsizetype w = 0; w < words; ++w, p += 64) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
#define ALVORA_MASK64(c)                                                          \
    (quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, c))))                \
     | quint64(quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, c)))) << 32)
        out.cr[w] = ALVORA_MASK64(cr);
        out.lf[w] = ALVORA_MASK64(lf);
        out.comma[w] = ALVORA_MASK64(comma);
#undef ALVORA_MASK64
    }
}
#endif

void eventMasksSse2(const char *p, EventMasks &out, qsizetype words)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), comma = _mm_set1_epi8(',');
    for (qsizetype w = 0; w < words; ++w, p += 64) {
        __m128i v[4];
        for (int part = 0; part < 4; ++part)
            v[part] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * part));
        auto mask = [&](__m128i c) {
            quint64 m = 0;
            for (int part = 0; part < 4; ++part)
                m |= quint64(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(v[part], c)))) << (16 * part);
            return m;
        };
        out.cr[w] = mask(cr);
        out.lf[w] = mask(lf);
        out.comma[w] = mask(comma);
    }
#else
    for (qsizetype w = 0; w < words; ++w, p += 64) {
        quint64 cr = 0, lf = 0, comma = 0;
        for (int i = 0; i < 64; ++i) {
            cr |= quint64(p[i] == '\r') << i;
            lf |= quint64(p[i] == '\n') << i;
            comma |= quint64(p[i] == ',') << i;
        }
        out.cr[w] = cr;
        out.lf[w] = lf;
        out.comma[w] = comma;
    }
#endif
}

void eventMasks(const char *p, EventMasks &out, qsizetype words)
{
#ifdef ALVORA_HAVE_AVX2_EVENTS
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return eventMasksAvx2(p, out, words);
#endif
    eventMasksSse2(p, out, words);
}

// Bits at and above `from` (0 to 64).
inline quint64 bitsFrom(qsizetype from)
{
    return from <= 0 ? ~quint64(0) : from >= 64 ? 0 : ~quint64(0) << from;
}

// Calls onLine(start, length, comma) for every line, in order, until it
// returns false. A line ends at CR LF, a lone CR or a bare LF.
template<typename OnLine>
void scanLines(const char *data, qsizetype size, OnLine onLine)
{
    qsizetype lineStart = 0;
    qsizetype comma = -1;
    // The line ends are the CRs and the LFs not right after a CR.
    quint64 crCarry = 0;
    EventMasks masks;
    qsizetype block = 0;
    for (; block + EventBlock <= size; block += EventBlock) {
        eventMasks(data + block, masks, EventBlock / 64);
        for (qsizetype w = 0; w < EventBlock / 64; ++w) {
            const qsizetype base = block + w * 64;
            const quint64 cr = masks.cr[w];
            quint64 ends = cr | (masks.lf[w] & ~((cr << 1) | crCarry));
            crCarry = cr >> 63;
            const quint64 commas = masks.comma[w];
            while (ends) {
                const int bit = qCountTrailingZeroBits(ends);
                const qsizetype at = base + bit;
                if (comma < 0) {
                    // A comma of this word before the line end, past the id.
                    const quint64 c = commas & bitsFrom(lineStart + 9 - base) & ((quint64(1) << bit) - 1);
                    if (c)
                        comma = base + qCountTrailingZeroBits(c);
                }
                if (!onLine(lineStart, at - lineStart, comma))
                    return;
                lineStart = at + 1;
                if (data[at] == '\r' && lineStart < size && data[lineStart] == '\n')
                    ++lineStart;
                comma = -1;
                ends &= ends - 1;
            }
            if (comma < 0) {
                const quint64 c = commas & bitsFrom(lineStart + 9 - base);
                if (c)
                    comma = base + qCountTrailingZeroBits(c);
            }
        }
    }
    // The rest, byte by byte; a CR LF split by the block's end is one line end.
    for (qsizetype at = block; at < size; ++at) {
        const char c = data[at];
        if (c == ',') {
            if (comma < 0 && at >= lineStart + 9)
                comma = at;
            continue;
        }
        if (c != '\r' && c != '\n')
            continue;
        if (c == '\n' && at > 0 && data[at - 1] == '\r' && at < lineStart)
            continue;
        if (!onLine(lineStart, at - lineStart, comma))
            return;
        lineStart = at + 1;
        if (c == '\r' && lineStart < size && data[lineStart] == '\n')
            ++lineStart;
        comma = -1;
    }
    if (lineStart < size)
        onLine(lineStart, size - lineStart, comma);
}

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
    if (n == 8) {
        // Eight digits, the usual id, read eight bytes at a time.
        quint64 v;
        std::memcpy(&v, line, 8);
        v = qFromLittleEndian(v);
        {
            constexpr quint64 High = 0xF0F0F0F0F0F0F0F0ull, Zeros = 0x3030303030303030ull;
            if ((v & High) == Zeros && ((v + 0x0606060606060606ull) & High) == Zeros) {
                v -= Zeros;
                v = v * 10 + (v >> 8);
                v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)))
                     + (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
                return qint32(v);
            }
        }
    }
    const double value = Numbers::readValue(QString::fromLatin1(line, n));
    if (!std::isfinite(value) || value >= 2147483647.5 || value < -2147483648.5)
        return std::nullopt;
    return static_cast<qint32>(Numbers::roundHalfEven(value));
}

} // namespace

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

    scanLines(data, bytes.size(), [&](qsizetype start, qsizetype length, qsizetype commaAt) {
        const char *line = data + start;
        if (length == 0)
            return true;
        if (line[0] == ';') {
            // A comment, or the header line (it begins with ";").
            if (!isHeader(line, length))
                return true;
            const auto version = headerVersion(line, length);
            if (!version) {
                result.complete = false;
                return false;
            }
            result.version = *version;
            return true;
        }
        const quint32 at = *base + quint32(start);
        if (line[0] == '[') {
            // The name runs from the second character up to the last one,
            // which is normally the closing bracket.
            store.appendCountry(at + 1, length >= 2 ? quint32(length - 2) : 0);
            return true;
        }
        const auto id = entryId(line, length);
        if (!id) {
            result.complete = false;
            return false;
        }
        // The name starts at the tenth character and ends before the first
        // comma after it.
        if (commaAt < 0) {
            store.appendEmpty();
            result.complete = false;
            return false;
        }
        store.appendOrganization(at + 9, quint32(commaAt - (start + 9)), at + quint32(length), *id);
        return true;
    });
    result.rows = store.size() - rowsBefore;
    const bool ended = !bytes.isEmpty() && (bytes.back() == '\r' || bytes.back() == '\n');
    result.whole = result.complete && result.version.has_value() && ended;
    store.setWholeCatalogue((rowsBefore == 0 || store.isWholeCatalogue()) && result.whole);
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

namespace {
std::optional<CatalogueHeader> ReadHeaderOfFile(const QString &path);
} // namespace

CatalogueSource ChooseCatalogue(const std::optional<CatalogueHeader> &shipped,
                                const std::optional<CatalogueHeader> &downloaded)
{
    const auto found = [](const std::optional<CatalogueHeader> &h) {
        return h && h->status == CatalogueHeader::Status::Found;
    };
    if (found(shipped) && found(downloaded))
        return downloaded->version > shipped->version ? CatalogueSource::Downloaded : CatalogueSource::Shipped;
    if (found(shipped) != found(downloaded))
        return found(shipped) ? CatalogueSource::Shipped : CatalogueSource::Downloaded;
    return shipped && !downloaded ? CatalogueSource::Shipped : CatalogueSource::Downloaded;
}

QString CatalogueFilePath(const DataPaths &paths)
{
    const QString name = QStringLiteral("sharedb.dat");
    const QString downloaded = paths.donorFile(name);
    const QString shipped = paths.separateShippedFile(name);
    if (shipped.isEmpty())
        return downloaded;
    // A downloaded catalogue older than the package's is left alone, unused.
    return ChooseCatalogue(ReadHeaderOfFile(shipped), ReadHeaderOfFile(downloaded)) == CatalogueSource::Shipped
        ? shipped
        : downloaded;
}

void LoadCatalogue(const DataPaths &paths, OrganizationModel &model)
{
    const QString path = CatalogueFilePath(paths);
    QFile file;
    if (!TextFile::openRegularFile(file, path, CatalogueReadLimit))
        return;
    auto rows = std::make_unique<RowStore>();
    CatalogueParseResult result;
    // The rows point into the file's pages, mapped, as long as the file
    // stays as it was read (the system tells before anyone may change it,
    // and the bytes are copied then). Where that cannot be promised, the
    // file is read once into a buffer of its exact size on large pages,
    // instead of one that grows as it fills.
    const qint64 size = file.size();
    std::shared_ptr<const char> kept = Platform::MapUnchangingFile(file.handle(), size);
    if (!kept) {
        std::shared_ptr<char> buffer = Platform::LargeBuffer(size);
        if (buffer && file.read(buffer.get(), size) == size)
            kept = std::move(buffer);
    }
    if (kept) {
        file.close();
        result = ParseCatalogue(QByteArray::fromRawData(kept.get(), size), *rows);
        rows->keepAlive(kept);
    } else {
        file.close();
        const auto bytes = TextFile::readBytes(path, CatalogueReadLimit);
        if (!bytes)
            return;
        result = ParseCatalogue(*bytes, *rows);
    }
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

void ReadCatalogueVersion(const DataPaths &paths, const SettingsStore &settings)
{
    const auto found = ReadHeaderOfFile(CatalogueFilePath(paths));
    if (!found)
        return;
    const CatalogueHeader header = *found;
    switch (header.status) {
    case CatalogueHeader::Status::Found:
        SetCatalogueVersion(header.version);
        break;
    case CatalogueHeader::Status::Missing:
        // Makes the next start run the first-run set-up again.
        Settings::setDatabaseVersion(settings, double(CatalogueVersion()));
        break;
    case CatalogueHeader::Status::Unreadable:
        break;
    }
}

void InstallDownloadedCatalogue(const DataPaths &paths, int &successFlag)
{
    const QString downloaded = paths.donorFile(QStringLiteral("$shrdb.dat"));
    const QString installed = paths.donorFile(QStringLiteral("sharedb.dat"));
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
    const RowStore &store = model.store();
    if (!store.hasOverrides()) {
        // The country rows were noted while the catalogue was read.
        entries.reserve(qsizetype(store.countryRows().size()));
        for (const int row : store.countryRows())
            entries.append({row, store.cell(row, OrganizationModel::ColCountry)});
        return entries;
    }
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
    const RowStore &store = model.store();
    if (!store.hasOverrides()) {
        for (const int row : store.countryRows()) {
            if (store.cell(row, OrganizationModel::ColCountry) == caption)
                return row;
        }
        return -1;
    }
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
