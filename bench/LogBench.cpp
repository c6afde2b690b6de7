#include <benchmark/benchmark.h>

#include "ContestLog.h"

// The reload that every refresh with a changed row count runs: the whole table, the score and the lists.
static void BM_ReloadFullLog(benchmark::State& state) {
    FullLogStation log;
    for (auto _ : state) {
        if (!log.form.mnuopen2()) state.SkipWithError("reload failed");
    }
    state.counters["contacts"] = log.t.app->sharedLog.log.LogCount();
}
BENCHMARK(BM_ReloadFullLog)->Unit(benchmark::kMillisecond);

// The query behind every dupe check.
static void BM_SelectContactsByCall(benchmark::State& state) {
    FullLogStation log;
    std::vector<LogRow> rows;
    int i = 0;
    for (auto _ : state) {
        const QString call = QStringLiteral("K%1X%2").arg(i % 9).arg(i);
        log.t.app->sharedLog.LogConnection.SelectContactsByCall(call, rows);
        benchmark::DoNotOptimize(rows);
        i = (i + 7919) % 14000;
    }
}
BENCHMARK(BM_SelectContactsByCall)->Unit(benchmark::kMicrosecond);
