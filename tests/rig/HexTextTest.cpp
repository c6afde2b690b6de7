/*
 * Covers the conversions between rig bytes, hexadecimal text and the digits of a frequency. Bytes
 * turn into spaced or packed text, and both forms of text turn back into bytes, with an empty
 * result for text that cannot be read. The last test places the decimal point in digit strings
 * received from a rig.
 */
#include <gtest/gtest.h>

#include "rig/HexText.h"
#include "support/RigBytes.h"

TEST(HexText, BytesBecomeHexadecimalText) {
    // The spaced form puts a blank after every byte, the last one included; the packed form has
    // none.
    EXPECT_EQ(BytesToHex(bytesOf("03 1B")), "03 1B ");
    EXPECT_EQ(BytesToHex(QByteArray()), "");
    EXPECT_EQ(BytesToHex(QByteArray("FA")), "46 41 ");
    EXPECT_EQ(BytesToHexPacked(bytesOf("03 1B FF 00")), "031BFF00");
    EXPECT_EQ(NibbleToHex(10), u'A');
    EXPECT_EQ(NibbleToHex(9), u'9');
}

TEST(HexText, HexadecimalTextBecomesBytes) {
    // `spaced` chooses the function under test: three characters per byte with a separator, or two
    // without.
    struct Case {
        const char* text;
        bool spaced;
        const char* bytes;  // nullptr: empty result
    };
    for (const Case& c : {
             Case{"FE FE 64 E0 03 FD", true, "FE FE 64 E0 03 FD"},
             Case{"3F 41 0D", true, "3F 41 0D"},
             Case{"3F,41,0D", true, "3F 41 0D"},  // the separator is not looked at
             Case{"3F 41 0", true, "3F 41 00"},   // a lone last digit is a byte of its own
             Case{"3F 4G 0D", true, nullptr},
             Case{"", true, nullptr},
             Case{"0140250001", false, "01 40 25 00 01"},
             Case{"2A410", false, "2A 41 00"},
             Case{"FEFE64G1", false, nullptr},
             Case{"fefe", false, "FE FE"},
         }) {
        const QByteArray result = c.spaced ? SpacedHexToBytes(c.text) : PackedHexToBytes(c.text);
        // One bad digit empties the whole result, so the good bytes before it are not returned
        // either.
        EXPECT_EQ(result, c.bytes ? bytesOf(c.bytes) : QByteArray()) << c.text;
    }
}

TEST(HexText, BcdDigitsBecomeMegahertzText) {
    // The point goes after the third digit, or after the fourth for Icom, and leading zeros are
    // then dropped: 01402500 becomes 014.02500 and then 14.02500, while 0014025000 becomes
    // 0014.025000 and then 14.025000.
    struct Case {
        const char* digits;
        bool icom;
        const char* mhz;
    };
    for (const Case& c : {
             Case{"01402500", false, "14.02500"},
             Case{"14425000", false, "144.25000"},
             Case{"00050000", false, ".50000"},
             Case{"00182500", false, "1.82500"},
             Case{"00000000", false, ".00000"},
             Case{"0140250099", false, "14.02500"},  // beyond the eighth digit nothing counts
             Case{"0014025000", true, "14.025000"},
             Case{"0001830000", true, "1.830000"},
             Case{"1402500000", true, "1402.500000"},
             Case{"14025000", true, "1402.5000"},
             Case{"", true, "."},
         }) {
        EXPECT_EQ(c.icom ? FormatIcomFreq(c.digits) : FormatBcdFreq(c.digits), c.mhz) << c.digits;
    }
}
