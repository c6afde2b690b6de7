#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

#include "keying/KeyingPortRule.h"
#include "keying/MessageRepeat.h"
#include "keying/VoiceKeyerSettings.h"
#include "platform/SerialPort.h"
#include "platform/Status.h"

class ParallelPort;
class WavePlayer;
struct ProgramFolders;

// The voice keyer's settings, as its window shows and edits them; every message takes them as they are at
// that moment.
struct VoiceKeyerSetup {
    std::array<QString, 9> messages;           // the wave files of F1 to F9
    QString portNumber = QStringLiteral("0");  // the push-to-talk serial port; 0 for none
    PushToTalkLine line = PushToTalkLine::Rts;
    QString printerPortAddress = QStringLiteral("&H378");  // "&H378" or decimal
    QString repeatPause = QStringLiteral("0");             // seconds between repeats of the F1 message
};

// Plays the recorded messages of F1 to F9 with push-to-talk keyed around them: RTS or DTR of its own
// push-to-talk serial port, the printer port, or both. The lines a message keys are remembered with it, so
// the lines released at its end are those, whatever the settings say by then. A watch polls the player
// and releases push-to-talk once the message no longer plays; every other way out (a failed start, a
// player that stopped a stalled message, Stop, shutDown) releases it too. The application holds it for as
// long as the program runs; the voice keyer window edits its settings, which "wave2.txt" keeps between runs.
class VoiceKeyer : public QObject {
    Q_OBJECT
public:
    static constexpr int kWatchMs = 40;
    // Said when the player stops a message that its sound output no longer plays (WavePlayer::stalled).
    static constexpr char kStalledMessage[] =
        "The voice message did not end when it should have; push-to-talk has been released.";
    static constexpr char kInvalidPortTitle[] = "Invalid port.";
    static constexpr char kInvalidPortMessage[] =
        "The port you have selected for Phone keying is invalid.  Please select another or enter 0 for none.";

    // `closePort` closes another keying port that must give way to the push-to-talk port (KeyingPorts).
    VoiceKeyer(WavePlayer& player, ParallelPort& printerPort, const ProgramFolders& folders,
               std::function<void(KeyingPort)> closePort, QObject* parent = nullptr);
    ~VoiceKeyer() override;

    // The settings every message takes, and their changes as the window's boxes make them.
    const VoiceKeyerSetup& settings() const { return settings_; }
    void setMessage(size_t message, const QString& file);
    void setPortNumber(const QString& text);
    void setLine(PushToTalkLine line);
    void setPrinterPortAddress(const QString& text);
    void setRepeatPause(const QString& text);

    // Reads "wave2.txt" from the work folder: every item read is taken. A missing file changes nothing.
    void readSettings();
    // Rewrites "wave2.txt" with the thirteen settings.
    Status saveSettings() const;
    // Leaving the repeat pause box: a pause from 0 up to 60 seconds is taken, anything else becomes 0.
    void repeatPauseLeft();

    // Plays the message of F1 to F9 (key codes 112 to 120); other codes do nothing at all. A message
    // under way stops first, and its push-to-talk carries on into the new one. The code is never changed.
    void FKeyPhone(int& KeyCode);
    // (Re)opens the push-to-talk port on a port number above 0, with both lines low, after closing the
    // ports that give way to it; 0 or below changes nothing. A port that will not open is reported, and
    // fails with kInvalidPortMessage.
    Status OpenPhonePort();
    bool isPortOpen() const { return pushToTalkPort_.isOpen(); }
    // Another keying port takes the line (KeyingPorts): the push-to-talk port closes, and the next message
    // opens it again.
    void closePort() { pushToTalkPort_.close(); }

    bool playing() const;
    // Esc: the message stops, and the watch releases push-to-talk at its next look.
    void stopPlaying();
    bool PhoneLoopOn() const { return repeat_.isOn(); }
    void stopRepeat() { repeat_.stop(); }
    // The way out of the keyer: playback closed, push-to-talk released, the port closed.
    void shutDown();
    bool pushToTalkKeyed() const;

Q_SIGNALS:
    // A port that will not open ("Invalid port."); a message goes on all the same.
    void portFailed(QString message);
    // A message that could not be played; its push-to-talk has been released.
    void playbackFailed(QString message);
    // The push-to-talk port ("COM5") went away while open (a USB adapter pulled), for `reason`: the message
    // playing stops and the F1 repeat ends; the next message opens the port again.
    void portLost(const QString& port, const QString& reason);
    // The settings were read from the file.
    void settingsChanged();

private:
    struct KeyedLines {
        bool rts = false;
        bool dtr = false;
        std::optional<int> printerAddress;
    };
    Status keyPushToTalk(KeyedLines& keyed);
    // Drops the lines of `lines` that `keep` does not key.
    void release(const KeyedLines& lines, const KeyedLines& keep);
    void release(const KeyedLines& lines) { release(lines, KeyedLines()); }
    void fail(const QString& message);
    void watchPlayback();

    VoiceKeyerSetup settings_;
    // The F1 repeat; its pause runs from the end of one playback to the next.
    MessageRepeat repeat_;
    // Looks every kWatchMs for the end of the message playing.
    QTimer playbackWatch_;
    WavePlayer& player_;
    ParallelPort& printerPort_;
    const ProgramFolders& folders_;
    std::function<void(KeyingPort)> closePort_;
    SerialPort pushToTalkPort_;
    KeyedLines keyed_;
};
