#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "keying/KeyingClock.h"
#include "keying/KeyingLine.h"

// A keying line that records each change with the keying clock's time. A test can hold the keyer inside
// a change (to act while a character is under way) and can make the line fail.
class RecordingKeyingLine final : public KeyingLine {
public:
    struct Change {
        std::chrono::nanoseconds at;
        bool keyed;
    };

    explicit RecordingKeyingLine(const KeyingClock& clock) : clock_(clock) {}

    Status keyDown() override { return change(true); }
    Status keyUp() override { return change(false); }

    std::vector<Change> changes() const {
        std::lock_guard lock(mutex_);
        return changes_;
    }
    bool keyed() const {
        std::lock_guard lock(mutex_);
        return !changes_.empty() && changes_.back().keyed;
    }
    int keyDownCount() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const Change& c : changes_) n += c.keyed ? 1 : 0;
        return n;
    }

    // The keyer stops inside the change that makes `changes().size()` reach `count`, until release().
    void holdAtChange(size_t count) {
        std::lock_guard lock(mutex_);
        holdAt_ = count;
        held_ = false;
    }
    // True once the keyer is held.
    bool isHeld() const {
        std::lock_guard lock(mutex_);
        return held_;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            holdAt_ = 0;
        }
        wake_.notify_all();
    }
    // Key-downs fail with `message` (key-ups still work) while set.
    void failKeyDown(const QString& message) {
        std::lock_guard lock(mutex_);
        failure_ = message;
    }

private:
    Status change(bool keyed) {
        std::unique_lock lock(mutex_);
        if (keyed && !failure_.isEmpty()) return Status::failed(failure_);
        changes_.push_back({clock_.now(), keyed});
        if (holdAt_ != 0 && changes_.size() == holdAt_) {
            held_ = true;
            wake_.wait(lock, [this] { return holdAt_ == 0; });
        }
        return Status::ok();
    }

    const KeyingClock& clock_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Change> changes_;
    size_t holdAt_ = 0;
    bool held_ = false;
    QString failure_;
};
