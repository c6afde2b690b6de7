// The line recorder: a library preloaded (LD_PRELOAD) into device tests, so that keying and push-to-talk
// lines can be tested without hardware.
//
// - The modem-line requests TIOCMBIS, TIOCMBIC, TIOCMSET and TIOCMGET succeed on any descriptor (a
//   pseudo-terminal has no modem lines); the levels are kept per descriptor, so TIOCMGET reads back what
//   was set.
// - Opening a path that begins with "/dev/parport" gives a stand-in descriptor on which the printer-port
//   requests PPCLAIM, PPRELEASE, PPEXCL, PPSETMODE, PPWDATA, PPWCONTROL and PPRCONTROL succeed.
// - A custom rate request (TCSETS2 and kin) for a rate listed in TARNEL_REFUSE_BAUD ("56000" or
//   "14400,56000") fails with EINVAL, as from a driver without that rate.
// - With TARNEL_NO_MODEM_LINES set (to anything but empty), the modem-line requests go to the kernel, so
//   a pseudo-terminal refuses them as a port without modem lines does.
// - With TARNEL_LINES_FAIL_AFTER_HANGUP set (to anything but empty), the modem-line requests on a line
//   that has hung up (a pseudo-terminal whose other end has closed) fail with EIO, as those of a USB
//   adapter pulled out do; tarnel_line_recorder_failed_line_calls counts them.
// - Every read and write on a pseudo-terminal's device side (/dev/pts/..., whatever path opened it) is
//   counted, whatever it returns; tarnel_line_recorder_terminal_calls holds the count, so a test can see a
//   loop on a dead line.
// - Everything else goes to the C library unchanged.
//
// Events are appended to the file named by TARNEL_LINE_LOG, read at each event, so a test can give each
// case its own file; nothing is written while it is unset. One event per line, fields separated by one
// blank:
//
//     <CLOCK_MONOTONIC nanoseconds> <descriptor> <what> <value>
//
// where <what> is RTS or DTR, written when a request changes that line's level (the first request on a
// freshly opened descriptor always counts as a change), with <value> 1 raised or 0 dropped; or PPWCONTROL,
// written for every control-register write, with <value> the byte in decimal. Example:
//
//     81234567890123 7 RTS 0
//     81234567990456 9 PPWCONTROL 3

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/major.h>
#include <linux/ppdev.h>
#include <poll.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

extern "C" {
// The reads and writes counted, and the modem-line requests failed after a hang-up (see above).
__attribute__((visibility("default"))) std::atomic<long> tarnel_line_recorder_terminal_calls{0};
__attribute__((visibility("default"))) std::atomic<long> tarnel_line_recorder_failed_line_calls{0};
}

namespace {

// The kernel's termios2 (its header clashes with <termios.h>).
struct KernelTermios2 {
    tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed, c_ospeed;
};
constexpr unsigned long kSetTermios2 = _IOW('T', 0x2B, KernelTermios2);
constexpr unsigned long kSetTermios2Wait = _IOW('T', 0x2C, KernelTermios2);
constexpr unsigned long kSetTermios2Flush = _IOW('T', 0x2D, KernelTermios2);

constexpr int kTrackedDescriptors = 65536;
constexpr signed char kLevelUnknown = -1;

// Per descriptor: the modem-line bits last set (or unknown), whether it stands in for a printer port, and
// the control byte last written there.
std::atomic<int> lineBits[kTrackedDescriptors];
std::atomic<bool> lineBitsKnown[kTrackedDescriptors];
std::atomic<bool> isPrinterPort[kTrackedDescriptors];
std::atomic<unsigned char> printerControl[kTrackedDescriptors];
std::atomic<bool> isTerminalDevice[kTrackedDescriptors];

using IoctlFunction = int (*)(int, unsigned long, ...);
using ReadFunction = ssize_t (*)(int, void*, size_t);
using WriteFunction = ssize_t (*)(int, const void*, size_t);
using CloseFunction = int (*)(int);
using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);
using FortifiedOpenFunction = int (*)(const char*, int);
using FortifiedOpenAtFunction = int (*)(int, const char*, int);

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool tracked(int descriptor) {
    return descriptor >= 0 && descriptor < kTrackedDescriptors;
}

// The log descriptor stays open while the variable names the same file.
pthread_mutex_t logMutex = PTHREAD_MUTEX_INITIALIZER;
char logPath[4096];
int logDescriptor = -1;

void logEvent(const timespec& when, int descriptor, const char* what, int value) {
    const char* path = getenv("TARNEL_LINE_LOG");
    if (!path || !*path) return;
    char line[128];
    const long long nanoseconds = (long long)when.tv_sec * 1000000000LL + when.tv_nsec;
    const int length = snprintf(line, sizeof line, "%lld %d %s %d\n", nanoseconds, descriptor, what, value);
    const int savedErrno = errno;
    pthread_mutex_lock(&logMutex);
    if (logDescriptor < 0 || strcmp(path, logPath) != 0) {
        if (logDescriptor >= 0) close(logDescriptor);
        static const OpenFunction realOpen = next<OpenFunction>("open");
        logDescriptor = realOpen(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        snprintf(logPath, sizeof logPath, "%s", path);
    }
    if (logDescriptor >= 0 && write(logDescriptor, line, size_t(length)) < 0) {
        // A test that cannot log will find the events missing; the caller's request still succeeds.
    }
    pthread_mutex_unlock(&logMutex);
    errno = savedErrno;
}

timespec monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

// Applies a modem-line request and logs the lines it changed.
void changeLines(int descriptor, unsigned long request, int bits) {
    const timespec when = monotonicNow();
    if (!tracked(descriptor)) return;
    const bool known = lineBitsKnown[descriptor].load();
    const int before = known ? lineBits[descriptor].load() : 0;
    int after = before;
    if (request == TIOCMBIS) after = before | bits;
    if (request == TIOCMBIC) after = before & ~bits;
    if (request == TIOCMSET) after = bits;
    lineBits[descriptor] = after;
    lineBitsKnown[descriptor] = true;
    for (const auto& [bit, name] : {std::pair{TIOCM_RTS, "RTS"}, std::pair{TIOCM_DTR, "DTR"}}) {
        const bool named = request == TIOCMSET || (bits & bit);
        if (named && (!known || ((before ^ after) & bit)))
            logEvent(when, descriptor, name, (after & bit) ? 1 : 0);
    }
}

bool refusedRate(speed_t rate) {
    const char* refused = getenv("TARNEL_REFUSE_BAUD");
    while (refused && *refused) {
        char* end = nullptr;
        const unsigned long listed = strtoul(refused, &end, 10);
        if (end == refused) break;
        if (listed == rate) return true;
        refused = *end == ',' ? end + 1 : end;
    }
    return false;
}

bool isPrinterPortPath(const char* path) {
    return path && strncmp(path, "/dev/parport", 12) == 0;
}

bool modemLinesRefused() {
    const char* refused = getenv("TARNEL_NO_MODEM_LINES");
    return refused && *refused;
}

bool failsAfterHangUp(int descriptor) {
    const char* fails = getenv("TARNEL_LINES_FAIL_AFTER_HANGUP");
    if (!fails || !*fails) return false;
    pollfd watched{descriptor, 0, 0};
    return poll(&watched, 1, 0) == 1 && (watched.revents & POLLHUP) != 0;
}

// Known by the device rather than the path: tests hand out links of their own to the device side.
bool isTerminalDeviceSide(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISCHR(status.st_mode)) return false;
    const unsigned int deviceMajor = major(status.st_rdev);
    return deviceMajor >= UNIX98_PTY_SLAVE_MAJOR &&
           deviceMajor < UNIX98_PTY_SLAVE_MAJOR + UNIX98_PTY_MAJOR_COUNT;
}

// Every descriptor an open returns starts afresh: unknown lines, a printer port only when it stands in for
// one, and counted reads and writes only on a pseudo-terminal's device side.
int opened(int descriptor, bool printerPort) {
    if (tracked(descriptor)) {
        lineBitsKnown[descriptor] = false;
        lineBits[descriptor] = 0;
        isPrinterPort[descriptor] = printerPort;
        printerControl[descriptor] = 0;
        isTerminalDevice[descriptor] = isTerminalDeviceSide(descriptor);
    }
    return descriptor;
}

void countTerminalCall(int descriptor) {
    if (tracked(descriptor) && isTerminalDevice[descriptor].load()) ++tarnel_line_recorder_terminal_calls;
}

bool takesMode(int flags) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

int openStandIn(int flags) {
    static const OpenFunction realOpen = next<OpenFunction>("open");
    return opened(realOpen("/dev/null", O_RDWR | (flags & O_CLOEXEC)), true);
}

}  // namespace

extern "C" {

// Lets a test see that the recorder is loaded.
__attribute__((visibility("default"))) int tarnel_line_recorder_loaded = 1;

__attribute__((visibility("default"))) int ioctl(int descriptor, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);

    const bool modemLineRequest =
        request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET || request == TIOCMGET;
    if (modemLineRequest && failsAfterHangUp(descriptor)) {
        ++tarnel_line_recorder_failed_line_calls;
        errno = EIO;
        return -1;
    }
    switch (request) {
        case TIOCMBIS:
        case TIOCMBIC:
        case TIOCMSET:
            if (modemLinesRefused()) break;
            changeLines(descriptor, request, *static_cast<const int*>(argument));
            return 0;
        case TIOCMGET:
            if (modemLinesRefused()) break;
            *static_cast<int*>(argument) = tracked(descriptor) ? lineBits[descriptor].load() : 0;
            return 0;
        case kSetTermios2:
        case kSetTermios2Wait:
        case kSetTermios2Flush:
            if (refusedRate(static_cast<const KernelTermios2*>(argument)->c_ospeed)) {
                errno = EINVAL;
                return -1;
            }
            break;
        default:
            break;
    }
    if (tracked(descriptor) && isPrinterPort[descriptor].load()) {
        switch (request) {
            case PPCLAIM:
            case PPRELEASE:
            case PPEXCL:
            case PPSETMODE:
            case PPWDATA:
                return 0;
            case PPWCONTROL: {
                const unsigned char value = *static_cast<const unsigned char*>(argument);
                printerControl[descriptor] = value;
                logEvent(monotonicNow(), descriptor, "PPWCONTROL", value);
                return 0;
            }
            case PPRCONTROL:
                *static_cast<unsigned char*>(argument) = printerControl[descriptor].load();
                return 0;
            default:
                break;
        }
    }
    static const IoctlFunction realIoctl = next<IoctlFunction>("ioctl");
    return realIoctl(descriptor, request, argument);
}

__attribute__((visibility("default"))) ssize_t read(int descriptor, void* buffer, size_t size) {
    countTerminalCall(descriptor);
    static const ReadFunction real = next<ReadFunction>("read");
    return real(descriptor, buffer, size);
}

__attribute__((visibility("default"))) ssize_t write(int descriptor, const void* buffer, size_t size) {
    countTerminalCall(descriptor);
    static const WriteFunction real = next<WriteFunction>("write");
    return real(descriptor, buffer, size);
}

// A descriptor number is reused by sockets and pipes too, which are no terminal.
__attribute__((visibility("default"))) int close(int descriptor) {
    if (tracked(descriptor)) isTerminalDevice[descriptor] = false;
    static const CloseFunction real = next<CloseFunction>("close");
    return real(descriptor);
}

#define TARNEL_OPEN_WITH_MODE(function, type, ...)          \
    mode_t mode = 0;                                        \
    if (takesMode(flags)) {                                 \
        va_list arguments;                                  \
        va_start(arguments, flags);                         \
        mode = va_arg(arguments, mode_t);                   \
        va_end(arguments);                                  \
    }                                                       \
    if (isPrinterPortPath(path)) return openStandIn(flags); \
    static const type real = next<type>(function);          \
    return opened(real(__VA_ARGS__, flags, mode), false);

__attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    TARNEL_OPEN_WITH_MODE("open", OpenFunction, path)
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...) {
    TARNEL_OPEN_WITH_MODE("open64", OpenFunction, path)
}

__attribute__((visibility("default"))) int openat(int folder, const char* path, int flags, ...) {
    TARNEL_OPEN_WITH_MODE("openat", OpenAtFunction, folder, path)
}

__attribute__((visibility("default"))) int openat64(int folder, const char* path, int flags, ...) {
    TARNEL_OPEN_WITH_MODE("openat64", OpenAtFunction, folder, path)
}

__attribute__((visibility("default"))) int __open_2(const char* path, int flags) {
    if (isPrinterPortPath(path)) return openStandIn(flags);
    static const FortifiedOpenFunction real = next<FortifiedOpenFunction>("__open_2");
    return opened(real(path, flags), false);
}

__attribute__((visibility("default"))) int __open64_2(const char* path, int flags) {
    if (isPrinterPortPath(path)) return openStandIn(flags);
    static const FortifiedOpenFunction real = next<FortifiedOpenFunction>("__open64_2");
    return opened(real(path, flags), false);
}

__attribute__((visibility("default"))) int __openat_2(int folder, const char* path, int flags) {
    if (isPrinterPortPath(path)) return openStandIn(flags);
    static const FortifiedOpenAtFunction real = next<FortifiedOpenAtFunction>("__openat_2");
    return opened(real(folder, path, flags), false);
}

__attribute__((visibility("default"))) int __openat64_2(int folder, const char* path, int flags) {
    if (isPrinterPortPath(path)) return openStandIn(flags);
    static const FortifiedOpenAtFunction real = next<FortifiedOpenAtFunction>("__openat64_2");
    return opened(real(folder, path, flags), false);
}

}  // extern "C"
