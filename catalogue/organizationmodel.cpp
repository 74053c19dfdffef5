#include "catalogue/organizationmodel.h"

#include "catalogue/rowstore.h"

#include <algorithm>
#include <charconv>

namespace {

QString foldText(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        out[i] = u <= 0xFF ? QChar(Latin1Fold::lower(static_cast<uchar>(u))) : QChar(text[i]).toLower();
    }
    return out;
}

bool textMatches(const QString &cell, const QString &foldedNeedle, OrganizationModel::MatchKind kind)
{
    const QString folded = foldText(cell);
    return kind == OrganizationModel::MatchKind::Prefix ? folded.startsWith(foldedNeedle)
                                                        : folded.contains(foldedNeedle);
}

} // namespace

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
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case RawTextRole:
        return cell(index.row(), index.column());
    case MoneyRole: {
        const Gift *gift = giftAt(index.row());
        if (!gift)
            return {};
        switch (index.column()) {
        case ColAmount: return QVariant::fromValue(gift->amount);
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
            return QStringLiteral("country");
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
    case ColCountry: return QStringLiteral("Country");
    case ColOrganization: return QStringLiteral("Organization");
    case ColType: return QStringLiteral("Type");
    case ColAmount: return QStringLiteral("Amount");
    case ColPool: return QStringLiteral("D.Pool");
    case ColFrom: return QStringLiteral("From");
    case ColId: return QStringLiteral("ID");
    case ColRecord: return QString();
    case ColFee: return QStringLiteral("Fee");
    case ColCardFee: return QStringLiteral("CC Fee");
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

QString OrganizationModel::giftCell(int row, int column) const
{
    const Gift *gift = giftAt(row);
    if (!gift)
        return {};
    switch (column) {
    case ColAmount: return gift->amount.toFixed2Text();
    case ColPool: return DeliveryText(gift->delivery);
    case ColFrom: return gift->from;
    case ColRecord: return GiftRecordText(m_store->cell(row, ColId), *gift);
    case ColFee: return FeeText(*gift);
    case ColCardFee: return CardFeeText(*gift);
    default: return {};
    }
}

const Gift *OrganizationModel::giftAt(int row) const
{
    if (!m_gifts || row < 0 || row >= m_store->size())
        return nullptr;
    return m_gifts->giftAt(row);
}

void OrganizationModel::setGiftSource(const GiftSource *source)
{
    if (m_gifts == source)
        return;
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
    QList<int> rows = m_gifts->giftRows();
    // Rows of a list already reloaded are not shown.
    while (!rows.isEmpty() && rows.last() >= count())
        rows.removeLast();
    return rows;
}

void OrganizationModel::setCell(int row, int column, const QString &text)
{
    if (RowStore::isSessionColumn(column) || !m_store->setCell(row, column, text))
        return;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
    if (column == ColCountry) {
        // The row kind and its font follow column 0.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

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
    if (!m_store->canAppend(*rows))
        return false;
    if (rows->isEmpty())
        return true;
    const int first = m_store->size();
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
    m_countryFont = font;
    if (count() > 0)
        emit dataChanged(index(0, 0), index(count() - 1, ColumnCount - 1), {Qt::FontRole});
}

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
        if (s.kind(row) != RowStore::Kind::Organization)
            return needle.text.isEmpty();
        // The id text without building a string.
        char buffer[16];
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
    if (auto folded = Latin1Fold::foldedNeedle(text)) {
        n.bytes = *folded;
        n.latin1 = true;
    }
    return n;
}

int OrganizationModel::findMatch(const QString &text, int column, MatchKind kind, int from) const
{
    if (column != AnySubItem && (column < 0 || column >= ColumnCount))
        return -1;
    const Needle needle = makeNeedle(text);
    // The rows with a gift, walked beside the rows: no lookup per cell.
    const QList<int> giftRows = sessionRows();
    auto nextGift = std::lower_bound(giftRows.cbegin(), giftRows.cend(), from);
    for (int row = qMax(0, from); row < m_store->size(); ++row) {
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
        if (row >= from) {
            const RowStore::Kind kind = s.kind(row);
            const int column = kind == RowStore::Kind::Country ? ColCountry : ColOrganization;
            if (kind != RowStore::Kind::Empty) {
                const auto cellBytes = s.rawCell(row, column);
                const qsizetype cellStart = cellBytes ? cellBytes->data() - bytes.data() : 0;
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
