#include <benchmark/benchmark.h>

#include "logging/BandScore.h"
#include "logging/CountryTable.h"
#include "spots/LineAssembler.h"
#include "spots/SpotIntake.h"
#include "spots/SpotLineIntake.h"
#include "spots/SpotTable.h"

namespace {

// 10,000 prefixes in long runs for a few first characters ("3", "B", "R", "U" hold most), as in the
// public country file, where the spot lookup's block-wise step back and scan cost the most.
CountryTable skewedPrefixes() {
    constexpr std::pair<char, int> kRuns[] = {{'3', 1800}, {'4', 60},  {'9', 60},  {'A', 280},  {'B', 1420},
                                              {'D', 60},   {'E', 90},  {'F', 100}, {'G', 30},   {'K', 220},
                                              {'L', 940},  {'N', 210}, {'P', 210}, {'R', 1850}, {'U', 1080},
                                              {'V', 170},  {'W', 210}, {'X', 210}, {'Y', 130},  {'Z', 120}};
    std::vector<CountryRow> rows;
    for (auto [first, count] : kRuns)
        for (int j = 0; j < count; ++j)
            rows.push_back({QChar(first) + QStringLiteral("%1").arg(j, 4, 10, QChar(u'0')),
                            QStringLiteral("Country %1%2").arg(first).arg(j / 50), "EU"});
    return CountryTable::of(std::move(rows));
}

}  // namespace

// Spot lines from a cluster as one Telnet read of 100 lines: cut into lines, recognised, taken apart and
// filed in the spot table with country and multiplier status, each one's list row built.
static void BM_SpotLinesToTable(benchmark::State& state) {
    const CountryTable countries = skewedPrefixes();
    BandScores worked;
    for (int i = 0; i < 300; ++i) worked.addContact("20", QStringLiteral("Country R%1").arg(i % 37), true);
    SpotTable table;
    SpotIntake filing(table, countries, worked);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 rows = 0;
    SpotLineIntake intake([&](const QString& call, const QString& kHz, const QString& record) {
        if (filing.file(call, kHz, record, now)) ++rows;
    });
    const char firsts[] = "3BRULKWA";
    QByteArray read;
    for (int i = 0; i < 100; ++i) {
        const QString call = QStringLiteral("%1%2ABC").arg(QChar(firsts[i % 8])).arg(i, 4, 10, QChar(u'0'));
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
