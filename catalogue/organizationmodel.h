// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/gift.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

class RowStore;

// The organization list: country rows and organization rows in file order,
// ten columns. Columns 0, 1, 2 and 6 come from the catalogue; 3, 4, 5, 7, 8
// and 9 show the donation session's gifts, which the session keeps (the list
// only reads them through its GiftSource). Country rows are the rows whose
// column 0 text is not empty.
class OrganizationModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrganizationModel)

public:
    enum Column {
        ColCountry = 0,
        ColOrganization = 1,
        ColType = 2,
        ColAmount = 3,
        ColPool = 4,
        ColFrom = 5,
        ColId = 6,
        ColRecord = 7,
        ColFee = 8,
        ColCardFee = 9,
        ColumnCount = 10
    };
    enum Role {
        RowKindRole = Qt::UserRole,   // bool: true for a country row
        RawTextRole,                   // cell text, as display
        MoneyRole                      // Money of the Amount, Fee and CC Fee cells of a gift
    };

    explicit OrganizationModel(QObject *parent = nullptr);
    ~OrganizationModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Plain access; out-of-range reads give "".
    int count() const;
    bool isCountryRow(int row) const;
    QString cell(int row, int column) const;
    // Replaces a catalogue cell (0, 1, 2 or 6) and emits dataChanged; the
    // session columns cannot be written here.
    void setCell(int row, int column, const QString &text);

    // The gifts shown in the session columns; nullptr shows none. The source
    // must outlive the model or be unset first.
    void setGiftSource(const GiftSource *source);
    const GiftSource *giftSource() const { return m_gifts; }
    // The gift of a row, nullptr when none.
    const Gift *giftAt(int row) const;
    // The source tells the list which rows' gifts changed.
    void giftsChanged(int firstRow, int lastRow);
    void giftChanged(int row) { giftsChanged(row, row); }
    // Rows that hold a gift (ascending); cheap, no scan of all rows.
    QList<int> sessionRows() const;

    // Replaces the whole content (one model reset).
    void reset(std::unique_ptr<RowStore> store);
    // Appends the rows of `rows` behind the present ones (one insertion);
    // false, and nothing added, when the joined text would not fit.
    bool appendRows(std::unique_ptr<RowStore> rows);
    void clear();
    const RowStore &store() const;

    // First row at or after `from` whose organization (or country) text
    // contains `text`, case-insensitive; -1 when none.
    int findText(const QString &text, int from = 0) const;

    // General search over one column, or over columns 1 to 9 (the sub-items,
    // hidden ones included) with AnySubItem: first row at or after `from`
    // whose cell begins with / contains `text`, ignoring letter case
    // (Latin-1); -1 when none. Compares the catalogue bytes in place.
    enum class MatchKind { Prefix, Contains };
    static constexpr int AnySubItem = -1;
    int findMatch(const QString &text, int column, MatchKind kind, int from = 0) const;

    // One press of Find: the first row from the top whose column 0 (country
    // column) or any sub-item begins with `text`; failing that, outside the
    // country column, the first row at or after `from` whose organization
    // name contains it. The same rows as findMatch's prefix search followed
    // by its name search, found in one scan of the catalogue's bytes that
    // stops at the first hit.
    struct FindHit
    {
        int row = -1;          // -1: nothing found
        bool prefix = false;   // found by the prefix search
    };
    FindHit findPrefixThenName(const QString &text, bool countryColumn, int from) const;

    // The font of country rows (Qt::FontRole), held as a QVariant so that
    // this model needs no GUI library; the window sets a bold QFont.
    void setCountryFont(const QVariant &font);

private:
    struct Needle
    {
        QString text;        // folded, for cells held as strings
        QByteArray bytes;    // folded Latin-1, for the catalogue bytes
        bool latin1 = false;
    };
    static Needle makeNeedle(const QString &text);
    bool cellMatches(int row, int column, const Needle &needle, MatchKind kind, bool hasGift) const;
    QString shownCell(int row, int column) const;
    QString giftCell(int row, int column) const;
    int findTextInBytes(const QByteArray &needle, int from) const;
    int findIdPrefix(const QByteArray &needle, int endRow) const;
    FindHit scanPrefixAndName(const QByteArray &needle, int from, int endRow) const;

    std::unique_ptr<RowStore> m_store;
    const GiftSource *m_gifts = nullptr;
    QVariant m_countryFont;
};
