#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

// Runs part of a test in a forked copy of the test process, under limits that the test process itself
// must not take on, and returns the child's exit code (128 plus the signal when a signal ended it). The
// child shares nothing with the test afterwards: what it finds must come back as its exit code or in files.
struct ChildLimits {
    // The most bytes a file may grow to (RLIMIT_FSIZE), -1 for no limit. The signal that would end the
    // process at the limit is ignored, so a write past it fails as on a full disk.
    long long fileSizeLimit = -1;
    // Runs without the right of root to read and write whatever the permissions say, so that read-only
    // files and folders are read-only to the test even when it runs as root.
    bool keepPermissions = false;
    // When the test runs as root, the child sees this folder as the root of the file system, so that
    // whatever it makes at the root lands there.
    std::string fileSystemRoot = {};
};

int runInChild(const ChildLimits& limits, const std::function<int()>& work);

// A child left running while the test acts on it from outside: sends it a signal, reads what it left. The
// child runs `work`, ends with its result, and on the way tells the test what it has reached through
// say(), which the test waits for with hear().
class RunningChild {
public:
    explicit RunningChild(const std::function<int(RunningChild&)>& work);
    // A child still running is killed.
    ~RunningChild();
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    bool started() const { return pid_ > 0; }
    // In the child: one line for the test (no line break in it).
    void say(const std::string& line);
    // In the test: the next line the child said, or nothing when it said none within `limitMs` or ended.
    std::optional<std::string> hear(int limitMs);
    void send(int signal) const;
    // The child's exit code as runInChild gives it, or nothing while it still runs after `limitMs`.
    std::optional<int> exitCode(int limitMs);

private:
    pid_t pid_ = -1;
    int toTest_[2] = {-1, -1};  // the pipe the child says its lines into
    std::string heard_;
    std::optional<int> exitCode_;
};
