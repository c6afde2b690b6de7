#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <thread>

// Runs the event loop until `done` holds or the time is up; loopback traffic settles in milliseconds,
// the limit only keeps a broken test from hanging.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 5000) {
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Runs `then` on a thread of its own as soon as `condition` holds (or when the time is up), for a test
// whose own thread is about to block until then: a keyer held inside a character, let go once it has
// been told to stop. `condition` must be safe to ask from another thread. Join the thread returned.
inline std::thread thenOnOtherThread(std::function<bool()> condition, std::function<void()> then,
                                     int limitMs = 5000) {
    return std::thread([condition = std::move(condition), then = std::move(then), limitMs] {
        QDeadlineTimer deadline(limitMs);
        while (!condition() && !deadline.hasExpired()) std::this_thread::yield();
        then();
    });
}
