#include <benchmark/benchmark.h>

#include "logging/Form1.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

namespace {

// A full contest log: 14,000 contacts over the six bands and a few hundred countries.
void fillContestLog(const QString& path) {
    LogFixture::create(path);
    LogFixture::exec(path,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 14000) "
                     "INSERT INTO tblLog SELECT 'K' || (i % 9) || 'X' || i, '599', '100', '599', "
                     "'Country ' || (i % 340), '2026/02/2' || (1 + i / 7000), printf('%02d:%02d:%02d', (i / 3600) % 24, "
                     "(i / 60) % 60, i % 60), CASE i % 6 WHEN 0 THEN '160' WHEN 1 THEN '80' WHEN 2 THEN '40' "
                     "WHEN 3 THEN '20' WHEN 4 THEN '15' ELSE '10' END, '1' FROM n");
}

struct ContestLog {
    TestApp t;
    Form1 form{*t.app};
    ContestLog() {
        const QString path = t.work("TarnelLog.MDB");
        fillContestLog(path);
        t.app->sharedLog.LogConnection.open(path);
    }
};

}  // namespace

// The reload that every refresh with a changed row count runs: the whole table, the score and the lists.
static void BM_ReloadFullLog(benchmark::State& state) {
    ContestLog log;
    for (auto _ : state) {
        if (!log.form.mnuopen2()) state.SkipWithError("reload failed");
    }
    state.counters["contacts"] = log.t.app->log.LogCount();
}
BENCHMARK(BM_ReloadFullLog)->Unit(benchmark::kMillisecond);

// The query behind every dupe check.
static void BM_SelectContactsByCall(benchmark::State& state) {
    ContestLog log;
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
