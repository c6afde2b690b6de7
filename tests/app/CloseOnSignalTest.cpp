#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <csignal>
#include <thread>

#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "keying/VoiceKeyer.h"
#include "logging/EntryLine.h"
#include "logging/LogDatabase.h"
#include "logging/StationHandshake.h"
#include "logging/StationPreferences.h"
#include "platform/KeyAdapter.h"
#include "rig/RigControl.h"
#include "shell/LogoWindow.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/LineLog.h"
#include "support/Pty.h"
#include "support/RigBytes.h"
#include "support/RigSimulatorRunner.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"
#include "support/StationSlots.h"

// The program ended by a signal, as the end of the desktop session, a closed terminal or Ctrl+C end it. A
// child process runs the program's application object, started as the operator starts it, and the test
// sends the signal from outside and reads what the child leaves behind: the rig's bytes, the lines'
// changes, the stations' file, the log.

namespace {

using Line = LineEvent::Line;

constexpr int kRigPort = 9;
constexpr int kKeyingPort = 3;
constexpr int kWaitMs = 20000;  // a start-up in a child on a busy machine; the limit only stops a hang

// What is keyed when the signal comes.
enum class Keyed { Cw, PushToTalk };

// The test's side of the station: a polled "Yaesu" rig on a pseudo-terminal, the keying line on another,
// the line recorder's log.
struct Station {
    RigSimulatorRunner rig{RigModel::Yaesu890};
    Pty keyingLine;
    const ScopedEnvironment ports{"TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2;%3=%4")
                                                             .arg(kRigPort)
                                                             .arg(rig.devicePath())
                                                             .arg(kKeyingPort)
                                                             .arg(keyingLine.slavePath())};
    const LineRecording recording;
};

// The child's folders, which outlive its application object for the test to read, gone with the test.
struct ChildFolders {
    QString root;
    ~ChildFolders() {
        if (!root.isEmpty()) QDir(root).removeRecursively();
    }
    QString log() const { return root + "/work/TarnelLog.MDB"; }
};

// In the child: the program started, the rig polled, `keyed` under way, a call typed and not logged, a
// modal dialog open when `modal`; then the event loop, as the program's own main() runs it.
int runStation(RunningChild& child, Keyed keyed, bool modal) {
    StartedApp s(StartedApp::kCty,
                 keyed == Keyed::Cw ? TestApp::KeyingTime::Real : TestApp::KeyingTime::Fake);
    s.t.root.setAutoRemove(false);
    child.say(s.t.root.path().toStdString());
    App& app = s.app;
    app.closeOnSignals();
    s.start();
    if (app.ended()) return 10;

    RigControl& rig = app.devices().rig();
    rig.chooseType("Yaesu 890");
    RigSerialChoices serial = rig.choices().serial;
    serial.commPort = kRigPort;
    serial.pollRate = "F";
    rig.setSerialChoices(serial);
    rig.start();
    if (!rig.isPolling()) return 11;

    if (keyed == Keyed::Cw) {
        CwKeying& cw = app.devices().cwKeying();
        cw.chooseKeyer(Keyer::SerialRts);
        cw.setPortNumber(QString::number(kKeyingPort));
        cw.appendToCWBuffer(QString("CQ TEST ").repeated(40));
    } else {
        VoiceKeyer& voice = app.devices().voiceKeyer();
        voice.setPortNumber(QString::number(kKeyingPort));
        voice.setLine(PushToTalkLine::Dtr);
        voice.setMessage(1, s.work + "/cq.wav");
        int f2 = 113;
        voice.FKeyPhone(f2);  // the fake player plays until told otherwise, so push-to-talk stays keyed
    }
    app.entryLine().callSign->setText("DL1ABC");

    // A dialog shown from here on runs its own event loop, as in the program.
    app.modalDriver = nullptr;
    if (modal)
        QTimer::singleShot(0, [&app] {
            int keyCode = 'G', shift = KeyMask::Ctrl;  // the tune dialog
            app.mainWindowKeyDown(keyCode, shift);
        });
    QTimer::singleShot(0, [&child] { child.say(QApplication::activeModalWidget() ? "modal" : "running"); });
    return QCoreApplication::exec();
}

bool keyedEver(const LineLog& log, Line line) {
    for (const LineEvent& event : log.events())
        if (event.line == line && event.keyed()) return true;
    return false;
}

}  // namespace

TEST(CloseOnSignal, ReleasesTheStationAndEndsWithExitCodeZeroWhateverIsUnderWay) {
    ASSERT_TRUE(LineRecording::recorderLoaded()) << "run through ctest, which preloads the line recorder";
    struct Case {
        const char* what;
        int signal;
        Keyed keyed;
        Line line;
        bool modal;
    };
    const Case cases[] = {
        {"SIGTERM while CW is being sent", SIGTERM, Keyed::Cw, Line::Rts, false},
        {"SIGHUP with push-to-talk keyed and a modal dialog open", SIGHUP, Keyed::PushToTalk, Line::Dtr,
         true},
        {"SIGINT while CW is being sent under a modal dialog", SIGINT, Keyed::Cw, Line::Rts, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Station station;
        RunningChild child([&c](RunningChild& self) { return runStation(self, c.keyed, c.modal); });
        ASSERT_TRUE(child.started());
        ChildFolders folders{QString::fromStdString(child.hear(kWaitMs).value_or(""))};
        ASSERT_FALSE(folders.root.isEmpty());
        ASSERT_EQ(child.hear(kWaitMs).value_or("(nothing)"), c.modal ? "modal" : "running");
        const QString stations = StationHandshake::sideFileOf(folders.log());
        ASSERT_TRUE(StationSlots::anyLive(stations)) << "the station has taken its place";
        ASSERT_TRUE(waitUntil([&] { return keyedEver(station.recording.log(), c.line); }, kWaitMs));
        ASSERT_TRUE(station.rig.waitForReceived(bytesOf("00 00 00 02 10"), kWaitMs)) << "the rig is polled";

        child.send(c.signal);
        EXPECT_EQ(child.exitCode(kWaitMs), 0);
        EXPECT_TRUE(station.rig.waitForReceived(bytesOf("00 00 00 00 80"), kWaitMs));
        EXPECT_TRUE(station.rig.received().endsWith(bytesOf("00 00 00 00 80")))
            << hexOf(station.rig.received());
        EXPECT_FALSE(station.recording.log().keyedAtEnd(c.line));
        EXPECT_FALSE(StationSlots::anyLive(stations)) << "the station's place is free";
        LogDatabase log;
        int contacts = -1;
        ASSERT_TRUE(log.open(folders.log(), LogDatabase::Access::ReadOnly));
        ASSERT_TRUE(log.CountLogRows(contacts));
        EXPECT_EQ(contacts, 0) << "the call typed stays unlogged";
    }
}

TEST(CloseOnSignal, ASecondSignalWhileTheCloseHangsEndsTheProcessAtOnce) {
    RunningChild child([](RunningChild& self) {
        StartedApp s;
        self.say(s.t.root.path().toStdString());
        s.app.closeOnSignals();
        s.start();
        // The keyer is held inside its first character, so the close, which lets that character end,
        // waits without end, as for a device that never lets go.
        s.t.holdCwSend("CQ TEST");
        CwKeying& cw = s.app.devices().cwKeying();
        std::thread closing = thenOnOtherThread([&cw] { return cw.CWBuffer().isEmpty(); },
                                                [&self] { self.say("closing"); }, kWaitMs * 3);
        QTimer::singleShot(0, [&self] { self.say("running"); });
        const int code = QCoreApplication::exec();
        closing.join();
        return code;
    });
    ASSERT_TRUE(child.started());
    const ChildFolders folders{QString::fromStdString(child.hear(kWaitMs).value_or(""))};
    ASSERT_EQ(child.hear(kWaitMs).value_or("(nothing)"), "running");
    child.send(SIGTERM);
    ASSERT_EQ(child.hear(kWaitMs).value_or("(nothing)"), "closing");
    child.send(SIGTERM);
    EXPECT_EQ(child.exitCode(kWaitMs), 128 + SIGTERM);
}

TEST(CloseOnSignal, DuringTheStartUpTheProgramClosesAndNothingOfTheStartUpRunsAfterIt) {
    using Signal = std::function<void()>;
    struct Case {
        const char* what;
        // Arranges for `signal` to come while this is open.
        std::function<void(StartedApp&, const Signal&)> whileOpen;
    };
    const Case cases[] = {
        {"the logo",
         [](StartedApp& s, const Signal& signal) {
             const auto started = s.app.modalDriver;
             s.app.modalDriver = [=](QDialog& d) {
                 if (qobject_cast<LogoWindow*>(&d)) signal();
                 started(d);
             };
         }},
        {"the question whether to continue the log",
         [](StartedApp& s, const Signal& signal) {
             s.t.prompter.onShow = [=](const ScriptedPrompter::Shown& shown) {
                 if (shown.title == "Open existing log?") signal();
             };
         }},
    };
    for (const Case& c : cases) {
        StartedApp s;
        StationPreferences prefs;
        ASSERT_TRUE(readStationPreferences(s.work + "/TarnelPrf.txt", prefs));
        prefs.RigType = "Kenwood";  // the start-up's last step starts rig control
        ASSERT_TRUE(writeStationPreferences(s.work + "/TarnelPrf.txt", prefs));
        s.app.closeOnSignals();
        QStringList askedBefore;
        c.whileOpen(s, [&] {
            askedBefore = s.t.prompter.titles();
            ::raise(SIGTERM);
            waitUntil([&] { return s.app.ended(); });
        });
        s.start();
        EXPECT_TRUE(s.app.ended()) << c.what;
        EXPECT_EQ(s.t.prompter.titles(), askedBefore) << c.what << ": asked after the close";
        EXPECT_EQ(s.app.devices().rig().state(), RigControl::State::Stopped) << c.what;
    }
}
