// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The giving statement of one busy year: 1 000 to 8 000 checkouts of two
// gifts each, with a damaged line every 500 checkouts. The statement's data
// alone (the history read and the year picked out) is the floor; the window
// (offscreen platform) reads the same text and shows the year, laid out and
// painted. Run in a Release build:
//   bench_statement --benchmark_counters_tabular=true
#include "records/givingstatement.h"
#include "records/gui/givingstatementwindow.h"
#include "records/yearingiving.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// Measures four ways of getting one year's giving out of a history text that busyYear makes up.
// Two benchmarks parse it from memory, through the cache in historyText, and two read the file
// that manyYearsFile writes once. Text and file are made before the timing loops, so building them
// is not measured. Year has to match the 2024 that busyYear writes into its dates.
constexpr int Year = 2024;

// Dates come from remainders, so they repeat but stay valid: day i % 28 + 1 never passes 28, which
// every month has. Checkout 1 is headed "-- 02-02-2024 @ 10:01".
QString busyYear(int checkouts)
{
    const QString indent(13, QLatin1Char(' '));
    QString text;
    for (int i = 1; i <= checkouts; ++i) {
        text += QStringLiteral("-- %1-%2-2024 @ 10:%3\r\n")
                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'));
        text += indent + QStringLiteral("Transaction ID: %1-4123-2024A - Budget: $45\r\n").arg(30000 + i);
        text += indent + QStringLiteral("Organization: Alpha Aid %1 -  Amount: $25.00 -  From: Anonymous -  Method: Pool"
                                        " - Send Proof: [X]\r\n").arg(i % 300);
        // The damaged amount has a letter O in place of a zero. It stands between the two good
        // gifts, so 1000 checkouts hold two such lines.
        if (i % 500 == 0)
            text += indent + QStringLiteral("Organization: Broken -  Amount: $2O.00 -  From: x -  Method: Pool\r\n");
        text += indent + QStringLiteral("Organization: Beta Care %1 -  Amount: $20.00 -  From: Smith Family -  Method: "
                                        "Stand-alone - Tax Certificate: [X]\r\n").arg(i % 200);
        text += indent + QStringLiteral("Payment: $50.00 - ALV Fee: $ 5. - CC Fee: $.\r\n\r\n");
    }
    return text;
}

// Builds each size once and shares it between benchmarks. The reference stays valid when other
// sizes are added, since std::map does not move its elements.
const QString &historyText(int checkouts)
{
    static std::map<int, QString> texts;
    auto &text = texts[checkouts];
    if (text.isEmpty())
        text = busyYear(checkouts);
    return text;
}

void BM_StatementData(benchmark::State &state)
{
    const QString &text = historyText(int(state.range(0)));
    for (auto _ : state) {
        const GivingHistory history = GivingHistory::fromText(text);
        benchmark::DoNotOptimize(history.statementFor(Year));
    }
}

void BM_StatementWindow(benchmark::State &state)
{
    const QString &text = historyText(int(state.range(0)));
    for (auto _ : state) {
        GivingStatementWindow window;
        window.show();
        window.setHistory(GivingHistory::fromText(text));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
        state.PauseTiming();
        window.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        // One checkout is expected per generated one, so a damaged line must not cost the checkout
        // it stands in.
        if (window.statement().checkouts.size() != state.range(0))
            state.SkipWithError("the window does not show the year");
    }
}

// Twenty years of 500 checkouts each, in a file: the year's figures of the
// status area (this year's records alone) against reading the whole file.
const QString &manyYearsFile()
{
    // Declared before path, whose initializer uses it; the folder and the file in it last until
    // the process exits.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("history.dat"));
        QByteArray bytes;
        const QString year = busyYear(500);
        // The pattern includes " @" so that only the date lines change; the "-2024A" in the
        // transaction IDs stays. A copy is edited because replace works in place.
        for (int y = 2005; y <= 2024; ++y)
            bytes += QString(year).replace(QStringLiteral("-2024 @"), QStringLiteral("-%1 @").arg(y)).toLatin1();
        QFile out(file);
        // A short write counts as a failure too, and the path is then empty.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return QString();
        return file;
    }();
    return path;
}

void BM_YearFiguresWholeFile(benchmark::State &state)
{
    const QString &path = manyYearsFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(GivenInYear(GivingHistory::readFile(path), Year));
}

void BM_YearFiguresYearAlone(benchmark::State &state)
{
    const QString &path = manyYearsFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(GivenInYear(GivingHistory::readYear(path, Year), Year));
    // Checked once after the loop, outside the timing: the shortcut counts only if it gives the
    // same figures as the whole file.
    if (GivenInYear(GivingHistory::readYear(path, Year), Year) != GivenInYear(GivingHistory::readFile(path), Year))
        state.SkipWithError("the year alone gives another sum");
}

} // namespace

BENCHMARK(BM_YearFiguresWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearFiguresYearAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementData)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementWindow)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform on construction; a platform already
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has by now taken its own options out of argv, and Initialize takes out the
    // benchmark ones, so what is left is unknown and ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
