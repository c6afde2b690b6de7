#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "keying/KeyingClock.h"
#include "support/Capabilities.h"
#include "support/EventWait.h"
#include "support/FakeRealtimeKit.h"

// The keyer thread of a user without a real-time allowance asks RealtimeKit for its scheduling, as the
// sound server does; here a fake of the service on a bus of the test's own.

namespace {

struct Attempt {
    bool prompt = false;
    quint64 thread = 0;
};

// Asks for prompt wake-ups on a thread that may not raise its own priority, whoever runs the test: no
// real-time allowance, and without root's right to go beyond it. The event loop runs meanwhile, so that
// the fake service can answer.
Attempt askWithoutAllowance() {
    rlimit allowance{};
    getrlimit(RLIMIT_RTPRIO, &allowance);
    const rlim_t ownAllowance = allowance.rlim_cur;
    allowance.rlim_cur = 0;
    setrlimit(RLIMIT_RTPRIO, &allowance);

    Attempt attempt;
    std::atomic<bool> done = false;
    std::thread keyer([&] {
        dropEffectiveCapabilities({CAP_SYS_NICE});
        attempt.thread = quint64(gettid());
        attempt.prompt = scheduleForPromptWakeUps(true);
        done = true;
    });
    waitUntil([&] { return done.load(); }, 10000);
    keyer.join();

    allowance.rlim_cur = ownAllowance;
    setrlimit(RLIMIT_RTPRIO, &allowance);
    return attempt;
}

}  // namespace

TEST(RealtimeKit, AThreadWithoutAnAllowanceIsMadeRealTimeByTheService) {
    struct Case {
        const char* what;
        FakeRealtimeKit::Service service;
        int highestPriority;
        bool refused;
        bool prompt;
        std::vector<quint32> priorities;  // what the service was asked for
    };
    for (const Case& c : {
             Case{"granted", FakeRealtimeKit::Service::Serving, 20, false, true, {10}},
             Case{"lowered to the most the service grants",
                  FakeRealtimeKit::Service::Serving,
                  5,
                  false,
                  true,
                  {5}},
             Case{"refused", FakeRealtimeKit::Service::Serving, 20, true, false, {}},
             Case{"no service on the bus", FakeRealtimeKit::Service::Absent, 20, false, false, {}},
         }) {
        FakeRealtimeKit realtimeKit(c.service);
        if (!realtimeKit.isRunning()) GTEST_SKIP() << "dbus-daemon is not installed (package dbus-daemon)";
        realtimeKit.highestPriority = c.highestPriority;
        realtimeKit.refuseAll = c.refused;

        const Attempt attempt = askWithoutAllowance();
        EXPECT_EQ(attempt.prompt, c.prompt) << c.what;
        std::vector<FakeRealtimeKit::Request> expected;
        for (quint32 priority : c.priorities) expected.push_back({attempt.thread, priority});
        EXPECT_EQ(realtimeKit.requests(), expected) << c.what;
    }
    // The service hands out real-time scheduling only within a bound on run time without a blocking call.
    rlimit runTime{};
    getrlimit(RLIMIT_RTTIME, &runTime);
    EXPECT_LE(runTime.rlim_max, rlim_t(200000));
}

TEST(RealtimeKit, AThreadThatMayRaiseItsOwnPriorityDoesNotAsk) {
    // Before the service is there, nothing but an allowance of the user's own can grant it.
    bool allowed = false;
    std::thread probe([&] { allowed = scheduleForPromptWakeUps(true); });
    probe.join();
    if (!allowed) GTEST_SKIP() << "this user has no real-time allowance";

    FakeRealtimeKit realtimeKit;
    if (!realtimeKit.isRunning()) GTEST_SKIP() << "dbus-daemon is not installed (package dbus-daemon)";
    std::atomic<bool> prompt = false;
    std::thread keyer([&] { prompt = scheduleForPromptWakeUps(true); });
    ASSERT_TRUE(waitUntil([&] { return prompt.load(); }));
    keyer.join();
    EXPECT_TRUE(realtimeKit.requests().empty());
}
