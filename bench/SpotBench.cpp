#include <benchmark/benchmark.h>

#include "logging/BandScore.h"
#include "spots/LineAssembler.h"
#include "spots/SpotIntake.h"
#include "spots/SpotLineIntake.h"
#include "spots/SpotTable.h"
#include "support/RealisticContest.h"

// Spot lines from a cluster as one Telnet read of 100 lines: cut into lines, recognised, taken apart and
// filed in the spot table with country and multiplier status, each one's list row built. The calls are
// the contest's, new and worked, against the score of the whole contest.
static void BM_SpotLinesToTable(benchmark::State& state) {
    const RealisticContest& contest = RealisticContest::get();
    BandScores worked;
    worked.rebuild(contest.log);
    SpotTable table;
    SpotIntake filing(table, contest.countries, worked);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 rows = 0;
    SpotLineIntake intake([&](const QString& call, const QString& kHz, const QString& record) {
        if (filing.file(call, kHz, record, now)) ++rows;
    });
    QByteArray read;
    for (int i = 0; i < 100; ++i) {
        const QString& call = i % 3 == 0 ? contest.newCalls[i] : contest.calls[i * 61];
        read += QStringLiteral("DX de K1ABC:     %1  %2 CQ TEST                         1230Z CT\r\n")
                    .arg(14000.0 + i, 7, 'f', 1)
                    .arg(call, -12)
                    .toLatin1();
    }
    const QString text = QString::fromLatin1(read);
    for (auto _ : state) {
        LineAssembler lines;
        for (const QString& line : lines.append(text)) intake.takeTelnetLine(line);
    }
    if (rows != qint64(state.iterations()) * 100) state.SkipWithError("not every line was filed");
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SpotLinesToTable)->Unit(benchmark::kMicrosecond);
