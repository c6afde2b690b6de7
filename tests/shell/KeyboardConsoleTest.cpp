/*
 * Drives the main window's keyboard handling with key codes and characters, without a window or a
 * real keyer. Console owns the state and a Recorder, passes each key to Form_KeyDown or
 * Form_KeyPress, and returns the code as the handler left it, where 0 means the key was swallowed.
 * Recorder stands behind the handler: it answers its questions from plain fields and logs the
 * actions it asks for. Tests set those fields first, send keys, then compare the returned code,
 * the call list and the CW buffer.
 */
#include "shell/KeyboardConsole.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "keying/KeyingState.h"
#include "platform/KeyAdapter.h"
#include "platform/VbColor.h"

namespace {

using W = KeyboardConsole::ShortcutWindow;

// Records what the keys reach, in order, and plays the CW send loop with plain values: whether the F1
// message repeats, whether a send runs, and the characters waiting.
struct Recorder : KeyboardConsole::Targets {
    // Holds actions only. Queries and changes to the CW buffer leave no entry, so an empty list
    // does not mean that the buffer is unchanged; tests check buffer separately.
    QStringList calls;
    int speed = 20;
    bool playing = false;
    bool winkeyIsOpen = false;
    int winkeyStatus = 0;
    bool loopOn = false;
    bool phoneLoopOn = false;
    bool sending = false;
    QString buffer;

    // The window is logged as its enum number, and expected lists build their text the same way.
    void openWindow(W w) override { calls << QString("open %1").arg(int(w)); }
    bool CWLoopOn() override { return loopOn; }
    // The flag drops as well, so a following key finds no loop and asks for no second stop.
    void stopCWRepeat() override {
        calls << "stopCWRepeat";
        loopOn = false;
    }
    bool PhoneLoopOn() override { return phoneLoopOn; }
    void stopPhoneRepeat() override {
        calls << "stopPhoneRepeat";
        phoneLoopOn = false;
    }
    // The code arrives by reference but is left as it is, so any change seen in the returned code
    // was made by the console.
    void FKeyCW(int& k) override { calls << QString("FKeyCW %1").arg(k); }
    void FKeyPhone(int& k) override { calls << QString("FKeyPhone %1").arg(k); }
    // Speed starts at 20, so one step up returns "21" and one step down "19".
    QString stepSpeed(int step) override {
        speed += step;
        return QString::number(speed);
    }
    bool CWSending() override { return sending; }
    QString CWBuffer() override { return buffer; }
    void clearCWBuffer() override { buffer.clear(); }
    void removeLastFromCWBuffer() override { buffer.chop(1); }
    void appendToCWBuffer(const QString& text) override { buffer += text; }
    bool voicePlaying() override { return playing; }
    // Clearing playing lets the next Esc find nothing to stop, which the two-press case relies on.
    void stopVoice() override {
        calls << "stopVoice";
        playing = false;
    }
    bool winkeyOpen() override { return winkeyIsOpen; }
    int wk_getstatus() override { return winkeyStatus; }
    void wk_clearbuf() override { calls << "wk_clearbuf"; }
    void wk_backspace() override { calls << "wk_backspace"; }
    void showStatus(const QString& c) override { calls << "dialog " + c; }
    // Colours are logged in hexadecimal; expected entries must be formatted with base 16 too.
    void setStatusColor(quint32 c) override { calls << QString("back %1").arg(c, 0, 16); }
    void clearEntry() override { calls << "clearEntry"; }
    // Upper-cases plain ASCII letters only: 'c' is 99 and becomes 67, 'C'. Digits, spaces and
    // control characters pass unchanged.
    void Capital(int& k) override {
        if (k >= 'a' && k <= 'z') k -= 32;
    }
};

struct Console {
    KeyingState keying;
    bool skip = false;
    Recorder targets;
    QString mode = "CW";
    // Must stay below keying, skip and targets, since members are built in the order they are
    // declared and this one is built from them. Tests change keying and targets afterwards, and
    // the console works with the changed values.
    KeyboardConsole console{keying, skip, targets};

    // The handler takes code by reference and may overwrite it. Returning it lets a test tell a
    // swallowed key (0), a replaced one and one that goes on.
    int down(int code, int shift = 0) {
        console.Form_KeyDown(code, shift, mode);
        return code;
    }
    // Works like down(), but for the character. It sends no key-down of its own, so tests about
    // Ctrl must call down() first.
    int press(int ascii) {
        console.Form_KeyPress(ascii, mode);
        return ascii;
    }
};

}  // namespace

TEST(KeyboardConsole, CtrlLettersOpenTheirWindowsAndAreSwallowed) {
    struct Case {
        char letter;
        W window;
    };
    for (Case c : {Case{'B', W::SpectrumMap}, Case{'C', W::CwKeyer}, Case{'D', W::Spotting},
                   Case{'F', W::PrivilegeChart}, Case{'G', W::Tune}, Case{'P', W::VoiceKeyer},
                   Case{'R', W::Rig}, Case{'S', W::CwKeyer}, Case{'W', W::CwStrings}}) {
        Console k;
        k.targets.loopOn = true;
        EXPECT_EQ(k.down(c.letter, KeyMask::Ctrl), 0) << c.letter;
        // The whole list is compared, so a stop of the repeat loop next to the opened window would
        // fail here. C and S lead to the same window.
        EXPECT_EQ(k.targets.calls, QStringList{QString("open %1").arg(int(c.window))}) << c.letter;
        EXPECT_TRUE(k.targets.loopOn) << "a shortcut leaves the repeat loop running";
    }
}

TEST(KeyboardConsole, OnlyCtrlAloneMakesAShortcut) {
    // The list also holds no modifier at all and Shift alone, so a plain C must be typed like any
    // other letter.
    for (int shift : {KeyMask::Ctrl | KeyMask::Shift, KeyMask::Ctrl | KeyMask::Alt, 0, KeyMask::Shift}) {
        Console k;
        EXPECT_EQ(k.down('C', shift), 'C') << shift;
        EXPECT_EQ(k.press('c'), 'c') << shift << ": the character is typed";
        EXPECT_TRUE(k.targets.calls.isEmpty()) << shift;
    }
}

TEST(KeyboardConsole, DropsTheCharacterOfACtrlCombinationOnly) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> downs;  // key-downs (code, shift) before the letter's
    };
    // Ctrl+V, Ctrl+X and Ctrl+Z type control characters that must not reach a field.
    for (int code : {'V', 'X', 'Z'}) {
        Console k;
        EXPECT_EQ(k.down(Vk::Control, KeyMask::Ctrl), Vk::Control);
        EXPECT_EQ(k.down(code, KeyMask::Ctrl), code) << "no shortcut: the key-down goes on";
        // Ctrl with a letter types that letter's place in the alphabet: V is 86 - 65 + 1 = 22. The
        // key-down went on, yet this character is dropped.
        EXPECT_EQ(k.press(code - 'A' + 1), 0) << char(code);
        // This key-down without Ctrl ends the dropping; the 'k' that follows must come through.
        EXPECT_EQ(k.down('K'), 'K');
        EXPECT_EQ(k.press('k'), 'k') << char(code) << ": the next letter is typed";
    }
    // Ctrl pressed alone, or with a key that types nothing, does not eat a letter typed later.
    for (Case c : {Case{"Ctrl alone", {{Vk::Control, KeyMask::Ctrl}}},
                   Case{"Ctrl+F5", {{Vk::Control, KeyMask::Ctrl}, {Vk::F1 + 4, KeyMask::Ctrl}}},
                   Case{"Ctrl+Up", {{Vk::Control, KeyMask::Ctrl}, {Vk::Up, KeyMask::Ctrl}}}}) {
        Console k;
        for (auto [code, shift] : c.downs) k.down(code, shift);
        // The letter's own key-down decides about its character, so whatever Ctrl did before it no
        // longer counts.
        k.down('A');
        EXPECT_EQ(k.press('a'), 'a') << c.name;
    }
}

TEST(KeyboardConsole, AnyOtherKeyDownEndsTheRepeatLoops) {
    Console k;
    k.targets.loopOn = true;
    k.targets.phoneLoopOn = true;
    k.targets.winkeyIsOpen = true;
    k.targets.buffer = "CQ TEST";
    // Shift types nothing by itself, yet it ends both loops: any key-down that is no shortcut does
    // so.
    k.down(Vk::Shift, KeyMask::Shift);
    // The order counts too: the WinKey buffer is cleared before the two loops are stopped.
    EXPECT_EQ(k.targets.calls, (QStringList{"wk_clearbuf", "stopCWRepeat", "stopPhoneRepeat"}));
    EXPECT_EQ(k.targets.buffer, "");
    EXPECT_FALSE(k.targets.loopOn);
    EXPECT_FALSE(k.targets.phoneLoopOn);

    Console closed;
    closed.targets.loopOn = true;
    closed.down('A');
    EXPECT_EQ(closed.targets.calls, QStringList{"stopCWRepeat"}) << "a closed WinKey is left alone";

    Console idle;
    idle.targets.buffer = "TU";
    idle.down('A');
    EXPECT_EQ(idle.targets.buffer, "TU") << "without a loop the buffer is not touched";
    EXPECT_TRUE(idle.targets.calls.isEmpty());
}

TEST(KeyboardConsole, KeysOfTheCwMode) {
    struct Case {
        const char* mode;
        int keyer;
        int code, shift;
        int codeAfter;
        QStringList calls;
    };
    // Keyer 0 means that no key is acted on and each code goes on unchanged. With a keyer, Up and
    // Down are swallowed after stepping the speed, while function keys go on after their message
    // is asked for. F1 is 112, so F1 + 8 is F9 (120) and F1 + 10 is F11 (122). F10 is the
    // exception: it would be 121 but is replaced by 124, both in the call and in the returned
    // code.
    const Case cases[] = {
        {"CW", 1, Vk::Up, 0, 0, {"dialog 21 WPM"}},
        {"CW", 5, Vk::Down, 0, 0, {"dialog 19 WPM"}},
        {"RY", 3, Vk::Up, 0, 0, {"dialog 21 WPM"}},  // every mode but PH is CW here
        {"CW", 0, Vk::Up, 0, Vk::Up, {}},
        {"CW", 1, Vk::F1, 0, Vk::F1, {"FKeyCW 112"}},
        {"CW", 1, Vk::F1, KeyMask::Shift, Vk::F1, {"FKeyCW 112"}},
        {"CW", 1, Vk::F1, KeyMask::Alt, Vk::F1, {"FKeyCW 112"}},
        {"CW", 1, Vk::F1, KeyMask::Ctrl, Vk::F1, {"FKeyCW 112"}},
        {"CW", 1, Vk::F1 + 8, 0, Vk::F1 + 8, {"FKeyCW 120"}},
        {"CW", 1, Vk::F10, 0, 124, {"FKeyCW 124"}},
        {"CW", 1, Vk::F1 + 10, 0, Vk::F1 + 10, {"FKeyCW 122"}},
        {"CW", 0, Vk::F10, 0, Vk::F10, {}},
        {"CW", 0, Vk::F1, 0, Vk::F1, {}},
        {"CW", 1, 'A', 0, 'A', {}},
    };
    for (const Case& c : cases) {
        Console k;
        k.mode = c.mode;
        k.keying.KeyerType = Keyer(c.keyer);
        EXPECT_EQ(k.down(c.code, c.shift), c.codeAfter) << c.mode << " " << c.keyer << " " << c.code;
        EXPECT_EQ(k.targets.calls, c.calls) << c.mode << " " << c.keyer << " " << c.code;
    }
}

TEST(KeyboardConsole, F12SwitchesKeyboardCwOnlyInCwModeWithAKeyer) {
    Console k;
    k.keying.KeyerType = Keyer::SerialDtr;
    EXPECT_EQ(k.down(Vk::F12), Vk::F12);
    EXPECT_TRUE(k.keying.KeyboardCW);
    EXPECT_EQ(k.down(Vk::F12), Vk::F12);
    EXPECT_FALSE(k.keying.KeyboardCW);
    // Each switch gives two calls, text first and then colour. Switching off blanks the text and
    // sets the other colour.
    EXPECT_EQ(k.targets.calls,
              (QStringList{"dialog Keyboard CW mode is ON!  Press F12 to exit keyboard CW mode.",
                           QString("back %1").arg(VbColors::LightYellow, 0, 16), "dialog ",
                           QString("back %1").arg(VbColors::Teal, 0, 16)}));

    // One condition is broken at a time: phone mode with a keyer, then CW mode without one.
    for (auto [mode, keyer] : {std::pair{"PH", 2}, std::pair{"CW", 0}}) {
        Console other;
        other.mode = mode;
        other.keying.KeyerType = Keyer(keyer);
        other.down(Vk::F12);
        EXPECT_FALSE(other.keying.KeyboardCW) << mode << keyer;
    }
}

TEST(KeyboardConsole, KeysOfThePhoneMode) {
    struct Case {
        int code;
        int codeAfter;
        QStringList calls;
    };
    // The keyer type must make no difference in phone mode, so every key is tried without a keyer
    // and with one.
    for (int keyer : {0, 1}) {
        // Only the message keys lead to a call. F10 is swallowed without one, and the arrow keys
        // go on because there is no CW speed to step.
        for (const Case& c :
             {Case{Vk::F1, Vk::F1, {"FKeyPhone 112"}}, Case{Vk::F1 + 8, Vk::F1 + 8, {"FKeyPhone 120"}},
              Case{Vk::F10, 0, {}}, Case{Vk::F1 + 10, Vk::F1 + 10, {}}, Case{Vk::F12, Vk::F12, {}},
              Case{Vk::Up, Vk::Up, {}}, Case{Vk::Down, Vk::Down, {}}}) {
            Console k;
            // Lower case on purpose: the mode must be recognised as phone however it is written.
            k.mode = "ph";
            k.keying.KeyerType = Keyer(keyer);
            EXPECT_EQ(k.down(c.code), c.codeAfter) << c.code;
            EXPECT_EQ(k.targets.calls, c.calls) << c.code;
        }
    }
}

TEST(KeyboardConsole, EscStopsWhatIsSentBeforeItClearsTheEntryLine) {
    // Voice playing in phone mode: the first Esc stops it, the second clears.
    Console phone;
    phone.mode = "PH";
    phone.targets.playing = true;
    // 27 is Esc. It is swallowed whether it stops something or clears the entry line.
    EXPECT_EQ(phone.press(27), 0);
    EXPECT_EQ(phone.press(27), 0);
    EXPECT_EQ(phone.targets.calls, (QStringList{"stopVoice", "clearEntry"}));

    // A voice message that plays is none of the CW mode's business.
    Console cw;
    cw.targets.playing = true;
    EXPECT_EQ(cw.press(27), 0);
    EXPECT_EQ(cw.targets.calls, QStringList{"clearEntry"});

    // CW being sent: the buffer is emptied, the entry line stays.
    Console sending;
    sending.targets.sending = true;
    sending.targets.buffer = "5NN";
    EXPECT_EQ(sending.press(27), 0);
    EXPECT_EQ(sending.targets.buffer, "");
    // The empty list shows that clearEntry was not called; emptying the buffer is all that is
    // asked for here.
    EXPECT_TRUE(sending.targets.calls.isEmpty());

    // The WinKey keyer busy: its buffer and ours are emptied.
    Console busy;
    busy.keying.KeyerType = Keyer::WinKey;
    busy.targets.winkeyIsOpen = true;
    busy.targets.buffer = "TEST";
    // Any status other than 0 is treated as busy in these tests: 4 here, 1 in the Backspace case
    // further down. The sending flag stays false, so the status alone keeps Esc from clearing the
    // entry line.
    busy.targets.winkeyStatus = 4;
    EXPECT_EQ(busy.press(27), 0);
    EXPECT_EQ(busy.console.WkStatus(), 4);
    EXPECT_EQ(busy.targets.buffer, "");
    EXPECT_EQ(busy.targets.calls, QStringList{"wk_clearbuf"});

    // The WinKey keyer idle: Esc clears the entry line.
    Console idle;
    idle.keying.KeyerType = Keyer::WinKey;
    idle.targets.winkeyIsOpen = true;
    // The status is still 0, so an open WinKey does not hold Esc back.
    EXPECT_EQ(idle.press(27), 0);
    EXPECT_EQ(idle.targets.calls, QStringList{"clearEntry"});
}

TEST(KeyboardConsole, QuotesNeverReachAField) {
    for (int quote : {'"', '\''}) {
        Console k;
        EXPECT_EQ(k.press(quote), 0);
    }
    Console k;
    // The slash, Backspace (8) and Enter (13) must come through, or call signs could not be typed,
    // corrected or entered.
    EXPECT_EQ(k.press('/'), '/');
    EXPECT_EQ(k.press(8), 8);
    EXPECT_EQ(k.press(13), 13);
}

TEST(KeyboardConsole, KeyboardCwKeysWhatIsTypedInsteadOfTheFields) {
    Console k;
    k.keying.KeyerType = Keyer::SerialRts;
    k.keying.KeyboardCW = true;
    // Each character returns 0, the dropped quote included, so nothing typed reaches a field while
    // keyboard CW is on.
    for (int c : {int('c'), int('q'), int(' '), int('"'), int('7'), 13}) EXPECT_EQ(k.press(c), 0) << c;
    EXPECT_EQ(k.targets.buffer, "CQ 7\r") << "upper-cased; the quote dropped; Enter keyed, not logged";
    EXPECT_TRUE(k.targets.calls.isEmpty()) << "the send loop starts itself for typed text";

    // While a send loop runs typed characters join it; Backspace takes the last one back.
    Console running;
    running.keying.KeyboardCW = true;
    running.targets.sending = true;
    running.targets.buffer = "TU";
    // The buffer goes from "TU" to "TUE", and the two Backspaces take it to "TU" and then "T".
    EXPECT_EQ(running.press('e'), 0);
    EXPECT_EQ(running.press(8), 0);
    EXPECT_EQ(running.press(8), 0);
    EXPECT_EQ(running.targets.buffer, "T");
    EXPECT_TRUE(running.targets.calls.isEmpty());

    // The WinKey keyer busy takes Backspace back itself.
    Console winkey;
    winkey.keying.KeyboardCW = true;
    // KeyerType keeps its default here: an open WinKey with a busy status is enough to send
    // Backspace there.
    winkey.targets.winkeyIsOpen = true;
    winkey.targets.winkeyStatus = 1;
    EXPECT_EQ(winkey.press(8), 0);
    EXPECT_EQ(winkey.targets.calls, QStringList{"wk_backspace"});

    // Keyboard CW is typed only in the CW mode itself.
    Console phone;
    phone.mode = "PH";
    // The switch can still be on when the mode changes to phone. The letter must then go to the
    // field and leave the buffer empty.
    phone.keying.KeyboardCW = true;
    EXPECT_EQ(phone.press('a'), 'a');
    EXPECT_EQ(phone.targets.buffer, "");
}
