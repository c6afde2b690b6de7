#include <gtest/gtest.h>

#include <csignal>

#include "platform/TerminationSignals.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"

// Each in a child process, whose end is the point: the first signal must not end it, the second must.
TEST(TerminationSignals, TheFirstArrivesThroughTheEventLoopAndASecondEndsTheProcess) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        const int code = runInChild({}, [signal] {
            TerminationSignals signals;
            int received = 0;
            QObject::connect(&signals, &TerminationSignals::received, [&](int number) { received = number; });
            ::raise(signal);
            if (received != 0) return 1;  // the handler itself did nothing but write
            if (!waitUntil([&] { return received != 0; })) return 2;
            if (received != signal) return 3;
            ::raise(signal);
            return 4;  // still running
        });
        EXPECT_EQ(code, 128 + signal) << strsignal(signal);
    }
}

TEST(TerminationSignals, GoneTheyTakeTheirDefaultActionAgain) {
    const int code = runInChild({}, [] {
        { TerminationSignals signals; }
        ::raise(SIGHUP);
        return 0;
    });
    EXPECT_EQ(code, 128 + SIGHUP);
}
