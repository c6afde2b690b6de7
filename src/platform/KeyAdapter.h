#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

// Key codes as Windows key events carry them: key-down handlers get virtual-key codes and a
// shift mask, key-press handlers get character codes; both take the code by reference, 0 swallows
// the key and another code types that code instead.
namespace Vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27, Space = 32;
constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Insert = 45, Delete = 46, F1 = 112, F10 = 121, F12 = 123;
}  // namespace Vk

namespace KeyMask {
constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}

using KeyDownHandler = std::function<void(int& keyCode, int& shift)>;
using KeyPressHandler = std::function<void(int& keyAscii)>;

int virtualKeyCode(const QKeyEvent& event);
int shiftMask(const QKeyEvent& event);
// The character the key types, 0 when it types none (arrows, function keys, Tab).
int characterCode(const QKeyEvent& event);

// Runs the key events of one control through its handlers, in the Windows order: the window's
// preview key-down, the control's key-down, the window's preview key-press, the control's key-press.
// A key that a handler swallows never reaches the control; a replaced character is typed instead.
class KeyAdapter : public QObject {
    Q_OBJECT
public:
    // The adapter of `control`, created on first use.
    static KeyAdapter& of(QWidget* control);

    KeyAdapter& preview(KeyDownHandler keyDown, KeyPressHandler keyPress);
    KeyAdapter& onKeyDown(KeyDownHandler handler);
    KeyAdapter& onKeyPress(KeyPressHandler handler);

    // Feeds text through the key-press handlers character by character, as if typed; what passes
    // reaches the control. Paste and drop into a filtered field go this way.
    void type(const QString& text);

    // Moves the focus on as a Tab keystroke would.
    static void sendTab(QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyAdapter(QWidget* control);
    // Runs the key-press handlers; returns the code that remains.
    int press(int code);
    void deliver(int code);

    QPointer<QWidget> control_;
    KeyDownHandler formKeyDown_, keyDown_;
    KeyPressHandler formKeyPress_, keyPress_;
    bool delivering_ = false;
};
