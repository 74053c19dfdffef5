#include "catalogue/organizationmodel.h"

#include "catalogue/rowstore.h"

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
        return m_store->cell(index.row(), index.column());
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
    return m_store->cell(row, column);
}

void OrganizationModel::setCell(int row, int column, const QString &text)
{
    if (!m_store->setCell(row, column, text))
        return;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
    if (column == ColCountry) {
        // The row kind and its font follow column 0.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

void OrganizationModel::clearSessionCells()
{
    const QList<int> rows = m_store->clearSessionCells();
    if (rows.isEmpty())
        return;
    emit dataChanged(index(rows.first(), ColAmount), index(rows.last(), ColCardFee));
}

QList<int> OrganizationModel::sessionRows() const
{
    return m_store->sessionRows();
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

bool OrganizationModel::cellMatches(int row, int column, const Needle &needle, MatchKind kind) const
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
    if (RowStore::isSessionColumn(column) && !s.hasSessionCells(row))
        return needle.text.isEmpty();
    return textMatches(s.cell(row, column), needle.text, kind);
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
    for (int row = qMax(0, from); row < m_store->size(); ++row) {
        if (column != AnySubItem) {
            if (cellMatches(row, column, needle, kind))
                return row;
            continue;
        }
        for (int c = ColOrganization; c < ColumnCount; ++c) {
            if (cellMatches(row, c, needle, kind))
                return row;
        }
    }
    return -1;
}

int OrganizationModel::findText(const QString &text, int from) const
{
    const Needle needle = makeNeedle(text);
    for (int row = qMax(0, from); row < m_store->size(); ++row) {
        if (cellMatches(row, ColCountry, needle, MatchKind::Contains)
            || cellMatches(row, ColOrganization, needle, MatchKind::Contains))
            return row;
    }
    return -1;
}
