// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/yearingiving.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QString>

#include <array>

class QChart;
class QPainter;
class QRect;
class QTableWidget;

// The three charts of a year's gifts, drawn in the colours of a palette:
// the window shows them with the desktop's palette, the statement prints
// them with a light one. Each chart's figures also go into a table, so a
// screen reader (and a text extractor) reads them as numbers.

enum class YearChartKind { Months, Organizations, Countries };
inline constexpr std::array<YearChartKind, 3> YearChartKinds {YearChartKind::Months, YearChartKind::Organizations,
                                                               YearChartKind::Countries};

struct ChartColours
{
    QColor background;   // behind the chart
    QColor text;         // title and axis labels, readable on background
    QColor bar;          // the bars, standing out from background
    QColor grid;         // axis lines and grid
};
// Base and Text for the surface and its labels, Highlight for the bars;
// where a theme's highlight lies too close to its base, the bars take the
// text colour's side instead, so they can still be told from the ground.
ChartColours ChartColoursFor(const QPalette &palette);
// Bars need less contrast than text (graphics, not letters).
inline constexpr double MinimumGraphicRatio = 3.0;

// The palette the printed statement uses, whatever the desktop's theme:
// dark text and bars on white paper.
QPalette PrintPalette();

const QList<YearFigure> &FiguresOf(const YearInGiving &year, YearChartKind kind);
QString YearChartTitle(YearChartKind kind);
// The first column's heading: "Month", "Organization", "Country".
QString YearChartLabelHeading(YearChartKind kind);
// How a figure's label reads on the chart's axis: long names are shortened
// there (the table beside it holds them whole).
QString ChartCategoryText(const QString &label, bool forPrint = false);

// A new chart (the caller owns it) of the kind's figures. forPrint gives
// fonts in pixels of the chart's own size, so scaling it onto paper keeps
// their proportions.
QChart *MakeYearChart(const YearInGiving &year, YearChartKind kind, const QPalette &palette, bool forPrint = false);
// The chart's bar values and categories, in the order the figures are
// listed (a horizontal chart lists its categories bottom up).
struct ChartBars
{
    QStringList categories;
    QList<double> values;
};
ChartBars BarsOf(QChart *chart);
// The value a figure gives its bar: its amount in dollars, 0 for an
// overflowed sum (its table row says "overflow").
double BarValue(const YearFigure &figure);

// Fills a two-column table: the label and the amount as the statement
// writes it.
void FillFigureTable(QTableWidget &table, const YearInGiving &year, YearChartKind kind);

// The page of charts in the printed statement: each chart with its figures
// as a table to its right, one below the other inside area.
void PaintYearChartPage(QPainter &painter, const QRect &area, const YearInGiving &year, const QPalette &palette);

// The faces of the statement's printed pages: one sans-serif body at the
// size given, its bold and a 15 pt bold title.
struct PageFonts
{
    QFont body;
    QFont bold;
    QFont title;
};
PageFonts PageFontsAt(qreal bodyPoints);
