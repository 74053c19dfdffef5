// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/organizationmodel.h"

#include "catalogue/rowstore.h"

#include <algorithm>
#include <charconv>

namespace {

// Joins the rows of a RowStore with the gifts of a GiftSource into one table and searches it.
// cell() gives the untranslated text of either side; data() adds translated text, money values and
// the country font. Changes to the store are made here together with the model signals they need,
// while the gifts live outside and their changes have to be reported through giftsChanged(). The
// searches scan the store's bytes where they can and compare cell by cell where a text comes from
// a gift or was changed in place.
QString foldText(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Up to 0xFF the folding is that of the byte search, so a cell compared as text matches
        // just as one compared as bytes. One unit gives one unit, so the length never changes.
        out[i] = u <= 0xFF ? QChar(Latin1Fold::lower(static_cast<uchar>(u))) : QChar(text[i]).toLower();
    }
    return out;
}

// The needle must already be folded, as only the cell is folded here. An empty needle matches any
// cell.
bool textMatches(const QString &cell, const QString &foldedNeedle, OrganizationModel::MatchKind kind)
{
    const QString folded = foldText(cell);
    return kind == OrganizationModel::MatchKind::Prefix ? folded.startsWith(foldedNeedle)
                                                        : folded.contains(foldedNeedle);
}

} // namespace

// m_store is never null: it starts as an empty store, and reset() puts an empty one in place of a
// null.
OrganizationModel::OrganizationModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_store(std::make_unique<RowStore>())
{
}

OrganizationModel::~OrganizationModel() = default;

int OrganizationModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_store->size();
}

int OrganizationModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OrganizationModel::data(const QModelIndex &index, int role) const
{
    // This turns away invalid indexes, those of another model and those out of range, so the cases
    // below can use row and column unchecked.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shownCell(index.row(), index.column());
    case RawTextRole:
        return cell(index.row(), index.column());
    case MoneyRole: {
        const Gift *gift = giftAt(index.row());
        if (!gift)
            return {};
        switch (index.column()) {
        case ColAmount: return QVariant::fromValue(gift->amount);
        // Where the cell's text is empty the money value is missing too, so the two roles agree.
        case ColFee: return gift->feeCellEmpty ? QVariant() : QVariant::fromValue(gift->fee);
        case ColCardFee: return gift->cardFee.isZero() ? QVariant() : QVariant::fromValue(gift->cardFee);
        default: return {};
        }
    }
    case RowKindRole:
        return m_store->isCountry(index.row());
    case Qt::FontRole:
        if (m_countryFont.isValid() && m_store->isCountry(index.row()))
            return m_countryFont;
        return {};
    case Qt::AccessibleDescriptionRole:
        // Bold type tells the headings apart on screen; a screen reader says so.
        if (m_store->isCountry(index.row()))
            return tr("country");
        return {};
    default:
        return {};
    }
}

QVariant OrganizationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColCountry: return tr("Country");
    case ColOrganization: return tr("Organization");
    case ColType: return tr("Type");
    case ColAmount: return tr("Amount");
    case ColPool: return tr("D.Pool");
    case ColFrom: return tr("From");
    case ColId: return QStringLiteral("ID");
    case ColRecord: return QString();
    case ColFee: return tr("Fee");
    case ColCardFee: return tr("CC Fee");
    default: return {};
    }
}

Qt::ItemFlags OrganizationModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The list never edits a cell in place.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

int OrganizationModel::count() const
{
    return m_store->size();
}

bool OrganizationModel::isCountryRow(int row) const
{
    return m_store->isCountry(row);
}

QString OrganizationModel::cell(int row, int column) const
{
    if (RowStore::isSessionColumn(column))
        return giftCell(row, column);
    return m_store->cell(row, column);
}

QString OrganizationModel::shownCell(int row, int column) const
{
    // The list shows the delivery and the anonymous donor in the donor's
    // language; the cell text, which the records are made of, stays as it is.
    const Gift *gift = column == ColPool || column == ColFrom ? giftAt(row) : nullptr;
    if (gift && column == ColPool)
        return gift->delivery == Delivery::DonorsPool ? tr("Pool") : tr("Stand-alone");
    // With a gift in hand only ColFrom gets here: ColPool has returned above, and gift is null for
    // the other columns.
    if (gift && gift->from == QLatin1String("Anonymous"))
        return tr("Anonymous");
    return cell(row, column);
}

QString OrganizationModel::giftCell(int row, int column) const
{
    const Gift *gift = giftAt(row);
    if (!gift)
        return {};
    switch (column) {
    case ColAmount: return gift->amount.toFixed2Text();
    case ColPool: return DeliveryText(gift->delivery);
    case ColFrom: return gift->from;
    // The record is made with the fixed words of DeliveryText(), so it does not depend on the
    // language of the list.
    case ColRecord: return GiftRecordText(m_store->cell(row, ColId), *gift);
    case ColFee: return FeeText(*gift);
    case ColCardFee: return CardFeeText(*gift);
    default: return {};
    }
}

const Gift *OrganizationModel::giftAt(int row) const
{
    // The source is asked only about rows the list has now; it may still hold gifts for rows of a
    // longer list that was replaced.
    if (!m_gifts || row < 0 || row >= m_store->size())
        return nullptr;
    return m_gifts->giftAt(row);
}

// The source is not owned, so it has to be replaced or set to null before it is destroyed.
void OrganizationModel::setGiftSource(const GiftSource *source)
{
    if (m_gifts == source)
        return;
    // The old rows are read before the pointer changes, because rows that lose their gift must be
    // redrawn as well. Old gifts in rows 3 and 9 and a new one in row 5 report rows 3 to 9.
    const QList<int> before = sessionRows();
    m_gifts = source;
    QList<int> rows = before + sessionRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    giftsChanged(rows.first(), rows.last());
}

void OrganizationModel::giftsChanged(int firstRow, int lastRow)
{
    // The range is cut to the list: rows 3 to 20 of a ten-row list become 3 to 9. An empty list
    // gives a last row of -1 and so no signal.
    firstRow = qMax(0, firstRow);
    lastRow = qMin(count() - 1, lastRow);
    if (firstRow > lastRow)
        return;
    emit dataChanged(index(firstRow, ColAmount), index(lastRow, ColCardFee));
}

QList<int> OrganizationModel::sessionRows() const
{
    if (!m_gifts)
        return {};
    // The trimming below looks only at the end of the list and so relies on the rows being
    // ascending.
    QList<int> rows = m_gifts->giftRows();
    // Rows of a list already reloaded are not shown.
    while (!rows.isEmpty() && rows.last() >= count())
        rows.removeLast();
    return rows;
}

void OrganizationModel::setCell(int row, int column, const QString &text)
{
    // Session columns belong to the gifts and are refused here. No signal goes out unless the
    // store took the text.
    if (RowStore::isSessionColumn(column) || !m_store->setCell(row, column, text))
        return;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
    if (column == ColCountry) {
        // The row kind and its font follow column 0.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

// Takes over the store; null means an empty list. The gift source stays connected, so its owner
// has to bring the gifts in line with the new rows.
void OrganizationModel::reset(std::unique_ptr<RowStore> store)
{
    beginResetModel();
    m_store = store ? std::move(store) : std::make_unique<RowStore>();
    endResetModel();
}

bool OrganizationModel::appendRows(std::unique_ptr<RowStore> rows)
{
    if (!rows)
        return true;
    // Asked before the insertion is announced, since beginInsertRows() cannot be taken back. On
    // false the model is unchanged.
    if (!m_store->canAppend(*rows))
        return false;
    // Nothing to add counts as success, but it must not reach beginInsertRows(), which needs at
    // least one row.
    if (rows->isEmpty())
        return true;
    const int first = m_store->size();
    // With 100 rows held and 20 to come this announces rows 100 to 119.
    beginInsertRows({}, first, first + rows->size() - 1);
    m_store->append(std::move(*rows));
    endInsertRows();
    return true;
}

void OrganizationModel::clear()
{
    reset(nullptr);
}

const RowStore &OrganizationModel::store() const
{
    return *m_store;
}

void OrganizationModel::setCountryFont(const QVariant &font)
{
    // An invalid variant turns the special font off again, as data() checks for it.
    m_countryFont = font;
    if (count() > 0)
        emit dataChanged(index(0, 0), index(count() - 1, ColumnCount - 1), {Qt::FontRole});
}

// A cell is compared in the cheapest form it has: the store's bytes, then the digits of the id,
// and a built string last. The caller says whether the row holds a gift, so that the source need
// not be asked for each cell.
bool OrganizationModel::cellMatches(int row, int column, const Needle &needle, MatchKind kind, bool hasGift) const
{
    const RowStore &s = *m_store;
    auto matchBytes = [&](QByteArrayView haystack) {
        // A needle outside Latin-1 can never match the file's bytes.
        if (!needle.latin1)
            return false;
        return kind == MatchKind::Prefix ? Latin1Fold::startsWith(haystack, needle.bytes)
                                         : Latin1Fold::contains(haystack, needle.bytes);
    };
    if (const auto raw = s.rawCell(row, column))
        return matchBytes(*raw);
    if (column == ColId && !s.hasOverride(row, ColId)) {
        // Such a row has an empty id cell, which only an empty needle matches.
        if (s.kind(row) != RowStore::Kind::Organization)
            return needle.text.isEmpty();
        // The id text without building a string.
        char buffer[16];
        // A 32-bit id takes at most 11 characters, as in -2147483648, so the buffer always
        // suffices and the result needs no error check.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, s.id(row));
        return matchBytes(QByteArrayView(buffer, result.ptr - buffer));
    }
    if (RowStore::isSessionColumn(column) && !hasGift)
        return needle.text.isEmpty();
    return textMatches(cell(row, column), needle.text, kind);
}

OrganizationModel::Needle OrganizationModel::makeNeedle(const QString &text)
{
    Needle n;
    n.text = foldText(text);
    // When the text does not fit Latin-1, bytes stays empty and latin1 false. The flag has to be
    // checked before bytes is used, since empty bytes would match everything.
    if (auto folded = Latin1Fold::foldedNeedle(text)) {
        n.bytes = *folded;
        n.latin1 = true;
    }
    return n;
}

int OrganizationModel::findMatch(const QString &text, int column, MatchKind kind, int from) const
{
    // AnySubItem stands for the columns from ColOrganization on, so the country column is searched
    // only when asked for by number.
    if (column != AnySubItem && (column < 0 || column >= ColumnCount))
        return -1;
    const Needle needle = makeNeedle(text);
    // The rows with a gift, walked beside the rows: no lookup per cell.
    const QList<int> giftRows = sessionRows();
    auto nextGift = std::lower_bound(giftRows.cbegin(), giftRows.cend(), from);
    for (int row = qMax(0, from); row < m_store->size(); ++row) {
        // The iterator only moves forward. With gifts in rows 4 and 9 and a start at 5 it waits at
        // 9, so rows 5 to 8 count as having no gift.
        while (nextGift != giftRows.cend() && *nextGift < row)
            ++nextGift;
        const bool hasGift = nextGift != giftRows.cend() && *nextGift == row;
        if (column != AnySubItem) {
            if (cellMatches(row, column, needle, kind, hasGift))
                return row;
            continue;
        }
        for (int c = ColOrganization; c < ColumnCount; ++c) {
            if (cellMatches(row, c, needle, kind, hasGift))
                return row;
        }
    }
    return -1;
}

// Expects what findText() has checked: a folded needle that is not empty, a start row inside the
// list and no cells changed in place, as only the original bytes are read.
int OrganizationModel::findTextInBytes(const QByteArray &needle, int from) const
{
    const RowStore &s = *m_store;
    const QByteArrayView bytes(s.bytes());
    qsizetype at = s.rowStart(from);
    while ((at = Latin1Fold::indexOf(bytes, needle, at)) >= 0) {
        int row = s.rowAtOffset(at);
        // Rows without text share their start with the row before them.
        while (row > 0 && s.kind(row) == RowStore::Kind::Empty)
            --row;
        // If the start row has no text, the scan begins in the bytes of the row before it, and
        // hits there must not count.
        if (row >= from) {
            const RowStore::Kind kind = s.kind(row);
            const int column = kind == RowStore::Kind::Country ? ColCountry : ColOrganization;
            if (kind != RowStore::Kind::Empty) {
                const auto cellBytes = s.rawCell(row, column);
                const qsizetype cellStart = cellBytes ? cellBytes->data() - bytes.data() : 0;
                // The whole needle has to lie in the cell. For a name of 10 bytes at offset 100
                // and a needle of 4, a hit at 106 counts and one at 107 does not.
                if (cellBytes && at >= cellStart && at + needle.size() <= cellStart + cellBytes->size())
                    return row;
            }
        }
        // A hit in a type, or across the end of a name: look further on.
        ++at;
    }
    return -1;
}

int OrganizationModel::findText(const QString &text, int from) const
{
    from = qMax(0, from);
    if (from >= m_store->size())
        return -1;
    // Most finds search the catalogue's bytes at once; names changed in
    // place and the empty text take the row-by-row way.
    const auto folded = Latin1Fold::foldedNeedle(text);
    // Without changed cells the names are all in the bytes, so a text outside Latin-1 can have no
    // match and needs no scan.
    if (!text.isEmpty() && !m_store->hasOverrides())
        return folded ? findTextInBytes(*folded, from) : -1;
    const Needle needle = makeNeedle(text);
    for (int row = qMax(0, from); row < m_store->size(); ++row) {
        if (cellMatches(row, ColCountry, needle, MatchKind::Contains, false)
            || cellMatches(row, ColOrganization, needle, MatchKind::Contains, false))
            return row;
    }
    return -1;
}

namespace {

// The decimal text of a 32-bit id (a "-" before a negative one, no leading
// zeros) begins with the needle exactly when the id lies in one of a few
// ranges: "45" is 45, 450 to 459, 4500 to 4599 and so on.
struct IdPrefixRanges
{
    bool negative = false;
    int count = 0;
    // Sizes without the sign, in 64 bits, because the smallest id, -2147483648, has no positive
    // 32-bit counterpart.
    qint64 low[12] = {};
    qint64 high[12] = {};

    bool holds(qint32 id) const
    {
        if ((id < 0) != negative)
            return false;
        // Widened before it is negated; negating the smallest id in 32 bits would overflow.
        const qint64 value = negative ? -qint64(id) : qint64(id);
        for (int i = 0; i < count; ++i) {
            if (value >= low[i] && value <= high[i])
                return true;
        }
        return false;
    }
};

// nullopt when no id's text can begin with the needle.
std::optional<IdPrefixRanges> idPrefixRanges(QByteArrayView needle)
{
    IdPrefixRanges ranges;
    if (!needle.isEmpty() && needle.front() == '-') {
        ranges.negative = true;
        needle = needle.sliced(1);
    }
    for (const char c : needle) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    constexpr qint64 Largest = qint64(1) << 31;   // the size of the smallest id
    if (needle.isEmpty()) {
        if (!ranges.negative)
            return std::nullopt;
        // A lone "-" begins the text of each negative id, so the range covers sizes from 1 to
        // 2147483648.
        ranges.low[0] = 1;
        ranges.high[0] = Largest;
        ranges.count = 1;
        return ranges;
    }
    if (needle.front() == '0') {
        // Only the id 0 itself is written with a leading zero.
        if (needle.size() != 1 || ranges.negative)
            return std::nullopt;
        // low[0] and high[0] are still zero, so this one range holds just the id 0.
        ranges.count = 1;
        return ranges;
    }
    // The largest size, 2147483648, has ten digits. The limit also keeps the sum below within 64
    // bits.
    if (needle.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : needle)
        value = value * 10 + (c - '0');
    // For "45" the scales 1, 10 and 100 give 45 to 45, 450 to 459 and 4500 to 4599, and the last
    // range starts at 450000000. A high end may pass the largest id without harm. A value above
    // Largest leaves count at 0, and holds() then refuses every id.
    for (qint64 scale = 1; ranges.count < 12 && value * scale <= Largest; scale *= 10) {
        ranges.low[ranges.count] = value * scale;
        ranges.high[ranges.count] = (value + 1) * scale - 1;
        ++ranges.count;
    }
    return ranges;
}

} // namespace

int OrganizationModel::findIdPrefix(const QByteArray &needle, int endRow) const
{
    // The needle is parsed once, so a row costs a few comparisons instead of writing out its id.
    const auto ranges = idPrefixRanges(needle);
    if (!ranges)
        return -1;
    const RowStore &s = *m_store;
    const bool overrides = s.hasOverrides();
    for (int row = 0; row < endRow; ++row) {
        // An id changed in place is passed over, as its old number no longer counts;
        // findPrefixThenName() has already compared its text.
        if (s.kind(row) == RowStore::Kind::Organization && ranges->holds(s.id(row))
            && !(overrides && s.hasOverride(row, ColId)))
            return row;
    }
    return -1;
}

// One scan over the bytes of the rows before endRow. Each occurrence of the
// needle is judged in the row it falls in: at the start of the name or the
// type it is a prefix hit and ends the scan; inside the name it is the name
// search's hit (the first one at or after `from` is kept). Either way the
// rest of that row can hold only the type's start, which is compared in
// place, and the scan goes on at the next row.
OrganizationModel::FindHit OrganizationModel::scanPrefixAndName(const QByteArray &needle, int from, int endRow) const
{
    const RowStore &s = *m_store;
    FindHit nameHit;
    if (s.isEmpty() || endRow <= 0)
        return nameHit;
    const QByteArrayView bytes(s.bytes());
    const char *base = bytes.data();
    const qsizetype m = needle.size();
    const bool overrides = s.hasOverrides();
    // Rows without text share their start with the row before them.
    auto nextRowWithText = [&](int row) {
        while (row < s.size() && s.kind(row) == RowStore::Kind::Empty)
            ++row;
        return row;
    };
    // If endRow has no text, its start is that of the row before it, and ending there would cut
    // off that row's bytes. The limit is therefore the start of the next row with text.
    const int stop = nextRowWithText(endRow);
    const QByteArrayView haystack = bytes.first(stop < s.size() ? qsizetype(s.rowStart(stop)) : bytes.size());
    // The scan starts at the top whatever `from` is, because a prefix hit counts in any row;
    // `from` limits only the name hits.
    qsizetype at = s.rowStart(0);
    while ((at = Latin1Fold::indexOf(haystack, needle, at)) >= 0) {
        int row = s.rowAtOffset(at);
        while (row > 0 && s.kind(row) == RowStore::Kind::Empty)
            --row;
        if (row >= 0 && s.kind(row) == RowStore::Kind::Organization) {
            if (!(overrides && s.hasOverride(row, ColOrganization))) {
                const QByteArrayView name = *s.rawCell(row, ColOrganization);
                const qsizetype nameStart = name.data() - base;
                if (at + m <= nameStart + name.size()) {
                    if (at == nameStart)
                        return {row, true};
                    // The first name hit is kept, but the scan goes on, since a prefix hit in a
                    // later row still wins over it.
                    if (nameHit.row < 0 && row >= from)
                        nameHit.row = row;
                }
            }
            if (!(overrides && s.hasOverride(row, ColType))) {
                const QByteArrayView type = *s.rawCell(row, ColType);
                // `at` is the first occurrence in this row, so if it lies past the type's start,
                // the type cannot begin with the needle. The direct comparison is needed because a
                // name hit may come first: "art" is found inside "Smart Aid" before the type
                // "Arts" is reached.
                if (type.size() >= m && at <= type.data() - base && Latin1Fold::startsWith(type, needle))
                    return {row, true};
            }
        }
        const int next = nextRowWithText(row + 1);
        if (next >= s.size())
            break;
        at = s.rowStart(next);
    }
    return nameHit;
}

OrganizationModel::FindHit OrganizationModel::findPrefixThenName(const QString &text, bool countryColumn,
                                                                 int from) const
{
    // Each step below looks only at rows before the best prefix hit so far, so the lowest row wins
    // whichever kind of cell it was found in.
    from = qMax(0, from);
    const int column = countryColumn ? int(ColCountry) : AnySubItem;
    if (text.isEmpty()) {
        // Matches at once; the row-by-row search says where.
        const int row = findMatch(text, column, MatchKind::Prefix, 0);
        // The country search ends here even without a hit; it has no second search inside the
        // names.
        if (row >= 0 || countryColumn)
            return {row, row >= 0};
        return {findMatch(text, ColOrganization, MatchKind::Contains, from), false};
    }
    const RowStore &s = *m_store;
    const Needle needle = makeNeedle(text);
    const QList<int> giftRows = sessionRows();
    const QList<int> changedRows = s.hasOverrides() ? s.overrideRows() : QList<int>();

    // Cells held as text (the gifts, cells changed in place) are few; they
    // are compared as the row-by-row search compares them.
    QList<int> textRows = giftRows + changedRows;
    // Sorted, so that the first match is the lowest row, and without duplicates, so that a row
    // with both a gift and a changed cell is compared once.
    std::sort(textRows.begin(), textRows.end());
    textRows.erase(std::unique(textRows.begin(), textRows.end()), textRows.end());
    int prefixRow = -1;
    for (const int row : std::as_const(textRows)) {
        const bool hasGift = std::binary_search(giftRows.cbegin(), giftRows.cend(), row);
        bool match = false;
        if (countryColumn) {
            match = cellMatches(row, ColCountry, needle, MatchKind::Prefix, hasGift);
        } else {
            for (int c = ColOrganization; c < ColumnCount && !match; ++c)
                match = cellMatches(row, c, needle, MatchKind::Prefix, hasGift);
        }
        if (match) {
            prefixRow = row;
            break;
        }
    }

    if (countryColumn) {
        // Only country rows have text in column 0.
        if (needle.latin1) {
            for (const int row : s.countryRows()) {
                // A country at or below the hit already found cannot improve on it; this relies on
                // countryRows() being ascending.
                if (prefixRow >= 0 && row >= prefixRow)
                    break;
                if (!s.hasOverride(row, ColCountry) && Latin1Fold::startsWith(*s.rawCell(row, ColCountry), needle.bytes)) {
                    prefixRow = row;
                    break;
                }
            }
        }
        return {prefixRow, prefixRow >= 0};
    }

    int nameRow = -1;
    // A needle outside Latin-1 can match only cells held as text, so the id and byte searches are
    // left out.
    if (needle.latin1) {
        int endRow = prefixRow >= 0 ? prefixRow : s.size();
        const int idRow = findIdPrefix(needle.bytes, endRow);
        // If a gift's cell matched in row 40, the ids of rows 0 to 39 are searched; an id hit in
        // row 12 then leaves rows 0 to 11 for the byte scan.
        if (idRow >= 0)
            prefixRow = endRow = idRow;
        const FindHit hit = scanPrefixAndName(needle.bytes, from, endRow);
        // This hit lies above any prefix row found before, so it is the answer.
        if (hit.prefix)
            return hit;
        nameRow = hit.row;
    }
    // A prefix hit wins even when a name containing the text stands in an earlier row. Only
    // without one is nameRow used, and then the scan has covered the whole list.
    if (prefixRow >= 0)
        return {prefixRow, true};
    // The byte scan passed over names changed in place, so they are compared here. With a name hit
    // in row 30, a changed name that matches in row 18 takes its place if `from` is 18 or less.
    for (const int row : std::as_const(changedRows)) {
        if (nameRow >= 0 && row >= nameRow)
            break;
        if (row >= from && s.hasOverride(row, ColOrganization)
            && cellMatches(row, ColOrganization, needle, MatchKind::Contains, false)) {
            nameRow = row;
            break;
        }
    }
    return {nameRow, false};
}
