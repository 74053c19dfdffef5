// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The presses of the Find window on a list of a million organizations: a
// prefix hit near the end, a press that finds nothing at all (prefix over
// every sub-item, then the substring search over every name), the substring
// search walking on from its last hit, a country prefix and a hit in the
// first rows; beside them the floor (memmem over the same bytes) and the
// press made cell by cell. Run in a
// Release build:
//   bench_search --benchmark_counters_tabular=true
#include "catalogue/catalogue.h"
#include "catalogue/gui/searchwindow.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"

#include <QCoreApplication>

#include <cstring>

#include "generated_catalogue.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Entries = 1000000;

const OrganizationModel &millionRows()
{
    static const std::unique_ptr<OrganizationModel> model = [] {
        auto m = std::make_unique<OrganizationModel>();
        auto store = std::make_unique<RowStore>();
        ParseCatalogue(makeCatalogue(Entries), *store);
        m->reset(std::move(store));
        return m;
    }();
    return *model;
}

void press(benchmark::State &state, const QString &text, OrganizationSearch::Mode mode, bool walk)
{
    const OrganizationModel &model = millionRows();
    OrganizationSearch search(model);
    qint64 hits = 0;
    for (auto _ : state) {
        if (!walk)
            search.resetPosition();
        const std::optional<int> row = search.find(text, mode);
        if (row)
            ++hits;
        else if (walk)
            search.resetPosition();   // past the last hit: start over, as a changed text does
        benchmark::DoNotOptimize(row);
    }
    state.counters["rows"] = model.count();
    state.counters["hit_ratio"] = state.iterations() ? double(hits) / double(state.iterations()) : 0.0;
}

void BM_PrefixHitNearEnd(benchmark::State &state)
{
    press(state, QStringLiteral("organization number 999990"), OrganizationSearch::Mode::OrganizationName, false);
}

void BM_NothingFound(benchmark::State &state)
{
    press(state, QStringLiteral("no such organization"), OrganizationSearch::Mode::OrganizationName, false);
}

void BM_SubstringWalk(benchmark::State &state)
{
    // About one name in ten thousand holds "r 4444": each press goes on
    // from the last hit.
    press(state, QStringLiteral("r 4444"), OrganizationSearch::Mode::OrganizationName, true);
}

void BM_EarlyMatch(benchmark::State &state)
{
    // Row 1 begins with the text.
    press(state, QStringLiteral("organization number 0"), OrganizationSearch::Mode::OrganizationName, false);
}

// The floor for a press that finds nothing: a plain memmem of the same text
// over the same catalogue bytes.
void BM_MemmemNoMatch(benchmark::State &state)
{
    const QByteArray &bytes = millionRows().store().bytes();
    const QByteArray needle("no such organization");
    for (auto _ : state) {
        const void *hit = memmem(bytes.constData(), size_t(bytes.size()), needle.constData(), size_t(needle.size()));
        benchmark::DoNotOptimize(hit);
    }
    state.counters["bytes"] = double(bytes.size());
}

// The same press as the cell-by-cell searches make it: every row's cells
// compared for the prefix, then every name for the text inside.
void BM_NothingFoundCellByCell(benchmark::State &state)
{
    const OrganizationModel &model = millionRows();
    const QString text = QStringLiteral("no such organization");
    using Kind = OrganizationModel::MatchKind;
    for (auto _ : state) {
        int row = model.findMatch(text, OrganizationModel::AnySubItem, Kind::Prefix, 0);
        if (row < 0)
            row = model.findMatch(text, OrganizationModel::ColOrganization, Kind::Contains, 0);
        benchmark::DoNotOptimize(row);
    }
}

void BM_CountryPrefix(benchmark::State &state)
{
    press(state, QStringLiteral("country 39999"), OrganizationSearch::Mode::Country, false);
}

} // namespace

BENCHMARK(BM_PrefixHitNearEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NothingFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubstringWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountryPrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EarlyMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemmemNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NothingFoundCellByCell)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
