// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The year-to-date figures at 8 MiB (the old limit, about 215 000
// organizations) and at register size (70 MB): downloaded from the
// reference service on loopback, then looked up for the last organization
// of the file, which reads the whole of it. The floor of a lookup is
// reading the file alone, in the lookup's pieces (BM_YtdReadPieces); reading
// it whole into one block (BM_YtdReadFile) is what a lookup did before.
// Run in a Release build:
//   bench_ytd --benchmark_counters_tabular=true
#include "core/textfile.h"
#include "records/yeartodate.h"
#include "server/fetch.h"
#include "server/serverconnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "benchfolders.h"
#include "referenceservice.h"
#include "tests/registerfigures.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// One served site and one downloaded file per size, made on first use.
struct Figures
{
    std::unique_ptr<ReferenceService> service;
    std::unique_ptr<Net::FetchService> fetch;
    std::unique_ptr<ServerConnection> server;
    std::unique_ptr<YearToDate> ytd;
    QString lastId;
    bool ok = false;
};

Figures &figures(qint64 bytes)
{
    static std::map<qint64, Figures> all;
    Figures &f = all[bytes];
    if (f.service)
        return f;
    const QString site = workFolder().filePath(QStringLiteral("site%1").arg(bytes));
    f.lastId = WriteRegisterFigures(site + QStringLiteral("/53rv3r/ytdt.dat"), bytes - 64);
    f.service = std::make_unique<ReferenceService>();
    f.fetch = std::make_unique<Net::FetchService>();
    f.fetch->setTimeoutMs(TransferChannel::Inet1, 60000);
    f.server = std::make_unique<ServerConnection>(*f.fetch, QString());
    const QString data = workFolder().filePath(QStringLiteral("data%1").arg(bytes));
    QDir().mkpath(data);
    f.ytd = std::make_unique<YearToDate>(data);
    if (f.lastId.isEmpty() || !f.service->start(site))
        return f;
    f.server = std::make_unique<ServerConnection>(*f.fetch, f.service->baseUrl());
    f.ok = f.ytd->FetchYtdTotals(*f.server);
    return f;
}

// 8 MiB less a little, so that the file and its CR LF fit the old limit.
const std::vector<int64_t> Sizes = {8 * 1024 * 1024 - 64, 70 * 1000 * 1000};

void BM_YtdLookup(benchmark::State &state)
{
    Figures &f = figures(state.range(0));
    if (!f.ok) {
        state.SkipWithError("no figures downloaded");
        return;
    }
    for (auto _ : state) {
        if (f.ytd->ShowYtdForSelection(f.lastId) != YtdIndicator::Lit)
            state.SkipWithError("the last organization did not light");
    }
}

void BM_YtdReadFile(benchmark::State &state)
{
    Figures &f = figures(state.range(0));
    if (!f.ok) {
        state.SkipWithError("no figures downloaded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TextFile::readBytes(f.ytd->filePath(), MaxYtdFileBytes));
}

// The least a lookup of the whole file costs: reading it in the lookup's
// pieces, nothing looked at.
void BM_YtdReadPieces(benchmark::State &state)
{
    Figures &f = figures(state.range(0));
    if (!f.ok) {
        state.SkipWithError("no figures downloaded");
        return;
    }
    QByteArray piece(1024 * 1024, Qt::Uninitialized);
    for (auto _ : state) {
        QFile file(f.ytd->filePath());
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the file");
        while (file.read(piece.data(), piece.size()) > 0)
            benchmark::DoNotOptimize(piece.data());
    }
}

void BM_YtdDownload(benchmark::State &state)
{
    Figures &f = figures(state.range(0));
    if (!f.ok) {
        state.SkipWithError("no figures downloaded");
        return;
    }
    const qint64 before = PeakResidentBytes();
    for (auto _ : state) {
        if (!f.ytd->FetchYtdTotals(*f.server))
            state.SkipWithError("the download failed");
    }
    state.counters["peak_growth_MiB"] = double(PeakResidentBytes() - before) / (1024 * 1024);
}

} // namespace

BENCHMARK(BM_YtdReadFile)->ArgsProduct({Sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YtdReadPieces)->ArgsProduct({Sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YtdLookup)->ArgsProduct({Sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YtdDownload)->ArgsProduct({Sizes})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!workFolder().isValid())
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
