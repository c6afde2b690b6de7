#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "Floors.h"
#include "logging/SharedLog.h"
#include "support/FakeClock.h"
#include "support/RealisticContest.h"

namespace {

// The realistic contest's log file, a full log, in a folder of its own.
struct ContestLogFile {
    QTemporaryDir dir;
    QString path = dir.filePath("TarnelLog.MDB");
    int contacts = 0;

    ContestLogFile() {
        const RealisticContest& contest = RealisticContest::get();
        writeLogFile(path, contest.log);
        contacts = contest.log.LogCount();
    }
};

// One of SQLite's checks of a whole file, on a connection of SQLite's own.
double checkAlone(const QString& path, const char* pragma) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the log");
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr);
    const auto start = std::chrono::steady_clock::now();
    bool ok = sqlite3_step(statement) == SQLITE_ROW &&
              qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0;
    while (sqlite3_step(statement) == SQLITE_ROW) ok = false;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (!ok) throw std::runtime_error("the contest log is damaged");
    return seconds;
}

}  // namespace

// What the open adds to find a damaged log: SQLite's full integrity check (every index compared with its
// table) against the quick check (which leaves the indexes' contents unchecked), on a full log with the
// file in the system's cache, each on a fresh connection as at an open.
static void BM_WholeLogCheck(benchmark::State& state) {
    ContestLogFile log;
    const char* pragma = state.range(0) == 0 ? "PRAGMA integrity_check(3)" : "PRAGMA quick_check(3)";
    for (auto _ : state) state.SetIterationTime(checkAlone(log.path, pragma));
    state.SetLabel(state.range(0) == 0 ? "integrity_check" : "quick_check");
    state.counters["contacts"] = log.contacts;
}
BENCHMARK(BM_WholeLogCheck)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A station's open of the full shared log: the connection, the check of the whole file (the quick check
// and the index entries counted), its place in the handshake and the indexes. The floor is SQLite's quick
// check alone.
static void BM_OpenSharedLog(benchmark::State& state) {
    ContestLogFile log;
    FakeClock clock;
    SharedLog shared;
    PairedTimes times;
    for (auto _ : state) {
        times.work(state, [&] {
            if (!shared.open(log.path, clock) || shared.LogConnection().damage() ||
                !shared.handshake().joined())
                state.SkipWithError("the open failed");
        });
        shared.close();
        times.floor([&] { checkAlone(log.path, "PRAGMA quick_check(3)"); });
    }
    times.report(state, kMilliseconds);
}
BENCHMARK(BM_OpenSharedLog)->UseManualTime()->Unit(benchmark::kMillisecond);

// What every write asks first: the side file read afresh and the lock of each other station looked at,
// with seven other stations whose locks are seen.
static void BM_HandshakeCheckBeforeAWrite(benchmark::State& state) {
    QTemporaryDir dir;
    const QString side = dir.filePath("TarnelLog.MDB.stations");
    FakeClock clock;
    std::vector<std::unique_ptr<StationHandshake>> others;
    for (int i = 0; i < 7; ++i) {
        others.push_back(std::make_unique<StationHandshake>());
        others.back()->join(side, clock, std::chrono::milliseconds(0));
    }
    StationHandshake station;
    station.join(side, clock, std::chrono::milliseconds(0));
    for (auto _ : state) {
        if (station.check()) state.SkipWithError("refused");
    }
}
BENCHMARK(BM_HandshakeCheckBeforeAWrite)->Unit(benchmark::kMicrosecond);
