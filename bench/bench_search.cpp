// The presses of the Find window on a list of a million organizations: a
// prefix hit near the end, a press that finds nothing at all (prefix over
// every sub-item, then the substring search over every name), the substring
// search walking on from its last hit, and a country prefix. Run in a
// Release build:
//   bench_search --benchmark_counters_tabular=true
#include "catalogue/catalogue.h"
#include "catalogue/gui/frmsrch.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"

#include <QCoreApplication>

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

void BM_CountryPrefix(benchmark::State &state)
{
    press(state, QStringLiteral("country 39999"), OrganizationSearch::Mode::Country, false);
}

} // namespace

BENCHMARK(BM_PrefixHitNearEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NothingFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubstringWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountryPrefix)->Unit(benchmark::kMillisecond);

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
