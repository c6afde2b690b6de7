/*
 * Checks that the program closes in the same way however it is left: the windows that hold devices
 * are unloaded, the operating time is saved and the operator is logged off. Each test builds a
 * Running, leaves through the main window, its menu or a signal, and then looks at the application
 * and the preferences file. A close during CW sending is refused and has to be asked for again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <csignal>

#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/VoicePromptsWindow.h"
#include "rig/RigWindow.h"
#include "shell/MainWindow.h"
#include "support/EventWait.h"
#include "support/TestApp.h"

namespace {

// A main window that has loaded (without preferences, so its own start-up stops at once) and a few
// of the windows that hold devices.
struct Running {
    // Must stay the first member: the two references below it are initialised from it in this
    // order.
    TestApp t;
    App& app = *t.app;
    MainWindow& main = app.reach<MainWindow>();

    Running() {
        app.reach<CwKeyerWindow>();
        app.reach<VoiceKeyerWindow>();
        app.reach<VoicePromptsWindow>();
        app.reach<RigWindow>();
        // The time is saved only for an operator who is logged on, so both values are needed for
        // the close to have something to write.
        app.entry.LoggedOn = true;
        app.entry.OperatingSecondsNow = 3690;
    }
    bool devicesReleased() const {
        return !app.loaded<CwKeyerWindow>() && !app.loaded<VoiceKeyerWindow>() &&
               !app.loaded<VoicePromptsWindow>() && !app.loaded<RigWindow>();
    }
    float savedOperatingSeconds() const {
        StationPreferences saved;
        readStationPreferences(t.work("TarnelPrf.txt"), saved);
        return saved.OperatingSeconds;
    }
};

}  // namespace

TEST(Shutdown, EveryWayOutRunsTheSameOrderlyClose) {
    struct Case {
        const char* name;
        std::function<void(Running&)> leave;
    };
    const std::vector<Case> cases = {
        {"the close box", [](Running& r) { r.main.close(); }},
        {"the Exit menu", [](Running& r) { r.main.menus().exitAction->trigger(); }},
        {"a termination signal",
         [](Running& r) {
             // The handler has to be in place before the signal is raised, since SIGTERM would
             // otherwise end the test process. The close then needs the event loop, hence the
             // wait.
             r.app.closeOnSignals();
             ::raise(SIGTERM);
             waitUntil([&] { return r.app.ended(); });
         }},
    };
    for (const Case& c : cases) {
        Running r;
        c.leave(r);
        EXPECT_TRUE(r.app.ended()) << c.name;
        EXPECT_TRUE(r.devicesReleased()) << c.name;
        EXPECT_EQ(r.savedOperatingSeconds(), 3690.f) << c.name;
        EXPECT_FALSE(r.app.entry.LoggedOn) << c.name;
    }
}

TEST(Shutdown, OperatingTimeIsSavedOnceAndOnlyWhenLoggedOn) {
    Running r;
    r.app.entry.LoggedOn = false;
    r.main.close();
    EXPECT_TRUE(r.app.ended());
    EXPECT_FALSE(QFile::exists(r.t.work("TarnelPrf.txt")));
}

TEST(Shutdown, ACloseWhileCwIsBeingSentIsRefused) {
    Running r;
    r.t.holdCwSend("CQ TEST");
    CwKeying& cw = r.app.devices().cwKeying();
    // The C is already with the held send, so only the rest of "CQ TEST" is waiting. The refused
    // close drops that rest but cannot take back the character being sent, so a second close
    // succeeds only after the release.
    ASSERT_EQ(cw.CWBuffer(), "Q TEST");
    EXPECT_FALSE(r.main.close());
    EXPECT_FALSE(r.app.ended());
    EXPECT_EQ(cw.CWBuffer(), "") << "the waiting text is dropped";
    EXPECT_FALSE(r.devicesReleased());

    r.t.releaseCwSend();
    EXPECT_TRUE(r.main.close());
    EXPECT_TRUE(r.app.ended());
}
