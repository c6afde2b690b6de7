#include "keying/CwSendLoop.h"

#include "keying/MessageRepeat.h"

CwSendLoop::CwSendLoop(CwKeyer& keyer, MessageRepeat& repeat, CwSendHooks hooks, QObject* parent)
    : QObject(parent), keyer_(keyer), repeat_(repeat), hooks_(std::move(hooks)) {
    connect(&keyer_, &CwKeyer::characterDone, this, &CwSendLoop::characterDone);
    connect(&keyer_, &CwKeyer::logMarkReached, this, &CwSendLoop::logMarkReached);
    connect(&keyer_, &CwKeyer::sendFinished, this, &CwSendLoop::sendFinished);
    connect(&keyer_, &CwKeyer::failed, this, &CwSendLoop::failed);
}

void CwSendLoop::sendMessage(const QString& message) {
    startSending(message, true);
}

void CwSendLoop::append(const QString& text) {
    startSending(text, false);
}

// With no character under way the send is over at once, so that what is decided next (whether the
// window may close) does not wait for the keyer's report of it.
void CwSendLoop::clearBuffer() {
    keyer_.dropPending();
    sendFinished();
}

void CwSendLoop::removeLast() {
    keyer_.removeLastPending();
    sendFinished();
}

void CwSendLoop::startSending(const QString& text, bool replacing) {
    if (sending_) {
        replacing ? keyer_.replacePending(text) : keyer_.enqueue(text);
        return;
    }
    if (text.isEmpty()) {
        if (replacing) keyer_.dropPending();
        return;
    }
    sending_ = true;
    const CwSendHooks::Start start = hooks_.startSend();
    keyer_.setOutput(start.output);
    replacing ? keyer_.replacePending(text) : keyer_.enqueue(text);
    // Last, because the window may show the failure in a dialog of its own while the send runs on.
    if (!start.failure.isEmpty()) Q_EMIT failed(start.failure);
}

void CwSendLoop::characterDone(const QString& stillToSend) {
    // The keyer runs ahead of this thread: when the window was busy, an earlier end of send may already
    // have found the keyer idle and closed the send, and this character's report is stale.
    if (!sending_) return;
    if (hooks_.echoOnStatusLine()) Q_EMIT statusText(stillToSend);
}

void CwSendLoop::logMarkReached() {
    if (hooks_.callFieldHasText()) Q_EMIT logContact();
    keyer_.continueAfterLogMark();
}

void CwSendLoop::sendFinished() {
    // Text that arrived after the keyer ran dry is under way already; its own end will come. A send ended
    // at a drop is closed by the time the keyer's report of it comes.
    if (!sending_ || !keyer_.isIdle()) return;
    repeat_.sendEnded();
    sending_ = false;
    if (hooks_.echoOnStatusLine())
        Q_EMIT statusText(hooks_.keyboardCwOn()
                              ? QStringLiteral("Keyboard CW Mode is on.  Press F12 to exit.")
                              : QString());
    Q_EMIT sendEnded();
}
