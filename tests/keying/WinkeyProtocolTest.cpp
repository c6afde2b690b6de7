/*
 * Pins down the byte level of the keyer's serial protocol in both directions, without a port or a
 * keyer object. Outgoing commands and characters are compared as lower-case hex strings, two
 * digits to a byte. Incoming bytes are sorted into status, speed pot and echo by their top bits.
 * Nothing here keeps state, so the tables can be extended row by row.
 */
#include <gtest/gtest.h>

#include "keying/WinkeyProtocol.h"

TEST(WinkeyProtocol, CommandsCarryTheirBytes) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* expected;
    };
    // A command is its code followed by its parameters as plain binary bytes, not as digits: speed
    // 18 is 02 then 0x12, and mode 48 is 0e then 0x30. Lead and tail share one command, lead
    // first, so 3 and 5 give 04 03 05.
    for (const auto& [name, bytes, expected] : {
             Case{"host open", WinkeyProtocol::hostOpen(), "0002"},
             Case{"host close", WinkeyProtocol::hostClose(), "0003"},
             Case{"echo test", WinkeyProtocol::echoTest(), "000455"},
             Case{"speed 18", WinkeyProtocol::speed(18), "0212"},
             Case{"weight 50", WinkeyProtocol::weight(50), "0332"},
             Case{"lead 3 tail 5", WinkeyProtocol::pttLeadTail(3, 5), "040305"},
             Case{"pins tone", WinkeyProtocol::pinConfig(6), "0906"},
             Case{"mode bug", WinkeyProtocol::mode(48), "0e30"},
             Case{"ratio 50", WinkeyProtocol::ditDahRatio(50), "1732"},
             Case{"status", WinkeyProtocol::requestStatus(), "15"},
             Case{"clear", WinkeyProtocol::clearBuffer(), "0a"},
             Case{"backspace", WinkeyProtocol::backspace(), "08"},
         }) {
        EXPECT_EQ(bytes.toHex().toStdString(), expected) << name;
    }
}

TEST(WinkeyProtocol, OnlyPrintableTextReachesTheKeyerAndProsignsAreMerged) {
    struct Case {
        char16_t character;
        const char* bytes;
    };
    // Letters go out in upper case. A prosign is 1b and its two letters, so [ gives 1b 41 52. An
    // empty string means the character is dropped: 7e is the last code let through and 7f is
    // refused. The logging mark is dropped although it is printable. Control characters must not
    // pass, since 0x15 as a byte would be a status request.
    for (auto [character, bytes] : {
             Case{u'A', "41"},      Case{u'a', "41"},    Case{u'5', "35"},     Case{u' ', "20"},
             Case{u'?', "3f"},      Case{u'~', "7e"},    Case{u'[', "1b4152"},  // AR
             Case{u']', "1b534b"},                                              // SK
             Case{u';', "1b4b4e"},                                              // KN
             Case{u'\\', "1b434c"},                                             // CL
             Case{u'=', "1b4254"},                                              // BT
             Case{u'!', ""},                                                    // the logging mark
             Case{u'\r', ""},       Case{u'\n', ""},     Case{u'\x0a', ""},    Case{u'\x15', ""},
             Case{u'\x7f', ""},     Case{u'\u00e9', ""}, Case{u'\u20ac', ""},
         }) {
        EXPECT_EQ(WinkeyProtocol::characterBytes(QChar(character)).toHex().toStdString(), bytes)
            << int(character);
    }
}

TEST(WinkeyProtocol, RepliesAreToldApartByTheirTopBits) {
    using WinkeyProtocol::ReplyKind;
    struct Case {
        quint8 byte;
        ReplyKind kind;
        quint8 value;
    };
    // Top bits 11 mean status and 10 speed pot, with the low six bits as the value: 0x92 is 10
    // 010010, so 18. With the highest bit clear the byte is an echo and is kept whole, whether the
    // next bit is set (0x41) or not (0x17).
    for (auto [byte, kind, value] : {Case{0xC0, ReplyKind::Status, 0}, Case{0xC4, ReplyKind::Status, 4},
                                     Case{0xC5, ReplyKind::Status, 5}, Case{0xD0, ReplyKind::Status, 16},
                                     Case{0x80, ReplyKind::SpeedPot, 0}, Case{0x92, ReplyKind::SpeedPot, 18},
                                     Case{0x41, ReplyKind::Echo, 0x41}, Case{0x17, ReplyKind::Echo, 0x17}}) {
        const WinkeyProtocol::Reply reply = WinkeyProtocol::classify(byte);
        EXPECT_EQ(reply.kind, kind) << int(byte);
        EXPECT_EQ(reply.value, value) << int(byte);
    }
}
