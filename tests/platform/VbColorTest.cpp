/*
 * Checks how 32-bit colour numbers become Qt colours, directly and through a label's background.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "platform/VbColor.h"

TEST(VbColor, BlueIsTheHighByteAndSystemColoursComeFromThePalette) {
    const QPalette palette = QApplication::palette();
    struct Case {
        quint32 value;
        QColor expected;
    };
    // Red is the low byte: 0xC0C000 has red 00, green C0, blue C0, hence (0, 192, 192). The set
    // top bit in 0x8000000F marks a system colour.
    for (Case c :
         {Case{0xFF, QColor(255, 0, 0)}, Case{0x80, QColor(128, 0, 0)}, Case{0xFF0000, QColor(0, 0, 255)},
          Case{0xC0C000, QColor(0, 192, 192)}, Case{0xC0FFFF, QColor(255, 255, 192)},
          Case{0x8000000F, palette.color(QPalette::Button)}}) {
        EXPECT_EQ(vbColor(c.value, palette), c.expected) << std::hex << c.value;
    }
}

TEST(VbColor, ASystemColourIsNotTakenFromAControlsOwnChangedPalette) {
    QLabel label;
    setBackColor(&label, 0xC0C000);
    // The label's own palette is already changed here, so the lookup must use the application's.
    setBackColor(&label, 0x8000000F);
    EXPECT_EQ(label.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(backColor(&label), 0x8000000Fu);
}
