#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "logging/DxccTable.h"
#include "platform/TextFiles.h"
#include "shell/AdifWriter.h"
#include "shell/CabrilloWriter.h"

namespace {

constexpr int kCountries = 340;

// A full contest log: 14,000 contacts over the six bands and a few hundred countries, in time order.
LogArrays contestLog() {
    static const char* const bands[] = {"160", "80", "40", "20", "15", "10"};
    LogArrays log;
    log.rows.reserve(LogArrays::kCapacity);
    for (int i = 0; i < LogArrays::kCapacity; ++i) {
        log.rows.push_back({QStringLiteral("K%1X%2").arg(i % 9).arg(i), "599", "100", "599",
                            QStringLiteral("Country %1").arg(i % kCountries),
                            QStringLiteral("2026/02/2%1").arg(1 + i / 7000),
                            QStringLiteral("%1:%2:%3")
                                .arg((i / 3600) % 24, 2, 10, QChar('0'))
                                .arg((i / 60) % 60, 2, 10, QChar('0'))
                                .arg(i % 60, 2, 10, QChar('0')),
                            bands[i % 6], "1"});
    }
    return log;
}

}  // namespace

// The Cabrillo writer from the in-memory log to the file on disk.
static void BM_CabrilloFile(benchmark::State& state) {
    const LogArrays log = contestLog();
    QTemporaryDir dir;
    CabrilloEntry entry;
    entry.programTitle = "Ravlin's Tarnel Network Log 2.3";
    entry.stationCall = "W1AW";
    entry.stationSPC = "CT";
    entry.stationMode = "CW";
    entry.claimedScore = "123456";
    for (auto _ : state) {
        if (!TextFiles::writeBytes(dir.filePath("W1AW.log"), cabrilloFile(log, entry)))
            state.SkipWithError("write failed");
    }
    state.counters["contacts"] = log.LogCount();
}
BENCHMARK(BM_CabrilloFile)->Unit(benchmark::kMillisecond);

// The ADIF export: the DXCC table read afresh, every record written, the file replaced.
static void BM_AdifExport(benchmark::State& state) {
    const LogArrays log = contestLog();
    QTemporaryDir dir;
    QByteArray table;
    for (int i = 0; i < kCountries; ++i)
        table += "\"Country " + QByteArray::number(i) + "\"," + QByteArray::number(i + 1) + "\r\n";
    TextFiles::writeBytes(dir.filePath("ADIFCnt.txt"), table);
    AdifSettings settings;
    settings.programTitle = "Ravlin's Tarnel Network Log 2.3";
    settings.exportedAt = QDateTime(QDate(2026, 2, 23), QTime(12, 0));
    settings.stationMode = "CW";
    settings.power = "100";
    settings.comment = "International DX Contest";
    for (auto _ : state) {
        DxccTable dxcc;
        if (!dxcc.loadFile(dir.filePath("ADIFCnt.txt")) ||
            !TextFiles::writeBytes(dir.filePath("International DX.adi"), adifFile(log, dxcc, settings)))
            state.SkipWithError("export failed");
    }
    state.counters["contacts"] = log.LogCount();
}
BENCHMARK(BM_AdifExport)->Unit(benchmark::kMillisecond);
