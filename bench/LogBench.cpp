#include <benchmark/benchmark.h>

#include "ContestLog.h"
#include "Floors.h"
#include "logging/BackupLog.h"
#include "platform/TextFiles.h"
#include "shell/LogAppend.h"

// What a refresh tick runs when another station changed the log: the reload of the whole table with the
// score, then the contact list, the rates and the score display. The floor is a bare select of every row
// in date and time order through SQLite's own interface.
static void BM_RefreshAfterChange(benchmark::State& state) {
    ContestStation s;
    SqliteLogFloor floor(s.logPath);
    PairedTimes times;
    for (auto _ : state) {
        times.work(state, [&] {
            if (!s.form.Worklist()) state.SkipWithError("reload failed");
        });
        times.floor([&] { benchmark::DoNotOptimize(floor.selectAll()); });
    }
    times.report(state, kMilliseconds);
    state.counters["contacts"] = s.app.sharedLog.contacts().LogCount();
}
BENCHMARK(BM_RefreshAfterChange)->UseManualTime()->Unit(benchmark::kMillisecond);

// Restoring the whole contest from its text backup into an empty log, duplicates eliminated.
static void BM_AppendBackupToEmptyLog(benchmark::State& state) {
    TestApp t;
    const RealisticContest& contest = RealisticContest::get();
    const QString backup = t.work("BckUpLog.Dat");
    TextFiles::writeBytes(backup, BackupLog::bytes(contest.log));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = t.work(QStringLiteral("Restored%1.MDB").arg(round++));
        writeLogFile(path, LogArrays());
        LogDatabase log;
        log.open(path);
        state.ResumeTiming();
        std::vector<LogRow> rows;
        LogAppend::Outcome outcome;
        if (!LogAppend::readContacts(backup, rows) || !LogAppend::appendContacts(log, rows, true, outcome))
            state.SkipWithError("append failed");
    }
    state.counters["contacts"] = contest.log.LogCount();
}
BENCHMARK(BM_AppendBackupToEmptyLog)->Unit(benchmark::kMillisecond)->Iterations(3);
