/*
 * Holds the CW settings in memory and turns function keys and texts into sends. Text goes to
 * winkey_ when the WinKey keyer is chosen and otherwise to sendLoop_, which works with keyer_ and
 * the port that keyingPort_ starts. Setters store what they are given, and those that bear on
 * timing pass the whole timing to keyer_ at once. The chosen keyer and the macro texts sit in the
 * shared KeyingState. Timing mode and loop count are stored per user, the other settings in a
 * file; port failures and ends of sends go out as signals.
 */
#include "keying/CwKeying.h"

#include "keying/CwMessage.h"
#include "keying/CwSettingBoxes.h"
#include "keying/CwSettings.h"
#include "keying/KeyingState.h"
#include "keying/WinkeyKeying.h"
#include "logging/ProgramFolders.h"
#include "platform/KeyAdapter.h"
#include "platform/Numbers.h"
#include "platform/SequentialFile.h"
#include "platform/UserSettings.h"

namespace {

const QString kTimingSetting = QStringLiteral("UserCWSelection");
const QString kLoopCountSetting = QStringLiteral("UserCWLoopOffset");

constexpr int kLastMessageKey = 124;  // F10's message comes under this code

}  // namespace

CwKeying::CwKeying(KeyingState& keying, const ProgramFolders& folders, KeyingClock& clock,
                   ParallelPort& printerPort, WinkeyKeying& winkey, std::function<void(KeyingPort)> closePort,
                   std::function<bool()> callFieldHasText, QObject* parent)
    : QObject(parent),
      repeat_(this),
      keying_(keying),
      folders_(folders),
      clock_(clock),
      winkey_(winkey),
      keyingPort_(printerPort, std::move(closePort)),
      keyer_(clock),
      sendLoop_(keyer_, repeat_, sendHooks(std::move(callFieldHasText))) {
    repeat_.setObjectName(QStringLiteral("f1Repeat"));
    // Each repeat goes through FKeyCW as if F1 were pressed again, so it picks up the message,
    // macro texts and pause as they are then.
    connect(&repeat_, &MessageRepeat::repeatDue, this, [this] {
        int f1 = Vk::F1;
        FKeyCW(f1);
    });
    connect(&sendLoop_, &CwSendLoop::logContact, this, &CwKeying::logContact);
    connect(&sendLoop_, &CwSendLoop::statusText, this, &CwKeying::statusText);
    connect(&sendLoop_, &CwSendLoop::failed, this, &CwKeying::portFailed);
    connect(&sendLoop_, &CwSendLoop::sendEnded, this, &CwKeying::sendEnded);
    // The character under way finishes on the closed port, keying nothing; a send opens it again. The
    // operator is told once the send has ended, after its last word on the status line.
    connect(&keyingPort_.port(), &SerialPort::lost, this, [this](const QString& port, const QString& reason) {
        // The repeat is stopped first, so that the end of the send under way does not set off
        // another F1 message on the lost port.
        repeat_.stop();
        sendLoop_.clearBuffer();
        // While a send is running the news waits for its sendEnded. The single-shot connection
        // then removes itself, so later sends do not report the same loss again.
        if (CWSending())
            connect(
                this, &CwKeying::sendEnded, this, [this, port, reason] { Q_EMIT portLost(port, reason); },
                Qt::SingleShotConnection);
        else
            Q_EMIT portLost(port, reason);
    });
    // On the WinKey path the send is over once the keyer has taken all the text.
    connect(&winkey_, &WinkeyKeying::handedOver, this, [this] {
        // This path does not run through sendLoop_, so the repeat has to be told of the end here.
        repeat_.sendEnded();
        Q_EMIT sendEnded();
    });

    // The timing is kept per user rather than in "CW.txt"; only the stored names themselves choose, any
    // other text leaves the Timer.
    settings_.loopCount = toNumber(UserSettings::get(kLoopCountSetting, QStringLiteral("0"))).value_or(0);
    chooseTiming(timingModeFromName(UserSettings::get(kTimingSetting, QStringLiteral("Timer"))));
}

// The hooks look up settings_ and keying_ when they are called, not when they are made, so a
// changed port or echo counts from the next call.
CwSendHooks CwKeying::sendHooks(std::function<bool()> callFieldHasText) {
    return {[this] {
                return keyingPort_.startSend(keying_.KeyerType, settings_.portNumber,
                                             settings_.printerPortAddress);
            },
            std::move(callFieldHasText), [this] { return settings_.echoOnMainWindow; },
            [this] { return keying_.KeyboardCW; }};
}

// The box is a zero-based place: 0 to 8 for F1 to F9, then 9 and 10 for F10 and F11.
void CwKeying::setMessage(size_t box, const QString& text) {
    settings_.messages.at(box) = text;
}

// Only stores the text; the port number is used by CWSetup and at the start of a send.
void CwKeying::setPortNumber(const QString& text) {
    settings_.portNumber = text;
}

void CwKeying::setPrinterPortAddress(const QString& text) {
    settings_.printerPortAddress = text;
}

// The equality test ends the round trip with the window: a stepped speed is stored, signalled,
// shown in the box and comes back here unchanged. WinKey is told only while it is the chosen keyer
// and open.
void CwKeying::setSpeed(const QString& text) {
    if (text == settings_.speed) return;
    settings_.speed = text;
    takeTiming();
    if (keying_.KeyerType == Keyer::WinKey && winkey_.isOpen()) winkey_.forwardCwSpeed(text);
}

void CwKeying::setWordSpace(const QString& text) {
    settings_.wordSpace = text;
    takeTiming();
}

void CwKeying::setRepeatPause(const QString& text) {
    settings_.repeatPause = text;
}

// The repeat object decides which text remains. No signal is sent, so the caller must refresh its
// own box.
void CwKeying::repeatPauseLeft() {
    settings_.repeatPause = repeat_.leavePauseBox(settings_.repeatPause);
}

void CwKeying::setEchoOnMainWindow(bool echo) {
    settings_.echoOnMainWindow = echo;
}

// A count of 0 stands for one not yet measured and is calibrated when Loop is chosen; any other
// count, stored or typed, is kept.
void CwKeying::chooseTiming(CwTimingMode mode) {
    settings_.timingMode = mode;
    if (mode == CwTimingMode::Loop && settings_.loopCount == 0)
        settings_.loopCount = CwArithmetic::CalibrateLoop(clock_);
    takeTiming();
}

void CwKeying::setLoopCount(double count) {
    settings_.loopCount = count;
    takeTiming();
}

// Counts from the next text sent, since the path is picked by KeyerType at that time. WinKey also
// reads its settings here and is given the current speed.
void CwKeying::chooseKeyer(Keyer keyer) {
    keying_.KeyerType = keyer;
    if (keyer == Keyer::WinKey) winkey_.readSettings(settings_.speed);
}

// The keyer reads its settings afresh at each character; every change is handed to it at once.
void CwKeying::takeTiming() {
    // A word space that is not a number counts as 0, the standard spacing, while an unreadable
    // speed is passed on as missing rather than replaced by a number.
    keyer_.setTiming({toNumber(settings_.speed), toNumber(settings_.wordSpace).value_or(0),
                      settings_.timingMode, settings_.loopCount});
}

// When no settings can be read, the present ones stay and no signal is sent.
void CwKeying::readSettings() {
    if (const std::optional<CwSettings> stored =
            readCwSettings(folders_.workFile(QLatin1String(CwSettings::kFileName))))
        applySettings(*stored);
}

// Items that were not read keep their present value. F10 and F11 have fields of their own and go
// to places 9 and 10. The speed is written directly rather than by setSpeed, so the timing is
// handed over once, after speed and word space are both in.
void CwKeying::applySettings(const CwSettings& stored) {
    for (size_t i = 0; i < stored.messages.size(); ++i) takeIfRead(settings_.messages[i], stored.messages[i]);
    takeIfRead(settings_.portNumber, stored.portNumber);
    takeIfRead(settings_.speed, stored.speed);
    takeIfRead(settings_.messages[9], stored.f10Message);
    takeIfRead(settings_.messages[10], stored.f11Message);
    takeIfRead(settings_.wordSpace, stored.wordSpace);
    if (stored.keyer) keying_.KeyerType = *stored.keyer;
    takeIfRead(settings_.printerPortAddress, stored.printerPortAddress);
    if (stored.echoOnMainWindow) settings_.echoOnMainWindow = *stored.echoOnMainWindow;
    takeIfRead(settings_.repeatPause, stored.repeatPause);
    takeTiming();
    // The stored interval is in milliseconds, so 2500 becomes a pause of 2.5 seconds. chooseKeyer
    // is called with the keyer already set so that WinKey reads its settings, with the new speed
    // in place.
    if (stored.repeatIntervalMs) {
        repeat_.setPauseSeconds(*stored.repeatIntervalMs / 1000.0);
        chooseKeyer(keying_.KeyerType);
    }
    // Sent last, so that listeners find the complete set.
    Q_EMIT settingsChanged();
}

// Writes the file first, then the two per-user values, and stops at the first failure; what was
// written before it stays written.
Status CwKeying::saveSettings() {
    CwSettings stored;
    for (size_t i = 0; i < stored.messages.size(); ++i) stored.messages[i] = settings_.messages[i];
    stored.portNumber = settings_.portNumber;
    stored.speed = settings_.speed;
    stored.f10Message = settings_.messages[9];
    stored.f11Message = settings_.messages[10];
    stored.wordSpace = settings_.wordSpace;
    stored.keyer = keying_.KeyerType;
    stored.printerPortAddress = settings_.printerPortAddress;
    stored.echoOnMainWindow = settings_.echoOnMainWindow;
    stored.repeatPause = settings_.repeatPause;
    if (Status s = writeCwSettings(folders_.workFile(QLatin1String(CwSettings::kFileName)), stored); !s)
        return s;
    if (Status s = UserSettings::save(kTimingSetting, timingModeName(settings_.timingMode)); !s) return s;
    return UserSettings::save(kLoopCountSetting, CwSettingBoxes::loopCountText(settings_.loopCount));
}

void CwKeying::FKeyCW(int& KeyCode) {
    // With no keyer, or a key outside the range, the message stays empty, and that clears both
    // paths before the method returns.
    const bool messageKey =
        keying_.KeyerType != Keyer::None && KeyCode >= Vk::F1 && KeyCode <= kLastMessageKey;
    // Box 9 becomes place 8 and box 12 becomes 12 - 3 = 9. A key without a box gives an empty
    // message.
    const std::optional<int> box = messageKey ? cwMessageBoxOfKey(KeyCode) : std::nullopt;
    // Boxes 1 to 9 hold F1 to F9; boxes 12 and 13 (F10, F11) follow them in the messages.
    const QString message = box ? settings_.messages[size_t(*box <= 9 ? *box - 1 : *box - 3)] : QString();
    // A message takes the place of what waits on its keyer's path within the send under way, which goes
    // on; what waits on the other path, and everything when there is no message, is dropped.
    const bool winkey = keying_.KeyerType == Keyer::WinKey;
    if (message.isEmpty() || winkey) sendLoop_.clearBuffer();
    if (message.isEmpty() || !winkey) winkey_.clearBuffer();
    if (!messageKey) return;
    // The repeat is started ahead of the send, so it is in place when that send ends, and it
    // starts even if the F1 text is empty.
    if (KeyCode == Vk::F1) repeat_.startForF1(settings_.repeatPause);
    if (message.isEmpty()) return;
    LoopThroughCWBuffer(expandCwMacros(message, keying_.CWCallText, keying_.CWRSTText, keying_.CWNumberText),
                        BufferChange::Replace);
}

void CwKeying::appendToCWBuffer(const QString& text) {
    LoopThroughCWBuffer(text, BufferChange::Join);
}

void CwKeying::replaceCWBuffer(const QString& text) {
    LoopThroughCWBuffer(text, BufferChange::Replace);
}

// Join adds to the waiting text and Replace takes its place. The path follows the keyer chosen
// now, even if earlier text still waits on the other.
void CwKeying::LoopThroughCWBuffer(const QString& text, BufferChange change) {
    if (keying_.KeyerType == Keyer::WinKey) {
        change == BufferChange::Replace ? winkey_.sendMessage(text) : winkey_.append(text);
        return;
    }
    change == BufferChange::Replace ? sendLoop_.sendMessage(text) : sendLoop_.append(text);
}

// Text waits on one path at a time, but a keyer chosen anew during a send may leave some on the other.
QString CwKeying::CWBuffer() const {
    return sendLoop_.CWBuffer() + winkey_.CWBuffer();
}

// Tells of the send loop only; text handed to WinKey does not count as sending here.
bool CwKeying::CWSending() const {
    return sendLoop_.CWSending();
}

void CwKeying::clearBuffer() {
    sendLoop_.clearBuffer();
    winkey_.clearBuffer();
}

// WinKey is asked to drop a character only when nothing waits in the send loop.
void CwKeying::removeLastFromBuffer() {
    if (sendLoop_.CWBuffer().isEmpty())
        winkey_.removeLastFromBuffer();
    else
        sendLoop_.removeLast();
}

// A failure is told by signal alone; a caller can ask isPortOpen afterwards.
void CwKeying::CWSetup() {
    if (const Status opened = keyingPort_.CWSetup(settings_.portNumber); !opened)
        Q_EMIT portFailed(opened.description());
}

bool CwKeying::isPortOpen() const {
    return keyingPort_.port().isOpen();
}

void CwKeying::closePort() {
    keyingPort_.port().close();
}

void CwKeying::faster() {
    stepSpeed(1);
}

void CwKeying::slower() {
    stepSpeed(-1);
}

// The signal is needed because this change does not come from the speed box. Without a stepped
// value nothing is stored or signalled.
void CwKeying::stepSpeed(int step) {
    if (const std::optional<QString> stepped = CwArithmetic::steppedSpeed(settings_.speed, step)) {
        setSpeed(*stepped);
        Q_EMIT settingsChanged();
    }
}

// The order matters: first no new repeat can begin, then the keyer stops, and only then is the
// port closed.
void CwKeying::shutDown() {
    repeat_.stop();
    keyer_.stop();
    closePort();
}
