// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The checkout of a session with 200 gifts on a catalogue of a million
// entries, against the reference service on loopback. The program's own work
// (the checkout input built from the session, the checkout steps, LastSession
// and the history record) is timed apart from the waits for the service's
// answers.
//
// The notice of 200 gifts is a GET of some 9.5 KB, longer than the request
// line the reference service takes (8 KB, answered 414). BM_CheckoutOwnWork
// still sends it and waits for that answer (timed as network), then goes on
// as if it had been acknowledged, so that the whole of the program's work is
// measured; BM_CheckoutWithService runs 100 gifts, whose notice the service
// really acknowledges, end to end. Run in a Release build:
//   bench_checkout --benchmark_counters_tabular=true
#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "records/programcheckoutservices.h"
#include "records/sessioncheckout.h"
#include "server/fetch.h"
#include "server/serverconnection.h"
#include "session/rates.h"
#include "session/donationsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "benchfolders.h"
#include "generated_catalogue.h"
#include "quietprompts.h"
#include "referenceservice.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <type_traits>

namespace {

constexpr int Entries = 1000000;
constexpr int Gifts = 200;
// The most gifts whose notice fits the service's request line, with room.
constexpr int AcknowledgedGifts = 100;

void useCatalogue()
{
    static QString folder;
    if (folder.isEmpty()) {
        folder = workFolder().filePath(QStringLiteral("data"));
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/sharedb.dat"));
        if (f.open(QIODevice::WriteOnly))
            f.write(makeCatalogue(Entries));
    }
    AppConfig config = AppConfig::defaults();
    config.serviceUrl = QString();
    SetConfig(config);
    benchDataPaths() = DataPaths::choose(CurrentDataFolderPlaces(folder));
}

// The program's services, with the time spent waiting for the service's
// answers added up: that part is the network's, not the program's.
class TimedServices final : public CheckoutServices
{
public:
    TimedServices(ServerConnection &server, QString historyPath, bool assumeAcknowledged)
        : m_real(server, benchSettings(), std::move(historyPath))
        , m_assumeAcknowledged(assumeAcknowledged)
    {
    }
    qint64 waitedNs = 0;
    QString lastReply;

    bool checkServerStatus() override { return wait([&] { return m_real.checkServerStatus(); }); }
    bool checkUserRights(const QString &name, const QString &email) override
    {
        return wait([&] { return m_real.checkUserRights(name, email); });
    }
    Rates loadRates(const Rates &previous) override { return wait([&] { return m_real.loadRates(previous); }); }
    void writeLastSession(const QString &text) override { m_real.writeLastSession(text); }
    std::optional<CheckoutRelayAddress> fetchRelayAddress() override
    {
        return wait([&] { return m_real.fetchRelayAddress(); });
    }
    qint64 relayRequestLineLength(const CheckoutRelayAddress &relay, const QString &sender, const QString &recipient,
                                  const QString &subject, const QString &body) override
    {
        // Measured either way; a notice taken as acknowledged passes the limit too.
        const qint64 length = m_real.relayRequestLineLength(relay, sender, recipient, subject, body);
        return m_assumeAcknowledged ? 0 : length;
    }
    QString sendRelayMessage(const CheckoutRelayAddress &relay, const QString &sender, const QString &recipient,
                             const QString &subject, const QString &body) override
    {
        lastReply = wait([&] { return m_real.sendRelayMessage(relay, sender, recipient, subject, body); });
        return m_assumeAcknowledged ? QStringLiteral("Thank You") : lastReply;
    }
    std::optional<QString> writeHistory(const CheckoutInput &input, Money paymentTotal, const QString &id,
                                        const QString &amount) override
    {
        return m_real.writeHistory(input, paymentTotal, id, amount);
    }

private:
    template<typename F>
    std::invoke_result_t<F> wait(F &&call)
    {
        QElapsedTimer timer;
        timer.start();
        auto result = call();
        waitedNs += timer.nsecsElapsed();
        return result;
    }
    ProgramCheckoutServices m_real;
    bool m_assumeAcknowledged = false;
};

struct Fixture
{
    OrganizationModel model;
    QuietPrompts prompts{PaymentMethod::CreditCard, QuietPrompts::donorDetails()};
    Rates rates;
    std::unique_ptr<DonationSession> session;
    ReferenceService service;
    Net::FetchService fetch;
    std::unique_ptr<ServerConnection> server;
    QString historyPath;

    int gifts = Gifts;

    bool setUp()
    {
        useCatalogue();
        if (!service.start())
            return false;
        server = std::make_unique<ServerConnection>(fetch, service.baseUrl());
        AppConfig config = Config();
        config.serviceUrl = service.baseUrl();
        SetConfig(config);
        LoadCatalogue(benchDataPaths(), model);
        session = std::make_unique<DonationSession>(model, prompts, rates);
        session->budgetTextChanged(QStringLiteral("5000000"));
        session->EnterBudget();
        // Gifts spread over the whole list, never on a country row.
        const int spread = model.count() / (gifts + 1);
        for (int n = 0; n < gifts; ++n) {
            int row = 1 + n * spread;
            while (model.cell(row, OrganizationModel::ColId).isEmpty())
                ++row;
            session->selectRow(row);
            session->listLeftReleased();
            session->donorNameClicked(DonorName::Anonymous);
            session->donationTextChanged(QStringLiteral("10"));
            session->EnterDonation();
        }
        historyPath = workFolder().filePath(QStringLiteral("history.dat"));
        return session->gifts().size() == gifts;
    }

    CheckoutChoices choices() const
    {
        CheckoutChoices c;
        c.method = PaymentMethod::CreditCard;
        c.contactFields = QuietPrompts::donorDetails();
        return c;
    }
};

Fixture &fixture(int gifts)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    std::unique_ptr<Fixture> &f = fixtures[gifts];
    if (!f) {
        f = std::make_unique<Fixture>();
        f->gifts = gifts;
        if (!f->setUp())
            qFatal("bench_checkout: the reference service or the session could not be set up");
    }
    return *f;
}

// Input, checkout and history, the waits for the service taken out.
void BM_CheckoutOwnWork(benchmark::State &state)
{
    Fixture &f = fixture(Gifts);
    qint64 waited = 0;
    for (auto _ : state) {
        QElapsedTimer total;
        total.start();
        TimedServices services(*f.server, f.historyPath, true);
        const auto input = CheckoutInputFromSession(*f.session, f.choices(), CheckoutInputFromConfig(benchSettings()));
        const CheckoutOutcome outcome = FinishSession(services, *input);
        if (outcome.result != CheckoutResult::Finished || !outcome.historyWritten)
            state.SkipWithError(qPrintable(QStringLiteral("the checkout did not finish: %1 %2 %3").arg(int(outcome.result)).arg(outcome.message ? outcome.message->code : 0).arg(outcome.historyWritten)));
        const qint64 own = total.nsecsElapsed() - services.waitedNs;
        waited += services.waitedNs;
        state.SetIterationTime(double(own) / 1e9);
    }
    state.counters["rows"] = f.model.count();
    state.counters["gifts"] = double(f.session->gifts().size());
    state.counters["network_ms"] = benchmark::Counter(double(waited) / 1e6 / double(state.iterations()));
}

// The whole checkout as the donor waits for it, answers included.
void BM_CheckoutWithService(benchmark::State &state)
{
    Fixture &f = fixture(AcknowledgedGifts);
    for (auto _ : state) {
        TimedServices services(*f.server, f.historyPath, false);
        const auto input = CheckoutInputFromSession(*f.session, f.choices(), CheckoutInputFromConfig(benchSettings()));
        const CheckoutOutcome outcome = FinishSession(services, *input);
        if (outcome.result != CheckoutResult::Finished)
            state.SkipWithError("the service did not acknowledge the notice");
    }
    state.counters["rows"] = f.model.count();
    state.counters["gifts"] = double(f.session->gifts().size());
}

// Only the typed input from the session.
void BM_CheckoutInput(benchmark::State &state)
{
    Fixture &f = fixture(Gifts);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CheckoutInputFromSession(*f.session, f.choices(), CheckoutInputFromConfig(benchSettings())));
}

} // namespace

BENCHMARK(BM_CheckoutOwnWork)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckoutWithService)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckoutInput)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
