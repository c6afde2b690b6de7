/*
 * Joins the serial port, the poll and the tuning sequence and holds their settings. choices_ is
 * what the window shows; settings_ is what the last load or start took and a save writes. A start
 * copies the serial choices into settings_, gives the poller a fresh set of values and opens the
 * port, while a few choices reach the poller at once through applyLiveChoices. Most poller signals
 * pass straight on, but a lost port or a failed tune first stops rig control and is told
 * afterwards.
 */
#include "rig/RigControl.h"

#include "logging/ProgramFolders.h"
#include "logging/StationPreferences.h"
#include "rig/BandPlanFile.h"
#include "rig/PegasusFiles.h"

namespace {
const QByteArray kYaesuWake(5, '\0');
// The length is given because the text starts with zero bytes and would otherwise end at the
// first.
const QByteArray kYaesuRelease("\x00\x00\x00\x00\x80", 5);
const QByteArray kOrionWake("X\r");
}  // namespace

// port_, poller_ and tuner_ must stay declared in this order, since the poller is built on the
// port and the tuner on both.
RigControl::RigControl(StationPreferences& prefs, const ProgramFolders& folders, QString homeFolder,
                       QObject* parent)
    : QObject(parent),
      prefs_(prefs),
      folders_(folders),
      homeFolder_(std::move(homeFolder)),
      port_(this),
      poller_(port_, this),
      tuner_(port_, poller_, this) {
    connect(&poller_, &RigPoller::displayChanged, this, &RigControl::displayChanged);
    connect(&poller_, &RigPoller::frequencyPolled, this, &RigControl::frequencyPolled);
    connect(&poller_, &RigPoller::modePolled, this, &RigControl::modePolled);
    connect(&tuner_, &RigTuner::tuneFailed, this, [this](const QString& description) {
        stop();
        Q_EMIT tuneFailed(description);
    });
    connect(&tuner_, &RigTuner::modeChangeFailed, this, &RigControl::modeChangeFailed);
    connect(&port_, &SerialPort::lost, this, [this](const QString& port, const QString& reason) {
        // stop() does not touch the tuner, so a tune under way has to be dropped separately.
        tuner_.abandon();
        stop();
        Q_EMIT portLost(port, reason);
    });
}

RigControl::~RigControl() {
    // Not done through stop(), which would send stateChanged from an object being destroyed.
    poller_.stop();
}

void RigControl::loadSettings() {
    if (settingsLoaded_) return;
    // Set before reading, so that a file that fails is not tried again and a later call cannot
    // overwrite the operator's edits.
    settingsLoaded_ = true;
    RigSettings file = settings_;
    file.RigType = prefs_.RigType;
    const RigSettingsLoad load = loadRigSettings(folders_.workFile(kRigSettingsFile), file);
    // Taken over even when the file ended early; only the choices shown in the window wait for a
    // complete one.
    settings_ = file;
    prefs_.RigType = file.RigType;
    tuner_.setBandPlan(RigBandPlan::load(folders_.workFile(kBandPlanFile)));
    if (!load.complete()) return;

    setConvertToHex(file.convertToHex);
    choices_.useFrequency = file.useFrequency;
    choices_.modeBy = file.modeBy;
    choices_.readFrequencyCommand = file.readFrequencyCommand;
    choices_.readModeCommand = file.readModeCommand;
    // A type of no row (a damaged file, a later version's type) is listed as none.
    choices_.listedType = rigTypeRow(file.RigType).name == file.RigType ? file.RigType : QString();
    if (file.RigType == QLatin1String("Other")) choices_.convertToHexChangeable = true;
    if (file.RigType == QLatin1String("Icom")) choices_.showIcomNote = true;
    // Still needed after setConvertToHex, which returns early on an unchanged value and ran before
    // useFrequency and modeBy were set.
    applyLiveChoices();
    // A port of no button leaves every serial choice as designed.
    if (file.RigCommPort >= 1 && file.RigCommPort <= RigSerialChoices::kPorts) {
        choices_.serial.commPort = file.RigCommPort;
        choices_.serial.baud = file.baudRate();
        choices_.serial.parity = file.RigParity;
        choices_.serial.dataBits = file.RigDataBits;
        choices_.serial.stopBits = file.RigStopBits;
        choices_.serial.power = file.RigPower;
        choices_.serial.pollRate = file.RigPollRate;
    }
    Q_EMIT settingsChanged();
}

Status RigControl::saveSettings() {
    // Serial choices edited since the last start are not written, because only takeSerialChoices
    // moves them into settings_. The two read commands are already there, as their setters write
    // both copies.
    settings_.RigType = prefs_.RigType;
    settings_.convertToHex = choices_.convertToHex;
    settings_.useFrequency = choices_.useFrequency;
    settings_.modeBy = choices_.modeBy;
    return saveRigSettings(folders_.workFile(kRigSettingsFile), settings_);
}

void RigControl::chooseType(const QString& type) {
    stop();
    prefs_.RigType = type;
    choices_.listedType = type;
    const RigDefaults& defaults = rigTypeRow(type).defaults;
    // An empty default leaves that setting as it was.
    if (!defaults.baud.isEmpty()) choices_.serial.baud = defaults.baud;
    if (!defaults.dataBits.isEmpty()) choices_.serial.dataBits = defaults.dataBits;
    if (!defaults.stopBits.isEmpty()) choices_.serial.stopBits = defaults.stopBits;
    if (!defaults.parity.isEmpty()) choices_.serial.parity = defaults.parity;
    // Unlike the serial values above, the commands are replaced even when the type's default is
    // empty.
    setReadFrequencyCommand(defaults.readFrequencyCommand);
    setReadModeCommand(defaults.readModeCommand);
    setConvertToHex(defaults.convertToHex);
    choices_.convertToHexChangeable = defaults.convertToHexChangeable;
    choices_.showIcomNote = defaults.showIcomNote;
    Q_EMIT settingsChanged();
}

void RigControl::setSerialChoices(const RigSerialChoices& serial) {
    stop();
    choices_.serial = serial;
}

void RigControl::setReadFrequencyCommand(const QString& command) {
    // A running poll keeps its old command until the next start, since applyLiveChoices does not
    // carry the commands.
    choices_.readFrequencyCommand = command;
    settings_.readFrequencyCommand = command;
}

void RigControl::setReadModeCommand(const QString& command) {
    choices_.readModeCommand = command;
    settings_.readModeCommand = command;
}

void RigControl::setConvertToHex(bool on) {
    // Without this return, setting the same value again would overwrite a convertFromHex chosen on
    // its own.
    if (on == choices_.convertToHex) return;
    choices_.convertToHex = on;
    choices_.convertFromHex = on;
    applyLiveChoices();
    Q_EMIT settingsChanged();
}

void RigControl::setConvertFromHex(bool on) {
    choices_.convertFromHex = on;
    applyLiveChoices();
}

void RigControl::setUseFrequency(bool on) {
    choices_.useFrequency = on;
    applyLiveChoices();
}

void RigControl::setModeBy(ModeBy modeBy) {
    choices_.modeBy = modeBy;
    applyLiveChoices();
    poller_.clearPolledMode();
}

void RigControl::applyLiveChoices() {
    // Starts from the poller's present settings and changes four of them, so the type, commands
    // and poll rate of a running poll stay.
    RigPollSettings s = poller_.settings();
    s.convertToHex = choices_.convertToHex;
    s.convertFromHex = choices_.convertFromHex;
    s.useFrequency = choices_.useFrequency;
    s.modeBy = choices_.modeBy;
    poller_.setSettings(s);
}

void RigControl::start() {
    loadSettings();
    const bool rigChosen = rigTypeRow(prefs_.RigType).model != RigModel::None;
    if (rigChosen) {
        poller_.clearPolledMode();
        // Announced before the port is tried, so a port that does not open gives Running first and
        // PortFailed after it.
        setState(State::Running);
    }
    takeSerialChoices();
    if (!rigChosen) return;
    poller_.setSettings(pollSettings());
    bool problem = false;
    if (poller_.model() != RigModel::TenTecPegasus) {
        problem = !OpenRigPort();
        // OpenRigPort can fail in two ways. With the port closed there is nothing to poll and the
        // start ends here. With it open only the first bytes were not written, so polling starts
        // and the problem is told at the end.
        if (!port_.isOpen()) {
            poller_.stop();
            setState(State::PortFailed);
            Q_EMIT portProblem();
            return;
        }
    }
    poller_.tmrGetData_Timer();
    poller_.StartPolling();
    if (problem) Q_EMIT portProblem();
}

void RigControl::takeSerialChoices() {
    const RigSerialChoices& serial = choices_.serial;
    settings_.RigCommPort = quint8(serial.commPort);
    settings_.RigBaud = RigSettings::paddedBaud(serial.baud);
    settings_.RigParity = serial.parity;
    settings_.RigDataBits = serial.dataBits;
    settings_.RigStopBits = serial.stopBits;
    // Built from the fields set just above, so it has to follow them; OpenRigPort passes this text
    // to the port.
    settings_.RigSettingsText = settings_.serialSettingsText();
    settings_.RigPower = serial.power;
    settings_.RigPollRate = serial.pollRate;
}

RigPollSettings RigControl::pollSettings() const {
    RigPollSettings poll;
    poll.rigType = prefs_.RigType;
    poll.commands = {settings_.readFrequencyCommand, settings_.readModeCommand};
    poll.convertToHex = choices_.convertToHex;
    poll.convertFromHex = choices_.convertFromHex;
    poll.useFrequency = choices_.useFrequency;
    poll.modeBy = choices_.modeBy;
    poll.pollRate = settings_.RigPollRate;
    // Looked up at each start, so a changed folder setting takes effect at the next one.
    poll.pegasusFolder = PegasusFiles::folder(homeFolder_);
    return poll;
}

void RigControl::stop() {
    // The poll ends before the port closes, so that no tick runs against a closed port.
    poller_.stop();
    port_.close();
    setState(State::Stopped);
}

void RigControl::release() {
    // Has to come before stop(), as the bytes need the open port.
    if (takesYaesuWakeAndRelease(poller_.model()) && poller_.isPolling()) port_.output(kYaesuRelease);
    tuner_.abandon();
    stop();
}

Status RigControl::sendCommand(const QByteArray& bytes) {
    return port_.output(bytes);
}

void RigControl::ChangeFrequency(float mhz) {
    // Must run first, because it gives the tuner its band plan.
    loadSettings();
    tuner_.ChangeFrequency(mhz);
}

void RigControl::ChangeMode(float mhz, const QString& mode) {
    loadSettings();
    // The type chosen may be "None" while the poll still holds the type it last ran with.
    if (prefs_.RigType == QLatin1String("None")) return;
    tuner_.ChangeMode(mhz, mode);
}

Status RigControl::OpenRigPort() {
    const RigTypeRow& row = rigTypeRow(prefs_.RigType);
    // Lets a start during polling open the port again with new settings.
    port_.close();
    port_.setCommPort(settings_.RigCommPort);
    port_.setHandshaking(row.handshaking);
    if (!port_.setSettings(settings_.RigSettingsText))
        return Status::failed(QStringLiteral("Invalid settings \"%1\".").arg(settings_.RigSettingsText));
    // Clears a line that an earlier start with another power choice raised; at most one of the two
    // is raised again below.
    port_.setDtr(false);
    port_.setRts(false);
    if (Status opened = port_.open(); !opened) return opened;
    Status power = Status::ok();
    if (settings_.RigPower == QLatin1String("R"))
        power = port_.setRts(true);
    else if (settings_.RigPower == QLatin1String("D"))
        power = port_.setDtr(true);
    // The failure is told by signal and not returned, so start() does not take it for a port
    // problem.
    if (!power) Q_EMIT powerLineFailed(power.description());
    if (takesYaesuWakeAndRelease(row.model)) return port_.output(kYaesuWake);
    if (row.model == RigModel::TenTecOrion) return port_.output(kOrionWake);
    return Status::ok();
}

void RigControl::setState(State state) {
    // Stored before the signal, so a listener that asks state() gets the new value. The signal
    // goes out even when the state is unchanged.
    state_ = state;
    Q_EMIT stateChanged(state);
}
