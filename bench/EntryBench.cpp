#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTest>

#include "ContestLog.h"
#include "Floors.h"

namespace {

// Calls as an operator types them: most have been worked before on another band (so the possible-
// duplicates line has something to show), some are new.
QStringList callsToType(const RealisticContest& contest) {
    QStringList calls;
    for (qsizetype i = 0; i < contest.calls.size(); i += 53) calls << contest.calls[i];
    for (qsizetype i = 0; i < contest.newCalls.size(); i += 4) calls << contest.newCalls[i];
    return calls;
}

}  // namespace

// Each key of a call typed into the call field, the key numbered by the argument (0 the first): the key
// handlers, the as-you-type scan for possible duplicates, the country lookup with heading and distance and
// the "New" mark. Calls shorter than the key's number are left out.
static void BM_CallKeystroke(benchmark::State& state) {
    const int key = int(state.range(0));
    ContestStation s;
    QLineEdit* callSign = s.form.entryLine().callSign;
    QStringList calls = callsToType(s.contest);
    calls.removeIf([key](const QString& call) { return call.size() <= key; });
    qsizetype next = 0;
    PairedTimes times;
    for (auto _ : state) {
        const QString& call = calls[next++ % calls.size()];
        // The keys before it, typed as the operator typed them, are not counted.
        callSign->clear();
        QTest::keyClicks(callSign, call.left(key));
        const char typed = call[key].toLatin1();
        times.work(state, [&] { QTest::keyClick(callSign, typed); });
    }
    state.SetLabel("key " + std::to_string(key + 1));
}
BENCHMARK(BM_CallKeystroke)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The duplicate check against the shared table, as leaving the call field runs it: a call logged on this
// band (the duplicate, which empties the line), one logged on other bands only, and a new one. The floor
// is the same lookup through SQLite's own interface, prepared once.
static void BM_Dupcheck(benchmark::State& state) {
    enum Case { Duplicate, OtherBand, New };
    const auto which = Case(state.range(0));
    ContestStation s;
    SqliteLogFloor floor(s.logPath);
    QStringList calls;
    const LogArrays& log = s.contest.log;
    if (which == New) {
        calls = s.contest.newCalls;
    } else {
        QSet<QString> on20, elsewhere;
        for (const LogRow& r : log.rows) (r.uband == QLatin1String("20") ? on20 : elsewhere).insert(r.calls);
        for (const QString& call : s.contest.calls) {
            if (which == Duplicate ? on20.contains(call) : (elsewhere.contains(call) && !on20.contains(call)))
                calls << call;
        }
    }
    qsizetype next = 0;
    PairedTimes times;
    for (auto _ : state) {
        const QString& call = calls[next++ % calls.size()];
        s.form.entryLine().callSign->setText(call);
        s.form.entryLine().power->setText("100");
        times.work(state, [&] { s.form.entryLine().dupcheck(); });
        if ((which == Duplicate) != s.app.entry.DupeFound) state.SkipWithError("unexpected outcome");
        times.floor([&] { benchmark::DoNotOptimize(floor.lookup(call)); });
    }
    times.report(state, kMicroseconds);
    state.SetLabel(which == Duplicate ? "duplicate" : which == OtherBand ? "other band" : "new call");
}
BENCHMARK(BM_Dupcheck)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
