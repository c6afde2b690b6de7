/*
 * Feeds waiting text to the keyer through three states. WKTransmit() goes from Idle to Opening
 * when the keyer is closed, or straight to HandingOver when it is open; the timer then calls
 * tick() until the buffer is empty or the keyer closes, and finish() returns to Idle. The buffer
 * may change between ticks.
 */
#include "keying/WinkeyTransmitter.h"

#include "keying/WinkeyKeyer.h"
#include "keying/WinkeyProtocol.h"

namespace {

// A character at 1200 baud takes about 9 ms on the line.
constexpr int kHandOverMs = 10;

}  // namespace

WinkeyTransmitter::WinkeyTransmitter(WinkeyKeyer& keyer, Hooks hooks, QObject* parent)
    : QObject(parent), keyer_(keyer), hooks_(std::move(hooks)) {
    timer_.setInterval(kHandOverMs);
    connect(&timer_, &QTimer::timeout, this, &WinkeyTransmitter::tick);
    // Queued, so that the window's own handling of the open (settings, status text) comes first.
    connect(&keyer_, &WinkeyKeyer::openFinished, this, &WinkeyTransmitter::keyerOpened, Qt::QueuedConnection);
}

void WinkeyTransmitter::sendMessage(const QString& message) {
    buffer_ = message;
    LoopThroughCWBuffer();
}

void WinkeyTransmitter::append(const QString& text) {
    buffer_ += text;
    LoopThroughCWBuffer();
}

void WinkeyTransmitter::LoopThroughCWBuffer() {
    if (buffer_.contains(u'!') && hooks_.callFieldHasText()) Q_EMIT logContact();
    WKTransmit();
}

void WinkeyTransmitter::WKTransmit() {
    if (state_ != State::Idle) return;  // the hand-over under way takes the new text too
    if (keyer_.isOpen()) {
        state_ = State::HandingOver;
        timer_.start();
        return;
    }
    state_ = State::Opening;
    if (!keyer_.isOpening()) hooks_.openKeyer();
    // The hook may return with no open under way; with no answer to wait for, the failure is
    // handled here so that the state does not stay at Opening.
    if (!keyer_.isOpening() && !keyer_.isOpen()) keyerOpened();
}

void WinkeyTransmitter::keyerOpened() {
    if (state_ != State::Opening || keyer_.isOpening()) return;
    if (!keyer_.isOpen()) {
        buffer_.clear();
        return finish();
    }
    state_ = State::HandingOver;
    timer_.start();
}

void WinkeyTransmitter::tick() {
    const int status = keyer_.wk_getstatus();
    if (!keyer_.isOpen()) {
        buffer_.clear();
        return finish();
    }
    // Status 4, busy with room left, lets a character through; 5 keeps it in the buffer for a
    // later tick and asks for a fresh status.
    if (status >= WinkeyProtocol::kHoldCharacters) {
        keyer_.requestStatus();
        return;
    }
    // clearBuffer() may have emptied the text since the last tick, and front() needs a character.
    if (buffer_.isEmpty()) return finish();
    keyer_.wk_char(buffer_.front());
    buffer_.remove(0, 1);
    if (buffer_.isEmpty()) finish();
}

// The state is Idle before the signal goes out, so a directly connected slot can start the next
// text at once.
void WinkeyTransmitter::finish() {
    timer_.stop();
    state_ = State::Idle;
    Q_EMIT handedOver();
}
