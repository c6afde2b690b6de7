#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <chrono>

#include "logging/BandSelector.h"
#include "rig/RigWindow.h"
#include "support/RigInsides.h"
#include "support/RigSimulatorRunner.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"

// From the last byte of a rig's reply that carries a new band to that band shown in the main window
// (goal: within one poll tick). The whole program polls a simulated Kenwood at the fastest rate; each
// iteration turns the VFO to the other band and times from the rig's answer to the band's change, which
// is the wait for the reply tick (the poll reads a reply one tick after its request) and the main
// window's band change.

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPort = 9;

// The moment the simulated rig first answered with `answer` after traffic entry `from`.
std::optional<Clock::time_point> answeredAt(RigSimulatorRunner& rig, size_t from, const QByteArray& answer) {
    return rig.with([&](RigSimulator& s) -> std::optional<Clock::time_point> {
        const auto& traffic = s.traffic();
        for (size_t i = from; i < traffic.size(); ++i)
            if (traffic[i].fromRig && traffic[i].bytes.contains(answer)) return traffic[i].time;
        return std::nullopt;
    });
}

void BM_ReplyToBandShown(benchmark::State& state) {
    RigSimulatorRunner rig(RigModel::Kenwood);
    const ScopedEnvironment mapping("TARNEL_SERIAL_PORTS",
                                    QStringLiteral("%1=%2").arg(kPort).arg(rig.devicePath()));
    StartedApp program;
    program.start();
    RigWindow& window = program.app.reach<RigWindow>();
    window.typeList->setCurrentItem(window.typeList->findItems("Kenwood", Qt::MatchExactly).first());
    window.commPortOptions[kPort - 1]->click();
    window.pollRateOptions[0]->click();
    window.testButton->click();
    const int tickMs = pollerOf(window.rigControl()).interval();

    BandSelector& bands = program.app.bandSelector();
    // The reply tick has read and parsed the reply when the window is told what to show, before the
    // frequency goes on to the band; the band is applied once every part of the main window has it.
    Clock::time_point parsedAt, shownAt;
    QObject::connect(&window.rigControl(), &RigControl::displayChanged,
                     [&](const RigDisplay&) { parsedAt = Clock::now(); });
    QObject::connect(&bands, &BandSelector::bandApplied, [&](int) { shownAt = Clock::now(); });
    double waitedForTick = 0, bandChange = 0, longest = 0;
    struct Turn {
        qint64 hz;
        const char* answer;
    };
    const Turn turns[] = {{21200000, "FA00021200000;"}, {14025000, "FA00014025000;"}};
    size_t next = 0;
    for (auto _ : state) {
        const Turn& turn = turns[next++ % 2];
        const size_t from = rig.with([](RigSimulator& s) { return s.traffic().size(); });
        shownAt = {};
        rig.with([&](RigSimulator& s) { s.frequencyHz = turn.hz; });
        if (!QTest::qWaitFor([&] { return shownAt != Clock::time_point{}; }, 5000)) {
            state.SkipWithError("the band did not follow");
            break;
        }
        const std::optional<Clock::time_point> replyAt = answeredAt(rig, from, turn.answer);
        if (!replyAt) {
            state.SkipWithError("no answer carried the new frequency");
            break;
        }
        const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
        waitedForTick += seconds(parsedAt - *replyAt);
        bandChange += seconds(shownAt - parsedAt);
        longest = std::max(longest, seconds(shownAt - *replyAt));
        state.SetIterationTime(seconds(shownAt - *replyAt));
    }
    const double iterations = double(state.iterations());
    state.counters["poll tick ms"] = tickMs;
    state.counters["waiting for the tick ms"] = waitedForTick / iterations * 1000;
    state.counters["band change ms"] = bandChange / iterations * 1000;
    state.counters["longest ms"] = longest * 1000;
}

}  // namespace

BENCHMARK(BM_ReplyToBandShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
