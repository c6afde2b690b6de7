#pragma once

#include <functional>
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
