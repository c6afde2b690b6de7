#pragma once

#include <QString>
#include <mutex>
#include <vector>

#include "platform/ParallelPort.h"

// Records every control-register write, from whichever thread makes it. A failure set by a test is
// returned by every write until it is cleared, and such writes are not recorded.
class FakeParallelPort : public ParallelPort {
public:
    struct Write {
        int baseAddress;
        quint8 value;
        bool operator==(const Write&) const = default;
    };

    Status writeControl(int baseAddress, quint8 value) override {
        std::lock_guard lock(mutex_);
        if (!failure_.isEmpty()) return Status::failed(failure_);
        writes_.push_back({baseAddress, value});
        return Status::ok();
    }

    std::vector<Write> writes() const {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    void failWith(const QString& description) {
        std::lock_guard lock(mutex_);
        failure_ = description;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Write> writes_;
    QString failure_;
};
