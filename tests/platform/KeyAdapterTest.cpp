/*
 * Sends keys and typed text to a line edit through KeyAdapter and checks which codes the handlers
 * get and what text results. Handlers receive the code by reference, and what they leave in it
 * decides the outcome: zero swallows the key, another value replaces it. A shared fixture logs the
 * handler calls, so the order of preview and control can be checked as well as the text.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/KeyAdapter.h"

namespace {

// A field behind the usual filters: the window's preview drops quotes, the field upper-cases.
struct FilteredField {
    QLineEdit field;
    // Handler calls in the order they ran; each logs the code as it came in, before changing it.
    QStringList calls;

    FilteredField() {
        KeyAdapter::of(&field)
            .preview(
                [this](int& code, int& shift) {
                    calls << QString("formDown %1/%2").arg(code).arg(shift);
                    if (code == 112) code = 0;  // F1 is the window's
                },
                [this](int& ascii) {
                    calls << QString("formPress %1").arg(ascii);
                    if (ascii == '"' || ascii == '\'') ascii = 0;
                })
            .onKeyDown([this](int& code, int&) { calls << QString("down %1").arg(code); })
            .onKeyPress([this](int& ascii) {
                calls << QString("press %1").arg(ascii);
                // Lower and upper case lie 32 apart in ASCII, so 'a' (97) becomes 'A' (65).
                if (ascii >= 'a' && ascii <= 'z') ascii -= 32;
            });
    }
};

}  // namespace

TEST(KeyAdapter, RunsThePreviewBeforeTheControlInTheOriginalOrder) {
    FilteredField f;
    QTest::keyClick(&f.field, Qt::Key_A, Qt::NoModifier);
    // The key-down code names the key, 65 for A with or without Shift; the press code is the
    // character typed, 97 for a small a.
    EXPECT_EQ(f.calls, (QStringList{"formDown 65/0", "down 65", "formPress 97", "press 97"}));
}

TEST(KeyAdapter, SwallowsOrReplacesKeysAsTheHandlersLeaveThem) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (Case c : {Case{"w1abc", "W1ABC"}, Case{"a\"b'c", "ABC"}, Case{"K1", "K1"}}) {
        FilteredField f;
        QTest::keyClicks(&f.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.field.text(), QString(c.shown)) << c.typed;
    }
}

TEST(KeyAdapter, KeyDownSetToZeroSwallowsTheWholeKey) {
    FilteredField f;
    QTest::keyClick(&f.field, Qt::Key_F1);
    // A single entry: the zero left by the preview keeps the field's key-down handler and both
    // press handlers from running.
    EXPECT_EQ(f.calls, QStringList{"formDown 112/0"});
}

TEST(KeyAdapter, ReportsVirtualKeyCodesAndShiftMask) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // The mask adds 1 for Shift, 2 for Control and 4 for Alt, so Control with Shift gives 3.
        int code, shift;
    };
    for (Case c : {Case{Qt::Key_F12, Qt::NoModifier, 123, 0}, Case{Qt::Key_Up, Qt::NoModifier, 38, 0},
                   Case{Qt::Key_Down, Qt::ShiftModifier, 40, 1}, Case{Qt::Key_C, Qt::ControlModifier, 67, 2},
                   Case{Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 67, 3},
                   Case{Qt::Key_F1, Qt::AltModifier, 112, 4}, Case{Qt::Key_Escape, Qt::NoModifier, 27, 0},
                   Case{Qt::Key_Return, Qt::NoModifier, 13, 0}}) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(virtualKeyCode(e), c.code) << c.key;
        EXPECT_EQ(shiftMask(e), c.shift) << c.key;
    }
}

TEST(KeyAdapter, CharacterCodesOfControlKeys) {
    EXPECT_EQ(characterCode(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r")), 13);
    EXPECT_EQ(characterCode(QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b")), 8);
    EXPECT_EQ(characterCode(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b")), 27);
    EXPECT_EQ(characterCode(QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16")), 22);
    EXPECT_EQ(characterCode(QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier)), 0);
    // Tab gives 0, like a key without text, although its event carries a tab character.
    EXPECT_EQ(characterCode(QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t")), 0);
}

TEST(KeyAdapter, TypedTextGoesThroughTheSameFilters) {
    FilteredField f;
    // Dropped characters must not use up the length: without its quotes the text is dl1abcdef, of
    // which the first five characters fit.
    f.field.setMaxLength(5);
    KeyAdapter::of(&f.field).type("dl'1\"abcdef");
    EXPECT_EQ(f.field.text(), "DL1AB");
}

TEST(KeyAdapter, BackspaceStillEdits) {
    FilteredField f;
    QTest::keyClicks(&f.field, "ab");
    // Backspace comes through as character 8, which neither press handler alters, so it still
    // removes the B.
    QTest::keyClick(&f.field, Qt::Key_Backspace);
    EXPECT_EQ(f.field.text(), "A");
}
