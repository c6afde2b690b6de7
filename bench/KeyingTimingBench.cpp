#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "ContestLog.h"
#include "app/StationDevices.h"
#include "keying/CwKeyer.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "keying/CwTiming.h"
#include "keying/KeyingClock.h"
#include "keying/SerialKeyingLine.h"
#include "platform/SerialPort.h"
#include "support/LineLog.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"

// How closely the keyer thread keeps element timing: a 200-character message keyed on RTS of a serial
// port (a pseudo-terminal), every span of the line as the line recorder logged it compared with the span
// the unit arithmetic gives. Once straight through the keyer, once the whole way from F1 on the main
// window. Run with the recorder preloaded:
//     LD_PRELOAD=build/libtarnel_line_recorder.so build/tarnel_bench --benchmark_filter=KeyedElementTiming

namespace {

constexpr int kPort = 7;

QString message200() {
    const QString exchange = QStringLiteral("CQ TEST W1AW W1AW TEST DL1ABC 5NN 599 TU QRZ? ");
    QString text;
    while (text.size() < 200) text += exchange;
    return text.left(200);
}

// The ideal spans of `text`, alternating keyed and released from the first key-down, in units; the
// release after the last element is left out, as nothing ends it on the line.
std::vector<int> idealUnits(const QString& text) {
    std::string units;
    for (QChar c : text) units += CwArithmetic::characterUnits(c, 0).value_or(std::string());
    std::vector<int> spans;
    const size_t first = units.find('1');
    const size_t last = units.rfind('1');
    char current = '1';
    int length = 0;
    for (size_t i = first; i <= last; ++i) {
        if (units[i] != current) {
            spans.push_back(length);
            current = units[i];
            length = 0;
        }
        ++length;
    }
    spans.push_back(length);
    return spans;
}

// A stand-in for a reload of the log: build and sort a full log's calls.
void reloadStandIn(QRandomGenerator& random) {
    QStringList calls;
    calls.reserve(14000);
    for (int i = 0; i < 14000; ++i) calls << QStringLiteral("K%1AB").arg(random.bounded(100000));
    std::sort(calls.begin(), calls.end());
    benchmark::DoNotOptimize(calls);
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(std::ceil(fraction * values.size())) - 1);
    return values[at];
}

// Adds |actual - ideal| of every stretch the line keyed and released; false when the line did not key
// the message's elements at all.
bool addErrors(const std::vector<LineSpan>& keyed, const std::vector<int>& ideal, double unitMs,
               std::vector<double>& errors) {
    if (keyed.empty() || keyed.size() * 2 - 1 != ideal.size()) return false;
    for (size_t i = 0; i < keyed.size(); ++i) {
        errors.push_back(std::fabs(keyed[i].durationMs() - ideal[2 * i] * unitMs));
        if (i + 1 < keyed.size())
            errors.push_back(std::fabs(keyed[i + 1].onMs - keyed[i].offMs - ideal[2 * i + 1] * unitMs));
    }
    return true;
}

void reportErrors(benchmark::State& state, const std::vector<double>& errors) {
    state.counters["spans"] = static_cast<double>(errors.size());
    state.counters["median_error_ms"] = percentile(errors, 0.5);
    state.counters["p99_error_ms"] = percentile(errors, 0.99);
    state.counters["max_error_ms"] = percentile(errors, 1.0);
}

}  // namespace

// Arguments: words per minute, and 1 to keep the keyer's owning thread busy with reloads and events.
static void BM_KeyedElementTiming(benchmark::State& state) {
    if (!LineRecording::recorderLoaded()) {
        state.SkipWithError("preload the line recorder: LD_PRELOAD=build/libtarnel_line_recorder.so");
        return;
    }
    const double wpm = static_cast<double>(state.range(0));
    const bool busy = state.range(1) == 1;
    const QString text = message200();
    const std::vector<int> ideal = idealUnits(text);
    const double unitMs = *CwArithmetic::unitMilliseconds(wpm);

    Pty pty;
    const ScopedEnvironment ports("TARNEL_SERIAL_PORTS",
                                  QStringLiteral("%1=%2").arg(kPort).arg(pty.slavePath()));
    SerialPort port;
    port.setCommPort(kPort);
    if (!port.open()) {
        state.SkipWithError("the pseudo-terminal could not be opened");
        return;
    }
    SerialKeyingLine rts(port, SerialKeyingLine::Line::Rts);
    MonotonicKeyingClock clock;
    QRandomGenerator random(1);

    std::vector<double> errors;
    for (auto _ : state) {
        const LineRecording recording;
        CwKeyer keyer(clock);
        keyer.setTiming({wpm, 0, CwTimingMode::Timer, 0});
        keyer.setOutput({true, &rts});
        keyer.enqueue(text);
        while (!keyer.isIdle()) {
            if (busy) reloadStandIn(random);
            QCoreApplication::processEvents();
            if (!busy) QThread::msleep(5);
        }
        if (!addErrors(recording.log().spans(LineEvent::Line::Rts), ideal, unitMs, errors)) {
            state.SkipWithError("the line did not key the message's elements");
            return;
        }
    }
    reportErrors(state, errors);
}

// The whole way: F1 pressed on the main window of a station with a full contest log, the CW window keying
// RTS of COM7. Busy (argument 1): meanwhile the operator types calls into the entry line and the log is
// reloaded, again and again, on the window thread.
static void BM_KeyedElementTimingFromF1(benchmark::State& state) {
    if (!LineRecording::recorderLoaded()) {
        state.SkipWithError("preload the line recorder: LD_PRELOAD=build/libtarnel_line_recorder.so");
        return;
    }
    const double wpm = static_cast<double>(state.range(0));
    const bool busy = state.range(1) == 1;
    const QString text = message200();
    const std::vector<int> ideal = idealUnits(text);
    const double unitMs = *CwArithmetic::unitMilliseconds(wpm);

    Pty pty;
    const ScopedEnvironment ports("TARNEL_SERIAL_PORTS",
                                  QStringLiteral("%1=%2").arg(kPort).arg(pty.slavePath()));
    TestApp t(TestApp::KeyingTime::Real);
    // Without preferences its start-up stops at once; the log is opened here instead.
    MainWindow& form = t.app->reach<MainWindow>();
    const QString path = t.work("TarnelLog.MDB");
    writeLogFile(path, RealisticContest::get().log);
    t.app->sharedLog.open(path, t.clock);
    form.Worklist();
    t.app->prefs.StationMode = QStringLiteral("CW");
    CwKeyerWindow& cw = t.app->reach<CwKeyerWindow>();
    cw.rtsOption->click();
    cw.portNumber->setText(QString::number(kPort));
    cw.speed->setText(QString::number(wpm));
    cw.messages[0]->setText(text);
    QLineEdit* call = form.entryLine().callSign;

    std::vector<double> errors;
    for (auto _ : state) {
        const LineRecording recording;
        QTest::keyClick(call, Qt::Key_F1);
        while (t.app->devices().cwKeying().CWSending()) {
            if (busy) {
                QTest::keyClicks(call, QStringLiteral("dl1abc"));
                call->clear();
                form.Worklist();
            }
            QCoreApplication::processEvents();
            if (!busy) QThread::msleep(5);
        }
        if (!addErrors(recording.log().spans(LineEvent::Line::Rts), ideal, unitMs, errors)) {
            state.SkipWithError("the line did not key the message's elements");
            return;
        }
    }
    reportErrors(state, errors);
}
// The floor under those figures: how late the keying clock returns from waits of one 40 WPM unit on this
// machine, with no keying at all, on a thread scheduled as the keyer's is. A machine whose scheduler is
// busy with other work shows it here first.
static void BM_KeyingClockWakeLateness(benchmark::State& state) {
    MonotonicKeyingClock clock;
    std::vector<double> lateness;
    bool realTime = false;
    for (auto _ : state) {
        std::thread waiter([&] {
            realTime = scheduleForPromptWakeUps(true);
            auto deadline = clock.now();
            for (int i = 0; i < 1000; ++i) {
                deadline += std::chrono::milliseconds(30);
                clock.sleepUntil(deadline);
                lateness.push_back(std::chrono::duration<double, std::milli>(clock.now() - deadline).count());
            }
        });
        waiter.join();
    }
    state.counters["real_time"] = realTime ? 1 : 0;
    state.counters["median_late_ms"] = percentile(lateness, 0.5);
    state.counters["p99_late_ms"] = percentile(lateness, 0.99);
    state.counters["max_late_ms"] = percentile(lateness, 1.0);
}
BENCHMARK(BM_KeyingClockWakeLateness)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_KeyedElementTiming)
    ->ArgNames({"wpm", "busy"})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_KeyedElementTimingFromF1)
    ->ArgNames({"wpm", "busy"})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
