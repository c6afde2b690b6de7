#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QTreeWidget>

#include "ContestLog.h"
#include "logging/BackupLog.h"

namespace {

// A main window whose in-memory log and shared table both hold a full 14,000 contacts.
struct FullStation : FullLogStation {
    FullStation() {
        form.contactList().contacts->setColumnCount(9);
        form.mnuopen2();
    }
};

}  // namespace

// What every sixteenth refresh tick writes.
static void BM_WriteBackupOfFullLog(benchmark::State& state) {
    FullStation s;
    for (auto _ : state) s.form.WriteBackupLog();
    state.counters["bytes"] = double(BackupLog::bytes(s.t.app->sharedLog.log).size());
}
BENCHMARK(BM_WriteBackupOfFullLog)->Unit(benchmark::kMillisecond);

// A tick that finds the count unchanged: the only database work most ticks do.
static void BM_UnchangedRefreshTick(benchmark::State& state) {
    FullStation s;
    for (auto _ : state) s.form.NetworkCheck();
}
BENCHMARK(BM_UnchangedRefreshTick)->Unit(benchmark::kMicrosecond);

// A fill of the contact list, the usual last 20 and, as the list button warns, everything.
static void BM_FillContactList(benchmark::State& state) {
    FullStation s;
    if (state.range(0) == 1) s.form.contactList().lengthButton->click();
    for (auto _ : state) s.form.contactList().fill();
    state.counters["rows"] = s.form.contactList().contacts->topLevelItemCount();
}
BENCHMARK(BM_FillContactList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
