// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "records/givingstatement.h"
#include "records/yearingiving.h"

#include <QLocale>
#include <QTest>

#include <limits>
#include <memory>

// Checks the yearly summary of giving. Most of the way runs through history text built here, which
// GivingHistory parses, statementFor cuts to one year and YearInGivingOf sums into months,
// organizations, countries and a total. Amounts are optional, and an absent one means that the sum
// overflowed. Further tests take the ranking, the country lookup, the status text and the reading
// of a typed goal one at a time.
Q_DECLARE_METATYPE(Money)
Q_DECLARE_METATYPE(std::optional<Money>)
Q_DECLARE_METATYPE(QList<YearFigure>)

namespace {

const QString Indent(13, QLatin1Char(' '));

struct Gift
{
    const char *organization;
    const char *amount;   // as the history writes it
};

// Builds one checkout as text: a heading with the time, a transaction line, a line for each gift,
// a payment line and a blank line to end it. Checkouts can therefore be joined with + into one
// history. Budget and payment are fixed at $100 whatever the gifts add up to; the expected sums
// below come from the gift lines alone.
QString checkout(const char *dateTime, std::initializer_list<Gift> gifts)
{
    QString text = QStringLiteral("-- %1\r\n").arg(QLatin1String(dateTime));
    text += Indent + QStringLiteral("Transaction ID: T1-1-2025 - Budget: $100\r\n");
    // One arg call fills both places in a single pass, so a percent sign and digit inside a name
    // would not be taken for a place. Names are read as UTF-8 because Mu Müller is not ASCII.
    for (const Gift &g : gifts)
        text += Indent + QStringLiteral("Organization: %1 -  Amount: $%2 -  From: Donor -  Method: Pool\r\n")
                             .arg(QString::fromUtf8(g.organization), QLatin1String(g.amount));
    text += Indent + QStringLiteral("Payment: $100.00 - ALV Fee: $ 0. - CC Fee: $.\r\n\r\n");
    return text;
}

// Gifts on both sides of both ends of 2025, and twelve organizations in it.
QString yearFixture()
{
    // The first and last checkouts lie outside 2025, each within a minute of its edge. Both go to
    // Alpha Aid, so letting either one in would change that organization's 100.66 as well as the
    // year's 409.00.
    return checkout("12-31-2024 @ 23:59", {{"Alpha Aid", "500.00"}})
        + checkout("01-01-2025 @ 00:00", {{"Alpha Aid", "100.00"}, {"Beta Care", "0.01"}})
        + checkout("01-15-2025 @ 12:00", {{"Gamma Relief", "12.34"}, {"Alpha Aid", "0.66"}})
        + checkout("03-03-2025 @ 09:15", {{"Delta Hope", "40.00"}, {"Epsilon Fund", "39.00"},
                                            {"Zeta Trust", "38.00"}, {"Eta House", "37.00"}})
        + checkout("07-04-2025 @ 18:00", {{"Theta Home", "36.00"}, {"Iota Help", "35.00"},
                                            {"Kappa Camp", "34.00"}, {"Lambda Link", "33.00"}})
        + checkout("12-31-2025 @ 23:59", {{"Mu M\u00fcller", "2.50"}, {"Beta Care", "1.49"}})
        + checkout("01-01-2026 @ 00:00", {{"Alpha Aid", "700.00"}});
}

// Raw Money counts ten-thousandths of a dollar, so a cent is 100 raw units: cents(1234) is raw
// 123400, or $12.34.
Money cents(qint64 c)
{
    return Money::fromRaw(c * 100);
}

} // namespace

// QtTest runs the private slots, calling a slot ending in _data first and then its test once for
// each row. The class has no fields, so no test depends on another.
class TestYearInGiving final : public QObject
{
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void restSumsEveryOther();
    void overflowIsKept();
    void countriesFromTheList();
    void statusText_data();
    void statusText();
    void goalInput_data();
    void goalInput();
};

void TestYearInGiving::figures_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<Money>>("months");
    QTest::addColumn<QList<YearFigure>>("organizations");
    QTest::addColumn<std::optional<Money>>("total");

    // Index 0 is January. Its sum is 100.00 + 0.01 + 12.34 + 0.66 = 113.01, and the year is 113.01
    // + 154.00 + 138.00 + 3.99 = 409.00. The organizations, with the rest of 4.00, add up to the
    // same 409.00.
    QList<Money> months2025(12, Money());
    months2025[0] = cents(10000 + 1 + 1234 + 66);
    months2025[2] = cents(15400);
    months2025[6] = cents(13800);
    months2025[11] = cents(250 + 149);
    // Twelve organizations: the ten largest, then the two smallest summed
    // (Beta Care 1.50 with Mu Müller 2.50 is the rest, not Gamma's 12.34).
    QTest::newRow("2025") << 2025 << months2025
                          << QList<YearFigure>{{"Alpha Aid", cents(10066)},  {"Delta Hope", cents(4000)},
                                               {"Epsilon Fund", cents(3900)}, {"Zeta Trust", cents(3800)},
                                               {"Eta House", cents(3700)},    {"Theta Home", cents(3600)},
                                               {"Iota Help", cents(3500)},    {"Kappa Camp", cents(3400)},
                                               {"Lambda Link", cents(3300)},  {"Gamma Relief", cents(1234)},
                                               {"All other organizations", cents(150 + 250)}}
                          << std::optional<Money>(cents(10000 + 1 + 1234 + 66 + 15400 + 13800 + 250 + 149));
    // The one gift of 2024 was made in its last minute, so it has to land at index 11.
    QList<Money> months2024(12, Money());
    months2024[11] = cents(50000);
    QTest::newRow("2024 alone") << 2024 << months2024 << QList<YearFigure>{{"Alpha Aid", cents(50000)}}
                                << std::optional<Money>(cents(50000));
    // A year without gifts still has twelve months, each with a zero amount, and a zero total. An
    // absent amount is kept for overflow.
    QTest::newRow("no gifts") << 2023 << QList<Money>(12, Money()) << QList<YearFigure>{}
                              << std::optional<Money>(Money());
}

void TestYearInGiving::figures()
{
    QFETCH(int, year);
    QFETCH(QList<Money>, months);
    QFETCH(QList<YearFigure>, organizations);
    QFETCH(std::optional<Money>, total);

    const GivingHistory history = GivingHistory::fromText(yearFixture());
    const YearInGiving figures = YearInGivingOf(history.statementFor(year));
    QCOMPARE(figures.year, year);
    QCOMPARE(figures.months.size(), 12);
    // The expected label comes from QLocale as well, since month names change with the locale the
    // test runs in. QLocale counts months from 1, the list from 0.
    for (int m = 0; m < 12; ++m) {
        QCOMPARE(figures.months[m].label, QLocale().standaloneMonthName(m + 1, QLocale::ShortFormat));
        QCOMPARE(figures.months[m].amount, std::optional<Money>(months[m]));
    }
    QCOMPARE(figures.organizations, organizations);
    QCOMPARE(figures.total, total);
    // GivenInYear works from the history and the year alone and has to agree with the full
    // summary.
    QCOMPARE(GivenInYear(history, year), total);
    // Without a list to look them up in, every country is unknown.
    if (!organizations.isEmpty())
        QCOMPARE(figures.countries, (QList<YearFigure>{{"Country not known", *total}}));
    else
        QVERIFY(figures.countries.isEmpty() && figures.isEmpty());
}

// Fourteen organizations get $1.00 each. Ten keep a line of their own, and Org 11 to Org 14 are
// summed to $4.00 under the label passed in.
void TestYearInGiving::restSumsEveryOther()
{
    // Ties go by name, so which one falls into the rest does not depend on order.
    QList<YearFigure> figures;
    // Added from 14 down to 1, the reverse of the expected order. Padding to two digits makes text
    // order equal number order; without it Org 10 would sort before Org 2.
    for (int i = 14; i >= 1; --i)
        figures.append({QStringLiteral("Org %1").arg(i, 2, 10, QLatin1Char('0')), cents(100)});
    const QList<YearFigure> top = TopFiguresAndRest(figures, QStringLiteral("Rest"));
    QCOMPARE(top.size(), YearInGiving::TopCount + 1);
    QCOMPARE(top.first().label, QStringLiteral("Org 01"));
    QCOMPARE(top[9].label, QStringLiteral("Org 10"));
    QCOMPARE(top.last(), (YearFigure{QStringLiteral("Rest"), cents(400)}));
    // Exactly ten: no rest.
    QCOMPARE(TopFiguresAndRest(figures.mid(0, 10), QStringLiteral("Rest")).size(), 10);
}

// Money reaches about 922 trillion dollars, so one gift of 900 trillion fits and two do not. Each
// organization gets one such gift, which lets its own sum fit while a sum over both overflows.
void TestYearInGiving::overflowIsKept()
{
    const QString big = QStringLiteral("900000000000000.00");
    // X holds the place of the amount until replace puts the large one in. No other dollar sign in
    // a checkout is followed by X, so only the gift line changes.
    const QString text = checkout("05-05-2025 @ 10:00", {{"Alpha Aid", "1.00"}})
        + QString(checkout("05-06-2025 @ 10:00", {{"Alpha Aid", "X"}})).replace(QStringLiteral("$X"), QLatin1Char('$') + big)
        + QString(checkout("05-07-2025 @ 10:00", {{"Beta Care", "X"}})).replace(QStringLiteral("$X"), QLatin1Char('$') + big);
    const YearInGiving figures = YearInGivingOf(GivingHistory::fromText(text).statementFor(2025));
    // Alpha Aid's own sum fits; May's and the year's do not, and say so.
    QCOMPARE(figures.giftCount, 3);
    QCOMPARE(figures.months[4].amount, std::nullopt);
    QCOMPARE(figures.total, std::nullopt);
    QCOMPARE(figures.organizations.size(), 2);
    QCOMPARE(figures.organizations[0].amount, Money::fromValueText(QStringLiteral("900000000000001")));
    // With no country lookup passed, all three gifts fall under the one unknown country, whose sum
    // overflows just as the year's does.
    QCOMPARE(figures.countries.first().amount, std::nullopt);
}

void TestYearInGiving::countriesFromTheList()
{
    // Alpha Aid stands under both Argentina and Chile, to show which row counts. Beta Care is
    // listed but not asked for below, so it must not turn up in the answer.
    const QByteArray catalogue = ";VARNO1\r\n[Argentina]\r\n10000001,Alpha Aid, Aid\r\n10000002,Beta Care, Care\r\n"
                                 "[Chile]\r\n10000003,Gamma Relief, Relief\r\n10000004,Alpha Aid, Aid\r\n"
                                 "[Peru]\r\n10000005,Delta Hope, Hope\r\n";
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(catalogue, *store);
    OrganizationModel model;
    // The store is given up to the model here, so it has to be filled first.
    model.reset(std::move(store));
    // The first row of a name decides; a name not in the list has none.
    const QSet<QString> names{"Alpha Aid", "Gamma Relief", "Nobody"};
    const QHash<QString, QString> countries = CountriesInList(model, names);
    QCOMPARE(countries, (QHash<QString, QString>{{"Alpha Aid", "Argentina"}, {"Gamma Relief", "Chile"}}));

    const GivingHistory history = GivingHistory::fromText(yearFixture());
    // The callback gets the names to place and returns a country for those it knows. Alpha Aid's
    // 100.66 and Beta Care's 1.50 make 102.16 for Argentina; the eight organizations not in the
    // list make 254.50 and so come first.
    const YearInGiving figures = YearInGivingOf(history.statementFor(2025), [&](const QSet<QString> &asked) {
        return CountriesInList(model, asked);
    });
    // Largest first; the unknown ones are summed like any country.
    QCOMPARE(figures.countries, (QList<YearFigure>{{"Country not known", cents(25450)},
                                                   {"Argentina", cents(10066 + 150)},
                                                   {"Peru", cents(4000)},
                                                   {"Chile", cents(1234)}}));
}

// An absent given amount means that the year overflowed, an absent goal that none is set.
void TestYearInGiving::statusText_data()
{
    QTest::addColumn<std::optional<Money>>("given");
    QTest::addColumn<std::optional<Money>>("goal");
    QTest::addColumn<QString>("text");

    const std::optional<Money> none;
    // 1,234.00 of 5,000.00 is 24.68 percent, shown as 25.
    QTest::newRow("quarter of the goal") << std::optional(cents(123400)) << std::optional(cents(500000))
                                         << "Given this year: $1,234.00 of $5,000.00 (25%)";
    QTest::newRow("goal passed") << std::optional(cents(600000)) << std::optional(cents(500000))
                                 << "Given this year: $6,000.00 of $5,000.00 (120%)";
    // Amounts below a dollar have no digit before the point, hence $.00. Zero is shown here
    // because there is a goal; without one the text is empty.
    QTest::newRow("nothing yet") << std::optional(Money()) << std::optional(cents(500000))
                                 << "Given this year: $.00 of $5,000.00 (0%)";
    QTest::newRow("half a percent rounds up") << std::optional(cents(50)) << std::optional(cents(10000))
                                              << "Given this year: $.50 of $100.00 (1%)";
    QTest::newRow("no goal") << std::optional(cents(123400)) << none << "Given this year: $1,234.00";
    QTest::newRow("no goal, nothing given") << std::optional(Money()) << none << "";
    QTest::newRow("overflowed") << none << std::optional(cents(500000))
                                << "Given this year: overflow of $5,000.00";
    QTest::newRow("overflowed, no goal") << none << none << "Given this year: overflow";
    // The raw value is the largest qint64, so multiplying it by 100 for the percentage would not
    // fit in 64 bits, and the row still expects 100%. The amount, 922337203685477.5807, is shown
    // rounded to .58.
    QTest::newRow("largest amounts") << std::optional(Money::fromRaw(std::numeric_limits<qint64>::max()))
                                     << std::optional(Money::fromRaw(std::numeric_limits<qint64>::max()))
                                     << "Given this year: $922,337,203,685,477.58 of $922,337,203,685,477.58 (100%)";
}

void TestYearInGiving::statusText()
{
    QFETCH(std::optional<Money>, given);
    QFETCH(std::optional<Money>, goal);
    QFETCH(QString, text);
    QCOMPARE(YearGoalStatusText(given, goal), text);
}

// Blank input clears the goal while zero is refused, so typing 0 is not a way to remove it.
void TestYearInGiving::goalInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<Money>("goal");

    // Kinds travel as int, so the data column needs no metatype for the enum.
    const int cleared = int(GoalInput::Kind::Cleared), set = int(GoalInput::Kind::Set),
              invalid = int(GoalInput::Kind::Invalid);
    QTest::newRow("empty") << "" << cleared << Money();
    QTest::newRow("blanks") << "   " << cleared << Money();
    QTest::newRow("whole") << "5000" << set << cents(500000);
    QTest::newRow("grouped with sign") << " $5,000.00 " << set << cents(500000);
    // Half a cent rounds up, so 10.005 becomes 10.01.
    QTest::newRow("cents rounded") << "10.005" << set << cents(1001);
    QTest::newRow("zero") << "0" << invalid << Money();
    // Rounded to cents this is nothing, so it is refused like zero.
    QTest::newRow("below a cent") << "0.004" << invalid << Money();
    QTest::newRow("negative") << "-5" << invalid << Money();
    QTest::newRow("plus") << "+5" << invalid << Money();
    QTest::newRow("letters after") << "12abc" << invalid << Money();
    QTest::newRow("words") << "a lot" << invalid << Money();
    QTest::newRow("two points") << "1.2.3" << invalid << Money();
    // Far above the limit of about 922 trillion, so it has to be refused and not wrapped round to
    // some other amount.
    QTest::newRow("beyond money") << "99999999999999999999" << invalid << Money();
}

void TestYearInGiving::goalInput()
{
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(Money, goal);
    const GoalInput input = ReadGoalInput(typed);
    QCOMPARE(int(input.kind), kind);
    // In the rows that are not Set, the zero goal only fills the column.
    if (input.kind == GoalInput::Kind::Set)
        QCOMPARE(input.goal, goal);
}

// Runs the tests under a QCoreApplication, without a GUI. The moc file is included below because a
// class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestYearInGiving)
#include "tst_yearingiving.moc"
