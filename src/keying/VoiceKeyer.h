#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "keying/KeyingPortRule.h"
#include "keying/MessageRepeat.h"
#include "keying/VoiceKeyerSettings.h"
#include "platform/SerialPort.h"
#include "platform/Status.h"

class ParallelPort;
class WavePlayer;

// The voice keyer's settings at the moment a message is keyed, as its window's boxes hold them.
struct VoiceKeyerSetup {
    std::array<QString, 9> messages;  // the wave files of F1 to F9
    QString portNumber;               // the push-to-talk serial port; 0 for none
    PushToTalkLine line = PushToTalkLine::Rts;
    QString printerPortAddress;  // "&H378" or decimal
    QString repeatPause;         // seconds between repeats of the F1 message
};

// Plays the recorded messages of F1 to F9 with push-to-talk keyed around them: RTS or DTR of its own
// serial port `CommPhone`, the printer port, or both. The lines a message keys are remembered with it, so
// the lines released at its end are those, whatever the settings say by then. A watch polls the player
// and releases push-to-talk once the message no longer plays; every other way out (a failed start, Stop,
// shutDown) releases it too.
class VoiceKeyer : public QObject {
    Q_OBJECT
public:
    static constexpr int kWatchMs = 40;
    // A message still playing this long past its length has stalled in the player: it is stopped and
    // push-to-talk released, so that the transmitter is never left keyed. The margin covers the sound
    // output's start and its buffer.
    static constexpr std::chrono::milliseconds kEndMargin{1000};
    static constexpr char kStalledMessage[] =
        "The voice message did not end when it should have; push-to-talk has been released.";
    static constexpr char kInvalidPortTitle[] = "Invalid port.";
    static constexpr char kInvalidPortMessage[] =
        "The port you have selected for Phone keying is invalid.  Please select another or enter 0 for none.";

    // `closePort` closes another keying port that must give way to the push-to-talk port (KeyingPortRule).
    VoiceKeyer(WavePlayer& player, ParallelPort& printerPort, std::function<void(KeyingPort)> closePort,
               QObject* parent = nullptr);
    ~VoiceKeyer() override;

    SerialPort& CommPhone() { return commPhone_; }

    // Plays the message of F1 to F9 (key codes 112 to 120); other codes do nothing at all. A message
    // under way stops first, and its push-to-talk carries on into the new one.
    void FKeyPhone(int keyCode, const VoiceKeyerSetup& setup);
    // (Re)opens CommPhone on a port number above 0, with both lines low, after closing the ports that give
    // way to it; 0 or below changes nothing. Fails with kInvalidPortMessage.
    Status OpenPhonePort(const QString& portNumberText);

    bool playing() const;
    // Esc: the message stops, and the watch releases push-to-talk at its next look.
    void stopPlaying();
    bool PhoneLoopOn() const { return repeat.isOn(); }
    void stopRepeat() { repeat.stop(); }
    // The way out of the keyer: playback closed, push-to-talk released, the port closed.
    void shutDown();
    bool pushToTalkKeyed() const;

    // The F1 repeat; its pause runs from the end of one playback to the next.
    MessageRepeat repeat;
    // Looks every kWatchMs for the end of the message playing.
    QTimer playbackWatch;

Q_SIGNALS:
    // A port that will not open, said while the message goes on (the window shows the message box).
    void portFailed(QString message);
    // A message that could not be played; its push-to-talk has been released.
    void playbackFailed(QString message);

private:
    struct KeyedLines {
        bool rts = false;
        bool dtr = false;
        std::optional<int> printerAddress;
    };
    Status keyPushToTalk(const VoiceKeyerSetup& setup, KeyedLines& keyed);
    // Drops the lines of `lines` that `keep` does not key.
    void release(const KeyedLines& lines, const KeyedLines& keep);
    void release(const KeyedLines& lines) { release(lines, KeyedLines()); }
    void fail(const QString& message);
    void watchPlayback();

    WavePlayer& player_;
    ParallelPort& printerPort_;
    std::function<void(KeyingPort)> closePort_;
    SerialPort commPhone_;
    KeyedLines keyed_;
    // Runs out kEndMargin after the end the message playing should have.
    QTimer endLimit_;
};
