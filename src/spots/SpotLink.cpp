/*
 * Runs the one spot link in use, a TNC, Telnet or the AGW engine, from choosing a source to
 * opening, sending and closing. Received text goes through intake_, which fills the terminal and
 * hands spots back to be emitted as spotReceived. Telnet delivers by signals, while the poll timer
 * fetches TNC lines and AGW frames and drives the redraw tick for all three. listening_ says
 * whether a link is meant to be open, and close() does nothing without it. settings_ holds the
 * current choices, tncUsed_ the TNC values last read or used for opening.
 */
#include "spots/SpotLink.h"

#include "logging/LogArrays.h"
#include "logging/ProgramFolders.h"
#include "logging/StationPreferences.h"
#include "platform/PlainChars.h"
#include "spots/AgwSendAction.h"
#include "spots/SpotHelp.h"
#include "spots/TcpPort.h"

namespace {

constexpr char kAttemptingText[] = "** Attempting to Open Port **\r\n\r\n";
constexpr char kPortClosedText[] = "\r\n\r\n** Port Closed **";

// The value offered that `value` names, letter case ignored; empty when it names none.
template <size_t N>
QString offered(const char* const (&values)[N], const QString& value) {
    // Returns the table's own spelling, so later comparisons need not ignore case again.
    for (const char* v : values)
        if (value.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) return QLatin1String(v);
    return QString();
}

template <class T, size_t N>
bool isOffered(const T (&values)[N], T value) {
    for (T v : values)
        if (v == value) return true;
    return false;
}

// Copies the seven TNC values only; source, host and the other settings in `to` stay untouched.
void takeTncValues(PackSpotSettings& to, const PackSpotSettings& from) {
    to.TNCBaud = from.TNCBaud;
    to.TNCParity = from.TNCParity;
    to.TNCDataBits = from.TNCDataBits;
    to.TNCStopBits = from.TNCStopBits;
    to.TNCCommPort = from.TNCCommPort;
    to.TNCPower = from.TNCPower;
    to.TNCHandshaking = from.TNCHandshaking;
}

// The values chosen, where a value is chosen; the others stay as they are.
void takeChosenTncValues(PackSpotSettings& to, const PackSpotSettings& chosen) {
    // An empty choice means nothing is selected, so the value already in use survives. The port
    // and handshaking have no such state and are always copied.
    const auto take = [](QString& value, const QString& choice) {
        if (!choice.isEmpty()) value = choice;
    };
    take(to.TNCBaud, chosen.TNCBaud);
    take(to.TNCParity, chosen.TNCParity);
    take(to.TNCDataBits, chosen.TNCDataBits);
    take(to.TNCStopBits, chosen.TNCStopBits);
    to.TNCCommPort = chosen.TNCCommPort;
    if (chosen.TNCPower != TncPower::NotSet) to.TNCPower = chosen.TNCPower;
    to.TNCHandshaking = chosen.TNCHandshaking;
}

}  // namespace

SpotLink::SpotLink(const ProgramFolders& folders, const StationPreferences& prefs, const LogArrays& log,
                   QObject* parent)
    : QObject(parent),
      folders_(folders),
      prefs_(prefs),
      log_(log),
      intake_([this](const QString& call, const QString& kHzText, const QString& record) {
          Q_EMIT spotReceived(call, kHzText, record);
      }),
      telnet_(this),
      pollTimer_(this) {
    // Until a settings file says otherwise: COM1, 19200 baud, no parity, 8 data bits, 1 stop bit, no power
    // line, no handshaking.
    settings_.TNCCommPort = 1;
    settings_.TNCBaud = QStringLiteral("19200");
    settings_.TNCParity = QStringLiteral("N");
    settings_.TNCDataBits = QStringLiteral("8");
    settings_.TNCStopBits = QStringLiteral("1");
    settings_.TNCPower = TncPower::None;
    settings_.TNCHandshaking = TncHandshaking::None;

    pollTimer_.setObjectName(QStringLiteral("linkPoll"));
    pollTimer_.setInterval(SpotLineIntake::kPollIntervalMs);
    // The timer is only set up here. It starts once a link has opened or, for AGW, once the engine
    // has confirmed the registration.
    connect(&pollTimer_, &QTimer::timeout, this, &SpotLink::poll);

    connect(&telnet_, &TelnetLink::textReceived, this, [this](const QString& text) {
        intake_.takeTelnetText(text);
        Q_EMIT terminalChanged(false);
    });
    connect(&telnet_, &TelnetLink::lineReceived, this, [this](const QString& line) {
        intake_.takeTelnetLine(line);
        Q_EMIT terminalChanged(false);
    });
    connect(&telnet_, &TelnetLink::failed, this, &SpotLink::fail);
    // Without the cluster there is nothing to listen to.
    connect(&telnet_, &TelnetLink::closedByRemote, this, &SpotLink::close);

    // Registration is answered later by a signal. Starting the timer here also marks the engine as
    // ready, which sendLine and sendPieceIfDue test before sending.
    connect(&agw_, &AgwLink::registered, this, [this] {
        pollTimer_.start();
        appendToTerminal(QLatin1String(AgwLink::kRegisteredText));
    });
    connect(&agw_, &AgwLink::registrationFailed, this, &SpotLink::agwRegistrationRefused);
    connect(&agw_, &AgwLink::failed, this, &SpotLink::fail);

    connect(&tnc_.port(), &SerialPort::lost, this, [this](const QString& port, const QString& reason) {
        // Closes first, so whoever handles tncPortLost finds the link already down.
        close();
        Q_EMIT tncPortLost(port, reason);
    });
}

QString SpotLink::settingsPath() const {
    return folders_.workFile(QLatin1String(PackSpotSettings::kFileName));
}

// Returns true only when the file was read and its source is one that opens a link; the caller
// then opens it. Every later call returns false.
bool SpotLink::readSettingsAtFirstUse() {
    if (settingsRead_) return false;
    // Set before reading, so a missing or unreadable file is not tried again.
    settingsRead_ = true;
    PackSpotSettings file;
    const PackSpotRead read = readPackSpotSettings(settingsPath(), file);
    // Keeps the file's TNC values as they are, even those not offered as choices, so that opening
    // and saving can still use them.
    takeTncValues(tncUsed_, file);
    settings_.source = file.source;
    if (!read && !read.portOutOfRange) return false;

    settings_.convertToHex = file.convertToHex;
    settings_.showSpotList = file.showSpotList;
    settings_.tncCommandHex = file.tncCommandHex;
    settings_.telnetPort = file.telnetPort;
    settings_.telnetHost = file.telnetHost;
    sourceListed_ = true;
    showHelp();
    // A port out of range still lets the general settings through, but the TNC choices keep their
    // defaults and no link is opened.
    if (read.portOutOfRange) return false;

    // A value that names none of those offered leaves the TNC's choice empty; the port stays on COM1 while
    // the TNC has never been opened.
    if (file.TNCCommPort >= 1) settings_.TNCCommPort = file.TNCCommPort;
    // A baud value that is not offered becomes an empty choice here. openTnc then skips it and
    // opens with the file's own value, still held in tncUsed_.
    settings_.TNCBaud = offered(kTncBaudFigures, withoutTrailingSpaces(file.TNCBaud));
    settings_.TNCParity = offered(kTncParityCodes, file.TNCParity);
    settings_.TNCDataBits = offered(kTncDataBits, file.TNCDataBits);
    settings_.TNCStopBits = offered(kTncStopBits, file.TNCStopBits);
    settings_.TNCPower = file.TNCPower;
    if (isOffered(kTncHandshakings, file.TNCHandshaking)) settings_.TNCHandshaking = file.TNCHandshaking;
    return opensLink(settings_.source);
}

Status SpotLink::saveSettings() {
    PackSpotSettings file = settings_;
    // Writes the TNC values last used, not the current choices: a baud rate chosen but never
    // opened with is not saved.
    takeTncValues(file, tncUsed_);
    file.listDxOnly = intake_.listDxOnly;
    return writePackSpotSettings(settingsPath(), file);
}

void SpotLink::chooseSource(SpotSource source) {
    // Must run while settings_.source is still the old one, because close() uses it to decide
    // whether an AGW station has to be disconnected.
    close();
    settings_.source = source;
    sourceListed_ = true;
    if (source == SpotSource::Tnc) settings_.selectTncDefaults();
    showHelp();
}

void SpotLink::chooseTncSettings(const PackSpotSettings& chosen) {
    takeTncValues(settings_, chosen);
}

void SpotLink::showHelp() {
    intake_.terminal.replace(spotHelpText(settings_.source));
    // Help is the one text announced with true; every other terminal change is announced with
    // false.
    Q_EMIT terminalChanged(true);
}

void SpotLink::open() {
    intake_.terminal.replace(QLatin1String(kAttemptingText));
    Q_EMIT terminalChanged(false);
    if (tnc_.isOpen()) tnc_.close();
    // Listening is switched on before the link opens, because a failed attempt ends in close(),
    // which would otherwise return at once and leave out its closing text.
    if (opensLink(settings_.source)) setListening(true);
    switch (settings_.source) {
        case SpotSource::Tnc:
            openTnc();
            break;
        case SpotSource::Agw:
            registerWithAgw();
            break;
        case SpotSource::Telnet:
            connectTelnet();
            break;
        default:
            break;
    }
}

void SpotLink::close() {
    // Makes a second call harmless. As the flag is cleared before the links are closed, a signal
    // they raise on the way that leads back here also ends at this test.
    if (!listening_) return;
    setListening(false);
    appendToTerminal(QLatin1String(kPortClosedText));
    tnc_.close();
    telnet_.close();
    if (settings_.source == SpotSource::Agw) {
        if (!intake_.AGWConnectedCall.isEmpty()) {
            // The disconnect request has to go out while the engine link is still open, so it
            // precedes agw_.close().
            agw_.disconnectFrom(intake_.AGWConnectedCall);
            intake_.AGWConnectedCall.clear();
            Q_EMIT connectedCallChanged(QString());
        }
        agw_.close();
    }
    pollTimer_.stop();
}

// Ends the links without the closing text or any signal of its own, and without asking whether one
// is listening.
void SpotLink::shutDown() {
    if (!intake_.AGWConnectedCall.isEmpty()) agw_.disconnectFrom(intake_.AGWConnectedCall);
    if (settings_.source == SpotSource::Agw) agw_.close();
    pollTimer_.stop();
    tnc_.close();
    telnet_.close();
}

void SpotLink::setListening(bool listening) {
    listening_ = listening;
    Q_EMIT listeningChanged(listening);
}

void SpotLink::appendToTerminal(const QString& text) {
    intake_.terminal.append(text);
    Q_EMIT terminalChanged(false);
}

void SpotLink::fail(const QString& message) {
    // The reason goes in before close() adds its own text, so the terminal reads in order;
    // failed() follows when everything is down.
    appendToTerminal(message);
    close();
    Q_EMIT failed();
}

void SpotLink::sendLine(const QString& text) {
    // Sending opens the link when needed. The attempt may fail or still be under way afterwards,
    // so each case below checks its own link before it sends.
    if (!listening_) open();
    switch (settings_.source) {
        case SpotSource::Tnc:
            if (tnc_.isOpen()) tnc_.sendLine(text);
            break;
        case SpotSource::Telnet:
            // A Telnet connection just begun may not be up yet; the terminal then says so.
            if (!telnet_.sendLine(text)) appendToTerminal(TelnetLink::notEstablishedText());
            break;
        case SpotSource::Agw:
            // The timer runs only after registration, so text entered before that is not sent.
            if (pollTimer_.isActive()) sendToAgw(text);
            break;
        default:
            break;
    }
}

void SpotLink::postSpot(const QString& command) {
    // A spot may be sent before the settings have been read. If reading them calls for a link, it
    // is opened here, and sendLine then finds it listening.
    if (readSettingsAtFirstUse()) open();
    sendLine(command);
}

QString SpotLink::spotLastCommand() const {
    // Rows count from 1, so the last entry is row(LogCount()). With an empty log the command ends
    // after the placeholder and a space.
    const QString call = log_.LogCount() > 0 ? log_.row(log_.LogCount()).calls : QString();
    return QStringLiteral("DX ") + QLatin1String(kFrequencyPlaceholder) + u' ' + call;
}

bool SpotLink::sendTncCommandCharacter() {
    if (!tnc_.isOpen() || settings_.source != SpotSource::Tnc) return false;
    tnc_.sendCommandCharacter(settings_.tncCommandHex);
    return true;
}

// Returns true only when a piece was handed to sendToAgw, so the caller knows the box's text has
// been used.
bool SpotLink::sendPieceIfDue(const QString& sendBoxText) {
    if (settings_.source != SpotSource::Agw || !pollTimer_.isActive()) return false;
    const std::optional<QString> due = AgwSendAction::dueAutomatically(sendBoxText);
    if (!due) return false;
    sendToAgw(*due);
    return true;
}

void SpotLink::openTnc() {
    // Settles the values before opening, so they are the ones saved later even when the port
    // cannot be opened.
    takeChosenTncValues(tncUsed_, settings_);
    if (tnc_.open(tncUsed_)) {
        if (tnc_.isOpen()) pollTimer_.start();
        appendToTerminal(QLatin1String(TncLink::kOpenedText));
        // A power line failure is reported separately and does not undo the opening.
        if (!tnc_.powerLineFailure().isEmpty()) Q_EMIT powerLineFailed(tnc_.powerLineFailure());
        return;
    }
    appendToTerminal(QLatin1String(TncLink::kUnableText));
    Q_EMIT tncOpenFailed();
    close();
    // Covers the case where close() returned early because nothing was listening.
    pollTimer_.stop();
}

void SpotLink::connectTelnet() {
    const Status opened = telnet_.open(settings_.telnetHost, settings_.telnetPort);
    if (!opened) {
        fail(opened.description());
        return;
    }
    intake_.terminal.replace(
        TelnetLink::attemptingText(settings_.telnetHost, *tcpPortOf(settings_.telnetPort)));
    Q_EMIT terminalChanged(false);
    pollTimer_.start();
}

void SpotLink::registerWithAgw() {
    const QString ownCall = prefs_.StationCall.trimmed();
    if (ownCall.isEmpty()) {
        Q_EMIT ownCallRequired();
        // Nothing has been opened yet, so only the flag is taken back, without the closing text.
        setListening(false);
        return;
    }
    agw_.open(AgwEngineAddress::configured(), ownCall);
}

void SpotLink::agwRegistrationRefused() {
    Q_EMIT agwRegistrationFailed();
    setListening(false);
    appendToTerminal(AgwLink::registrationFailedTerminalText());
    pollTimer_.stop();
}

void SpotLink::sendToAgw(const QString& text) {
    // The connected call is passed along because the same text can need a different action with
    // and without a station.
    const AgwSendAction action = AgwSendAction::of(text, intake_.AGWConnectedCall);
    switch (action.kind) {
        case AgwSendAction::Kind::Connect:
            agw_.connectTo(action.call);
            break;
        case AgwSendAction::Kind::Disconnect:
            agw_.disconnectFrom(action.call);
            break;
        case AgwSendAction::Kind::SendText:
            agw_.sendData(action.call, action.text);
            break;
        case AgwSendAction::Kind::CallRequired:
            Q_EMIT agwCallRequired();
            break;
        case AgwSendAction::Kind::Nothing:
            break;
    }
}

void SpotLink::poll() {
    if (settings_.source == SpotSource::Tnc) {
        const QStringList lines = tnc_.readLines();
        // All waiting lines are taken in one tick and announced by a single signal.
        for (const QString& line : lines) intake_.takeTncLine(line);
        if (!lines.isEmpty()) Q_EMIT terminalChanged(false);
    }
    if (settings_.source == SpotSource::Agw) pollAgw();
    // Runs after the lines are taken: a spot in this poll sets the count to 0 and this tick makes
    // it 1.
    if (intake_.tick()) Q_EMIT bandMapDue();
}

void SpotLink::pollAgw() {
    // One frame at most per tick, so a backlog drains at about three frames a second.
    const std::optional<AgwFrame> frame = agw_.takeFrame();
    if (!frame) return;
    switch (intake_.takeAgwFrame(*frame)) {
        case SpotLineIntake::AgwEvent::Connected:
            // intake_ already holds the new call here, so handlers of either signal see the
            // connected state.
            Q_EMIT connectedCallChanged(intake_.AGWConnectedCall);
            Q_EMIT agwStationConnected();
            break;
        case SpotLineIntake::AgwEvent::Disconnected:
            Q_EMIT agwStationDisconnected();
            Q_EMIT connectedCallChanged(QString());
            break;
        case SpotLineIntake::AgwEvent::None:
            break;
    }
    Q_EMIT terminalChanged(false);
}
