// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the catalogue beside a baseline that only reads the same file and
// splits it into lines, and finding the stored favourites of a start-up in
// a list of about 1 800 000 rows. Run in a Release build:
//   bench_catalogue --benchmark_counters_tabular=true
#include "catalogue/catalogue.h"
#include "catalogue/favorites.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/config.h"
#include "core/datapaths.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "generated_catalogue.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

// One data folder per size, written once.
const QString &folderFor(int entries)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    static std::map<int, QString> paths;
    auto &dir = dirs[entries];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QFile f(dir->filePath("sharedb.dat"));
        if (f.open(QIODevice::WriteOnly))
            f.write(makeCatalogue(entries));
        paths[entries] = dir->path();
    }
    return paths[entries];
}

DataPaths useFolder(int entries)
{
    return DataPaths::choose(CurrentDataFolderPlaces(folderFor(entries)));
}

void BM_ReadAndSplitLines(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const DataPaths paths = useFolder(entries);
    const QString path = paths.donorFile("sharedb.dat");
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        const QByteArrayList lines = bytes.split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
    state.counters["entries"] = entries;
}

void BM_LoadCatalogue(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const DataPaths paths = useFolder(entries);
    qsizetype memory = 0;
    for (auto _ : state) {
        OrganizationModel model;
        LoadCatalogue(paths, model);
        benchmark::DoNotOptimize(model.count());
        memory = model.store().memoryUse();
        state.PauseTiming();
        model.clear();   // freeing is not part of the load
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
    state.counters["bytes_per_row"] = double(memory) / (entries + entries / 25 + 1);
}

// About 1 800 000 rows: 1 730 000 entries and a country row per 25.
constexpr int StartupEntries = 1730000;

// The stored favourites of a start-up: organizations spread over the whole
// list, each found by its caption.
QStringList spreadCaptions(const OrganizationModel &model, int count)
{
    QStringList captions;
    const int step = qMax(1, model.count() / count);
    for (int row = model.count() - 1; row > 0 && captions.size() < count; row -= step) {
        const QString caption = FavoriteCaptionForRow(model, row);
        if (!caption.isEmpty())
            captions.append(caption);
    }
    return captions;
}

const OrganizationModel &startupList()
{
    static const std::unique_ptr<OrganizationModel> model = [] {
        const DataPaths paths = useFolder(StartupEntries);
        auto m = std::make_unique<OrganizationModel>();
        LoadCatalogue(paths, *m);
        return m;
    }();
    return *model;
}

// All stored favourites found at once, as the start-up finds them.
void BM_FavoritesAtOnce(benchmark::State &state)
{
    const OrganizationModel &model = startupList();
    const QStringList captions = spreadCaptions(model, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFavoriteRows(model, captions));
    state.counters["rows"] = model.count();
    state.counters["favorites"] = double(captions.size());
}

// The same, each favourite found by its own scan from the top.
void BM_FavoritesOneByOne(benchmark::State &state)
{
    const OrganizationModel &model = startupList();
    const QStringList captions = spreadCaptions(model, int(state.range(0)));
    for (auto _ : state) {
        for (const QString &caption : captions)
            benchmark::DoNotOptimize(FindFavoriteRow(model, caption));
    }
    state.counters["rows"] = model.count();
    state.counters["favorites"] = double(captions.size());
}

} // namespace

BENCHMARK(BM_FavoritesAtOnce)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FavoritesOneByOne)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSplitLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(StartupEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogue)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(StartupEntries)->Unit(benchmark::kMillisecond);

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
