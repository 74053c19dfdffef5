// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"
#include "records/givingstatement.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class OrganizationModel;

// A calendar year of the history at a glance: the gifts summed by month, by
// organization and by country. Made from the year's statement, so the
// history is read one way only; every sum is checked, and one that
// overflowed is nullopt and shown as such, never clipped.

struct YearFigure
{
    QString label;
    std::optional<Money> amount;
    friend bool operator==(const YearFigure &, const YearFigure &) = default;
};

struct YearInGiving
{
    // Beyond this many organizations (or countries) the smaller ones are
    // summed into one last figure, so a chart stays readable.
    static constexpr int TopCount = 10;

    int year = 0;
    QList<YearFigure> months;           // twelve, January first
    QList<YearFigure> organizations;    // largest first; "the rest" last when there are more than ten
    QList<YearFigure> countries;        // the same for countries
    std::optional<Money> total;         // the year's gifts
    int giftCount = 0;

    bool isEmpty() const { return giftCount == 0; }
};

// The country of each organization name asked for; a name missing from the
// answer has no known country.
using CountryLookup = std::function<QHash<QString, QString>(const QSet<QString> &organizations)>;

YearInGiving YearInGivingOf(const YearStatement &statement, const CountryLookup &countryOf = {});

// The countries of the named organizations in the list: the nearest country
// row at or above each one's first row, in one walk over the rows.
QHash<QString, QString> CountriesInList(const OrganizationModel &model, const QSet<QString> &organizations);

// The figures with more than TopCount entries cut to the largest ones and
// one figure labelled restLabel for the others (ties by label). Sorted
// largest first either way.
QList<YearFigure> TopFiguresAndRest(QList<YearFigure> figures, const QString &restLabel);

// What the main window's status area shows for the year: "Given this year:
// $1,234.00 of $5,000.00 (25%)" with a goal, "Given this year: $1,234.00"
// without one, and nothing when nothing was given and no goal is set.
QString YearGoalStatusText(const std::optional<Money> &given, const std::optional<Money> &goal);
// The gifts of that calendar year in the history (nullopt on overflow).
std::optional<Money> GivenInYear(const GivingHistory &history, int year);

// What the donor typed as a goal: empty clears it; an amount ("5000",
// "$5,000.00") above zero sets it, rounded to cents; anything else is not
// a goal.
struct GoalInput
{
    enum class Kind { Cleared, Set, Invalid };
    Kind kind = Kind::Invalid;
    Money goal;
};
GoalInput ReadGoalInput(const QString &typed);
