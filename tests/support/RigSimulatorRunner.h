#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "support/Pty.h"
#include "support/RigSimulator.h"

// Plays a simulated rig on the master side of a pseudo-terminal, on a thread of its own, so that code
// under test (or an outside program) talks to it through the slave device like a serial port.
class RigSimulatorRunner {
public:
    // How long the second part of a split answer comes after the first.
    static constexpr int kSplitDelayMs = 120;

    explicit RigSimulatorRunner(RigModel model);
    ~RigSimulatorRunner();
    RigSimulatorRunner(const RigSimulatorRunner&) = delete;
    RigSimulatorRunner& operator=(const RigSimulatorRunner&) = delete;

    bool isRunning() const { return pty_.isOpen(); }
    QString devicePath() const { return pty_.slavePath(); }

    // Reads or changes the simulator while it runs.
    template <class F>
    auto with(F&& f) {
        std::lock_guard lock(mutex_);
        return f(simulator_);
    }
    qint64 frequencyHz() {
        return with([](RigSimulator& s) { return s.frequencyHz; });
    }
    QString mode() {
        return with([](RigSimulator& s) { return s.mode; });
    }
    QByteArray received() {
        return with([](RigSimulator& s) { return s.received(); });
    }
    // Puts `bytes` on the line `times` over, asked for by no request: between its answers, as fast as the
    // line takes them.
    void flood(const QByteArray& bytes, int times);
    // How many times the flood has still to go out.
    int floodLeft() const { return floodLeft_.load(); }
    // Waits (up to `timeoutMs`) until the bytes received hold `expected`; true when they do.
    bool waitForReceived(const QByteArray& expected, int timeoutMs);

private:
    void serve();

    Pty pty_;
    RigSimulator simulator_;
    std::mutex mutex_;
    std::atomic<bool> stop_{false};
    QByteArray floodBytes_;
    std::atomic<int> floodLeft_{0};
    std::thread thread_;
};
