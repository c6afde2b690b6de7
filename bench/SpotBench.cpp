#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "logging/BandScore.h"
#include "logging/CountryTable.h"
#include "shell/MainWindow.h"
#include "spots/LineAssembler.h"
#include "spots/SpotIntake.h"
#include "spots/SpotLineIntake.h"
#include "spots/SpotTable.h"
#include "spots/SpottingWindow.h"
#include "support/EventWait.h"
#include "support/FakeCluster.h"
#include "support/TestApp.h"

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

// `count` spot lines in the usual cluster layout, calls beginning with the letters the table holds most of,
// the last call named `lastCall`.
QByteArray spotLines(int count, const QString& lastCall) {
    const char firsts[] = "3BRULKWA";
    QByteArray lines;
    for (int i = 0; i < count; ++i) {
        const QString call =
            i == count - 1 ? lastCall
                           : QStringLiteral("%1%2ABC").arg(QChar(firsts[i % 8])).arg(i, 4, 10, QChar(u'0'));
        lines += QStringLiteral("DX de K1ABC:     %1  %2 CQ TEST                         1230Z CT\r\n")
                     .arg(14000.0 + i % 350, 7, 'f', 1)
                     .arg(call, -12)
                     .toLatin1();
    }
    return lines;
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

// A burst of 1,000 spot lines from a cluster on the loopback, through the real Telnet link, the spotting
// window's intake and terminal, and the main window's spot intake into the spot list shown on screen.
// Reported: lines per second, and the longest time the event loop was held (a timer that fires whenever
// the loop is free measures the gaps), which must stay under 16 ms so typing never stutters.
static void BM_SpotBurstThroughTheWindow(benchmark::State& state) {
    constexpr int kLines = 1000;
    TestApp t;
    App& app = *t.app;
    MainWindow& form = app.reach<MainWindow>();
    app.countries = skewedPrefixes();
    for (int i = 0; i < 300; ++i)
        app.sharedLog.scores.addContact("20", QStringLiteral("Country R%1").arg(i % 37), true);
    form.show();
    app.spotArea().PacketResize(true, SpotSource::Telnet);

    FakeCluster cluster;
    PackSpotSettings telnet;
    telnet.source = SpotSource::Telnet;
    telnet.telnetHost = QStringLiteral("127.0.0.1");
    telnet.telnetPort = QString::number(cluster.port());
    writePackSpotSettings(t.work(PackSpotSettings::kFileName), telnet);
    SpottingWindow& spotting = app.reach<SpottingWindow>();
    spotting.show();
    if (!cluster.waitForClient()) {
        state.SkipWithError("the spotting window did not connect");
        return;
    }
    cluster.send("Please enter your call: ");
    spotting.postSpot(QStringLiteral("W1AW"));

    QElapsedTimer sinceFree;
    qint64 longestHoldNs = 0;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestHoldNs = std::max(longestHoldNs, sinceFree.nsecsElapsed());
        sinceFree.restart();
    });

    double seconds = 0;
    int run = 0;
    for (auto _ : state) {
        const QString lastCall = QStringLiteral("ZZ%1ZZ").arg(run++);
        const QByteArray burst = spotLines(kLines, lastCall);
        QEventLoop loop;
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        const auto connection = QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
            if (app.spotTable.SpotCall[SpotTable::kNewestSlot] == lastCall) loop.quit();
        });
        QElapsedTimer elapsed;
        sinceFree.start();
        probe.start();
        elapsed.start();
        cluster.send(burst);
        loop.exec();
        const double took = elapsed.nsecsElapsed() / 1e9;
        probe.stop();
        QObject::disconnect(connection);
        if (app.spotTable.SpotCall[SpotTable::kNewestSlot] != lastCall) {
            state.SkipWithError("not every line was filed");
            return;
        }
        state.SetIterationTime(took);
        seconds += took;
    }
    state.counters["lines_per_s"] = seconds > 0 ? double(kLines) * double(state.iterations()) / seconds : 0;
    state.counters["longest_hold_ms"] = double(longestHoldNs) / 1e6;
    state.counters["list_rows"] = app.spotArea().spotList->topLevelItemCount();
}
BENCHMARK(BM_SpotBurstThroughTheWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
