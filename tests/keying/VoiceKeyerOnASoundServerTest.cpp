#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "keying/VoiceKeyer.h"
#include "keying/VoiceKeyerWindow.h"
#include "logging/EntryLine.h"
#include "platform/PlaybackGuard.h"
#include "platform/QtWavePlayer.h"
#include "platform/TextFiles.h"
#include "shell/MainWindow.h"
#include "support/EventWait.h"
#include "support/LineLog.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"
#include "support/SoundServer.h"
#include "support/StartedApp.h"
#include "support/WaveBytes.h"

// The voice keyer on real sound servers: F1 plays a message of three tones through the program's own wave
// player into a null sink whose monitor is recorded, with push-to-talk on RTS of a pseudo-terminal as COM3,
// as the preloaded line recorder saw it. Each case runs in a process of its own, as Qt meets one sound
// server per process.

namespace {

using Line = LineEvent::Line;
using std::chrono::milliseconds;

constexpr int kWindowMs = 25;
constexpr int kWindow = MonitorRecording::kRate * kWindowMs / 1000;
// Far below the tones (half the full scale), far above the noise of resampling silence.
constexpr int kSoundLevel = 1000;

double millisecondsBetween(qint64 fromNs, qint64 toNs) {
    return double(toNs - fromNs) / 1e6;
}

struct Server {
    const char* name;
    SoundServer::Kind kind;
    // How long after it reached the monitor's recorder a sample had been played at the latest, where the
    // recording tells: on a sink that renders at most 50 ms ahead and passes each block on as it takes it.
    // Elsewhere samples reach the recorder in the server's own blocks, up to two seconds late.
    std::optional<milliseconds> playedWithin;
};
void PrintTo(const Server& server, std::ostream* os) {
    *os << server.name;
}
const Server kServers[] = {
    {"PulseAudio", SoundServer::Kind::PulseAudio, std::nullopt},
    {"PulseAudioWithoutRewinds", SoundServer::Kind::PulseAudioWithoutRewinds, milliseconds(50)},
    {"PipeWire", SoundServer::Kind::PipeWire, std::nullopt},
};

// What 25 ms of the recording hold: silence, one of the tones (by its zero crossings: a tone of f Hz
// crosses zero f / 20 times in 25 ms), or something else (the turn from one tone to the next).
enum : int { kSilence = 0, kOther = -1 };
int heardIn(const std::vector<qint16>& samples, size_t from) {
    int loud = 0, crossings = 0;
    for (size_t i = from; i < from + kWindow; ++i) {
        loud += std::abs(samples[i]) > kSoundLevel;
        crossings += i > 0 && (samples[i - 1] < 0) != (samples[i] < 0);
    }
    if (loud == 0) return kSilence;
    for (int hertz : {500, 1000, 1500})
        if (std::abs(crossings - hertz / 20) <= 1) return hertz;
    return kOther;
}

// The message as the monitor heard it.
struct Heard {
    size_t firstSample = 0, lastSample = 0;  // of the sound
    // From the first sound to the last, the runs of 25-ms windows that hold the same (heardIn), in order;
    // a single window of the turn from one tone to the next is left out.
    std::vector<std::pair<int, int>> runs;  // what, windows

    static Heard in(const std::vector<qint16>& samples) {
        Heard heard;
        const auto loud = [](qint16 s) { return std::abs(s) > kSoundLevel; };
        const auto first = std::find_if(samples.begin(), samples.end(), loud);
        const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
        if (first == samples.end()) return heard;
        heard.firstSample = size_t(first - samples.begin());
        heard.lastSample = size_t(samples.rend() - last - 1);
        std::vector<std::pair<int, int>> all;
        for (size_t at = heard.firstSample; at + kWindow <= heard.lastSample + 1; at += kWindow) {
            const int what = heardIn(samples, at);
            if (!all.empty() && all.back().first == what)
                ++all.back().second;
            else
                all.push_back({what, 1});
        }
        for (const auto& run : all)
            if (run.first != kOther || run.second > 1) heard.runs.push_back(run);
        return heard;
    }
    double soundMs() const { return double(lastSample + 1 - firstSample) * 1000 / MonitorRecording::kRate; }
};

// Push-to-talk's one keyed stretch, as the line recorder saw it.
struct PushToTalk {
    qint64 keyedNs = 0, releasedNs = 0;
    int stretches = 0;

    static PushToTalk in(const LineLog& log) {
        PushToTalk ptt;
        bool keyed = false;
        for (const LineEvent& e : log.events()) {
            if (e.line != Line::Rts || e.keyed() == keyed) continue;
            keyed = e.keyed();
            (keyed ? ptt.keyedNs : ptt.releasedNs) = e.nanoseconds;
            ptt.stretches += keyed;
        }
        return ptt;
    }
    double spanMs() const { return millisecondsBetween(keyedNs, releasedNs); }
};

// The whole program in phone mode on the test's own sound server, F1 holding a message of three tones of
// `toneMs` each with push-to-talk on RTS of COM3.
struct SoundStation {
    explicit SoundStation(SoundServer::Kind kind, int toneMs) : server(kind), toneMs(toneMs) {}

    SoundServer server;
    const int toneMs;
    std::optional<MonitorRecording> monitor;
    Pty pty;
    const ScopedEnvironment ports{"TARNEL_SERIAL_PORTS", QStringLiteral("3=%1").arg(pty.slavePath())};
    std::optional<QtWavePlayer> player;
    std::optional<StartedApp> s;
    MainWindow* form = nullptr;

    milliseconds message() const { return milliseconds(3 * toneMs); }
    // The longest a message can keep push-to-talk keyed: the player's guard stops it by then.
    milliseconds ceiling() const { return message() + PlaybackGuard::kPastLength; }

    // False when no sound server can start here.
    bool start() {
        if (!server.failure().isEmpty()) return false;
        monitor.emplace(server);
        EXPECT_TRUE(monitor->waitUntilRecording()) << "the monitor of the null sink records";
        EXPECT_TRUE(LineRecording::recorderLoaded()) << "run through ctest, which preloads the line recorder";
        player.emplace();
        s.emplace(StartedApp::kCty, TestApp::KeyingTime::Fake, &*player);
        s->start();
        s->app.prefs.StationMode = "PH";
        form = s->app.loaded<MainWindow>();
        VoiceKeyerWindow& phone = s->app.reach<VoiceKeyerWindow>();
        phone.portNumber->setText("3");
        phone.rtsOption->click();
        const QString message = s->work + "/tones.wav";
        EXPECT_TRUE(TextFiles::writeBytes(
            message, WaveBytes::pcmWave(
                         {.rate = 22050},
                         WaveBytes::toneSamples(22050, {{500, toneMs}, {1000, toneMs}, {1500, toneMs}}))));
        phone.messages[0]->setText(message);
        s->t.prompter.clear();
        return true;
    }
    void pressF1() { QTest::keyClick(form->entryLine().callSign, Qt::Key_F1); }
    bool waitUntilReleased(const LineRecording& recording) {
        return waitUntil([&] { return PushToTalk::in(recording.log()).releasedNs > 0; },
                         int(ceiling().count()) + 5000);
    }
    QString statusLine() const { return form->entryLine().statusLine->text(); }
};

class VoiceKeyerOnASoundServer : public testing::TestWithParam<Server> {};

}  // namespace

TEST_P(VoiceKeyerOnASoundServer, TheWholeMessageIsHeardWhilePushToTalkIsKeyed) {
    const Server& row = GetParam();
    constexpr int kToneMs = 500;
    SoundStation st(row.kind, kToneMs);
    if (!st.start())
        GTEST_SKIP() << "no " << row.name
                     << " sound server could be started here: " << st.server.failure().toStdString();
    const LineRecording recording;
    const QString statusBefore = st.statusLine();
    st.pressF1();
    ASSERT_TRUE(st.waitUntilReleased(recording));
    // The monitor goes on recording the silence after the message (there is none inside it).
    ASSERT_TRUE(waitUntil(
        [&] {
            const Heard heard = Heard::in(st.monitor->samples());
            return !heard.runs.empty() && st.monitor->samples().size() > heard.lastSample + kWindow * 4;
        },
        10000));

    const Heard heard = Heard::in(st.monitor->samples());
    const PushToTalk ptt = PushToTalk::in(recording.log());
    std::printf("%s: heard %.1f ms of sound:", row.name, heard.soundMs());
    for (const auto& [hertz, windows] : heard.runs) std::printf(" %d Hz %d ms,", hertz, windows * kWindowMs);
    std::printf(" push-to-talk %.1f ms, keyed %.1f ms before the sound arrived, released %.1f ms after it\n",
                ptt.spanMs(), millisecondsBetween(ptt.keyedNs, st.monitor->arrivedBy(heard.firstSample)),
                millisecondsBetween(st.monitor->arrivedBy(heard.lastSample), ptt.releasedNs));

    // Each tone whole, in order, with no silence inside: 20 windows of 25 ms, or 19 when its turns fall
    // inside windows.
    ASSERT_EQ(heard.runs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(heard.runs[i].first, 500 * int(i + 1)) << "tone " << i + 1;
        EXPECT_GE(heard.runs[i].second, kToneMs / kWindowMs - 1) << heard.runs[i].first << " Hz";
        EXPECT_LE(heard.runs[i].second, kToneMs / kWindowMs) << heard.runs[i].first << " Hz";
    }
    EXPECT_NEAR(heard.soundMs(), double(st.message().count()), 5.0) << "the sound, sample by sample";

    EXPECT_EQ(ptt.stretches, 1);
    EXPECT_LT(ptt.keyedNs, st.monitor->arrivedBy(heard.firstSample)) << "keyed before the first sample";
    if (row.playedWithin) {
        EXPECT_GE(millisecondsBetween(st.monitor->arrivedBy(heard.lastSample), ptt.releasedNs),
                  double(row.playedWithin->count()))
            << "released only once the last sample has been played";
    }
    EXPECT_GE(ptt.spanMs(), double(st.message().count())) << "no sample can have been played before";
    EXPECT_LE(ptt.spanMs(), double(st.ceiling().count()));
    EXPECT_EQ(st.s->t.prompter.beeps(), 0);
    EXPECT_EQ(st.statusLine(), statusBefore);
}

namespace {

enum class Gone { Frozen, Killed };
void PrintTo(Gone gone, std::ostream* os) {
    *os << (gone == Gone::Frozen ? "Frozen" : "Killed");
}

class VoiceKeyerOnASoundServerGone : public testing::TestWithParam<std::tuple<Server, Gone>> {};

}  // namespace

TEST_P(VoiceKeyerOnASoundServerGone, InTheMiddleOfAMessagePushToTalkIsReleasedAndTheOperatorIsTold) {
    const auto& [row, gone] = GetParam();
    // Long enough that the message is still playing when its first tone reaches the recorder.
    constexpr int kToneMs = 1000;
    SoundStation st(row.kind, kToneMs);
    if (!st.start())
        GTEST_SKIP() << "no " << row.name
                     << " sound server could be started here: " << st.server.failure().toStdString();
    const LineRecording recording;
    st.pressF1();
    ASSERT_TRUE(waitUntil([&] { return !Heard::in(st.monitor->samples()).runs.empty(); }, 10000))
        << "the message has begun";
    gone == Gone::Frozen ? st.server.freeze() : st.server.kill();
    ASSERT_TRUE(st.waitUntilReleased(recording));

    const PushToTalk ptt = PushToTalk::in(recording.log());
    std::printf("%s %s: push-to-talk %.1f ms\n", row.name, testing::PrintToString(gone).c_str(),
                ptt.spanMs());
    EXPECT_EQ(ptt.stretches, 1);
    EXPECT_LE(ptt.spanMs(), double(st.ceiling().count()));
    EXPECT_EQ(
        st.statusLine(),
        gone == Gone::Frozen
            ? QString::fromLatin1(VoiceKeyer::kStalledMessage)
            : QStringLiteral("The sound output stopped while playing \"%1/tones.wav\".").arg(st.s->work));
    EXPECT_GE(st.s->t.prompter.beeps(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, VoiceKeyerOnASoundServer, testing::ValuesIn(kServers),
                         [](const auto& info) { return testing::PrintToString(info.param); });
INSTANTIATE_TEST_SUITE_P(Servers, VoiceKeyerOnASoundServerGone,
                         testing::Combine(testing::ValuesIn(kServers),
                                          testing::Values(Gone::Frozen, Gone::Killed)),
                         [](const auto& info) {
                             return testing::PrintToString(std::get<0>(info.param)) +
                                    testing::PrintToString(std::get<1>(info.param));
                         });
