#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/App.h"
#include "support/FakeClock.h"
#include "support/FakeKeyingClock.h"
#include "support/FakeWavePlayer.h"
#include "support/LoggedKeyingClock.h"
#include "support/ScriptedPrompter.h"

// An application object over a temporary home, work folder and appdata, with a scripted operator and
// a fake clock. The folders are set as the start-up window would set them, unless a test runs the start-up.
// CW is keyed on a fake keying clock that never waits, unless the test asks for real time (to measure what
// reaches a line), which the real clock keeps, noting its wake-ups. Voice messages and prompts go to fake
// players, which play until the test finishes them.
struct TestApp {
    enum class KeyingTime { Fake, Real };

    QTemporaryDir root;
    ScriptedPrompter prompter;
    FakeClock clock;
    FakeKeyingClock keyingClock;
    LoggedKeyingClock realKeyingClock;
    FakeWavePlayer messagePlayer;
    FakeWavePlayer promptPlayer;
    std::unique_ptr<App> app;

    // `messages` plays the voice messages in place of the fake (the real player, say).
    explicit TestApp(KeyingTime keyingTime = KeyingTime::Fake, WavePlayer* messages = nullptr) {
        QDir r(root.path());
        r.mkpath("home/Documents");
        r.mkpath("appdata");
        r.mkpath("work");
        App::Services services;
        services.prompter = &prompter;
        services.clock = &clock;
        services.environment.userProfile = root.filePath("home");
        services.environment.appData = root.filePath("appdata");
        services.workDir = root.filePath("work");
        if (keyingTime == KeyingTime::Fake)
            services.keyingClock = &keyingClock;
        else
            services.keyingClock = &realKeyingClock;
        services.messagePlayer = messages ? messages : &messagePlayer;
        services.promptPlayer = &promptPlayer;
        app = std::make_unique<App>(services);
        ProgramFolders& f = app->folders;
        f.WorkDir = services.workDir;
        f.DataFolder = root.filePath("folders/Tarnel Network");
        f.SharedFolder = root.filePath("folders/Shared");
        r.mkpath(f.DataFolder + "/BACKUP");
        r.mkpath(f.SharedFolder);
    }
    // A held keying clock lets the keyer finish, so that the windows can end it.
    ~TestApp() {
        keyingClock.release();
        app.reset();
    }

    QString work(const QString& name) const { return app->folders.workFile(name); }
    // The log file "TarnelLog.MDB" in the work folder, holding `rows`, opened and loaded as at the start.
    void loadLog(const std::vector<LogRow>& rows);

    // Starts sending `text` through CW keying with the keying clock held inside its first character, so
    // that the send stays under way and the rest of the text waits to be keyed, until releaseCwSend().
    // Without a keyer chosen, RTS is chosen; port 0 keys no line but takes the time.
    void holdCwSend(const QString& text);
    // Lets the held send run to its end.
    void releaseCwSend();
};
