/*
 * Runs a control's key presses through handlers before the control sees them. eventFilter offers
 * the virtual key code to the key-down handlers, then the character to the key-press handlers,
 * with the form's handler ahead of the control's at both stages. Handlers get the code by
 * reference: 0 swallows the key, an unchanged character lets the original event through, and a
 * changed one is sent by deliver as a new event.
 */
#include "platform/KeyAdapter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Qt reports the shifted symbol as a key of its own, so both symbols of a key share one code here:
// ';' and ':' both give 186. A result of 0 means that no key-down handler is called.
int punctuationCode(int key) {
    switch (key) {
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            return 186;
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            return 187;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            return 188;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return 189;
        case Qt::Key_Period:
        case Qt::Key_Greater:
            return 190;
        case Qt::Key_Slash:
        case Qt::Key_Question:
            return 191;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde:
            return 192;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft:
            return 219;
        case Qt::Key_Backslash:
        case Qt::Key_Bar:
            return 220;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight:
            return 221;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl:
            return 222;
        default:
            return 0;
    }
}

}  // namespace

int virtualKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // same codes as the capitals
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Keypad digits have codes of their own, 96 to 105: keypad 5 gives 101, while 5 in the top
        // row gives 53.
        if (event.modifiers() & Qt::KeypadModifier) return 96 + (key - Qt::Key_0);
        return key;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return Vk::F1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return Vk::Back;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return Vk::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Vk::Return;
        case Qt::Key_Shift:
            return Vk::Shift;
        case Qt::Key_Control:
            return Vk::Control;
        case Qt::Key_Alt:
            return Vk::Menu;
        case Qt::Key_Escape:
            return Vk::Escape;
        case Qt::Key_Space:
            return Vk::Space;
        case Qt::Key_PageUp:
            return Vk::PageUp;
        case Qt::Key_PageDown:
            return Vk::PageDown;
        case Qt::Key_End:
            return Vk::End;
        case Qt::Key_Home:
            return Vk::Home;
        case Qt::Key_Left:
            return Vk::Left;
        case Qt::Key_Up:
            return Vk::Up;
        case Qt::Key_Right:
            return Vk::Right;
        case Qt::Key_Down:
            return Vk::Down;
        case Qt::Key_Insert:
            return Vk::Insert;
        case Qt::Key_Delete:
            return Vk::Delete;
        default:
            return punctuationCode(key);
    }
}

int shiftMask(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    return ((m & Qt::ShiftModifier) ? KeyMask::Shift : 0) | ((m & Qt::ControlModifier) ? KeyMask::Ctrl : 0) |
           ((m & Qt::AltModifier) ? KeyMask::Alt : 0);
}

// Enter, Backspace and Escape get fixed codes, whatever text the event carries. Keys without text,
// such as the arrows, give 0 and so raise no key press; of a longer text only the first UTF-16
// unit counts.
int characterCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 0;
        default:
            break;
    }
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    return text.at(0).unicode();
}

KeyAdapter::KeyAdapter(QWidget* control) : QObject(control), control_(control) {
    control->installEventFilter(this);
}

// Returns the adapter the control already has, so handlers set in separate calls end up on the
// same object. Searching direct children only avoids picking up the adapter of a nested control.
KeyAdapter& KeyAdapter::of(QWidget* control) {
    if (auto* existing = control->findChild<KeyAdapter*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new KeyAdapter(control);
}

KeyAdapter& KeyAdapter::preview(KeyDownHandler keyDown, KeyPressHandler keyPress) {
    formKeyDown_ = std::move(keyDown);
    formKeyPress_ = std::move(keyPress);
    return *this;
}

KeyAdapter& KeyAdapter::onKeyDown(KeyDownHandler handler) {
    keyDown_ = std::move(handler);
    return *this;
}

KeyAdapter& KeyAdapter::onKeyPress(KeyPressHandler handler) {
    keyPress_ = std::move(handler);
    return *this;
}

// The form's handler goes first; if it sets the code to 0, the control's handler is not called.
// The result is the code to deliver, or 0 for none.
int KeyAdapter::press(int code) {
    if (code && formKeyPress_) formKeyPress_(code);
    if (code && keyPress_) keyPress_(code);
    return code;
}

void KeyAdapter::deliver(int code) {
    if (!control_) return;
    Qt::Key key = Qt::Key_unknown;
    QString text = QChar(char16_t(code));
    if (code == 13)
        key = Qt::Key_Return, text = QStringLiteral("\r");
    else if (code == 8)
        key = Qt::Key_Backspace;
    else if (code == 27)
        key = Qt::Key_Escape;
    else if (code >= 'A' && code <= 'Z')
        key = Qt::Key(code);
    else if (code >= 'a' && code <= 'z')
        key = Qt::Key(code - 32);
    else if (code >= '0' && code <= '9')
        key = Qt::Key(code);
    else if (code == ' ')
        key = Qt::Key_Space;
    QKeyEvent replacement(QEvent::KeyPress, key, Qt::NoModifier, text);
    // Makes eventFilter pass the replacement straight on; otherwise the handlers would run again
    // on their own result.
    delivering_ = true;
    QCoreApplication::sendEvent(control_, &replacement);
    delivering_ = false;
}

// Simulated typing: each character passes the key-press handlers but no key-down handler. Since
// there is no original event to let through, unchanged characters are delivered as well.
void KeyAdapter::type(const QString& text) {
    for (QChar c : text) {
        const int original = c.unicode();
        const int code = press(original);
        if (code) deliver(code);
    }
}

bool KeyAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_ || event->type() != QEvent::KeyPress || delivering_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;  // focus travel

    // A handler may destroy the control, and the adapter, its child, goes with it. After each
    // handler the guard is tested before members are used again, and true is returned because the
    // event has no receiver left.
    QPointer<QWidget> guard(control_);
    int keyCode = virtualKeyCode(*key);
    if (keyCode) {
        int shift = shiftMask(*key);
        if (formKeyDown_) formKeyDown_(keyCode, shift);
        if (!guard) return true;
        if (keyCode && keyDown_) keyDown_(keyCode, shift);
        // A key-down handler that sets the code to 0 also cancels the character. Changing it to
        // another code does not alter the character, which is read from the event again below.
        if (!guard || keyCode == 0) return true;
    }

    const int original = characterCode(*key);
    if (original == 0) return false;
    const int code = press(original);
    if (!guard) return true;
    if (code == 0) return true;
    // For example, '5' in a number field comes back unchanged and the original event goes on,
    // while 'q' turned into 'Q' is delivered anew and the original is stopped.
    if (code == original) return false;
    deliver(code);
    return true;
}

// Moves the focus as the Tab key would, starting from the given widget or, if that is null, from
// the one that has the focus. Without either it does nothing.
void KeyAdapter::sendTab(QWidget* from) {
    QWidget* target = from ? from : QApplication::focusWidget();
    if (!target) return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &tab);
}
