// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/yearingiving.h"

#include "catalogue/organizationmodel.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Sums a calendar year's gifts by month, organization and country, and handles the status text and
// typed goal that go with the yearly total. A statement is walked once for its organization names,
// whose countries are looked up together, and again for the sums, which are then sorted and
// shortened. An empty optional stands for an overflowed sum: addChecked hands it on without
// adding, so later gifts cannot bring that sum back, while the other sums go on.
std::optional<Money> addChecked(const std::optional<Money> &sum, Money amount)
{
    return sum ? sum->checkedAdd(amount) : std::nullopt;
}

// A sum that overflowed counts as the largest: it is surely not small.
bool largerFirst(const YearFigure &a, const YearFigure &b)
{
    if (a.amount != b.amount) {
        if (!a.amount || !b.amount)
            return !a.amount;
        return *a.amount > *b.amount;
    }
    // Equal amounts, two overflowed sums included, are ordered by label, because std::sort does
    // not keep the input order of ties.
    return a.label < b.label;
}

// The sums per label in first-seen order.
class FigureSums
{
public:
    // m_index holds each label's position in m_figures, which stays valid because figures are only
    // appended. Adding 5 for A, 3 for B and 2 for A gives A 7, then B 3.
    void add(const QString &label, Money amount)
    {
        auto it = m_index.constFind(label);
        if (it == m_index.constEnd()) {
            it = m_index.insert(label, m_figures.size());
            m_figures.append({label, Money()});
        }
        YearFigure &figure = m_figures[*it];
        figure.amount = addChecked(figure.amount, amount);
    }
    QList<YearFigure> figures() const { return m_figures; }

private:
    QHash<QString, qsizetype> m_index;
    QList<YearFigure> m_figures;
};

} // namespace

// Twelve figures come back as eleven: the ten largest and one sum of the last two. Ten or fewer
// come back sorted, with no rest figure.
QList<YearFigure> TopFiguresAndRest(QList<YearFigure> figures, const QString &restLabel)
{
    std::sort(figures.begin(), figures.end(), largerFirst);
    if (figures.size() <= YearInGiving::TopCount)
        return figures;
    YearFigure rest{restLabel, Money()};
    // Overflowed sums sort first, so one gets this far only when more than ten figures overflowed;
    // the rest is then empty too and stays so.
    for (qsizetype i = YearInGiving::TopCount; i < figures.size(); ++i)
        rest.amount = figures[i].amount ? addChecked(rest.amount, *figures[i].amount) : std::nullopt;
    figures.resize(YearInGiving::TopCount);
    figures.append(rest);
    return figures;
}

YearInGiving YearInGivingOf(const YearStatement &statement, const CountryLookup &countryOf)
{
    YearInGiving year;
    year.year = statement.year;
    year.total = statement.totals.given;
    const QLocale locale;
    for (int month = 1; month <= 12; ++month)
        year.months.append({locale.standaloneMonthName(month, QLocale::ShortFormat), Money()});

    QSet<QString> names;
    for (const StatementCheckout &c : statement.checkouts) {
        for (const StatementGift &g : c.gifts)
            names.insert(g.organization);
    }
    // Without a lookup or without names the table is empty, and the gifts are all summed under the
    // unknown-country label.
    const QHash<QString, QString> countries = countryOf && !names.isEmpty() ? countryOf(names)
                                                                            : QHash<QString, QString>();
    const QString unknownCountry = QCoreApplication::translate("YearInGiving", "Country not known");
    FigureSums byOrganization;
    FigureSums byCountry;
    for (const StatementCheckout &c : statement.checkouts) {
        // A checkout without a valid date has no month to index, and skipping it here also keeps
        // its gifts out of the count and the other sums. The total is the statement's own and is
        // not affected.
        if (!c.date.isValid())
            continue;
        YearFigure &month = year.months[c.date.month() - 1];
        for (const StatementGift &g : c.gifts) {
            ++year.giftCount;
            month.amount = addChecked(month.amount, g.amount);
            byOrganization.add(g.organization, g.amount);
            byCountry.add(countries.value(g.organization, unknownCountry), g.amount);
        }
    }
    year.organizations = TopFiguresAndRest(byOrganization.figures(), QCoreApplication::translate("YearInGiving", "All other organizations"));
    year.countries = TopFiguresAndRest(byCountry.figures(), QCoreApplication::translate("YearInGiving", "All other countries"));
    return year;
}

QHash<QString, QString> CountriesInList(const OrganizationModel &model, const QSet<QString> &organizations)
{
    QHash<QString, QString> countries;
    QString country;
    const int rows = model.count();
    // The walk ends once each name asked for has a country; an empty set reads no row at all.
    for (int row = 0; row < rows && countries.size() < organizations.size(); ++row) {
        if (model.isCountryRow(row)) {
            // Holds for the rows below until the next country row, so the order of the rows
            // matters.
            country = model.cell(row, OrganizationModel::ColCountry);
            continue;
        }
        const QString name = model.cell(row, OrganizationModel::ColOrganization);
        if (!country.isEmpty() && organizations.contains(name) && !countries.contains(name))
            countries.insert(name, country);
    }
    return countries;
}

// An invalid QDate has year 0, so undated checkouts do not count towards a real year.
std::optional<Money> GivenInYear(const GivingHistory &history, int year)
{
    std::optional<Money> given = Money();
    for (const StatementCheckout &c : history.checkouts()) {
        if (c.date.year() != year)
            continue;
        for (const StatementGift &g : c.gifts)
            given = addChecked(given, g.amount);
    }
    return given;
}

QString YearGoalStatusText(const std::optional<Money> &given, const std::optional<Money> &goal)
{
    // An overflowed sum is not "nothing given": it still gets a text, but no percentage.
    const bool nothingGiven = given && given->isZero();
    if (!goal) {
        if (nothingGiven)
            return {};
        return QCoreApplication::translate("YearInGiving", "Given this year: %1").arg(StatementMoneyText(given));
    }
    if (!given)
        return QCoreApplication::translate("YearInGiving", "Given this year: %1 of %2").arg(StatementMoneyText(given), StatementMoneyText(goal));
    // Through double: a share needs no ten-thousandth, and the product of
    // two large amounts would not fit in 64 bits.
    const double share = std::floor(given->toDouble() / goal->toDouble() * 100.0 + 0.5);
    // For 1,234 of 5,000 the share is 24.68; adding 0.5 and rounding down shows 25. Giving more
    // than the goal shows over 100.
    return QCoreApplication::translate("YearInGiving", "Given this year: %1 of %2 (%3%)")
        .arg(StatementMoneyText(given), StatementMoneyText(goal), QString::number(share, 'f', 0));
}

GoalInput ReadGoalInput(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {GoalInput::Kind::Cleared, Money()};
    // The dollar sign goes before the sign check, so "$-5" is turned down just like "-5".
    if (text.startsWith(QLatin1Char('$')))
        text = text.mid(1).trimmed();
    // Only ordinary decimal notation; the lenient reading would take "12abc"
    // for 12 and "1,000" for 1.
    if (!Numbers::isNumeric(text) || text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
        return {};
    // Commas must be gone before the value is read: "1,000" becomes "1000" and not 1.
    text.remove(QLatin1Char(','));
    const std::optional<Money> amount = Money::fromValueText(text);
    const std::optional<Money> cents = amount ? amount->roundedToCents() : std::nullopt;
    // Tested after rounding, so a tiny amount that rounds to zero cents is no goal either.
    if (!cents || *cents <= Money())
        return {};
    return {GoalInput::Kind::Set, *cents};
}
