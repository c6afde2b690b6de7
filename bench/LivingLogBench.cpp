#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QTreeWidget>

#include "ContestLog.h"
#include "logging/BackupLog.h"

// What every sixteenth refresh tick writes.
static void BM_WriteBackupOfFullLog(benchmark::State& state) {
    ContestStation s;
    for (auto _ : state) s.form.WriteBackupLog();
    state.counters["bytes"] = double(BackupLog::bytes(s.app.sharedLog.contacts()).size());
}
BENCHMARK(BM_WriteBackupOfFullLog)->Unit(benchmark::kMillisecond);

// A whole tick of the refresh timer on a writing station that finds the count unchanged: the heartbeat
// with the check of the whole log, then the count. The sixteenth tick's backup is timed on its own above.
static void BM_UnchangedRefreshTick(benchmark::State& state) {
    ContestStation s;
    if (s.app.sharedLog.handshake().verdict()) state.SkipWithError("the station does not write");
    for (auto _ : state) {
        s.app.sharedLog.restartBackupCount();
        s.form.refreshTick();
    }
    state.counters["contacts"] = s.app.sharedLog.contacts().LogCount();
}
BENCHMARK(BM_UnchangedRefreshTick)->Unit(benchmark::kMillisecond);

// A fill of the contact list: the usual last 20 and, as the list button warns, all contacts.
static void BM_FillContactList(benchmark::State& state) {
    ContestStation s;
    if (state.range(0) == 1) s.form.contactList().lengthButton->click();
    for (auto _ : state) s.form.contactList().fill();
    state.counters["rows"] = s.form.contactList().contacts->topLevelItemCount();
    state.SetLabel(state.range(0) == 1 ? "all contacts" : "last 20");
}
BENCHMARK(BM_FillContactList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
