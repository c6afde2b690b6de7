#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QSignalBlocker>
#include <chrono>

#include "ContestLog.h"
#include "platform/KeyAdapter.h"
#include "shell/MainWindow.h"
#include "support/TestApp.h"

namespace {

// A country table of 10,000 prefixes whose first characters are spread as in the public country file
// (the runs of "3", "B", "L", "R" and "U" long, most letters short), sorted as the program needs it.
CountryTable tenThousandPrefixes() {
    constexpr std::pair<char, int> kRuns[] = {
        {'1', 1},    {'2', 13},  {'3', 1788}, {'4', 36},   {'5', 36},   {'6', 43},  {'7', 139},
        {'8', 139},  {'9', 40},  {'A', 277},  {'B', 1426}, {'C', 154},  {'D', 44},  {'E', 86},
        {'F', 100},  {'G', 17},  {'H', 66},   {'I', 12},   {'J', 49},   {'K', 212}, {'L', 938},
        {'M', 18},   {'N', 211}, {'O', 40},   {'P', 207},  {'R', 1847}, {'S', 58},  {'T', 73},
        {'U', 1083}, {'V', 170}, {'W', 210},  {'X', 210},  {'Y', 130},  {'Z', 127}};
    const QString digits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    std::vector<CountryRow> rows;
    for (auto [first, count] : kRuns) {
        rows.push_back({QString(QChar(first)), QStringLiteral("Country %1").arg(first), "EU", -10, 50});
        for (int j = 1; j < count; ++j) {
            // Evenly spread three-character suffixes keep the run in sorted order.
            const int n = j * (36 * 36 * 36 - 1) / count;
            const QString suffix = QString(digits[n / 1296]) + digits[(n / 36) % 36] + digits[n % 36];
            rows.push_back({QChar(first) + suffix, QStringLiteral("Country %1%2").arg(first).arg(j / 40),
                            "EU", float(-(j % 180)), float(j % 80)});
        }
    }
    return CountryTable::of(std::move(rows));
}

// A full contest log of 14,000 contacts over the six bands, loaded as the program loads it, with the
// station on 20 m and its operator logged on.
struct ContestStation {
    TestApp t;
    App& app = *t.app;
    MainWindow form{app};
    ContestStation() {
        const QString path = t.work("TarnelLog.MDB");
        fillContestLog(path);
        app.sharedLog.LogConnection.open(path);
        app.countries = tenThousandPrefixes();
        StationPreferences& p = app.prefs;
        p.CurrentBand = "20";
        p.StationMode = "CW";
        p.OwnLatitude = 41.71f;
        p.OwnLongitude = 72.73f;
        p.FormSizePercent = 100;
        app.entry.LoggedOn = true;
        app.entry.PartialDupeOn = true;
        form.mnuopen2();
    }
};

// Times one run of `work`; the set-up before it is not counted.
template <class Work>
void timeOnly(benchmark::State& state, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace

// One key typed at the end of a call: the key handlers, the as-you-type dupe scan of the band (here one
// that finds nothing, so it reads the whole band), the country lookup with heading and distance, and the
// "New" mark. Calls starting with different characters meet runs of different length in the table.
static void BM_CallKeystroke(benchmark::State& state) {
    static const char* const kCalls[] = {"K1X12", "RA3AB", "UA9AB", "DL1AB", "3D2AB"};
    const QString call = QString::fromLatin1(kCalls[state.range(0)]);
    ContestStation s;
    KeyAdapter& keys = KeyAdapter::of(s.form.entryLine().callSign);
    for (auto _ : state) {
        {
            // Set without its change handler, so that the set-up does no lookup of its own.
            const QSignalBlocker quiet(s.form.entryLine().callSign);
            s.form.entryLine().callSign->setText(call);
        }
        timeOnly(state, [&] { keys.type(QStringLiteral("C")); });
    }
    state.SetLabel(call.toStdString() + "C");
}
BENCHMARK(BM_CallKeystroke)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The duplicate check against the shared table, as leaving the call field runs it: a call logged on
// another band (no duplicate) and one logged on this band (the duplicate, which empties the line).
static void BM_Dupcheck(benchmark::State& state) {
    const bool duplicate = state.range(0) == 1;
    ContestStation s;
    const QString call = duplicate ? QStringLiteral("K3X3") : QStringLiteral("K4X4");  // row 3 is on 20 m
    for (auto _ : state) {
        s.form.entryLine().callSign->setText(call);
        s.form.entryLine().power->setText("100");
        timeOnly(state, [&] { s.form.entryLine().dupcheck(); });
        if (duplicate != (s.app.entry.DupeFound)) state.SkipWithError("unexpected outcome");
    }
    state.SetLabel(duplicate ? "duplicate" : "other band");
}
BENCHMARK(BM_Dupcheck)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
