// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A donation session on a catalogue of a million entries: one gift entered
// (row click, donor choice, amount typed, Enter) and New Session (the list
// emptied and the catalogue read again). The session alone, and the main
// window with its list on screen (offscreen platform), painted after each
// step. Run in a Release build:
//   bench_session --benchmark_counters_tabular=true
#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/gui/messagebox.h"
#include "shell/gui/sessioncontroller.h"
#include "session/rates.h"
#include "session/donationsession.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "core/settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include "benchfolders.h"
#include "generated_catalogue.h"
#include "quietprompts.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

// Rows already holding a gift while the measured gift is entered.
constexpr int GiftsBefore = 200;

// Catalogue of `entries` in the data folder; written once per size.
void useCatalogue(int entries)
{
    static std::map<int, QString> folders;
    QString &folder = folders[entries];
    if (folder.isEmpty()) {
        folder = workFolder().filePath(QStringLiteral("data%1").arg(entries));
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/sharedb.dat"));
        if (f.open(QIODevice::WriteOnly))
            f.write(makeCatalogue(entries));
    }
    AppConfig config = AppConfig::defaults();
    SetConfig(config);
    benchDataPaths() = DataPaths::choose(CurrentDataFolderPlaces(folder));
}

// Organization rows spread over the whole list (never a country row: one
// country row per 25 entries, at rows 0, 26, 52, ...).
int organizationRow(int n, int rows)
{
    const int spread = rows / (GiftsBefore + 1);
    int row = 1 + (n % GiftsBefore) * spread;
    if (row % 26 == 0)
        ++row;
    return qMin(row, rows - 1);
}

// ---- the session alone ----

struct SessionOnly
{
    OrganizationModel model;
    QuietPrompts prompts{PaymentMethod::FundsTransfer, QuietPrompts::donorDetails()};
    Rates rates;
    DonationSession session {model, prompts, rates};

    explicit SessionOnly(bool deductFees)
    {
        session.reloadCatalogue = [](OrganizationModel &m) { LoadCatalogue(benchDataPaths(), m); };
        LoadCatalogue(benchDataPaths(), model);
        if (deductFees)
            session.chooseDeductFees();
        session.budgetTextChanged(QStringLiteral("5000000"));
        session.EnterBudget();
        for (int n = 0; n < GiftsBefore; ++n)
            give(organizationRow(n, model.count()), QStringLiteral("10"));
    }

    void give(int row, const QString &amount)
    {
        session.selectRow(row);
        session.listLeftReleased();
        session.donorNameClicked(DonorName::Anonymous);
        session.donationTextChanged(amount);
        session.EnterDonation();
    }
};

void BM_GiftEntry(benchmark::State &state)
{
    const int entries = int(state.range(0));
    useCatalogue(entries);
    SessionOnly s(state.range(1) != 0);
    int n = 0;
    for (auto _ : state) {
        // A new amount for a row that has a gift: the number of gifts stays.
        s.give(organizationRow(n, s.model.count()), n % 2 ? QStringLiteral("12") : QStringLiteral("11"));
        ++n;
    }
    benchmark::DoNotOptimize(s.session.totalDonated());
    state.counters["rows"] = s.model.count();
}

void BM_NewSession(benchmark::State &state)
{
    const int entries = int(state.range(0));
    useCatalogue(entries);
    SessionOnly s(false);
    for (auto _ : state) {
        s.session.NewSession();
        benchmark::DoNotOptimize(s.model.count());
        state.PauseTiming();
        s.session.budgetTextChanged(QStringLiteral("5000000"));
        s.session.EnterBudget();
        for (int n = 0; n < GiftsBefore; ++n)
            s.give(organizationRow(n, s.model.count()), QStringLiteral("10"));
        state.ResumeTiming();
    }
    state.counters["rows"] = s.model.count();
}

// The load alone on the same file, for New Session to be held against.
void BM_LoadCatalogueSameFile(benchmark::State &state)
{
    useCatalogue(int(state.range(0)));
    for (auto _ : state) {
        OrganizationModel model;
        LoadCatalogue(benchDataPaths(), model);
        benchmark::DoNotOptimize(model.count());
        state.PauseTiming();
        model.clear();   // freeing is not part of the load
        state.ResumeTiming();
    }
}

// Find with a text no row holds: the whole list is searched once.
const QString NoMatch = QStringLiteral("no such organization");

void BM_FindTextNoMatch(benchmark::State &state)
{
    useCatalogue(int(state.range(0)));
    SessionOnly s(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.model.findText(NoMatch));
    state.counters["rows"] = s.model.count();
}

// The yardstick for the find: a plain memmem of the same text over the same
// catalogue bytes (case-sensitive, so it does less than the find).
void BM_MemmemNoMatch(benchmark::State &state)
{
    useCatalogue(int(state.range(0)));
    SessionOnly s(false);
    const QByteArray &bytes = s.model.store().bytes();
    const QByteArray needle = NoMatch.toLatin1();
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(bytes.constData(), size_t(bytes.size()), needle.constData(), size_t(needle.size())));
    state.counters["rows"] = s.model.count();
}

// ---- the main window ----

struct WindowSession
{
    QuietPrompts prompts{PaymentMethod::FundsTransfer, QuietPrompts::donorDetails()};
    Rates rates;
    std::unique_ptr<MainWindow> window;
    SessionController *controller = nullptr;

    WindowSession()
    {
        window = std::make_unique<MainWindow>(benchSettings());
        LoadCatalogue(benchDataPaths(), *window->organizations());
        window->findChild<QComboBox *>(QStringLiteral("Combo1"))->addItem(QStringLiteral("Ann Donor"));
        controller = new SessionController(*window, rates, &prompts);
        window->show();
        settle();
        window->findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("5000000"));
        controller->session().EnterBudget();
        for (int n = 0; n < GiftsBefore; ++n)
            give(organizationRow(n, rows()), QStringLiteral("10"));
        settle();
    }

    int rows() const { return window->organizations()->count(); }
    OrganizationView *list() const { return window->findChild<OrganizationView *>(QStringLiteral("ListView1")); }

    // Lets the window handle what the step posted and paint what it marked
    // for painting, as the event loop does between two key presses.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // As the donor does it: click the row, choose Anonymous, type, Enter.
    void give(int row, const QString &amount)
    {
        list()->selectRow(row);
        controller->session().listLeftReleased();
        window->findChild<QRadioButton *>(QStringLiteral("Option1_2"))->click();
        window->findChild<QLineEdit *>(QStringLiteral("Text1_2"))->setText(amount);
        controller->session().boxEnterReleased(2);
    }
};

void BM_WindowGiftEntry(benchmark::State &state)
{
    useCatalogue(int(state.range(0)));
    WindowSession w;
    int n = 0;
    for (auto _ : state) {
        w.give(organizationRow(n, w.rows()), n % 2 ? QStringLiteral("12") : QStringLiteral("11"));
        w.settle();
        ++n;
    }
    state.counters["rows"] = w.rows();
}

void BM_WindowNewSession(benchmark::State &state)
{
    useCatalogue(int(state.range(0)));
    WindowSession w;
    w.controller->session().reloadCatalogue = [](OrganizationModel &m) { LoadCatalogue(benchDataPaths(), m); };
    for (auto _ : state) {
        w.controller->session().NewSession();
        w.settle();
    }
    state.counters["rows"] = w.rows();
}

// One page down through the list, painted.
void BM_WindowScrollPage(benchmark::State &state)
{
    useCatalogue(int(state.range(0)));
    WindowSession w;
    QScrollBar *bar = w.list()->verticalScrollBar();
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        w.settle();
    }
    state.counters["rows"] = w.rows();
}

} // namespace

BENCHMARK(BM_GiftEntry)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewSession)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogueSameFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTextNoMatch)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemmemNoMatch)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowGiftEntry)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowNewSession)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowScrollPage)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!workFolder().isValid())
        return 1;
    SetQuitHandler([](int) {});
    SetMessageHandler([](const ShownMessage &) { return QMessageBox::Yes; });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
