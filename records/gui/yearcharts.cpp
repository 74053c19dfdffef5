// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/yearcharts.h"

#include "core/contrast.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QPainter>
#include <QTableWidget>

#include <cmath>

namespace {

// Transparency is dropped here, so a colour that goes through rgbOf and colourOf comes back
// opaque.
Contrast::Rgb rgbOf(const QColor &c)
{
    return {c.red(), c.green(), c.blue()};
}

QColor colourOf(Contrast::Rgb c)
{
    return QColor(c.red, c.green, c.blue);
}

double ratio(const QColor &a, const QColor &b)
{
    return Contrast::Ratio(rgbOf(a), rgbOf(b));
}

// A step of 1, 2 or 5 times a power of ten that reaches the largest value
// in about four steps.
double niceStep(double largest)
{
    // Written as a negation so that NaN is caught along with zero and negative values; the
    // logarithm below needs a positive number.
    if (!(largest > 0))
        return 1;
    const double rough = largest / 4;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        // For a largest value of 700 the rough step is 175 and the power 100; 1 x 100 is too
        // small, 2 x 100 is enough, so the step is 200. The result is never below 1, which keeps
        // small amounts from getting ticks at fractions of a unit.
        if (factor * power >= rough)
            return std::max(1.0, factor * power);
    }
    // Reached when even 5 times the power is too small: a largest value of 240 gives a rough step
    // of 60 and a power of 10, so the step becomes 100.
    return std::max(1.0, 10 * power);
}

// The value axis labelled in money, as the statement writes amounts.
QCategoryAxis *moneyAxis(double largest)
{
    auto *axis = new QCategoryAxis;
    // Puts each label at the end value of its category. The categories thus serve as tick marks,
    // with the first one ending at 0.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double step = niceStep(largest);
    // Rounded up, so the axis reaches at least the largest value: 700 in steps of 200 gives 4
    // steps and an axis to 800. With no amounts it still gets one step, from 0 to 1, and never an
    // empty range.
    const int steps = std::max(1, int(std::ceil(largest / step)));
    axis->setStartValue(0);
    for (int i = 0; i <= steps; ++i) {
        const std::optional<Money> tick = Money::fromDouble(i * step);
        axis->append(StatementMoneyText(tick), i * step);
    }
    axis->setRange(0, steps * step);
    return axis;
}

void styleAxis(QAbstractAxis *axis, const ChartColours &colours, const QFont &font)
{
    axis->setLabelsBrush(colours.text);
    axis->setLabelsColor(colours.text);
    axis->setLabelsFont(font);
    axis->setLinePen(QPen(colours.grid, 1));
    axis->setGridLinePen(QPen(colours.grid, 1, Qt::DotLine));
    axis->setShadesVisible(false);
}

} // namespace

// Starts from the palette's own colours and replaces one only where it stands out too little from
// the background. The text is settled before the grid, whose fallback is mixed from it.
ChartColours ChartColoursFor(const QPalette &palette)
{
    ChartColours c;
    c.background = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    c.text = colourOf(Contrast::Readable(rgbOf(text), rgbOf(c.background)));
    c.bar = palette.color(QPalette::Active, QPalette::Highlight);
    if (ratio(c.bar, c.background) < MinimumGraphicRatio)
        c.bar = colourOf(Contrast::Readable(rgbOf(c.bar), rgbOf(c.background), MinimumGraphicRatio));
    c.grid = palette.color(QPalette::Active, QPalette::Mid);
    // The fallback is the midpoint between text and background in each channel, so black on white
    // gives a middle grey. The grid has a lower limit of its own, as it only guides the eye.
    if (ratio(c.grid, c.background) < 1.5)
        c.grid = QColor::fromRgbF((c.text.redF() + c.background.redF()) / 2, (c.text.greenF() + c.background.greenF()) / 2,
                                  (c.text.blueF() + c.background.blueF()) / 2);
    return c;
}

// Fixed light colours, so that a page comes out dark on white whatever theme the desktop uses.
QPalette PrintPalette()
{
    QPalette p(QColor(0xf0, 0xf0, 0xf0));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x1f, 0x5f, 0xa8));
    p.setColor(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
    return p;
}

// The reference points into year, so it must not be kept longer than year itself. Countries leaves
// the switch and is served by the last return, which also gives the compiler a result for every
// path.
const QList<YearFigure> &FiguresOf(const YearInGiving &year, YearChartKind kind)
{
    switch (kind) {
    case YearChartKind::Months:
        return year.months;
    case YearChartKind::Organizations:
        return year.organizations;
    case YearChartKind::Countries:
        break;
    }
    return year.countries;
}

QString YearChartTitle(YearChartKind kind)
{
    switch (kind) {
    case YearChartKind::Months:
        return QCoreApplication::translate("YearCharts", "Gifts by month");
    case YearChartKind::Organizations:
        return QCoreApplication::translate("YearCharts", "Gifts by organization");
    case YearChartKind::Countries:
        break;
    }
    return QCoreApplication::translate("YearCharts", "Gifts by country");
}

QString YearChartLabelHeading(YearChartKind kind)
{
    switch (kind) {
    case YearChartKind::Months:
        return QCoreApplication::translate("YearCharts", "Month");
    case YearChartKind::Organizations:
        return QCoreApplication::translate("YearCharts", "Organization");
    case YearChartKind::Countries:
        break;
    }
    return QCoreApplication::translate("YearCharts", "Country");
}

QString ChartCategoryText(const QString &label, bool forPrint)
{
    // The printed chart is narrower against its fonts than the window's.
    const qsizetype Longest = forPrint ? 24 : 28;
    if (label.size() <= Longest)
        return label;
    // One place is kept for the ellipsis, so the result never exceeds the limit: a label of 30
    // characters on screen becomes its first 27 and the ellipsis, 28 in all. Trimming keeps a
    // space from standing before it.
    return label.left(Longest - 1).trimmed() + QChar(0x2026);
}

double BarValue(const YearFigure &figure)
{
    // A figure without an amount gets a bar of no length, so it still keeps its row in the chart.
    return figure.amount ? figure.amount->toDouble() : 0.0;
}

// The chart is returned without an owner: the caller has to put it in a scene or view, or delete
// it. Months stand upright along the bottom, while organizations and countries lie as horizontal
// bars with their names on the left.
QChart *MakeYearChart(const YearInGiving &year, YearChartKind kind, const QPalette &palette, bool forPrint)
{
    const ChartColours colours = ChartColoursFor(palette);
    const QList<YearFigure> &figures = FiguresOf(year, kind);
    const bool horizontal = kind != YearChartKind::Months;

    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(colours.background);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setBackgroundRoundness(0);
    // Room for the last money label, which stands centred on the axis end.
    chart->setMargins(QMargins(8, 4, 32, 4));
    chart->setTitle(YearChartTitle(kind));
    chart->setTitleBrush(colours.text);
    chart->legend()->hide();
    QFont labelFont = chart->titleFont();
    QFont titleFont = labelFont;
    titleFont.setBold(true);
    if (forPrint) {
        // Pixel sizes count in the chart's own units, so on paper the letters scale together with
        // the chart that PaintYearChartPage lays out 480 units wide.
        labelFont.setPixelSize(13);
        titleFont.setPixelSize(16);
    }
    chart->setTitleFont(titleFont);

    auto *set = new QBarSet(YearChartTitle(kind));
    set->setColor(colours.bar);
    set->setBorderColor(colours.bar);
    QStringList categories;
    double largest = 0;
    // A horizontal chart draws its first category at the bottom: give it the
    // figures from the last, so the largest stands on top.
    for (qsizetype i = 0; i < figures.size(); ++i) {
        const YearFigure &figure = figures[horizontal ? figures.size() - 1 - i : i];
        categories << ChartCategoryText(figure.label, forPrint);
        set->append(BarValue(figure));
        largest = std::max(largest, BarValue(figure));
    }
    // Neither series class derives from the other, so both sides are cast to their common base to
    // give the expression one type.
    QAbstractBarSeries *series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                            : static_cast<QAbstractBarSeries *>(new QBarSeries);
    series->append(set);
    series->setBarWidth(0.7);
    chart->addSeries(series);

    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    QCategoryAxis *valueAxis = moneyAxis(largest);
    styleAxis(categoryAxis, colours, labelFont);
    styleAxis(valueAxis, colours, labelFont);
    categoryAxis->setGridLineVisible(false);
    // Names are already shortened to a width that fits; the axis would
    // otherwise cut every one of eleven rows down to "..." when space is tight.
    categoryAxis->setTruncateLabels(false);
    chart->addAxis(categoryAxis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // An axis can be attached only once both it and the series belong to the chart, hence the
    // order of addSeries, addAxis and attachAxis. Attached, the bars are measured against the
    // rounded money range.
    series->attachAxis(categoryAxis);
    series->attachAxis(valueAxis);
    return chart;
}

// Reads the bars back from a finished chart in the order of the figures, undoing the reversal
// MakeYearChart makes for horizontal charts. A chart without a bar series or bar set gives an
// empty result.
ChartBars BarsOf(QChart *chart)
{
    ChartBars bars;
    const QList<QAbstractSeries *> all = chart->series();
    auto *series = all.isEmpty() ? nullptr : qobject_cast<QAbstractBarSeries *>(all.first());
    if (!series || series->barSets().isEmpty())
        return bars;
    const bool horizontal = qobject_cast<QHorizontalBarSeries *>(series) != nullptr;
    const QBarSet *set = series->barSets().first();
    QStringList categories;
    for (QAbstractAxis *axis : chart->axes()) {
        if (auto *c = qobject_cast<QBarCategoryAxis *>(axis))
            categories = c->categories();
    }
    for (int i = 0; i < set->count(); ++i) {
        // With three horizontal bars the set holds figures 2, 1, 0, and reading positions 2, 1, 0
        // returns them as 0, 1, 2.
        const int at = horizontal ? set->count() - 1 - i : i;
        bars.values << set->at(at);
        // value() gives an empty text for a position that has no category, where indexing would be
        // out of range.
        bars.categories << categories.value(at);
    }
    return bars;
}

void FillFigureTable(QTableWidget &table, const YearInGiving &year, YearChartKind kind)
{
    const QList<YearFigure> &figures = FiguresOf(year, kind);
    // Removes the old items and headings, so the table can be filled again for another year or
    // kind.
    table.clear();
    table.setColumnCount(2);
    table.setRowCount(int(figures.size()));
    table.setHorizontalHeaderLabels({YearChartLabelHeading(kind), QCoreApplication::translate("YearCharts", "Given")});
    for (int row = 0; row < figures.size(); ++row) {
        auto *label = new QTableWidgetItem(figures[row].label);
        auto *amount = new QTableWidgetItem(StatementMoneyText(figures[row].amount));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Leaving out the editable flag makes the cells read-only, though they can still be
        // selected.
        for (QTableWidgetItem *item : {label, amount})
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The table takes ownership of both items and deletes them when it is cleared or
        // destroyed.
        table.setItem(row, 0, label);
        table.setItem(row, 1, amount);
    }
    // Done last, because the width comes from the amounts now in the column.
    table.resizeColumnToContents(1);
}

PageFonts PageFontsAt(qreal bodyPoints)
{
    PageFonts fonts;
    fonts.body = QFont(QStringLiteral("DejaVu Sans"));
    fonts.body.setStyleHint(QFont::SansSerif);
    fonts.body.setPointSizeF(bodyPoints);
    fonts.bold = fonts.body;
    fonts.bold.setBold(true);
    fonts.title = fonts.bold;
    // The title keeps its size whatever body size is asked for.
    fonts.title.setPointSizeF(15);
    return fonts;
}

void PaintYearChartPage(QPainter &painter, const QRect &area, const YearInGiving &year, const QPalette &palette)
{
    const ChartColours colours = ChartColoursFor(palette);
    const auto [body, bold, title] = PageFontsAt(8);

    painter.save();
    painter.setPen(colours.text);
    painter.setFont(title);
    const int titleHeight = painter.fontMetrics().height();
    painter.drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QCoreApplication::translate("YearCharts", "The year %1 in charts").arg(year.year));
    const int gap = titleHeight / 2;
    const int top = area.top() + titleHeight + gap;
    // Three blocks with two gaps between them fill the space under the title. For an area 1400
    // high with a title height of 100, the gap is 50 and the top 150, so each block gets (1399 -
    // 150 - 100) / 3 = 383 and they start at 150, 583 and 1016.
    const int blockHeight = (area.bottom() - top - 2 * gap) / 3;
    const int chartWidth = area.width() * 56 / 100;
    const int tableLeft = area.left() + chartWidth + gap;
    const int tableWidth = area.right() - tableLeft;

    int y = top;
    for (const YearChartKind kind : YearChartKinds) {
        // The chart is laid out at screen size and scaled onto the page.
        QGraphicsScene scene;
        QChart *chart = MakeYearChart(year, kind, palette, true);
        // The scene now owns the chart and deletes it at the end of each round.
        scene.addItem(chart);
        // The height follows the shape of the target, so the scaled chart fills its block without
        // distortion: a block 560 by 383 gives 480 by about 328.
        const QSizeF logical(480, 480.0 * blockHeight / chartWidth);
        chart->resize(logical);
        scene.setSceneRect(QRectF(QPointF(0, 0), logical));
        scene.render(&painter, QRectF(area.left(), y, chartWidth, blockHeight), scene.sceneRect());

        // The figures beside it, as text a reader can pick up.
        painter.setPen(colours.text);
        // Has to be set again in each round, because the previous one ended with the body font.
        painter.setFont(bold);
        const int line = painter.fontMetrics().height();
        // The amount column is measured once in bold, with a wide sample amount, and used for the
        // heading and the rows alike, so that they line up on the right edge.
        const int amountWidth = painter.fontMetrics().horizontalAdvance(QStringLiteral("$000,000,000.00"));
        int ty = y + line;
        painter.drawText(QRect(tableLeft, ty, tableWidth - amountWidth, line), Qt::AlignLeft,
                         YearChartLabelHeading(kind));
        painter.drawText(QRect(area.right() - amountWidth, ty, amountWidth, line), Qt::AlignRight, QCoreApplication::translate("YearCharts", "Given"));
        painter.setFont(body);
        for (const YearFigure &figure : FiguresOf(year, kind)) {
            ty += line;
            // Half a gap is kept free on the right, so a shortened label does not touch its
            // amount.
            const QRect labelBox(tableLeft, ty, tableWidth - amountWidth - gap / 2, line);
            painter.drawText(labelBox, Qt::AlignLeft,
                             painter.fontMetrics().elidedText(figure.label, Qt::ElideRight, labelBox.width()));
            painter.drawText(QRect(area.right() - amountWidth, ty, amountWidth, line), Qt::AlignRight,
                             StatementMoneyText(figure.amount));
        }
        y += blockHeight + gap;
    }
    painter.restore();
}
