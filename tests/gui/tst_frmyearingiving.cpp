// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/clock.h"
#include "core/contrast.h"
#include "core/settingstable.h"
#include "core/textfile.h"
#include "records/gui/givingstatementwindow.h"
#include "records/gui/yearcharts.h"
#include "records/gui/yearingivingwindow.h"
#include "records/gui/yearlygoaldialog.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/yeargivingbinding.h"
#include "testsandbox.h"

#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

// Checks the yearly giving views against fixed history files: the year window with its tables and
// charts, the chart page of the PDF statement, the goal dialog and the status line in the main
// window. init() gives every test run a new TestSandbox and puts the application palette back,
// because the palette is shared by the whole process and some tests change it. The data-driven
// tests run once for each row of the _data() function of the same name. Where today's date
// matters, the test builds its own Clock, so results don't depend on the day of the run.
Q_DECLARE_METATYPE(std::optional<Money>)

namespace {

// The expected sums of most tests come from this file: 85 + 40 + 10 = 135.00 given in 2025 and
// 1,000 + 50 = 1,050.00 in 2026. Changing a gift in it means changing them too.
const QString Fixture = QStringLiteral(ALVORA_TEST_DATA "/statement/history.dat");
// A year of fifteen organizations in five countries of the shipped list.
const QString YearFixture = QStringLiteral(ALVORA_TEST_DATA "/year/history.dat");

// The shipped organization list, for the countries of the year fixture.
std::shared_ptr<OrganizationModel> shippedList()
{
    auto model = std::make_shared<OrganizationModel>();
    const auto bytes = TextFile::readBytes(QStringLiteral(ALVORA_SOURCE_DIR "/Resources/sharedb.dat"));
    // An unreadable list is not reported here; the model then stays as constructed.
    if (bytes) {
        auto store = std::make_unique<RowStore>();
        ParseCatalogue(*bytes, *store);
        // The store is filled before it is handed over, because the move gives its ownership to
        // the model.
        model->reset(std::move(store));
    }
    return model;
}

CountryLookup shippedCountries()
{
    // The list is read once, when the lookup is made. The captured shared_ptr keeps it alive for
    // as long as a copy of the lookup exists.
    return [list = shippedList()](const QSet<QString> &names) { return CountriesInList(*list, names); };
}

QPalette darkPalette()
{
    // This constructor derives the remaining roles from the one button colour. The roles set below
    // replace those derived values, in all colour groups at once.
    QPalette p(QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x5a, 0xa8));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Mid, QColor(0x35, 0x35, 0x35));
    return p;
}

double ratio(const QColor &a, const QColor &b)
{
    // Only red, green and blue count here; an alpha value is dropped.
    return Contrast::Ratio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

// The PDF's text from firstPage on; layout: lines as they stand on the page.
QString pdfText(const QString &path, int firstPage = 0, bool layout = false)
{
    // Runs pdftotext with "-" as its output file, so the text arrives on standard output. Pages
    // count from 1, so a firstPage of 0 leaves out -f and reads the whole document.
    QProcess p;
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout)
        args << QStringLiteral("-layout");
    if (firstPage > 0)
        args << QStringLiteral("-f") << QString::number(firstPage);
    p.start(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
    // A program that does not start, runs longer than a minute or returns an error gives an empty
    // text. Callers notice it because an empty text has no pages and no matching lines.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Countries as a list would name them, for the organizations of the fixture.
QHash<QString, QString> fixtureCountries(const QSet<QString> &names)
{
    const QHash<QString, QString> all{{"Alpha Aid", "Argentina"}, {"Beta Care", "Chile"},
                                      {"Gamma Relief", "Argentina"}, {"Epsilon Fund", "Peru"}};
    QHash<QString, QString> found;
    // A name without a known country is left out of the result, not entered with an empty country.
    for (const QString &n : names) {
        if (all.contains(n))
            found.insert(n, all.value(n));
    }
    return found;
}

} // namespace

class TestFrmYearInGiving final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tablesEqualCharts_data();
    void tablesEqualCharts();
    void startsOnTheClocksYear();
    void coloursReadable_data();
    void coloursReadable();
    void statementHasChartPage_data();
    void statementHasChartPage();
    void goalDialogKeys_data();
    void goalDialogKeys();
    void statusArea();

private:
    // Optional, because the test object lives through all tests while each run needs its own
    // sandbox. It holds a value only between init() and cleanup().
    std::optional<TestSandbox> m_sandbox;
    QString picturePath(const QString &name) const;
};

void TestFrmYearInGiving::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    // Done before a test and not after it, so a palette left behind by an earlier test or data row
    // cannot reach the next one, even if that one ended early.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestFrmYearInGiving::cleanup()
{
    m_sandbox.reset();
}

QString TestFrmYearInGiving::picturePath(const QString &name) const
{
    // ALVORA_SCREENSHOT_DIR chooses where pictures go; without it they land in the sandbox, which
    // must therefore exist when this is called.
    const QString chosen = qEnvironmentVariable("ALVORA_SCREENSHOT_DIR");
    return QDir(chosen.isEmpty() ? m_sandbox->path() : chosen).filePath(name);
}

void TestFrmYearInGiving::tablesEqualCharts_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("organizations");
    QTest::addColumn<QStringList>("countries");

    // Each entry is a table row as "label|amount", in the order the table must show, largest
    // amount first. Countries add up their organizations: Alpha Aid and Gamma Relief are both in
    // Argentina, so 85 + 10 gives 95.
    QTest::newRow("2025") << 2025 << QStringList{"Alpha Aid|$85.00", "Beta Care|$40.00", "Gamma Relief|$10.00"}
                          << QStringList{"Argentina|$95.00", "Chile|$40.00"};
    QTest::newRow("2026") << 2026 << QStringList{"Epsilon Fund|$1,000.00", "Beta Care|$50.00"}
                          << QStringList{"Peru|$1,000.00", "Chile|$50.00"};
}

// Compares table and chart with the same list of figures, row by row, so the two cannot differ
// from each other without one of them failing. The fixed rows then show that the figures
// themselves are right.
void TestFrmYearInGiving::tablesEqualCharts()
{
    QFETCH(int, year);
    QFETCH(QStringList, organizations);
    QFETCH(QStringList, countries);

    const Clock clock = Clock::startingOn(QDate(2026, 6, 1));
    YearInGivingWindow w(clock);
    w.setCountryLookup(fixtureCountries);
    w.loadHistory(Fixture);
    w.selectYear(year);
    QCOMPARE(w.selectedYear(), year);

    // The order must match YearChartKinds: months, organizations, countries. The months' slot is
    // empty because they are checked by row count and sum instead.
    const QStringList expected[] = {{}, organizations, countries};
    for (size_t i = 0; i < YearChartKinds.size(); ++i) {
        const QList<YearFigure> &figures = FiguresOf(w.figures(), YearChartKinds[i]);
        const QTableWidget *table = w.tblYear[i];
        QVERIFY(!table->accessibleName().isEmpty());
        QCOMPARE(table->accessibleName(), w.chtYear[i]->accessibleName());
        const ChartBars bars = BarsOf(w.chtYear[i]->chart());
        // QCOMPARE leaves the test on a mismatch, so the loop below never reads figures or bar
        // values past their end.
        QCOMPARE(table->rowCount(), figures.size());
        QCOMPARE(bars.values.size(), figures.size());
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QCOMPARE(table->item(r, 0)->text(), figures[r].label);
            QCOMPARE(bars.categories[r], ChartCategoryText(figures[r].label));
            QCOMPARE(bars.values[r], BarValue(figures[r]));
            QCOMPARE(table->item(r, 1)->text(), StatementMoneyText(figures[r].amount));
            rows << table->item(r, 0)->text() + QLatin1Char('|') + table->item(r, 1)->text();
        }
        if (i == 0) {
            // Months without gifts have a row as well, so there are twelve in every year.
            QCOMPARE(rows.size(), 12);
            // The months hold the year's whole sum.
            double sum = 0;
            for (double v : bars.values)
                sum += v;
            // For 2025 the bars add up to 135. QCOMPARE on doubles allows for the tiny rounding
            // differences of such a sum.
            QCOMPARE(sum, w.figures().total->toDouble());
        } else {
            QCOMPARE(rows, expected[i]);
        }
    }
    QCOMPARE(w.lblTotal->text(), QStringLiteral("Given in %1: %2").arg(year).arg(StatementMoneyText(w.figures().total)));
}

void TestFrmYearInGiving::startsOnTheClocksYear()
{
    // A year without gifts is still offered when it is the clock's.
    const Clock clock = Clock::startingOn(QDate(2027, 1, 2));
    YearInGivingWindow w(clock);
    w.loadHistory(Fixture);
    // Two years with gifts plus the clock's own 2027, newest first.
    QCOMPARE(w.cboYear->count(), 3);
    QCOMPARE(w.cboYear->itemText(0), QStringLiteral("2027"));
    QCOMPARE(w.selectedYear(), 2027);
    QCOMPARE(w.lblTotal->text(), QStringLiteral("No gifts in 2027."));
    QCOMPARE(w.tblYear[1]->rowCount(), 0);

    // The clock decides the selection, not the newest entry: 2026 has gifts and is offered, yet
    // 2025 is selected.
    const Clock earlier = Clock::startingOn(QDate(2025, 12, 31));
    YearInGivingWindow e(earlier);
    e.loadHistory(Fixture);
    QCOMPARE(e.cboYear->count(), 2);
    QCOMPARE(e.selectedYear(), 2025);
}

void TestFrmYearInGiving::coloursReadable_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << "light" << QApplication::style()->standardPalette();
    QTest::newRow("dark") << "dark" << darkPalette();
    // A theme whose highlight is hardly apart from its base.
    QPalette faint = QApplication::style()->standardPalette();
    // darker(105) divides the brightness by 1.05, so bars drawn in this highlight would nearly
    // vanish on the base. The row passes only if the chart colours are chosen with the contrast in
    // mind.
    faint.setColor(QPalette::Highlight, faint.color(QPalette::Base).darker(105));
    QTest::newRow("faint highlight") << "faint" << faint;
}

void TestFrmYearInGiving::coloursReadable()
{
    QFETCH(QString, theme);
    QFETCH(QPalette, palette);
    // Set before the window is built, so its charts start out in this theme; the change while open
    // is tried at the end.
    QApplication::setPalette(palette);

    const Clock clock = Clock::startingOn(QDate(2026, 12, 1));
    YearInGivingWindow w(clock);
    w.setCountryLookup(shippedCountries());
    w.loadHistory(YearFixture);
    // The fixture has more organizations than the chart shows singly. The extra entry gathers the
    // rest.
    QCOMPARE(w.figures().organizations.size(), YearInGiving::TopCount + 1);
    QCOMPARE(w.figures().countries.first(), (YearFigure{"Argentina", Money::fromWhole(790)}));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const ChartColours colours = ChartColoursFor(w.palette());
    QCOMPARE(colours.background, palette.color(QPalette::Base));
    // Text and bars have separate limits, as letters need more contrast than filled shapes. The
    // theme name is the failure message.
    QVERIFY2(ratio(colours.text, colours.background) >= Contrast::MinimumTextRatio, qPrintable(theme));
    QVERIFY2(ratio(colours.bar, colours.background) >= MinimumGraphicRatio, qPrintable(theme));
    for (QChartView *view : w.chtYear) {
        QChart *chart = view->chart();
        QCOMPARE(chart->backgroundBrush().color(), colours.background);
        QCOMPARE(chart->titleBrush().color(), colours.text);
        for (QAbstractAxis *axis : chart->axes())
            QCOMPARE(axis->labelsBrush().color(), colours.text);
        // The cast goes to the common base class, so it holds for upright and for lying bars.
        auto *series = qobject_cast<QAbstractBarSeries *>(chart->series().first());
        QCOMPARE(series->barSets().first()->color(), colours.bar);
    }
    // The picture: the chart's ground is where its labels stand.
    const QImage shot = w.grab().toImage();
    const QChartView *months = w.chtYear[0];
    // A point in the middle of the chart view, 6 pixels below its top edge. The image counts
    // device pixels, so at a ratio of 2 both coordinates are doubled.
    const QPoint inside = months->mapTo(&w, QPoint(months->width() / 2, 6)) * shot.devicePixelRatio();
    QCOMPARE(QColor(shot.pixel(inside)), colours.background);
    QVERIFY(w.grab().save(picturePath(QStringLiteral("year-in-giving-%1.png").arg(theme))));

    // A new theme while open: the charts follow.
    QApplication::setPalette(theme == QLatin1String("dark") ? QApplication::style()->standardPalette() : darkPalette());
    // The palette change reaches the charts through events, so this runs the event loop until the
    // colour has changed or the time is up.
    QTRY_COMPARE(w.chtYear[0]->chart()->backgroundBrush().color(), ChartColoursFor(w.palette()).background);
}

void TestFrmYearInGiving::statementHasChartPage_data()
{
    // The last word of each row is the amount and all before it the label; heading rows such as
    // "Month Given" are split the same way. otherYears is a text that belongs to another year and
    // must not turn up on the chart page.
    QTest::addColumn<QString>("history");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("shipped");   // countries from the shipped list, else the fixture's own
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("otherYears");

    // The months add up to the same 135 as the organizations: 100 in March and 35 in November. A
    // month without gifts reads "$.00", with no digit before the point.
    QTest::newRow("three organizations") << Fixture << 2025 << false
                                         << QStringList{"Organization Given", "Alpha Aid $85.00", "Beta Care $40.00",
                                                        "Gamma Relief $10.00", "Country Given", "Argentina $95.00",
                                                        "Chile $40.00", "Month Given", "Mar $100.00", "Nov $35.00",
                                                        "Dec $.00"}
                                         << "Epsilon Fund";
    QTest::newRow("top ten and the rest") << YearFixture << 2026 << true
                                          << QStringList{"Access Initiative Delta $515.00", "Delta Justice Network $50.00",
                                                         "All other organizations $120.00", "Argentina $790.00",
                                                         "Brazil $155.00", "Jan $175.00", "Apr $.00", "Dec $265.00"}
                                          << "2025";
}

void TestFrmYearInGiving::statementHasChartPage()
{
    QFETCH(QString, history);
    QFETCH(int, year);
    QFETCH(bool, shipped);
    QFETCH(QStringList, rows);
    QFETCH(QString, otherYears);

    // Checked first, since without the tool every text would come back empty and the failure would
    // look like a broken PDF.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing (scripts/bootstrap installs poppler-utils)");
    // Printed the same in a dark desktop theme.
    QApplication::setPalette(darkPalette());
    GivingStatementWindow w;
    w.setCountryLookup(shipped ? shippedCountries() : CountryLookup(fixtureCountries));
    w.loadHistory(history);
    w.selectYear(year);
    const QString path = m_sandbox->filePath(QStringLiteral("statement.pdf"));
    // The hook answers with the path, so nobody has to choose a file.
    w.setSaveFileNameHook([&](const QString &, const QString &, const QString &) { return path; });
    QVERIFY(w.saveAsPdf());

    const QString all = pdfText(path);
    // pdftotext ends each page with a form feed, so their count is the number of pages. The charts
    // are expected on the last one, after at least one page of statement.
    const int pages = int(all.count(QLatin1Char('\f')));
    QVERIFY(pages >= 2);
    // simplified() turns line breaks and runs of blanks into single blanks, so a title still
    // matches when it is broken over two lines.
    const QString chartPage = pdfText(path, pages).simplified();
    for (const QString &piece : {QStringLiteral("The year %1 in charts").arg(year), QStringLiteral("Gifts by month"),
                                 QStringLiteral("Gifts by organization"), QStringLiteral("Gifts by country")})
        QVERIFY2(chartPage.contains(piece), qPrintable(piece + " not in: " + chartPage));
    // Each table row reads as one line: the label, then its amount.
    const QStringList lines = pdfText(path, pages, true).split(QLatin1Char('\n'));
    for (const QString &row : rows) {
        // "Access Initiative Delta $515.00" becomes the label "Access Initiative Delta" and the
        // amount "$515.00".
        const QStringList parts = row.split(QLatin1Char(' '));
        const QString label = parts.mid(0, parts.size() - 1).join(QLatin1Char(' '));
        // Both parts are escaped because "$" and "." have a meaning in a pattern. The amount must
        // end the line, but other text may stand before the label.
        const QRegularExpression pattern(QRegularExpression::escape(label) + QStringLiteral("\\s+")
                                         + QRegularExpression::escape(parts.last()) + QStringLiteral("\\s*$"));
        bool found = false;
        for (const QString &line : lines)
            found = found || pattern.match(line).hasMatch();
        QVERIFY2(found, qPrintable(row + " not a line of: " + lines.join(QLatin1Char('\n'))));
    }
    // Only the chosen year, and the statement itself stays before the charts.
    QVERIFY(!chartPage.contains(otherYears));
    // Sections count from 0, so with 3 pages this takes sections 0 and 1, all pages before the
    // last.
    QVERIFY(!all.section(QLatin1Char('\f'), 0, pages - 2).contains(QStringLiteral("in charts")));

    // Where tests look at it.
    const QString shots = qEnvironmentVariable("ALVORA_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        const QString copy = QDir(shots).filePath(QStringLiteral("statement-%1.pdf").arg(year));
        // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
        QFile::remove(copy);
        QVERIFY(QFile::copy(path, copy));
    }
}

void TestFrmYearInGiving::goalDialogKeys_data()
{
    // "before" is the goal the dialog opens with, "after" what goal() must return at the end. In
    // rows that are not accepted the two are equal, whatever was typed.
    QTest::addColumn<std::optional<Money>>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<std::optional<Money>>("after");

    const std::optional<Money> none;
    const std::optional<Money> fiveThousand = Money::fromWhole(5000);
    // Raw amounts count ten-thousandths: 2,500.50 is 25,005,000 / 10,000. The typed comma must be
    // accepted as a thousands separator.
    QTest::newRow("enter takes it") << none << "2,500.50" << int(Qt::Key_Return) << true
                                    << std::optional(Money::fromRaw(25'005'000));
    QTest::newRow("escape cancels") << fiveThousand << "1" << int(Qt::Key_Escape) << false << fiveThousand;
    QTest::newRow("empty clears") << fiveThousand << "" << int(Qt::Key_Enter) << true << none;
    QTest::newRow("no amount stays open") << fiveThousand << "soon" << int(Qt::Key_Return) << false << fiveThousand;
}

void TestFrmYearInGiving::goalDialogKeys()
{
    QFETCH(std::optional<Money>, before);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    QFETCH(std::optional<Money>, after);

    QWidget owner;
    owner.show();
    // The dialog is a child on the stack, so it must be declared after its owner. That way it is
    // destroyed first; otherwise the owner would delete it.
    YearlyGoalDialog d(before, &owner);
    QCOMPARE(d.windowModality(), Qt::WindowModal);
    QCOMPARE(d.txtGoal->text(), before ? before->toFixed2Text() : QString());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.txtGoal->setFocus();
    // The field opens with the old goal in it, so it is emptied before typing. For the row with
    // nothing typed it stays empty, which means no goal.
    d.txtGoal->clear();
    QTest::keyClicks(d.txtGoal, typed);
    QTest::keyClick(d.txtGoal, Qt::Key(key));
    QCOMPARE(d.result() == QDialog::Accepted, accepted);
    // result() is also not Accepted while the dialog is still open, so only visibility tells
    // "cancelled" from "refused and waiting". The row "soon" is the one that stays open, with a
    // hint.
    QCOMPARE(d.isVisible(), typed == QLatin1String("soon"));
    QCOMPARE(d.goal(), after);
    if (d.isVisible())
        QVERIFY(d.lblHint->text().startsWith(QStringLiteral("Type an amount")));
}

// Follows the status line through one history: a goal set beforehand, a new gift, a changed goal,
// no goal, and a year without gifts. The steps build on each other, so their order matters.
void TestFrmYearInGiving::statusArea()
{
    const QString history = m_sandbox->filePath(QStringLiteral("history.dat"));
    QVERIFY(QFile::copy(Fixture, history));
    // QFile::copy carries over the permissions of the source, which may be read-only, and the test
    // appends to this copy later.
    QVERIFY(QFile::setPermissions(history, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(Settings::setYearlyGoal(m_sandbox->settings(), Money::fromWhole(4000)));
    const Clock clock = Clock::startingOn(QDate(2026, 12, 20));
    MainWindow window(m_sandbox->settings());
    auto *binding = new YearGivingBinding(window, m_sandbox->settings(), m_sandbox->dataPaths(), clock, history);
    Q_UNUSED(binding);
    auto *label = window.findChild<QLabel *>(QStringLiteral("lblYearGoal"));
    QVERIFY(label);
    // 1,050 of 4,000 is 26.25 percent, shown as 26.
    QCOMPARE(label->text(), QStringLiteral("Given this year: $1,050.00 of $4,000.00 (26%)"));
    QVERIFY(!window.statusBar()->isHidden());
    // The status area adds to the window; the panels keep their room.
    MainWindow plain(m_sandbox->settings());
    QCOMPARE(window.minimumHeight(), plain.minimumHeight() + window.statusBar()->sizeHint().height());
    QCOMPARE(window.height(), plain.height() + window.statusBar()->sizeHint().height());
    auto *goalItem = window.findChild<QAction *>(QStringLiteral("mnuYearlyGoal"));
    auto *yearItem = window.findChild<QAction *>(QStringLiteral("mnuYearInGiving"));
    QVERIFY(goalItem && yearItem);
    QCOMPARE(goalItem->text(), QStringLiteral("&Yearly Goal\u2026"));
    QCOMPARE(yearItem->text(), QStringLiteral("&Year in Giving\u2026"));

    // A checkout adds to the history: the line follows.
    QFile file(history);
    QVERIFY(file.open(QIODevice::Append));
    // The gift counts with its Amount, 950, and not with the Payment of 960 that includes the fee:
    // 1,050 + 950 = 2,000, half of the goal.
    QVERIFY(file.write("-- 12-20-2026 @ 10:00\r\n             Transaction ID: N1-1-2026 - Budget: $950\r\n"
                       "             Organization: Beta Care -  Amount: $950.00 -  From: Anonymous -  Method: Pool\r\n"
                       "             Payment: $960.00 - ALV Fee: $ 10. - CC Fee: $.\r\n\r\n") > 0);
    // Closing writes out what is still buffered, so the new record is in the file before the
    // callback below has it read again.
    file.close();
    QVERIFY(window.onHistoryWritten);
    window.onHistoryWritten();
    QCOMPARE(label->text(), QStringLiteral("Given this year: $2,000.00 of $4,000.00 (50%)"));

    // The Preferences item: a new goal is stored and shown at once.
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<YearlyGoalDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->txtGoal->setText(QStringLiteral("8000"));
        QTest::keyClick(dialog->txtGoal, Qt::Key_Return);
    });
    goalItem->trigger();
    QCOMPARE(Settings::yearlyGoal(m_sandbox->settings()), Money::fromWhole(8000));
    // The setting keeps the plain text "8000", while the dialog opened next shows the same goal
    // with two decimals.
    QCOMPARE(Settings::text(m_sandbox->settings(), SettingsTable::YearlyGoal), QStringLiteral("8000"));
    QCOMPARE(label->text(), QStringLiteral("Given this year: $2,000.00 of $8,000.00 (25%)"));
    // Emptied: no goal; the year's sum alone. Nothing at all once nothing was given.
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<YearlyGoalDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->txtGoal->text(), QStringLiteral("8000.00"));
        dialog->txtGoal->clear();
        QTest::keyClick(dialog->txtGoal, Qt::Key_Return);
    });
    goalItem->trigger();
    QCOMPARE(Settings::yearlyGoal(m_sandbox->settings()), std::nullopt);
    QCOMPARE(label->text(), QStringLiteral("Given this year: $2,000.00"));
    const Clock later = Clock::startingOn(QDate(2030, 1, 1));
    // A second binding on the same window, now with a clock in a year without gifts. It has to
    // write to the label found above; with neither sum nor goal the bar hides and the window gives
    // back the height it had gained.
    YearGivingBinding other(window, m_sandbox->settings(), m_sandbox->dataPaths(), later, history);
    QCOMPARE(label->text(), QString());
    QVERIFY(window.statusBar()->isHidden());
    QCOMPARE(window.minimumHeight(), plain.minimumHeight());
    QCOMPARE(window.height(), plain.height());
}

QTEST_MAIN(TestFrmYearInGiving)
#include "tst_frmyearingiving.moc"
