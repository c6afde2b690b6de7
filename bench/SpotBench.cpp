#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "app/StationDevices.h"
#include "logging/BandScore.h"
#include "shell/MainWindow.h"
#include "spots/LineAssembler.h"
#include "spots/SpotIntake.h"
#include "spots/SpotLineIntake.h"
#include "spots/SpotLink.h"
#include "spots/SpotTable.h"
#include "spots/SpottingWindow.h"
#include "support/EventWait.h"
#include "support/FakeCluster.h"
#include "support/RealisticContest.h"
#include "support/TestApp.h"

namespace {

// `count` spot lines in the usual cluster layout, of the contest's calls, new and worked, the last call
// named `lastCall` when one is given.
QByteArray spotLines(int count, const QString& lastCall = QString()) {
    const RealisticContest& contest = RealisticContest::get();
    QByteArray lines;
    for (int i = 0; i < count; ++i) {
        const QString& call = i == count - 1 && !lastCall.isEmpty() ? lastCall
                              : i % 3 == 0 ? contest.newCalls[i % contest.newCalls.size()]
                                           : contest.calls[(i * 61) % contest.calls.size()];
        lines += QStringLiteral("DX de K1ABC:     %1  %2 CQ TEST                         1230Z CT\r\n")
                     .arg(14000.0 + i % 350, 7, 'f', 1)
                     .arg(call, -12)
                     .toLatin1();
    }
    return lines;
}

}  // namespace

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
    const QString text = QString::fromLatin1(spotLines(100));
    for (auto _ : state) {
        LineAssembler lines;
        for (const QString& line : lines.append(text)) intake.takeTelnetLine(line);
    }
    if (rows != qint64(state.iterations()) * 100) state.SkipWithError("not every line was filed");
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SpotLinesToTable)->Unit(benchmark::kMicrosecond);

// A burst of 1,000 spot lines from a cluster on the loopback, through the real Telnet link, the spot link's
// intake, the spotting window's terminal, and the main window's spot intake into the spot list shown on
// screen.
// Reported: lines per second, and the longest time the event loop was held (a timer that fires whenever
// the loop is free measures the gaps), which must stay under 16 ms so typing never stutters.
static void BM_SpotBurstThroughTheWindow(benchmark::State& state) {
    constexpr int kLines = 1000;
    TestApp t;
    App& app = *t.app;
    MainWindow& form = app.reach<MainWindow>();
    const RealisticContest& contest = RealisticContest::get();
    app.countries = contest.countries;
    const QString logPath = t.work(QStringLiteral("TarnelLog.MDB"));
    writeLogFile(logPath, contest.log);
    app.sharedLog.open(logPath, t.clock);
    app.sharedLog.reload();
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
    app.devices().spotLink().sendLine(QStringLiteral("W1AW"));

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
