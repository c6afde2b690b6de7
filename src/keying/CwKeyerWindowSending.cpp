/*
 * Sends CW on behalf of the keyer window: a function key or a passed text becomes text waiting on
 * one of two paths, the WinKey window when that keyer is chosen and otherwise sendLoop_ with the
 * port in keyingPort_. The keyer comes from the shared state, and the port, pause and messages
 * from the window's boxes, read when they are needed. Both paths end in the sendEnded signal, and
 * port failures end in showPortFailure.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwMessage.h"
#include "keying/WinKeyWindow.h"
#include "logging/EntryLine.h"
#include "platform/KeyAdapter.h"
#include "platform/Prompter.h"

namespace {

constexpr int kLastMessageKey = 124;  // F10's message comes under this code

}  // namespace

// The hooks are matched by their position in the braces, so their order has to follow CwSendHooks.
CwSendHooks CwKeyerWindow::sendHooks() {
    // The controls do not exist yet: the hooks read them only when a send runs.
    return {[this] {
                return keyingPort_.startSend(app_.keying.KeyerType, portNumber->text(),
                                             printerPortAddress->text());
            },
            [this] { return !app_.entryLine().call().isEmpty(); },
            [this] { return echoOnMainWindow->isChecked(); }, [this] { return app_.keying.KeyboardCW; }};
}

// Qt calls slots in the order they were connected, so the mark is hidden before sendEnded is
// passed on to others.
void CwKeyerWindow::connectSendLoop() {
    connect(&sendLoop_, &CwSendLoop::logContact, this, [this] { app_.entryLine().Mains(); });
    connect(&sendLoop_, &CwSendLoop::statusText, this,
            [this](const QString& text) { app_.entryLine().showStatus(text); });
    connect(&sendLoop_, &CwSendLoop::failed, this, &CwKeyerWindow::showPortFailure);
    connect(&sendLoop_, &CwSendLoop::sendEnded, sendingMark, &QLabel::hide);
    connect(&sendLoop_, &CwSendLoop::sendEnded, this, &CwKeyerWindow::sendEnded);
}

// The repeat hears of the end first, so it is up to date when the listeners of sendEnded run.
void CwKeyerWindow::winKeyHandedOver() {
    repeat.sendEnded();
    Q_EMIT sendEnded();
}

// Waiting text is dropped before any test, so even a key without a message stops what was still to
// come. F1 starts its repeat before the text is looked at. Box 9 gives place 8 in the array, box
// 12 gives 12 - 3 = 9.
void CwKeyerWindow::FKeyCW(int& KeyCode) {
    clearBuffer();
    if (app_.keying.KeyerType == Keyer::None) return;
    if (KeyCode < Vk::F1 || KeyCode > kLastMessageKey) return;
    if (KeyCode == Vk::F1) repeat.startForF1(repeatPause->text());
    const std::optional<int> box = cwMessageBoxOfKey(KeyCode);
    // Boxes 1 to 9 hold F1 to F9; boxes 12 and 13 (F10, F11) follow them in the window's array.
    const QString message = box ? messages[size_t(*box <= 9 ? *box - 1 : *box - 3)]->text() : QString();
    if (message.isEmpty()) return;
    KeyingState& keying = app_.keying;
    LoopThroughCWBuffer(expandCwMacros(message, keying.CWCallText, keying.CWRSTText, keying.CWNumberText),
                        BufferChange::Replace);
}

void CwKeyerWindow::appendToCWBuffer(const QString& text) {
    LoopThroughCWBuffer(text, BufferChange::Join);
}

void CwKeyerWindow::replaceCWBuffer(const QString& text) {
    LoopThroughCWBuffer(text, BufferChange::Replace);
}

void CwKeyerWindow::LoopThroughCWBuffer(const QString& text, BufferChange change) {
    if (app_.keying.KeyerType == Keyer::WinKey) {
        // Sending needs the WinKey window, so it is reached for here. The methods below use loaded
        // instead, which may give null, and then they leave WinKey out.
        WinKeyWindow& winKey = app_.reach<WinKeyWindow>();
        change == BufferChange::Replace ? winKey.sendMessage(text) : winKey.append(text);
        return;
    }
    change == BufferChange::Replace ? sendLoop_.sendMessage(text) : sendLoop_.append(text);
}

// Text waits on one path at a time, but a keyer chosen anew during a send may leave some on the other.
QString CwKeyerWindow::CWBuffer() const {
    const WinKeyWindow* winKey = app_.loaded<WinKeyWindow>();
    return sendLoop_.CWBuffer() + (winKey ? winKey->CWBuffer() : QString());
}

bool CwKeyerWindow::CWSending() const {
    return sendLoop_.CWSending();
}

void CwKeyerWindow::clearBuffer() {
    sendLoop_.clearBuffer();
    if (WinKeyWindow* winKey = app_.loaded<WinKeyWindow>()) winKey->clearBuffer();
}

// WinKey loses a character only when the send loop has none waiting and the WinKey window is
// loaded.
void CwKeyerWindow::removeLastFromBuffer() {
    WinKeyWindow* winKey = app_.loaded<WinKeyWindow>();
    if (sendLoop_.CWBuffer().isEmpty() && winKey)
        winKey->removeLastFromBuffer();
    else
        sendLoop_.removeLast();
}

void CwKeyerWindow::stopRepeat() {
    repeat.stop();
}

void CwKeyerWindow::CWSetup() {
    if (const Status opened = keyingPort_.CWSetup(portNumber->text()); !opened)
        showPortFailure(opened.description());
}

// The failure is told first and the window opened afterwards; a window already visible is not
// shown a second time.
void CwKeyerWindow::showPortFailure(const QString& description) {
    Prompter& prompter = app_.prompter();
    prompter.beep();
    prompter.message(description, QLatin1String(CwKeyingPort::kInvalidPortTitle));
    // So that the port can be corrected at once.
    if (!isVisible()) app_.showModal(*this);
}
