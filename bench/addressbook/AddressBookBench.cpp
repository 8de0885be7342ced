// Goals against Radicale on this machine, with 5 000 cards holding 7 000 numbers: the first
// sync into an empty list under 5 s; a sync that finds one card changed on the server under
// 300 ms; one number changed in the list, sent and pulled back, under 300 ms.
//
// The cards are written into Radicale's storage before it starts, and one first sync,
// outside the measured part, lets Radicale build its cache of them (minutes for 5 000 cards
// on this machine); a server that got its cards from clients has that cache already.
#include "BenchCards.h"
#include "BenchDesk.h"
#include "support/RadicaleServer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace tarvok;

namespace {

constexpr int kWarmUpLimitMs = 10 * 60 * 1000;
int g_seededNumbers = 0;

// One server for the whole run, seeded and warmed once; null when it could not start.
RadicaleServer* BenchServer() {
    static const std::unique_ptr<RadicaleServer> server = []() -> std::unique_ptr<RadicaleServer> {
        if (!RadicaleServer::installed()) {
            std::fputs("addressbook_bench: Radicale is not installed\n", stderr);
            return nullptr;
        }
        auto started = std::make_unique<RadicaleServer>();
        g_seededNumbers = SeedBenchCards(started->bookFolder(), kBenchCards);
        if (g_seededNumbers < 0 || !started->start()) {
            std::fputs("addressbook_bench: Radicale could not be seeded or started\n", stderr);
            return nullptr;
        }
        BenchDesk warmUp(*started, kWarmUpLimitMs);
        if (!warmUp.sync().ok()) {
            std::fputs("addressbook_bench: Radicale did not answer the first sync\n", stderr);
            return nullptr;
        }
        return started;
    }();
    return server.get();
}

// A desk that has made its first sync, for the benchmarks that start from there; null, with
// the benchmark skipped, without a server or when that sync fails.
std::unique_ptr<BenchDesk> SyncedDesk(benchmark::State& state) {
    RadicaleServer* server = BenchServer();
    if (!server) {
        state.SkipWithError("no Radicale");
        return nullptr;
    }
    auto desk = std::make_unique<BenchDesk>(*server);
    const SyncReport report = desk->sync();
    if (!report.ok() || desk->list.count() != g_seededNumbers) {
        state.SkipWithError("the first sync failed");
        return nullptr;
    }
    return desk;
}

QString Href(int card) {
    return QStringLiteral("/alice/contacts/") + BenchCardFile(card);
}

void BM_FirstSyncIntoAnEmptyList(benchmark::State& state) {
    RadicaleServer* server = BenchServer();
    if (!server)
        return state.SkipWithError("no Radicale");
    int entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<BenchDesk>(*server);
        state.ResumeTiming();
        const SyncReport report = desk->sync();
        entries = desk->list.count();
        if (!report.ok() || entries != g_seededNumbers)
            return state.SkipWithError("the sync did not bring every number");
        state.PauseTiming();
        desk.reset(); // its data folder goes outside the measured part
        state.ResumeTiming();
    }
    state.counters["cards"] = kBenchCards;
    state.counters["entries"] = entries;
}
BENCHMARK(BM_FirstSyncIntoAnEmptyList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// For comparison: a sync that finds nothing changed. Its one request, sync-collection with
// the token, has Radicale read every card's file, cache and history entry, so this is the
// floor under the two syncs below.
void BM_SyncFindingNothing(benchmark::State& state) {
    auto desk = SyncedDesk(state);
    if (!desk)
        return;
    for (auto _ : state) {
        const SyncReport report = desk->sync();
        if (!report.ok() || report.counts.changed != 0)
            return state.SkipWithError("the sync failed");
    }
}
BENCHMARK(BM_SyncFindingNothing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Card 7 has one number; another client writes it with a new one between the syncs.
void BM_SyncFindingOneChangedCard(benchmark::State& state) {
    auto desk = SyncedDesk(state);
    if (!desk)
        return;
    constexpr int kCard = 7;
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        variant = variant == 1 ? 2 : 1;
        const int status = BenchServer()->putCard(BenchCardFile(kCard), BenchCard(kCard, variant));
        state.ResumeTiming();
        const SyncReport report = desk->sync();
        if (status / 100 != 2 || !report.ok() || report.counts.changed != 1)
            return state.SkipWithError("the changed card did not arrive");
    }
}
BENCHMARK(BM_SyncFindingOneChangedCard)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

// Card 10 has one number; the user changes it in the list, and the sync sends it and pulls.
void BM_SyncSendingOneChangedEntry(benchmark::State& state) {
    auto desk = SyncedDesk(state);
    if (!desk)
        return;
    const QString href = Href(10);
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        variant = variant == 1 ? 2 : 1;
        const bool changed =
            desk->changeNumber(href, QStringLiteral("49 40 %1").arg(5000000 + variant));
        state.ResumeTiming();
        const SyncReport report = desk->sync();
        if (!changed || !report.ok() || report.sent != 1)
            return state.SkipWithError("the changed entry was not sent");
    }
}
BENCHMARK(BM_SyncSendingOneChangedEntry)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the network replies need an event loop
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
