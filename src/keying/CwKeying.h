#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "keying/CwKeyer.h"
#include "keying/CwKeyingPort.h"
#include "keying/CwSendLoop.h"
#include "keying/CwTiming.h"
#include "keying/KeyingPortRule.h"
#include "keying/MessageRepeat.h"
#include "platform/Status.h"

class KeyingClock;
class ParallelPort;
class WinkeyKeying;
struct CwSettings;
struct KeyingState;
struct ProgramFolders;

// What CW keying works with, as the CW window shows and edits it. Every send takes the values as they are
// at that moment; the keyer thread takes the timing afresh for each character.
struct CwKeyingSettings {
    static constexpr size_t kMessages = 11;

    std::array<QString, kMessages> messages;   // F1 to F9, F10, F11
    QString portNumber = QStringLiteral("0");  // the keying serial port; 0 for none
    QString printerPortAddress = QStringLiteral("&H378");
    QString speed = QStringLiteral("13");       // words per minute
    QString wordSpace = QStringLiteral("0");    // units added to or taken from a space
    QString repeatPause = QStringLiteral("0");  // seconds between repeats of the F1 message
    bool echoOnMainWindow = true;               // the text still to be sent shown on the status line
    CwTimingMode timingMode = CwTimingMode::Timer;
    double loopCount = 0;  // counting-loop steps that take 60 ms on this computer
};

// CW keying: the messages of F1 to F11 with their macros, keyboard CW and code practice, keyed on a line
// of its serial keying port or the printer port by the keyer thread, or handed to the WinKey keyer; the
// send loop and the F1 repeat. The application holds it for as long as the program runs; the CW window
// edits its settings, which "CW.txt" and the per-user timing keep between runs.
class CwKeying : public QObject {
    Q_OBJECT
public:
    // `closePort` closes another keying port that must give way to this one's (KeyingPorts);
    // `callFieldHasText` says whether a "!" of a message logs the contact.
    CwKeying(KeyingState& keying, const ProgramFolders& folders, KeyingClock& clock,
             ParallelPort& printerPort, WinkeyKeying& winkey, std::function<void(KeyingPort)> closePort,
             std::function<bool()> callFieldHasText, QObject* parent = nullptr);

    const CwKeyingSettings& settings() const { return settings_; }
    void setMessage(size_t box, const QString& text);
    void setPortNumber(const QString& text);
    void setPrinterPortAddress(const QString& text);
    // A new speed also goes to an open WinKey keyer when it is the keyer.
    void setSpeed(const QString& text);
    void setWordSpace(const QString& text);
    void setRepeatPause(const QString& text);
    // Leaving the repeat pause box: a pause from 0 up to 60 seconds is taken, anything else becomes 0.
    void repeatPauseLeft();
    void setEchoOnMainWindow(bool echo);
    // Loop timing calibrates the loop count first when there is none yet.
    void chooseTiming(CwTimingMode mode);
    void setLoopCount(double count);
    // The keyer the transmitter is keyed by; choosing WinKey reads the WinKey keyer's settings the first
    // time.
    void chooseKeyer(Keyer keyer);

    // Reads "CW.txt" from the work folder: every item read is taken, and the keyer's option when the
    // reading came as far as the repeat pause. A missing file changes nothing.
    void readSettings();
    // Writes "CW.txt" and then the per-user timing.
    Status saveSettings();

    // Sends the message of an F key (112 to 120 for F1 to F9, 124 for F10, 122 for F11) in place of
    // whatever waits; the code is never changed.
    void FKeyCW(int& KeyCode);
    // Keyboard CW: the text joins what waits to be keyed, and a send starts when none runs.
    void appendToCWBuffer(const QString& text);
    // Code practice: the text takes the place of what waits, and a send starts when none runs.
    void replaceCWBuffer(const QString& text);
    // The characters waiting to be keyed (the one under way is no longer among them).
    QString CWBuffer() const;
    // From the start of a send on the serial line or the printer port until the keyer has nothing left.
    bool CWSending() const;
    // Drops what waits; the character under way still finishes.
    void clearBuffer();
    // Takes back the last character waiting.
    void removeLastFromBuffer();

    // (Re)opens the keying port on the port number set; a port that will not open is reported.
    void CWSetup();
    bool isPortOpen() const;
    // Another keying port takes the line (KeyingPorts): the keying port closes, and the next send opens
    // it again.
    void closePort();

    // The speed one word per minute faster or slower.
    void faster();
    void slower();

    // Whether the F1 message repeats, and ending that.
    bool CWLoopOn() const { return repeat_.isOn(); }
    void stopRepeat() { repeat_.stop(); }

    // The way out: the repeat stopped, the keyer thread ended after the character under way (its line
    // released), the port closed.
    void shutDown();

Q_SIGNALS:
    // A "!" of a message reached with a call in the entry line: log the contact.
    void logContact();
    // The main window's status line text while a send echoes.
    void statusText(QString text);
    // A keying port that will not open ("Invalid port.").
    void portFailed(QString message);
    // The keying port ("COM5") went away while open (a USB adapter pulled), for `reason`: what waited to
    // be keyed and the F1 repeat are dropped, and the next send opens the port again.
    void portLost(const QString& port, const QString& reason);
    // A send has ended: keyed whole on the serial line or the printer port, or handed to the WinKey keyer.
    void sendEnded();
    // The settings changed other than through their setters: read from the file, or the speed stepped.
    void settingsChanged();

private:
    enum class BufferChange { Replace, Join };
    void LoopThroughCWBuffer(const QString& text, BufferChange change);
    CwSendHooks sendHooks(std::function<bool()> callFieldHasText);
    void applySettings(const CwSettings& stored);
    void takeTiming();
    void stepSpeed(int step);

    // The F1 repeat: its pause runs between two sends of the F1 message.
    MessageRepeat repeat_;
    KeyingState& keying_;
    const ProgramFolders& folders_;
    KeyingClock& clock_;
    WinkeyKeying& winkey_;
    CwKeyingSettings settings_;
    // The keyer keys the port's lines from its thread, so the port outlives it; the send loop uses both.
    CwKeyingPort keyingPort_;
    CwKeyer keyer_;
    CwSendLoop sendLoop_;
};
