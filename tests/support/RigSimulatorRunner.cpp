/*
 * Carries bytes between the pseudo-terminal and the simulator on one thread, which starts only if
 * the terminal opened and is joined by the destructor. The mutex covers the simulator and the
 * flood bytes but is released before writes and sleeps, so a test calling with() does not wait out
 * a split answer's delay.
 */
#include "support/RigSimulatorRunner.h"

#include <QDeadlineTimer>

RigSimulatorRunner::RigSimulatorRunner(RigModel model) : simulator_(model) {
    if (pty_.isOpen()) thread_ = std::thread([this] { serve(); });
}

RigSimulatorRunner::~RigSimulatorRunner() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void RigSimulatorRunner::flood(const QByteArray& bytes, int times) {
    std::lock_guard lock(mutex_);
    floodBytes_ = bytes;
    floodLeft_ = times;
}

void RigSimulatorRunner::serve() {
    while (!stop_) {
        if (floodLeft_ > 0) {
            QByteArray flood;
            {
                std::lock_guard lock(mutex_);
                flood = floodBytes_;
            }
            pty_.write(flood);
            --floodLeft_;
        }
        const QByteArray bytes = pty_.read(floodLeft_ > 0 ? 0 : 20);
        if (bytes.isEmpty()) continue;
        std::vector<QByteArray> parts;
        {
            std::lock_guard lock(mutex_);
            parts = simulator_.receive(bytes);
        }
        for (size_t i = 0; i < parts.size() && !stop_; ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kSplitDelayMs));
            pty_.write(parts[i]);
        }
    }
}

// The bytes are looked at before the deadline, so even a timeout of 0 gets one check.
bool RigSimulatorRunner::waitForReceived(const QByteArray& expected, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!received().contains(expected)) {
        if (deadline.hasExpired()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
