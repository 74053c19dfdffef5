// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// Memory for the row table of a large catalogue: on large pages where the
// system offers them, so that filling tens of megabytes of rows costs a few
// page faults rather than one per 4 KiB. Small tables come from the heap.
namespace RowMemory {
void *allocate(std::size_t bytes);
void release(void *at);

template<typename T>
struct Allocator
{
    using value_type = T;
    Allocator() = default;
    template<typename U>
    Allocator(const Allocator<U> &) noexcept { }
    T *allocate(std::size_t n) { return static_cast<T *>(RowMemory::allocate(n * sizeof(T))); }
    void deallocate(T *at, std::size_t) noexcept { RowMemory::release(at); }
    template<typename U>
    bool operator==(const Allocator<U> &) const noexcept { return true; }
};
} // namespace RowMemory

// The rows of the organization list, kept compact: the catalogue file's bytes
// stay in one buffer and every row holds only offsets into it (16 bytes a
// row), so a catalogue of a million entries loads without a string per cell.
// Text is decoded from Latin-1 when a cell is asked for. The session's columns
// are not kept here: the list takes them from the session's gifts.
class RowStore final
{
public:
    enum class Kind : quint8 { Country, Organization, Empty };

    // Row texts from the catalogue: columns 0, 1, 2 and 6; the rest belong to
    // the donation session and read as "" here.
    static constexpr int ColumnCount = 10;
    static bool isSessionColumn(int column);

    RowStore() = default;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;
    RowStore(RowStore &&) noexcept = default;
    RowStore &operator=(RowStore &&) noexcept = default;

    int size() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    Kind kind(int row) const;
    // A country row is a row whose column 0 text is not empty.
    bool isCountry(int row) const;

    // Cell text; "" for a row or column out of range.
    QString cell(int row, int column) const;
    // The organization id of column 6 (0 for rows without one).
    qint32 id(int row) const;
    // Catalogue bytes of column 0, 1 or 2 when no override replaced them;
    // nullopt for other columns or overridden cells.
    std::optional<QByteArrayView> rawCell(int row, int column) const;

    // Writes a catalogue cell (0, 1, 2 or 6), kept as an override beside the
    // file bytes. Returns false for a row out of range or another column.
    bool setCell(int row, int column, const QString &text);
    bool hasOverride(int row, int column) const;
    bool hasOverrides() const { return !m_overrides.isEmpty(); }
    // Rows with an override, ascending.
    QList<int> overrideRows() const;

    // The country rows as the catalogue gave them (a non-empty name), in
    // row order, collected while the rows were appended; overrides of
    // column 0 are not reflected here.
    const std::vector<int> &countryRows() const { return m_countries; }

    // Lookups for the recall of a session, one pass over the rows each.
    // The catalogue line of an organization row as the file holds it: the
    // eight id characters and the separator before the name, through the
    // line's end; empty for other rows.
    QByteArrayView entryLine(int row) const;
    // The organization rows whose id is one of sortedIds (ascending, no
    // repeats), in row order.
    QList<int> rowsWithIds(const std::vector<qint32> &sortedIds) const;
    // For each name (Latin-1, not empty), the first row up to lastRow whose
    // Organization cell (column 1) equals it; -1 when none.
    QList<int> firstRowsNamed(const QList<QByteArray> &names, int lastRow) const;

    // The row whose catalogue text holds the byte at `offset` of bytes():
    // the last row starting at or before it; -1 before the first row.
    int rowAtOffset(qsizetype offset) const;
    // Where a row's catalogue text starts in bytes().
    quint32 rowStart(int row) const;

    // Building. adoptBytes makes the bytes part of the buffer and returns the
    // offset of their first byte, or nullopt when the buffer would outgrow
    // the 32-bit offsets.
    std::optional<quint32> adoptBytes(const QByteArray &bytes);
    const QByteArray &bytes() const { return m_bytes; }
    // Keeps the memory that adopted bytes live in (taken as raw data, not
    // copied) for as long as the store uses it.
    void keepAlive(std::shared_ptr<const void> owner) { m_owner = std::move(owner); }
    void appendCountry(quint32 start, quint32 length);
    // nameStart..nameStart+nameLength is the name; the type starts two bytes
    // after the name (comma and separator) and runs to lineEnd.
    void appendOrganization(quint32 nameStart, quint32 nameLength, quint32 lineEnd, qint32 id)
    {
        m_rows.push_back(Row{nameStart, lineEnd - nameStart, nameLength, id});
    }
    void appendEmpty();
    void reserve(qsizetype rows);

    // Whether the rows are a whole catalogue: its text read to the end,
    // every line understood, a version line among them. Only then does the
    // list tell which organizations are no longer in the catalogue.
    bool isWholeCatalogue() const { return m_whole; }
    void setWholeCatalogue(bool whole) { m_whole = whole; }

    // Moves the rows of other behind these; false (and nothing changed) when
    // the joined buffer would outgrow the offsets.
    bool append(RowStore &&other);
    bool canAppend(const RowStore &other) const;
    void clear();

    // Approximate heap use, for the benchmark's report.
    qsizetype memoryUse() const;

private:
    struct Row
    {
        quint32 start = 0;
        quint32 length = 0;       // country: name length; organization: up to the line end
        quint32 nameLength = 0;   // or one of the kind markers
        qint32 id = 0;
    };
    static constexpr quint32 CountryMarker = 0xFFFFFFFFu;
    static constexpr quint32 EmptyMarker = 0xFFFFFFFEu;
    static constexpr qsizetype MaxBuffer = 0xFFFFFFF0;

    using Overrides = std::array<std::optional<QString>, 4>;
    static int catalogueSlot(int column);

    QByteArrayView view(quint32 start, quint32 length) const;
    QByteArrayView catalogueBytes(const Row &r, int column) const;

    std::shared_ptr<const void> m_owner;   // where m_bytes lives when adopted as raw data
    QByteArray m_bytes;
    std::vector<Row, RowMemory::Allocator<Row>> m_rows;
    std::vector<int> m_countries;
    QHash<int, Overrides> m_overrides;
    bool m_whole = false;
};

// Latin-1 letter case folding over raw bytes, the way the list compares text.
namespace Latin1Fold {
uchar lower(uchar c);
// Folded needle (Latin-1); nullopt when the text holds a character outside
// Latin-1, which can never match catalogue bytes.
std::optional<QByteArray> foldedNeedle(const QString &text);
bool startsWith(QByteArrayView haystack, QByteArrayView foldedNeedle);
bool contains(QByteArrayView haystack, QByteArrayView foldedNeedle);
// Offset of the first place at or after `from` where the haystack reads as
// the folded needle, -1 when none. Candidates are picked sixteen bytes at a
// time by the needle's first and last byte, so a search of the whole
// catalogue runs at the speed of a plain byte search.
qsizetype indexOf(QByteArrayView haystack, QByteArrayView foldedNeedle, qsizetype from = 0);
// The same with the sixteen-byte scan only, whatever the processor offers
// (the wider scan is picked at run time; tests check both).
qsizetype indexOfNarrow(QByteArrayView haystack, QByteArrayView foldedNeedle, qsizetype from = 0);
} // namespace Latin1Fold
