/*
 * Forks the test process and turns the way the child ended into an exit code. runInChild applies
 * the limits in the child, runs the work there and blocks until it is over. RunningChild returns
 * right after the fork: the child's say() writes lines into a pipe, the test's hear() takes them
 * out, and exitCode() reaps the child and keeps its code for later calls. Both kinds of child
 * leave through _exit, so exit handlers inherited from the test process do not run in them.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "support/Capabilities.h"

namespace {

// A child ended by SIGKILL (9) gives 137, as in a shell.
int exitCodeOf(int status) {
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

// Milliseconds left until `deadline`, for poll().
int msLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Never negative, which poll() would take as no time limit at all.
    return left.count() > 0 ? int(left.count()) : 0;
}

}  // namespace

int runInChild(const ChildLimits& limits, const std::function<int()>& work) {
    // Empties the stdio buffers before the fork; otherwise the child would inherit their contents
    // and could print them a second time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (limits.fileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{rlim_t(limits.fileSizeLimit), rlim_t(limits.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        // chroot leaves the working directory where it was, so chdir brings it inside the new
        // root. If either fails, the child ends with 125 before any work runs.
        if (!limits.fileSystemRoot.empty() && ::geteuid() == 0 &&
            (::chroot(limits.fileSystemRoot.c_str()) != 0 || ::chdir("/") != 0))
            ::_exit(125);
        if (limits.keepPermissions)
            dropEffectiveCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER});
        const int code = work();
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return exitCodeOf(status);
}

RunningChild::RunningChild(const std::function<int(RunningChild&)>& work) {
    if (::pipe2(toTest_, O_CLOEXEC) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(toTest_[0]);
        const int code = work(*this);
        std::fflush(nullptr);
        ::_exit(code);
    }
    // The test holds no write end, so a child that ends says nothing more at once.
    ::close(toTest_[1]);
    toTest_[1] = -1;
}

RunningChild::~RunningChild() {
    // A child that exitCode() has reaped is left alone; otherwise the wait after the kill keeps it
    // from staying a zombie.
    if (pid_ > 0 && !exitCode_) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (toTest_[0] >= 0) ::close(toTest_[0]);
}

void RunningChild::say(const std::string& line) {
    const std::string bytes = line + '\n';
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(toTest_[1], bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += size_t(n);
    }
}

std::optional<std::string> RunningChild::hear(int limitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        // Lines already read come first, without polling: if one read brought "a\nb\n", this call
        // returns "a" and the next finds "b" here.
        if (const size_t end = heard_.find('\n'); end != std::string::npos) {
            std::string line = heard_.substr(0, end);
            heard_.erase(0, end + 1);
            return line;
        }
        pollfd waiting{toTest_[0], POLLIN, 0};
        const int ready = ::poll(&waiting, 1, msLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buffer[256];
        const ssize_t n = ::read(toTest_[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        heard_.append(buffer, size_t(n));
    }
}

void RunningChild::send(int signal) const {
    // After the reap the pid may belong to another process, and kill() with 0 or -1 would reach
    // far more than one child.
    if (pid_ > 0 && !exitCode_) ::kill(pid_, signal);
}

// Waits on a pidfd, because waitpid has no time limit of its own, and reaps only once the child
// has ended.
std::optional<int> RunningChild::exitCode(int limitMs) {
    if (exitCode_ || pid_ <= 0) return exitCode_;
    // Readable once the child has ended.
    const int ended = int(::syscall(SYS_pidfd_open, pid_, 0));
    if (ended < 0) return std::nullopt;
    pollfd waiting{ended, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    int ready = 0;
    while ((ready = ::poll(&waiting, 1, msLeft(deadline))) < 0 && errno == EINTR) {
    }
    ::close(ended);
    if (ready <= 0) return std::nullopt;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    exitCode_ = exitCodeOf(status);
    return exitCode_;
}
