// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/rowstore.h"

#include "core/platform.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace RowMemory {

namespace {
// Each block starts with what frees it; the rows follow, aligned as the
// heap aligns.
struct BlockHead
{
    std::shared_ptr<char> large;   // empty: the block is from the heap
};
// The rows handed out start at this fixed distance, not at sizeof(BlockHead): 64 is a multiple of
// the heap's alignment, so the rows stay as aligned as the block itself.
constexpr std::size_t HeadSize = 64;
static_assert(sizeof(BlockHead) <= HeadSize);
// Below this the heap's own pages serve as well.
constexpr std::size_t LargeFrom = 4u << 20;
} // namespace

// Returns the address behind the head, so only release() can free it; the block's real start lies
// HeadSize bytes lower.
void *allocate(std::size_t bytes)
{
    const std::size_t total = bytes + HeadSize;
    // An unsigned sum that wrapped around comes out smaller than `bytes`; going on would give a
    // block far too short for the rows.
    if (total < bytes)
        throw std::bad_alloc();
    std::shared_ptr<char> large;
    if (total >= LargeFrom)
        large = Platform::LargeBuffer(qsizetype(total));
    // An empty result from LargeBuffer falls back to the heap, and the empty reference in the head
    // then tells release() which way to free.
    char *block = large ? large.get() : static_cast<char *>(::operator new(total));
    new (block) BlockHead{std::move(large)};
    return block + HeadSize;
}

// Takes only addresses that allocate() returned, since it reads the head just below them; null is
// ignored.
void release(void *at)
{
    if (!at)
        return;
    char *block = static_cast<char *>(at) - HeadSize;
    auto *head = reinterpret_cast<BlockHead *>(block);
    // The head lies inside the memory that its own reference keeps alive. Moving the reference out
    // first keeps that memory in place while the head is destroyed.
    std::shared_ptr<char> large = std::move(head->large);
    head->~BlockHead();
    if (!large)
        ::operator delete(block);
    // A large block goes with the last reference to it, here.
}

} // namespace RowMemory

bool RowStore::isSessionColumn(int column)
{
    switch (column) {
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
        return true;
    default:
        return false;
    }
}

// Turns a list column into the index of its text among a row's overrides: columns 0 to 2 keep
// their number and column 6 becomes 3. Callers must treat -1 as "not a catalogue column" before
// they index with it.
int RowStore::catalogueSlot(int column)
{
    switch (column) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 6: return 3;
    default: return -1;
    }
}

// Makes no bounds check; the view points into m_bytes and is good only until those bytes are
// changed or released.
QByteArrayView RowStore::view(quint32 start, quint32 length) const
{
    return QByteArrayView(m_bytes.constData() + start, length);
}

// Judges by the catalogue row alone: nameLength holds either a real length or one of two markers.
// Overrides don't count here, so the answer can differ from isCountry().
RowStore::Kind RowStore::kind(int row) const
{
    if (row < 0 || row >= size())
        return Kind::Empty;
    const quint32 marker = m_rows[row].nameLength;
    if (marker == CountryMarker)
        return Kind::Country;
    if (marker == EmptyMarker)
        return Kind::Empty;
    return Kind::Organization;
}

// For an organization, `start` is where the name begins and `length` spans name, separator and
// type. With nameLength 3 and length 11 the name is bytes 0 to 2 and the type is the 6 bytes from
// 5 on.
QByteArrayView RowStore::catalogueBytes(const Row &r, int column) const
{
    if (r.nameLength == EmptyMarker)
        return {};
    if (r.nameLength == CountryMarker)
        return column == 0 ? view(r.start, r.length) : QByteArrayView();
    switch (column) {
    case 1:
        return view(r.start, r.nameLength);
    case 2: {
        // The type starts after the comma and the one ignored character.
        const quint64 typeStart = quint64(r.nameLength) + 2;
        // Also keeps the unsigned subtraction below from wrapping when the entry ends with its
        // name or separator.
        if (typeStart >= r.length)
            return {};
        return view(r.start + quint32(typeStart), r.length - quint32(typeStart));
    }
    default:
        return {};
    }
}

// An override of column 0 decides alone: text makes any row a country row, and an empty text stops
// a catalogue country from being one. Without it, the row needs the marker and a text that isn't
// empty.
bool RowStore::isCountry(int row) const
{
    if (row < 0 || row >= size())
        return false;
    if (!m_overrides.isEmpty()) {
        const auto it = m_overrides.constFind(row);
        if (it != m_overrides.cend() && (*it)[0])
            return !(*it)[0]->isEmpty();
    }
    const Row &r = m_rows[row];
    return r.nameLength == CountryMarker && r.length > 0;
}

// Gives the catalogue's number even where column 6 is written over; rows that are no organization
// give 0.
qint32 RowStore::id(int row) const
{
    if (kind(row) != Kind::Organization)
        return 0;
    return m_rows[row].id;
}

// No value means the bytes can't answer, because the cell is out of range or written over, and is
// not the same as an empty view, which is an empty cell. Column 6 is left out since its id is held
// as a number, not as bytes.
std::optional<QByteArrayView> RowStore::rawCell(int row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column > 2)
        return std::nullopt;
    if (!m_overrides.isEmpty()) {
        const auto it = m_overrides.constFind(row);
        if (it != m_overrides.cend() && (*it)[catalogueSlot(column)])
            return std::nullopt;
    }
    return catalogueBytes(m_rows[row], column);
}

QString RowStore::cell(int row, int column) const
{
    if (row < 0 || row >= size())
        return {};
    const int slot = catalogueSlot(column);
    if (slot < 0)
        return {};
    // An override wins over the catalogue, even an empty one. The test for no overrides at all
    // spares the usual read a lookup.
    if (!m_overrides.isEmpty()) {
        const auto it = m_overrides.constFind(row);
        if (it != m_overrides.cend() && (*it)[slot])
            return *(*it)[slot];
    }
    const Row &r = m_rows[row];
    if (column == 6) {
        if (r.nameLength == CountryMarker || r.nameLength == EmptyMarker)
            return {};
        return QString::number(r.id);
    }
    const QByteArrayView bytes = catalogueBytes(r, column);
    return QString::fromLatin1(bytes.data(), bytes.size());
}

// The catalogue bytes stay as they are; the text is laid over them. Storing an empty text is still
// an override and blanks the cell.
bool RowStore::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= size())
        return false;
    const int slot = catalogueSlot(column);
    if (slot < 0)
        return false;
    m_overrides[row][slot] = text;
    return true;
}

bool RowStore::hasOverride(int row, int column) const
{
    const int slot = catalogueSlot(column);
    if (slot < 0 || m_overrides.isEmpty())
        return false;
    const auto it = m_overrides.constFind(row);
    return it != m_overrides.cend() && (*it)[slot].has_value();
}

// Gives the entry as it stands in the catalogue bytes, from its id on, whatever has been written
// over its cells.
QByteArrayView RowStore::entryLine(int row) const
{
    if (kind(row) != Kind::Organization)
        return {};
    // An entry's name starts after its eight id characters and separator.
    constexpr quint32 BeforeName = 9;
    const Row &r = m_rows[row];
    // A start below 9 would wrap around in the unsigned subtraction. With start 9 and length 11
    // the view is the 20 bytes from offset 0.
    return r.start < BeforeName ? QByteArrayView() : view(r.start - BeforeName, r.length + BeforeName);
}

namespace {

// A cheap mark of a short text, for filters that rule out most rows without
// comparing their text: the length and the last eight bytes, 16 bits.
quint32 textMark(const char *data, qsizetype length)
{
    // Zeroed because a text under eight bytes fills only part of it; leftover bytes would give
    // equal texts different marks.
    quint64 tail = 0;
    const qsizetype n = qMin<qsizetype>(length, 8);
    std::memcpy(&tail, data + length - n, size_t(n));
    // The top 16 bits of the product give a mark from 0 to 65535. Equal texts share a mark, but so
    // may different ones, such as two names of equal length with the same last eight bytes, so a
    // hit must still be compared.
    return quint32(((tail ^ quint64(length)) * 0x9E3779B97F4A7C15ull) >> 48);
}

quint32 idMark(qint32 id)
{
    return quint32((quint64(quint32(id)) * 0x9E3779B97F4A7C15ull) >> 48);
}

// 65 536 bits, one per mark.
struct MarkFilter
{
    // Round brackets make 1024 zeroed words; braces would make a single word holding 1024.
    std::vector<quint64> bits = std::vector<quint64>(1024);
    // The upper bits of the mark pick the word and the low six the bit: mark 130 is bit 2 of word
    // 2.
    void set(quint32 mark) { bits[mark >> 6] |= quint64(1) << (mark & 63); }
    bool has(quint32 mark) const { return (bits[mark >> 6] >> (mark & 63)) & 1; }
};

} // namespace

// Returns the matching rows in ascending order, several for one id if the catalogue repeats it.
// The ids must be sorted ascending for the binary search; overrides of column 6 are not looked at.
QList<int> RowStore::rowsWithIds(const std::vector<qint32> &sortedIds) const
{
    QList<int> rows;
    if (sortedIds.empty())
        return rows;
    MarkFilter filter;
    for (const qint32 id : sortedIds)
        filter.set(idMark(id));
    const int n = size();
    for (int row = 0; row < n; ++row) {
        const Row &r = m_rows[row];
        // The filter can only rule a row out for certain; the binary search below settles those it
        // lets through.
        if (r.nameLength >= EmptyMarker || !filter.has(idMark(r.id)))
            continue;
        if (std::binary_search(sortedIds.cbegin(), sortedIds.cend(), r.id))
            rows.append(row);
    }
    return rows;
}

// The result runs parallel to `names`: for each, the lowest row up to lastRow that shows it, or
// -1. Written-over names are searched first, then the catalogue's, and the lower row wins.
QList<int> RowStore::firstRowsNamed(const QList<QByteArray> &names, int lastRow) const
{
    QList<int> found(names.size(), -1);
    // Gives -1 for an empty store, so that neither loop below takes a row.
    lastRow = qMin(lastRow, size() - 1);
    // Cells written over are compared as text.
    for (auto it = m_overrides.cbegin(); it != m_overrides.cend(); ++it) {
        if (it.key() > lastRow || !(*it)[1])
            continue;
        for (qsizetype j = 0; j < names.size(); ++j) {
            // The overrides need not come in row order, so a later hit replaces the present one
            // only when its row is lower.
            if ((found[j] < 0 || it.key() < found[j]) && *(*it)[1] == QString::fromLatin1(names[j]))
                found[j] = it.key();
        }
    }
    MarkFilter filter;
    QHash<QByteArray, QList<qsizetype>> wanted;
    for (qsizetype j = 0; j < names.size(); ++j) {
        if (names[j].isEmpty())
            continue;
        filter.set(textMark(names[j].constData(), names[j].size()));
        // A name asked for twice gets one entry with both positions, so a single hit fills both.
        wanted[names[j]].append(j);
    }
    // Counts distinct names not yet met in the catalogue; at zero the scan ends early.
    qsizetype remaining = wanted.size();
    for (int row = 0; row <= lastRow && remaining > 0; ++row) {
        const Row &r = m_rows[row];
        if (r.nameLength >= EmptyMarker || r.nameLength == 0)
            continue;
        const char *name = m_bytes.constData() + r.start;
        if (!filter.has(textMark(name, r.nameLength)))
            continue;
        // The key borrows the row's bytes without copying them, which is enough for a lookup that
        // ends before the bytes can change.
        const auto it = wanted.find(QByteArray::fromRawData(name, r.nameLength));
        // A written-over row no longer shows its catalogue name; the loop over the overrides has
        // dealt with it.
        if (it == wanted.end() || hasOverride(row, 1))
            continue;
        for (const qsizetype j : *it) {
            if (found[j] < 0 || row < found[j])
                found[j] = row;
        }
        // Rows are scanned upwards, so the first hit is the lowest and the name needs no more
        // looking for.
        wanted.erase(it);
        --remaining;
    }
    return found;
}

QList<int> RowStore::overrideRows() const
{
    QList<int> rows = m_overrides.keys();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Finds the last row that starts at or before the offset, -1 when there is none. With starts 0,
// 20, 20, 50, offset 25 gives row 2: of rows sharing a start, the last one.
int RowStore::rowAtOffset(qsizetype offset) const
{
    const auto it = std::upper_bound(m_rows.cbegin(), m_rows.cend(), offset,
                                     [](qsizetype at, const Row &r) { return at < qsizetype(r.start); });
    return int(it - m_rows.cbegin()) - 1;
}

// A row past the end gives the size of the bytes, so the start of the next row also closes the
// last one.
quint32 RowStore::rowStart(int row) const
{
    return row >= 0 && row < size() ? m_rows[row].start : quint32(m_bytes.size());
}

// Returns the offset at which the new bytes begin, to be added to positions within them when rows
// are made. Without a value nothing was taken over.
std::optional<quint32> RowStore::adoptBytes(const QByteArray &bytes)
{
    if (m_bytes.size() + bytes.size() > MaxBuffer)
        return std::nullopt;
    const auto start = static_cast<quint32>(m_bytes.size());
    if (m_bytes.isEmpty())
        m_bytes = bytes;   // shares the caller's buffer, no copy
    else
        m_bytes.append(bytes);
    return start;
}

void RowStore::appendCountry(quint32 start, quint32 length)
{
    // The index is noted before the row is added, while size() still equals it. A country without
    // text is left out, as isCountry() denies it too.
    if (length > 0)
        m_countries.push_back(size());
    m_rows.push_back(Row{start, length, CountryMarker, 0});
}

void RowStore::appendEmpty()
{
    // Placed where the row before it starts, so that row starts never go
    // down and a byte offset finds its row by binary search.
    const quint32 start = m_rows.empty() ? 0 : m_rows.back().start;
    m_rows.push_back(Row{start, 0, EmptyMarker, 0});
}

void RowStore::reserve(qsizetype rows)
{
    m_rows.reserve(static_cast<size_t>(rows));
}

// Moves the other store's content behind this one and leaves the other empty. On false both stores
// are unchanged.
bool RowStore::append(RowStore &&other)
{
    if (other.isEmpty() && other.m_bytes.isEmpty())
        return true;
    // An empty store takes the other over whole, including its m_whole flag, which the joining
    // below could only keep or lower.
    if (isEmpty() && m_bytes.isEmpty()) {
        *this = std::move(other);
        other.clear();
        return true;
    }
    if (!canAppend(other))
        return false;
    // Both are taken before anything grows. With 100 bytes and 10 rows present, the other's row 2
    // starting at 30 becomes row 12 starting at 130.
    const auto shift = static_cast<quint32>(m_bytes.size());
    const int base = size();
    m_bytes.append(other.m_bytes);   // into a buffer of the store's own
    m_owner.reset();
    m_rows.reserve(m_rows.size() + other.m_rows.size());
    // Works on a copy of each row. Shifting all starts by the old size keeps them from going down,
    // which rowAtOffset() needs.
    for (Row r : other.m_rows) {
        r.start += shift;
        m_rows.push_back(r);
    }
    m_whole = m_whole && other.m_whole;
    m_countries.reserve(m_countries.size() + other.m_countries.size());
    for (int row : other.m_countries)
        m_countries.push_back(base + row);
    // Overrides are keyed by row number, so they move by the row base, not by the byte shift.
    for (auto it = other.m_overrides.cbegin(); it != other.m_overrides.cend(); ++it)
        m_overrides.insert(base + it.key(), it.value());
    other.clear();
    return true;
}

// Weighs only the joined byte size, with the same limit as adoptBytes().
bool RowStore::canAppend(const RowStore &other) const
{
    return m_bytes.size() + other.m_bytes.size() <= MaxBuffer;
}

void RowStore::clear()
{
    m_bytes.clear();
    m_owner.reset();
    m_rows.clear();
    // Clearing a vector keeps its capacity; this asks for the memory to be given back as well.
    m_rows.shrink_to_fit();
    m_countries.clear();
    m_countries.shrink_to_fit();
    m_overrides.clear();
    m_whole = false;
}

// An estimate: the country index and the heap text of the overrides are not counted.
qsizetype RowStore::memoryUse() const
{
    return m_bytes.capacity() + qsizetype(m_rows.capacity() * sizeof(Row))
        + m_overrides.size() * qsizetype(sizeof(Overrides) + sizeof(int));
}

namespace Latin1Fold {

namespace {
struct Table
{
    uchar map[256];
    // Filled at compile time, so folding a byte is a single lookup. Ä (0xC4) becomes ä (0xE4),
    // while ß (0xDF) and ÿ (0xFF) lie outside the ranges and map to themselves.
    constexpr Table() : map()
    {
        for (int c = 0; c < 256; ++c) {
            int l = c;
            if (c >= 'A' && c <= 'Z')
                l = c + 32;
            else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)   // À..Þ, not ×
                l = c + 32;
            map[c] = static_cast<uchar>(l);
        }
    }
};
constexpr Table table;
} // namespace

uchar lower(uchar c)
{
    return table.map[c];
}

// Folds the needle once so that the searches need to fold only the haystack. A character above
// 0xFF gives no value, as no Latin-1 byte can equal it; an empty text gives an empty needle.
std::optional<QByteArray> foldedNeedle(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u > 0xFF)
            return std::nullopt;
        out[i] = static_cast<char>(lower(static_cast<uchar>(u)));
    }
    return out;
}

// The needle must come folded already; a capital left in it would never match. An empty needle
// matches.
bool startsWith(QByteArrayView haystack, QByteArrayView needle)
{
    if (needle.size() > haystack.size())
        return false;
    for (qsizetype i = 0; i < needle.size(); ++i) {
        if (lower(static_cast<uchar>(haystack[i])) != static_cast<uchar>(needle[i]))
            return false;
    }
    return true;
}

bool contains(QByteArrayView haystack, QByteArrayView needle)
{
    if (needle.isEmpty())
        return true;
    // Negative when the needle is longer than the haystack, and the loop then doesn't run.
    const qsizetype last = haystack.size() - needle.size();
    const uchar first = static_cast<uchar>(needle[0]);
    for (qsizetype i = 0; i <= last; ++i) {
        if (lower(static_cast<uchar>(haystack[i])) != first)
            continue;
        // Starts at 1 because the first byte has just been compared.
        qsizetype j = 1;
        while (j < needle.size() && lower(static_cast<uchar>(haystack[i + j])) == static_cast<uchar>(needle[j]))
            ++j;
        if (j == needle.size())
            return true;
    }
    return false;
}

namespace {

// Whether the needle reads at `at` (the caller checked that it fits).
bool matchesAt(const uchar *at, const uchar *needle, qsizetype length)
{
    for (qsizetype j = 0; j < length; ++j) {
        if (lower(at[j]) != needle[j])
            return false;
    }
    return true;
}

// How often a folded byte turns up in catalogue text, roughly (per mille of
// English letters; blanks, line ends and commas are common, other bytes rare).
int commonness(uchar folded)
{
    static constexpr int letters[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2, 8, 40, 24,
                                        67, 75, 19, 1, 60, 63, 91, 28, 10, 24, 2, 20, 1};
    if (folded >= 'a' && folded <= 'z')
        return letters[folded - 'a'];
    switch (folded) {
    case ' ':
        return 150;
    case ',':
    case '\r':
    case '\n':
        return 20;
    default:
        return folded >= '0' && folded <= '9' ? 10 : 3;
    }
}

// The scan: candidates are the places where the two picked bytes of the
// needle stand (either letter case), tested `Width` bytes at a time; each
// candidate is then compared in full.
struct Probe
{
    const uchar *hay;
    qsizetype lastStart;   // last offset where the needle fits
    const uchar *needle;
    qsizetype length;
    qsizetype firstAt;     // the two picked positions in the needle
    qsizetype secondAt;
    uchar first;           // their bytes with bit 0x20 set
    uchar second;

    bool candidate(qsizetype i) const
    {
        // The two cheap tests come first. Setting the bit also makes some unrelated bytes look
        // alike, such as [ and {, so the full comparison has the last word.
        return (hay[i + firstAt] | 0x20) == first && (hay[i + secondAt] | 0x20) == second
            && matchesAt(hay + i, needle, length);
    }
    // Serves as the whole search where no vector code applies, and finishes the starts left over
    // by the block scans.
    qsizetype scalar(qsizetype i) const
    {
        for (; i <= lastStart; ++i) {
            if (candidate(i))
                return i;
        }
        return -1;
    }
};

#if defined(__GNUC__) && defined(__x86_64__)
#define ALVORA_HAVE_AVX2_SCAN 1
// The attribute allows AVX2 instructions in this function alone, so it may run only after the
// processor was asked for them, as search() does.
__attribute__((target("avx2"))) qsizetype scanAvx2(const Probe &p, qsizetype i)
{
    const __m256i bit = _mm256_set1_epi8(0x20);
    const __m256i firstV = _mm256_set1_epi8(static_cast<char>(p.first));
    const __m256i secondV = _mm256_set1_epi8(static_cast<char>(p.second));
    // A block is taken only if all 32 starts fit, which also keeps both loads inside the haystack.
    // For 100 bytes and a needle of 5, lastStart is 95 and the blocks at 0, 32 and 64 cover every
    // start.
    for (; i + 32 <= p.lastStart + 1; i += 32) {
        const __m256i a = _mm256_or_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p.hay + i + p.firstAt)), bit);
        const __m256i b = _mm256_or_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p.hay + i + p.secondAt)), bit);
        // Bit k is set when both picked bytes fit a needle starting at i + k.
        auto mask = unsigned(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, firstV), _mm256_cmpeq_epi8(b, secondV))));
        while (mask) {
            // Takes the lowest set bit first, so the earliest match is the one returned; the line
            // at the loop's end clears that bit.
            const int at = __builtin_ctz(mask);
            if (matchesAt(p.hay + i + at, p.needle, p.length))
                return i + at;
            mask &= mask - 1;
        }
    }
    return p.scalar(i);
}
#endif

// The same scan with 16 starts a block; without SSE2 it goes straight to the scalar loop.
qsizetype scanSse2(const Probe &p, qsizetype i)
{
#if defined(__SSE2__)
    const __m128i bit = _mm_set1_epi8(0x20);
    const __m128i firstV = _mm_set1_epi8(static_cast<char>(p.first));
    const __m128i secondV = _mm_set1_epi8(static_cast<char>(p.second));
    for (; i + 16 <= p.lastStart + 1; i += 16) {
        const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p.hay + i + p.firstAt)), bit);
        const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p.hay + i + p.secondAt)), bit);
        auto mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, firstV), _mm_cmpeq_epi8(b, secondV))));
        while (mask) {
            const int at = __builtin_ctz(mask);
            if (matchesAt(p.hay + i + at, p.needle, p.length))
                return i + at;
            mask &= mask - 1;
        }
    }
#endif
    return p.scalar(i);
}

} // namespace

namespace {

// Returns the first offset at or after `from` where the folded needle stands, or -1. `wide` picks
// the instructions used, not the result.
qsizetype search(QByteArrayView haystack, QByteArrayView foldedNeedle, qsizetype from, bool wide)
{
    from = qMax<qsizetype>(0, from);
    const qsizetype m = foldedNeedle.size();
    const qsizetype n = haystack.size();
    // An empty needle is found at `from` itself, up to and including the end.
    if (m == 0)
        return from <= n ? from : -1;
    // Also catches a needle longer than the haystack: the sizes are signed, so n - m is negative
    // there.
    if (from > n - m)
        return -1;
    Probe p;
    p.hay = reinterpret_cast<const uchar *>(haystack.data());
    p.lastStart = n - m;
    p.needle = reinterpret_cast<const uchar *>(foldedNeedle.data());
    p.length = m;
    // Letters of both cases differ only in bit 0x20 (Latin-1 too), so a byte
    // with that bit set is a sure filter for either case. The two rarest
    // bytes of the needle let the fewest places through.
    p.firstAt = 0;
    p.secondAt = m - 1;
    // Finds the position of the rarest byte. For "the" the weights are 91, 61 and 127, so h at 1
    // comes first and the loop further down picks t at 0 as second.
    for (qsizetype j = 0; j < m; ++j) {
        if (commonness(p.needle[j] | 0x20) < commonness(p.needle[p.firstAt] | 0x20))
            p.firstAt = j;
    }
    // Starts from a position other than firstAt, so the two tests differ. A needle of one byte has
    // no other, and its byte is simply tested twice.
    p.secondAt = p.firstAt == m - 1 ? 0 : m - 1;
    for (qsizetype j = 0; j < m; ++j) {
        if (j != p.firstAt && commonness(p.needle[j] | 0x20) < commonness(p.needle[p.secondAt] | 0x20))
            p.secondAt = j;
    }
    p.first = p.needle[p.firstAt] | 0x20;
    p.second = p.needle[p.secondAt] | 0x20;
#ifdef ALVORA_HAVE_AVX2_SCAN
    // Static, so the processor is asked once and later searches reuse the answer.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (wide && avx2)
        return scanAvx2(p, from);
#else
    Q_UNUSED(wide);
#endif
    return scanSse2(p, from);
}

} // namespace

qsizetype indexOf(QByteArrayView haystack, QByteArrayView foldedNeedle, qsizetype from)
{
    return search(haystack, foldedNeedle, from, true);
}

// Gives the same results as indexOf() but keeps off the AVX2 path even where the processor has it.
qsizetype indexOfNarrow(QByteArrayView haystack, QByteArrayView foldedNeedle, qsizetype from)
{
    return search(haystack, foldedNeedle, from, false);
}

} // namespace Latin1Fold
