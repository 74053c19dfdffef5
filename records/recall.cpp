// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/recall.h"

#include "catalogue/catalogue.h"
#include "catalogue/rowstore.h"
#include "core/textfile.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An id of plain decimal digits: only entry lines can begin with it, and
// every entry line before the list stopped loading is a row.
bool isRowId(const QString &id)
{
    return !id.isEmpty()
        && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The id a row of this line holds: the loader reads the line's first eight
// characters, and a line beginning with id and "," gives the number of id's
// first eight digits.
qint32 rowIdOf(const QString &id)
{
    return QStringView(id).left(8).toInt();
}

struct ListState
{
    const RowStore &rows;
    QString cataloguePath;
    // The row whose own line gave a name, when its cell shows that name: no
    // row after it can be the first of that name.
    QHash<QString, int> lastRowFor;
};

QList<std::optional<QString>> namesOf(ListState &state, const QStringList &ids)
{
    QList<std::optional<QString>> names(ids.size());
    QList<bool> settled(ids.size(), false);
    QHash<qint32, QList<qsizetype>> byRowId;
    std::vector<qint32> rowIds;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (!isRowId(ids[i]))
            continue;
        byRowId[rowIdOf(ids[i])].append(i);
        rowIds.push_back(rowIdOf(ids[i]));
    }
    std::sort(rowIds.begin(), rowIds.end());
    rowIds.erase(std::unique(rowIds.begin(), rowIds.end()), rowIds.end());

    for (const int row : state.rows.rowsWithIds(rowIds)) {
        const QByteArrayView line = state.rows.entryLine(row);
        const qsizetype first = line.indexOf(',');
        if (first < 0)
            continue;
        const QByteArrayView before = line.first(first);
        for (const qsizetype i : byRowId.value(state.rows.id(row))) {
            if (settled[i] || before != QByteArrayView(ids[i].toLatin1()))
                continue;
            // The first line with the id decides, a name or none.
            settled[i] = true;
            const qsizetype second = line.sliced(first + 1).indexOf(',');
            if (second <= 0)
                continue;
            const QByteArrayView name = line.sliced(first + 1, second);
            names[i] = QString::fromLatin1(name);
            const auto cell = state.rows.rawCell(row, 1);
            if (cell && *cell == name)
                state.lastRowFor.insert(*names[i], qMin(row, state.lastRowFor.value(*names[i], row)));
        }
    }

    QStringList unsettled;
    QList<qsizetype> where;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (!settled[i]) {
            unsettled.append(ids[i]);
            where.append(i);
        }
    }
    if (unsettled.isEmpty())
        return names;
    // Not in the loaded rows: the file, as the recall has always read it.
    const auto bytes = TextFile::readBytes(state.cataloguePath, CatalogueReadLimit);
    if (!bytes)
        return names;
    const QList<std::optional<QString>> fromFile = LookupCatalogueNames(*bytes, unsettled);
    for (qsizetype k = 0; k < where.size(); ++k)
        names[where[k]] = fromFile[k];
    return names;
}

QList<int> firstRowsOf(const ListState &state, const QStringList &names)
{
    QList<QByteArray> wanted;
    int lastRow = -1;
    for (const QString &name : names) {
        // Names come from the 8-bit catalogue: Latin-1 throughout.
        wanted.append(name.toLatin1());
        lastRow = qMax(lastRow, state.lastRowFor.value(name, state.rows.size() - 1));
    }
    return state.rows.firstRowsNamed(wanted, lastRow);
}

} // namespace

RecallLookups ListRecallLookups(const RowStore &rows, const QString &cataloguePath)
{
    auto state = std::make_shared<ListState>(ListState{rows, cataloguePath, {}});
    RecallLookups lookups;
    lookups.names = [state](const QStringList &ids) { return namesOf(*state, ids); };
    lookups.firstRows = [state](const QStringList &names) { return firstRowsOf(*state, names); };
    return lookups;
}

std::optional<RecallPlan> PlanRecallOnList(const QString &lastSession, const RowStore &rows,
                                           const QString &cataloguePath)
{
    return PlanRecall(lastSession, ListRecallLookups(rows, cataloguePath));
}
