#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "keying/KeyingPortRule.h"
#include "keying/WinkeyKeyer.h"
#include "keying/WinkeySettings.h"
#include "keying/WinkeyTransmitter.h"
#include "platform/Status.h"

class Clock;
struct ProgramFolders;

// The WinKey keyer as the station holds it: its connection, opened and closed with the status the operator
// sees; its settings (port, speed, weight, dit/dah ratio, push-to-talk lead-in and tail, what pin 5 does,
// the keyer mode), kept in "WK.txt" in the data folder; and the hand-over of CW text to it. The
// application holds it for as long as the program runs; the WinKey window edits and shows it.
class WinkeyKeying : public QObject {
    Q_OBJECT
public:
    static constexpr char kOpenFailedTitle[] = "Unable to establish connection with Winkey.";

    // `closePort` closes another keying port that must give way to the keyer (KeyingPorts);
    // `callFieldHasText` says whether a "!" of a message logs the contact.
    WinkeyKeying(const Clock& clock, const ProgramFolders& folders, std::function<void(KeyingPort)> closePort,
                 std::function<bool()> callFieldHasText, QObject* parent = nullptr);

    // The settings: the boxes' texts as typed, the port of the next open, the pin and mode bytes.
    const WinkeySettings& settings() const { return settings_; }
    void setSpeed(const QString& text) { settings_.speed = text; }
    void setWeight(const QString& text) { settings_.weight = text; }
    void setRatio(const QString& text) { settings_.ratio = text; }
    void setLeadIn(const QString& text) { settings_.leadIn = text; }
    void setTail(const QString& text) { settings_.tail = text; }
    // Leaving a box: the box keeps what WinkeySettingBoxes makes of its text, and a value within its range
    // goes to an open keyer.
    void speedLeft();
    void weightLeft();
    void ratioLeft();
    void leadTailLeft(bool leavingLeadIn);
    // Leaving the port box: its number is the port of the next open. Returns the text the box keeps.
    QString portLeft(const QString& text);
    // The keyer mode and pin 5 options; an open keyer then takes every setting again.
    void chooseKeyerMode(quint8 mode);
    void choosePinConfig(quint8 config);

    // Reads "WK.txt" the first time it is asked, and then takes the CW speed `cwSpeed` in place of the speed
    // stored; later calls change nothing. A file that cannot be read whole keeps what was read and the speed.
    void readSettings(const QString& cwSpeed);
    // Rewrites "WK.txt" with the eight settings.
    Status saveSettings() const;

    // The result of the last open or close, as the operator reads it ("WK Success!", "Closed" ...).
    const QString& statusText() const { return status_; }
    bool isOpen() const { return version_ != 0; }
    // The version the keyer reported as it opened; 0 while closed.
    int version() const { return version_; }
    // Closes the keying ports that give way to the keyer and opens it on the port set; the result
    // follows when the keyer has answered (or not), and an open keyer then takes every setting.
    void open();
    // Closes the keyer, as another keying port opening does.
    void close();
    // Hands the text waiting to the keyer, opening it first when it is closed.
    void WKTransmit();

    // The keyer's status, busy when above 0; its send buffer emptied; its last waiting character taken
    // back (from what waits to be handed over, while anything does).
    int wk_getstatus();
    void wk_clearbuf();
    void wk_backspace();
    // CW text for the keyer: a message takes the place of what waits, typed text joins it.
    void sendMessage(const QString& message);
    void append(const QString& text);
    // What waits to be handed over; emptying it; taking back its last character.
    QString CWBuffer() const { return transmitter_.CWBuffer(); }
    void clearBuffer() { transmitter_.clearBuffer(); }
    void removeLastFromBuffer() { transmitter_.removeLast(); }
    // A change of the CW speed, for an open keyer: a number above 4 and below 100 goes to it.
    void forwardCwSpeed(const QString& cwSpeedText);

    // The way out: the keyer closed and what waits dropped.
    void shutDown();

Q_SIGNALS:
    // An open that found no keyer: the text that says so, under kOpenFailedTitle.
    void openFailed(QString message);
    // The status text or the version changed.
    void statusChanged();
    // The settings changed other than through their setters: read from the file, or the boxes' texts
    // made fit when the keyer took them.
    void settingsChanged();
    // A "!" of a message with a call in the entry line: log the contact.
    void logContact();
    // Everything has been handed over, or dropped.
    void handedOver();
    // The keyer's port ("COM5") went away while it was open (unplugged), for `reason`: it is closed, and
    // what waited to be handed over is dropped.
    void portLost(const QString& port, const QString& reason);

private:
    void keyerOpened(int result, int version);
    void showClosed(const QString& status);
    void ApplyWinkeySettings();

    const ProgramFolders& folders_;
    std::function<void(KeyingPort)> closePort_;
    WinkeySettings settings_;
    bool settingsRead_ = false;
    QString status_;
    quint8 version_ = 0;
    WinkeyKeyer keyer_;
    WinkeyTransmitter transmitter_;
};
