// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recall Last Session on a list of 1.8 million rows, with 1, 20 and 200
// gifts spread over the whole list (the last near its end): the recall
// plan over the loaded rows and the gifts put back into the session.
// BM_PlainLookupPass is the floor: one pass over the rows looking for one
// id, the least any lookup without an index does. BM_RecallReadingTheFile
// is the recall as it was, reading and splitting the catalogue file for
// every gift (one gift only: 200 took minutes). BM_RecallIdNotLoaded has one
// id the list does not hold, which sends the lookup to the file once.
// Run in a Release build:
//   bench_recall --benchmark_counters_tabular=true
#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/textfile.h"
#include "records/history.h"
#include "records/recall.h"
#include "records/sessioncheckout.h"
#include "session/rates.h"
#include "session/donationsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "generated_catalogue.h"
#include "quietprompts.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 1 730 770 entries and one country row per 25 of them: 1.8 million rows.
constexpr int Entries = 1730770;

// The catalogue file and the list loaded from it, made once.
struct Loaded
{
    QTemporaryDir dir;
    QString path;
    DataPaths paths;
    OrganizationModel model;
    QuietPrompts prompts;
    Rates rates;
    std::unique_ptr<DonationSession> session;

    Loaded()
    {
        SetConfig(AppConfig::defaults());
        paths = DataPaths::choose(CurrentDataFolderPlaces(dir.path()));
        path = paths.donorFile(QStringLiteral("sharedb.dat"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(makeCatalogue(Entries));
        f.close();
        LoadCatalogue(paths, model);
        session = std::make_unique<DonationSession>(model, prompts, rates);
    }
};

Loaded &loaded()
{
    static Loaded l;
    return l;
}

// LastSession with `gifts` records whose ids are spread evenly, the last
// one on the last entry; `missing` adds one id the catalogue lacks.
QString lastSession(int gifts, bool missing = false)
{
    QString text = QStringLiteral("08-17-2003");
    for (int n = 0; n < gifts; ++n) {
        const qint64 entry = gifts == 1 ? Entries - 1 : qint64(Entries - 1) * n / (gifts - 1);
        text += QStringLiteral(",%1,10.00,Pool,Anonymous,0,1").arg(10000000 + entry);
    }
    if (missing)
        text += QStringLiteral(",99999999,10.00,Pool,Anonymous,0,1");
    return text;
}

void recallOnList(benchmark::State &state, bool missing)
{
    Loaded &l = loaded();
    const QString stored = lastSession(int(state.range(0)), missing);
    qsizetype placed = 0;
    for (auto _ : state) {
        const auto plan = PlanRecallOnList(stored, l.model.store(), l.path);
        l.session->recallSession(plan->date, RecallGifts(*plan, *l.session));
        placed = plan->placements.size();
    }
    state.counters["rows"] = l.model.count();
    state.counters["placed"] = double(placed);
}

void BM_RecallOnList(benchmark::State &state)
{
    recallOnList(state, false);
}

void BM_RecallIdNotLoaded(benchmark::State &state)
{
    recallOnList(state, true);
}

void BM_PlainLookupPass(benchmark::State &state)
{
    Loaded &l = loaded();
    const RowStore &rows = l.model.store();
    const qint32 wanted = 10000000 + Entries - 1;
    for (auto _ : state) {
        int found = -1;
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.id(row) == wanted) {
                found = row;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = l.model.count();
}

void BM_RecallReadingTheFile(benchmark::State &state)
{
    Loaded &l = loaded();
    const QString stored = lastSession(1);
    for (auto _ : state) {
        const QString text = TextFile::decode(TextFile::readBytes(l.path, CatalogueReadLimit).value_or(QByteArray()));
        QStringList cells;
        cells.reserve(l.model.count());
        for (int row = 0; row < l.model.count(); ++row)
            cells.append(l.model.cell(row, OrganizationModel::ColOrganization));
        const auto plan = PlanRecall(stored, text, cells);
        benchmark::DoNotOptimize(plan->placements.size());
    }
    state.counters["rows"] = l.model.count();
}

} // namespace

BENCHMARK(BM_PlainLookupPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecallOnList)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecallIdNotLoaded)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecallReadingTheFile)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
