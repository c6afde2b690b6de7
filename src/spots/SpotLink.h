#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "platform/Status.h"
#include "spots/AgwLink.h"
#include "spots/PackSpotSettings.h"
#include "spots/SpotLineIntake.h"
#include "spots/TelnetLink.h"
#include "spots/TncLink.h"

struct LogArrays;
struct ProgramFolders;
struct StationPreferences;

// The station's spot link: one link at a time to the spots of a DX cluster (a TNC on a serial port, a Telnet
// cluster or an AGW packet engine), the line intake with its terminal text, the 333 ms poll, and the
// settings of "PackSpot.txt". The application holds it for as long as the program runs: the spotting window
// edits its settings and shows its terminal, spotting on entry posts through it, and closing the window
// leaves it running. It knows no window: every spot line it receives goes out as spotReceived(), and what
// the operator is to be told goes out as a signal.
class SpotLink : public QObject {
    Q_OBJECT
public:
    // Selected in the text of "Spot Last", so that typing the frequency replaces it.
    static constexpr char kFrequencyPlaceholder[] = "Frequency in kHz";

    SpotLink(const ProgramFolders& folders, const StationPreferences& prefs, const LogArrays& log,
             QObject* parent = nullptr);

    // Reads "PackSpot.txt" at the first use of spotting (the spotting window's first load, or the first spot
    // posted); later calls do nothing. True when the saved link is then to be opened, which the caller does
    // once it has shown the settings. A file that breaks off keeps what was read before the break, applies
    // nothing and opens nothing; a TNC port above 10 applies all but the TNC's values and opens nothing.
    bool readSettingsAtFirstUse();
    // Rewrites "PackSpot.txt": the choices, with the TNC's values as the TNC last used them (as read while
    // it has not been opened).
    Status saveSettings();

    // What the operator has chosen: the source, the TNC's serial settings for its next open (an empty text,
    // or TncPower::NotSet, where the settings file named none of the values offered), its command
    // character, the Telnet host and port, the spot list or the band map on the main window.
    const PackSpotSettings& settings() const { return settings_; }
    // Whether the source has been chosen in the list, or read from a file that got as far as choosing it.
    bool sourceListed() const { return sourceListed_; }
    // Another source: the open link closes, the TNC gets its usual settings when it is chosen (port and
    // power line stay), and the terminal shows the source's help.
    void chooseSource(SpotSource source);
    // The TNC's serial settings of `chosen`, for its next open.
    void chooseTncSettings(const PackSpotSettings& chosen);
    void setTncCommandHex(const QString& hex) { settings_.tncCommandHex = hex; }
    void setTelnetHost(const QString& host) { settings_.telnetHost = host; }
    void setTelnetPort(const QString& port) { settings_.telnetPort = port; }
    void setShowSpotList(bool spotList) { settings_.showSpotList = spotList; }
    // "List DX Only": the terminal shows only spot lines; spots are posted either way. Never restored.
    void setListDxOnly(bool dxOnly) { intake_.listDxOnly = dxOnly; }
    bool listDxOnly() const { return intake_.listDxOnly; }

    // Opens the link of the chosen source afresh; the terminal says how that goes. "Listening" stands from
    // here until the link closes or fails.
    void open();
    // Closes the link when it is open or being opened.
    void close();
    bool isListening() const { return listening_; }
    // A line typed to the link, opening it first when it is closed: the TNC's with a carriage return, the
    // cluster's with CR LF, the AGW engine's as a command (":C call", ":D") or text to the connected station.
    void sendLine(const QString& text);
    // Spotting on entry's spot command, sent as a typed line, at the first use of spotting after the saved
    // link has opened.
    void postSpot(const QString& command);
    // "Spot Last": a spot command of the last call logged, with kFrequencyPlaceholder for the frequency.
    QString spotLastCommand() const;
    // Esc or Ctrl+C: sends the TNC's command character. True when the TNC is the open link.
    bool sendTncCommandCharacter();
    // Long AGW messages go out in pieces as they are typed: true when the send box's text was due and sent.
    bool sendPieceIfDue(const QString& sendBoxText);

    // The program closes: a connected AGW station is disconnected, the engine left, the ports closed.
    void shutDown();

    // Received text, link status and help, at most SpotTerminal::kCapacity characters.
    const QString& terminalText() const { return intake_.terminal.text(); }
    // The station the AGW engine is connected to; empty while only monitoring.
    const QString& AGWConnectedCall() const { return intake_.AGWConnectedCall; }

Q_SIGNALS:
    // A spot line arrived: the spotted call, the frequency in kHz as text, the spot record.
    void spotReceived(const QString& call, const QString& kHzText, const QString& record);
    // No spot for about two minutes: the band map is due a redraw, its colours going by age.
    void bandMapDue();
    // The terminal's text changed; `fromTop` when it now holds help, to be read from its top.
    void terminalChanged(bool fromTop);
    // "Listening" is shown (an open begins) or hidden.
    void listeningChanged(bool listening);
    // The AGW engine connected a station, or the connection ended (`call` empty).
    void connectedCallChanged(const QString& call);
    void agwStationConnected();
    void agwStationDisconnected();
    // The TNC's port would not open; the terminal says so, and the link closes once this returns.
    void tncOpenFailed();
    // The AGW engine needs the station's call, and none is set.
    void ownCallRequired();
    // The AGW engine could not be reached or refused the call; the terminal says more once this returns.
    void agwRegistrationFailed();
    // ":C" was typed to the AGW engine without a call.
    void agwCallRequired();
    // The link failed or broke; it is closed and the terminal says why.
    void failed();
    // The TNC's port is open but its power line could not be raised: the description. It listens all the
    // same; a TNC powered otherwise does not need the line.
    void powerLineFailed(const QString& description);
    // The TNC's port ("COM5") went away while open (a USB adapter pulled), for `reason`: the link has
    // closed.
    void tncPortLost(const QString& port, const QString& reason);

private:
    QString settingsPath() const;
    void showHelp();
    void setListening(bool listening);
    void appendToTerminal(const QString& text);
    void fail(const QString& message);

    void openTnc();
    void connectTelnet();
    void registerWithAgw();
    void agwRegistrationRefused();
    void sendToAgw(const QString& text);
    void poll();
    void pollAgw();

    const ProgramFolders& folders_;
    const StationPreferences& prefs_;
    const LogArrays& log_;
    PackSpotSettings settings_;
    // The TNC's values as it last used them, or as read while it has not been opened: what the file keeps.
    PackSpotSettings tncUsed_;
    bool settingsRead_ = false;
    bool sourceListed_ = false;
    bool listening_ = false;
    SpotLineIntake intake_;
    TelnetLink telnet_;
    TncLink tnc_;
    AgwLink agw_;
    // Reads the TNC and the AGW engine, and counts the quiet spell after which the band map is redrawn.
    QTimer pollTimer_;
};
