#include "catalogue/rowstore.h"

#include <algorithm>

bool RowStore::isSessionColumn(int column)
{
    return sessionSlot(column) >= 0;
}

int RowStore::sessionSlot(int column)
{
    switch (column) {
    case 3: return 0;
    case 4: return 1;
    case 5: return 2;
    case 7: return 3;
    case 8: return 4;
    case 9: return 5;
    default: return -1;
    }
}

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

QByteArrayView RowStore::view(quint32 start, quint32 length) const
{
    return QByteArrayView(m_bytes.constData() + start, length);
}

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
        if (typeStart >= r.length)
            return {};
        return view(r.start + quint32(typeStart), r.length - quint32(typeStart));
    }
    default:
        return {};
    }
}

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

qint32 RowStore::id(int row) const
{
    if (kind(row) != Kind::Organization)
        return 0;
    return m_rows[row].id;
}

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
    const int session = sessionSlot(column);
    if (session >= 0) {
        const auto it = m_session.constFind(row);
        return it == m_session.cend() ? QString() : (*it)[session];
    }
    const int slot = catalogueSlot(column);
    if (slot < 0)
        return {};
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

bool RowStore::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= size())
        return false;
    const int session = sessionSlot(column);
    if (session >= 0) {
        auto it = m_session.find(row);
        if (it == m_session.end()) {
            if (text.isEmpty())
                return true;
            it = m_session.insert(row, SessionCells{});
        }
        (*it)[session] = text;
        // Drop rows whose session cells are all empty again, so the hash
        // stays as small as the number of gifts.
        if (std::all_of(it->cbegin(), it->cend(), [](const QString &s) { return s.isEmpty(); }))
            m_session.erase(it);
        return true;
    }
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

QList<int> RowStore::sessionRows() const
{
    QList<int> rows = m_session.keys();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<int> RowStore::clearSessionCells()
{
    QList<int> rows = sessionRows();
    m_session.clear();
    return rows;
}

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
    m_rows.push_back(Row{start, length, CountryMarker, 0});
}

void RowStore::appendOrganization(quint32 nameStart, quint32 nameLength, quint32 lineEnd, qint32 id)
{
    m_rows.push_back(Row{nameStart, lineEnd - nameStart, nameLength, id});
}

void RowStore::appendEmpty()
{
    m_rows.push_back(Row{0, 0, EmptyMarker, 0});
}

void RowStore::reserve(qsizetype rows)
{
    m_rows.reserve(static_cast<size_t>(rows));
}

bool RowStore::append(RowStore &&other)
{
    if (other.isEmpty() && other.m_bytes.isEmpty())
        return true;
    if (isEmpty() && m_bytes.isEmpty()) {
        *this = std::move(other);
        other.clear();
        return true;
    }
    if (!canAppend(other))
        return false;
    const auto shift = static_cast<quint32>(m_bytes.size());
    const int base = size();
    m_bytes.append(other.m_bytes);
    m_rows.reserve(m_rows.size() + other.m_rows.size());
    for (Row r : other.m_rows) {
        if (r.nameLength != EmptyMarker)
            r.start += shift;
        m_rows.push_back(r);
    }
    for (auto it = other.m_session.cbegin(); it != other.m_session.cend(); ++it)
        m_session.insert(base + it.key(), it.value());
    for (auto it = other.m_overrides.cbegin(); it != other.m_overrides.cend(); ++it)
        m_overrides.insert(base + it.key(), it.value());
    other.clear();
    return true;
}

bool RowStore::canAppend(const RowStore &other) const
{
    return m_bytes.size() + other.m_bytes.size() <= MaxBuffer;
}

void RowStore::clear()
{
    m_bytes.clear();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_session.clear();
    m_overrides.clear();
}

qsizetype RowStore::memoryUse() const
{
    return m_bytes.capacity() + qsizetype(m_rows.capacity() * sizeof(Row))
        + m_session.size() * qsizetype(sizeof(SessionCells) + sizeof(int))
        + m_overrides.size() * qsizetype(sizeof(Overrides) + sizeof(int));
}

namespace Latin1Fold {

namespace {
struct Table
{
    uchar map[256];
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
    const qsizetype last = haystack.size() - needle.size();
    const uchar first = static_cast<uchar>(needle[0]);
    for (qsizetype i = 0; i <= last; ++i) {
        if (lower(static_cast<uchar>(haystack[i])) != first)
            continue;
        qsizetype j = 1;
        while (j < needle.size() && lower(static_cast<uchar>(haystack[i + j])) == static_cast<uchar>(needle[j]))
            ++j;
        if (j == needle.size())
            return true;
    }
    return false;
}

} // namespace Latin1Fold
