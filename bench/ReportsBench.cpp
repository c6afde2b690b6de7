#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "ContestLog.h"
#include "Floors.h"
#include "logging/DxccTable.h"
#include "platform/TextFiles.h"
#include "shell/AdifWriter.h"
#include "shell/CabrilloWriter.h"

// The Cabrillo writer from the in-memory log, as the reload before it leaves the log, to the file on disk.
// The floor is writing the same bytes.
static void BM_CabrilloFile(benchmark::State& state) {
    ContestStation station;
    const LogArrays& log = station.app.sharedLog.contacts();
    QTemporaryDir dir;
    const QString path = dir.filePath("W1AW.log");
    CabrilloEntry entry;
    entry.programTitle = "Ravlin's Tarnel Network Log 2.3";
    entry.stationCall = "W1AW";
    entry.stationSPC = "CT";
    entry.stationMode = "CW";
    entry.claimedScore = "123456";
    const QByteArray bytes = cabrilloFile(log, entry);
    PairedTimes times;
    for (auto _ : state) {
        times.work(state, [&] {
            if (!TextFiles::writeBytes(path, cabrilloFile(log, entry))) state.SkipWithError("write failed");
        });
        times.floor([&] { TextFiles::writeBytes(path, bytes); });
    }
    times.report(state, kMilliseconds);
    state.counters["contacts"] = log.LogCount();
}
// Writing to disk varies from run to run; the median of five runs is the figure.
BENCHMARK(BM_CabrilloFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The ADIF export from the log as the reload before it leaves it: the DXCC table read afresh, every record
// written, the file replaced. The floor is writing the same bytes.
static void BM_AdifExport(benchmark::State& state) {
    ContestStation station;
    const RealisticContest& contest = station.contest;
    const LogArrays& log = station.app.sharedLog.contacts();
    QTemporaryDir dir;
    const QString table = dir.filePath("ADIFCnt.txt");
    const QString path = dir.filePath("International DX.adi");
    TextFiles::writeBytes(table, contest.dxccTable);
    AdifSettings settings;
    settings.programTitle = "Ravlin's Tarnel Network Log 2.3";
    settings.exportedAt = QDateTime(QDate(2026, 2, 23), QTime(12, 0));
    settings.stationMode = "CW";
    settings.power = "100";
    settings.comment = "International DX Contest";
    DxccTable once;
    once.loadFile(table);
    const QByteArray bytes = adifFile(log, once, settings);
    PairedTimes times;
    for (auto _ : state) {
        times.work(state, [&] {
            DxccTable dxcc;
            if (!dxcc.loadFile(table) || !TextFiles::writeBytes(path, adifFile(log, dxcc, settings)))
                state.SkipWithError("export failed");
        });
        times.floor([&] { TextFiles::writeBytes(path, bytes); });
    }
    times.report(state, kMilliseconds);
    state.counters["contacts"] = log.LogCount();
}
BENCHMARK(BM_AdifExport)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
