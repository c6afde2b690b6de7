#pragma once

#include <QObject>
#include <QString>

#include "platform/SerialPort.h"
#include "platform/Status.h"
#include "rig/RigPoller.h"
#include "rig/RigSettings.h"
#include "rig/RigTuner.h"

struct ProgramFolders;
struct StationPreferences;

// The serial settings as the rig window's buttons hold them; the next start takes them. A value no
// button has (a settings file's own) checks no button of its group and is taken as it is.
struct RigSerialChoices {
    static constexpr int kPorts = 10;  // the buttons "1" to "10"

    int commPort = 1;
    QString baud = QStringLiteral("56000");
    QString parity = QStringLiteral("N");
    QString dataBits = QStringLiteral("8");
    QString stopBits = QStringLiteral("1");
    QString power = QStringLiteral("N");     // "N" none, "R" raise RTS, "D" raise DTR
    QString pollRate = QStringLiteral("M");  // "F", "M", "S" or "R"
};

// The rig settings as the rig window shows them: the design values until a settings file read to its
// end, a choice of type or an edit changes them.
struct RigChoices {
    QString listedType;  // the type selected in the list; empty for none
    RigSerialChoices serial;
    QString readFrequencyCommand;  // the texts of the two boxes
    QString readModeCommand;
    bool convertToHex = false;            // the read commands are hexadecimal pairs
    bool convertToHexChangeable = false;  // only "Other" lets the operator choose
    bool convertFromHex = false;          // the reply is shown as hexadecimal pairs
    bool useFrequency = true;             // the polled frequency selects the band
    ModeBy modeBy = ModeBy::Rig;
    bool showIcomNote = false;  // the rig's own CI-V address goes into the commands
};

// The rig: its serial port, the poll and the tuning sequence, with the settings they work with. The
// application holds it for as long as the program runs; the rig window edits its settings and shows what
// it reports, and every other part tunes the rig through it. "RigCntrl.txt" and the band plan are read
// once: by the first start, tune or mode change, or the rig window's first load, whichever comes first.
class RigControl : public QObject {
    Q_OBJECT
public:
    static constexpr char kPortProblemTitle[] = "Invalid Comm Settings.";
    static constexpr char kPortProblemText[] =
        "The comm port that you selected for rig interface is either in use, invalid or the settings that "
        "you have selected are invalid.  Please select another combination or choose None for your rig "
        "selection.";
    static constexpr char kTuneFailedTitle[] = "Error Changing Frequency";
    static constexpr char kModeChangeFailedTitle[] = "Error Changing Mode";

    enum class State {
        Stopped,     // never started, or stopped
        Running,     // started for a rig type: polling once the port is open
        PortFailed,  // the last start found that the port would not open
    };

    // `homeFolder` holds the "Ten Tec Pegasus" exchange folder unless a setting names another.
    RigControl(StationPreferences& prefs, const ProgramFolders& folders, QString homeFolder,
               QObject* parent = nullptr);
    ~RigControl() override;

    // Reads "RigCntrl.txt" (its type into RigType) and the band plan, the first time only. A file read
    // to its end sets what the window shows; one that ends early, or whose port has no button, leaves the
    // rest of the window's design values, which the next start then takes.
    void loadSettings();
    // Writes "RigCntrl.txt": the values of the last start or load, the type and the three choices.
    Status saveSettings();

    const RigChoices& choices() const { return choices_; }
    // The type's defaults; RigType becomes the type. Rig control stops.
    void chooseType(const QString& type);
    // Taken at the next start; rig control stops.
    void setSerialChoices(const RigSerialChoices& serial);
    // The boxes' texts, which also become the commands the next start polls with.
    void setReadFrequencyCommand(const QString& command);
    void setReadModeCommand(const QString& command);
    // "Convert from Hex" follows a change of "Convert to Hex".
    void setConvertToHex(bool on);
    void setConvertFromHex(bool on);
    void setUseFrequency(bool on);
    // The mode is learnt afresh; polling goes on.
    void setModeBy(ModeBy modeBy);

    // Starts rig control for RigType with the chosen settings: opens the port (not for "Ten Tec
    // Pegasus"), runs one poll tick at once and switches the poll on. Starting while polling reopens the
    // port in place; with the type "None" only the settings are taken.
    void start();
    // Poll off and port closed (the "End Test" button).
    void stop();
    // The program closes: a polled "Yaesu" rig (not the FTdx9000) gets the release bytes 00 00 00 00 80,
    // sent out before the port closes; a tune under way is dropped.
    void release();
    // Tunes the rig to `mhz`, the band plan's mode first; nothing while the rig is not polled.
    void ChangeFrequency(float mhz);
    // Sets the rig's mode: `mode` as given, or the band plan's for `mhz` when `mode` is empty; nothing
    // while RigType is "None".
    void ChangeMode(float mhz, const QString& mode);

    // Sends `bytes` to the rig as they are (the frequency test's raw command); the poll takes and shows
    // any answer. Fails while the port is closed.
    Status sendCommand(const QByteArray& bytes);

    State state() const { return state_; }
    bool isPolling() const { return poller_.isPolling(); }
    // A tune or a mode change is being written.
    bool isTuning() const { return tuner_.isBusy(); }

Q_SIGNALS:
    // Sent at every start for a rig type, every stop and every port that does not open.
    void stateChanged(RigControl::State state);
    // Several settings changed at once (a file read, a type chosen, "Convert to Hex" with "Convert from
    // Hex").
    void settingsChanged();
    // The port did not open (rig control stays stopped), or its first bytes could not be written
    // (polling starts all the same).
    void portProblem();
    // The port is open but its power line ("Connection Power") could not be raised: the description.
    // Polling goes on; a rig powered otherwise does not need the line.
    void powerLineFailed(const QString& description);
    // The rig's port ("COM5") went away while open (a USB adapter pulled), for `reason`: rig control has
    // stopped and the port is closed.
    void portLost(const QString& port, const QString& reason);
    void displayChanged(const RigDisplay& display);
    // The polled frequency (MHz) while "Use Frequency" is ticked, the mode unless "Mode by:" is "Don't
    // Use".
    void frequencyPolled(float mhz);
    void modePolled(const QString& mode);
    // A tune could not be written: its description. Rig control has been stopped.
    void tuneFailed(const QString& description);
    // A mode frame could not be written: the description, a blank and the mode.
    void modeChangeFailed(const QString& message);

private:
    // (Re)opens the port for the type: handshaking of the type, settings, both lines low, open, the power
    // line, then the bytes some rigs need first (five zero bytes for the "Yaesu" types, "X" CR for the
    // Orion). A power line that cannot be raised is told, and the port stays open.
    Status OpenRigPort();
    // The serial choices become the values the start works with.
    void takeSerialChoices();
    RigPollSettings pollSettings() const;
    // The poll reads these choices at every tick.
    void applyLiveChoices();
    void setState(State state);

    StationPreferences& prefs_;
    const ProgramFolders& folders_;
    QString homeFolder_;
    SerialPort port_;
    RigPoller poller_;
    RigTuner tuner_;
    RigChoices choices_;
    // The values the last start took, or the file put there: what the next save writes.
    RigSettings settings_;
    State state_ = State::Stopped;
    bool settingsLoaded_ = false;
};
