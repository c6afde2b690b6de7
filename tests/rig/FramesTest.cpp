/*
 * Pins down, byte by byte, what is sent to each rig type. frequencyFrame and modeFrame build the
 * commands that tune the rig or set its mode, and pollRequest builds the question sent on a
 * request tick. All three take the model together with a pair of read commands, because parts of a
 * frame, such as the VFO letter or the Icom address, come from those commands. Tables list input
 * and expected frame, written as text for some types and as hexadecimal pairs for others, and both
 * sides pass through hexOf so that a mismatch is readable. An empty frame means that there is
 * nothing to send.
 */
#include <gtest/gtest.h>

#include "rig/RigFrames.h"
#include "rig/RigProtocol.h"
#include "support/RigBytes.h"

namespace {

// The read commands a rig type starts with, taken from its own table row. Tests that need another
// address or VFO pass their own pair instead.
RigReadCommands defaultCommands(RigModel model) {
    const RigDefaults& d = rigTypeRow(model).defaults;
    return {d.readFrequencyCommand, d.readModeCommand};
}

// The default vfo of 10 is neither of the two values tested for "Kenwood 2": 1 selects FB, while 0
// and 10 both give FA.
std::string frameOf(RigModel model, float mhz, quint8 vfo = 10) {
    const FrequencyFrame f = frequencyFrame(model, defaultCommands(model), vfo, mhz);
    return f.bytes.toStdString();
}

}  // namespace

TEST(FrequencyFrames, EveryTypeAt14025) {
    using M = RigModel;
    // Exactly one of `text` and `bytes` is set. `bytes` decides how the expectation is built, so a
    // byte row must leave `text` null and a text row must leave `bytes` null.
    struct Case {
        RigModel model;
        const char* text;   // a text frame
        const char* bytes;  // or a byte frame
        int pause;
    };
    for (const Case& c : {
             Case{M::Kenwood, "FA00014025000;", nullptr, 205},
             Case{M::Kenwood2, "FA00014025000;", nullptr, 205},
             Case{M::Elecraft, "FA00014025000;", nullptr, 205},
             Case{M::Icom, nullptr, "FE FE 64 E0 05 00 50 02 14 00 FD", 140},
             Case{M::TenTecOmniVI, nullptr, "FE FE 04 E0 05 00 50 02 14 00 FD", 360},
             Case{M::TenTecFrontPanel, nullptr, "2A 41 00 D6 01 28 0D", 205},
             Case{M::TenTecOrion, "*AF14025000\r", nullptr, 205},
             Case{M::Yaesu, nullptr, "01 40 25 00 01", 205},
             Case{M::Yaesu890, nullptr, "00 25 40 01 0A", 205},
             Case{M::Yaesu757GXII, nullptr, "00 25 40 01 0A", 205},
             Case{M::Yaesu1000, nullptr, "00 25 40 01 0A", 10},
             Case{M::YaesuFTdx9000, "FA14025000;", nullptr, 205},
             Case{M::Other, "", nullptr, 0},
             Case{M::None, "", nullptr, 0},
         }) {
        // 14.025 MHz in three encodings: Icom sends the ten digits 0014025000 as pairs, lowest
        // first, giving 00 50 02 14 00. Yaesu counts in 10 Hz, so 01402500 goes out as 01 40 25
        // 00, and Yaesu890 reverses those pairs. TenTecFrontPanel sends the Hz in binary, high
        // byte first: 00 D6 01 28 is 14025000.
        const FrequencyFrame f = frequencyFrame(c.model, defaultCommands(c.model), 10, 14.025f);
        const QByteArray expected = c.bytes ? bytesOf(c.bytes) : QByteArray(c.text);
        EXPECT_EQ(hexOf(f.bytes), hexOf(expected)) << rigTypeRow(c.model).name.toStdString();
        EXPECT_EQ(f.pauseMs, c.pause) << rigTypeRow(c.model).name.toStdString();
    }
    // Elecraft has a second pause besides the 205 ms in the table. The read commands are empty
    // here, so the pause does not depend on them.
    EXPECT_EQ(frequencyFrame(M::Elecraft, {}, 10, 14.025f).secondPauseMs, 1000);
}

TEST(FrequencyFrames, DetailsOfTheFamilies) {
    using M = RigModel;
    // 7.0015 MHz is 700150 units of 10 Hz; as 00700150 with the pairs reversed, that is 50 01 70
    // 00.
    EXPECT_EQ(hexOf(frequencyFrame(M::Yaesu890, {}, 10, 7.0015f).bytes), "50 01 70 00 0A");
    EXPECT_EQ(hexOf(frequencyFrame(M::Icom, defaultCommands(M::Icom), 10, 7.0015f).bytes),
              "FE FE 64 E0 05 00 15 00 07 00 FD");
    // "Kenwood 2" tunes the VFO the last status line named.
    EXPECT_EQ(frameOf(M::Kenwood2, 14.025f, 1), "FB00014025000;");
    EXPECT_EQ(frameOf(M::Kenwood2, 14.025f, 0), "FA00014025000;");
    // The command word follows the operator's read command.
    EXPECT_EQ(frequencyFrame(M::Kenwood, {"FB;", "MD;"}, 10, 14.025f).bytes, "FB00014025000;");
    // The Icom address is the read command's.
    EXPECT_EQ(hexOf(frequencyFrame(M::Icom, {"FE FE 94 E0 03 FD", ""}, 10, 14.025f).bytes),
              "FE FE 94 E0 05 00 50 02 14 00 FD");
    // The address is the third pair, so a digit that is not hexadecimal there, or a command too
    // short to reach it, leaves no address and therefore no frame.
    EXPECT_TRUE(frequencyFrame(M::Icom, {"FE FE 6X E0 03 FD", ""}, 10, 14.025f).bytes.isEmpty());
    EXPECT_TRUE(frequencyFrame(M::Icom, {"FE FE", ""}, 10, 14.025f).bytes.isEmpty());
    // The Pegasus is served through a file rather than by bytes on a line, so the frame carries a
    // flag for it.
    EXPECT_TRUE(frequencyFrame(M::TenTecPegasus, {}, 10, 14.025f).writesPegasusFile);
}

TEST(FrequencyFrames, Icom735TakesFourBytes) {
    // Eight digits instead of ten: 14025000 in pairs, lowest first, is 00 50 02 14, without the
    // final 00 that the other Icom frame has.
    EXPECT_EQ(hexOf(frequencyFrame(RigModel::Icom735, defaultCommands(RigModel::Icom735), 10, 14.025f).bytes),
              "FE FE 64 E0 05 00 50 02 14 FD");
    // What the frame sends, the parser reads back.
    RigReading r;
    // The reply carries the two addresses in swapped order, E0 64, and the read command 03 in
    // place of 05; the frequency bytes are the ones from the frame above.
    parseReply(RigModel::Icom735, bytesOf("FE FE E0 64 03 00 50 02 14 FD"), {}, true, r);
    EXPECT_FLOAT_EQ(r.PolledFrequency, 14.025f);
}

TEST(FrequencyFrames, HertzComeFromTheShortestDecimalText) {
    // 21.2 as a single is 21.200000762939453; its Hz are 21200000, not 21200001.
    EXPECT_EQ(frameOf(RigModel::Kenwood, 21.2f), "FA00021200000;");
    EXPECT_EQ(frameOf(RigModel::TenTecOrion, 21.2f), "*AF21200000\r");
    // 28.4751 MHz is 2847510 units of 10 Hz, sent as the digits 02847510.
    EXPECT_EQ(hexOf(frequencyFrame(RigModel::Yaesu, {}, 10, 28.4751f).bytes), "02 84 75 10 01");
    // Above 16.777216 MHz a single holds no odd Hz; the frame still carries the Hz of the decimal text.
    EXPECT_EQ(hexOf(frequencyFrame(RigModel::TenTecFrontPanel, {}, 10, 21.200003f).bytes),
              "2A 41 01 43 7C 83 0D");
    // A value exactly halfway between two units goes to the even one.
    EXPECT_EQ(hexOf(frequencyFrame(RigModel::Yaesu, {}, 10, 14.000005f).bytes), "01 40 00 00 01");
    // 14.000015 MHz is 1400001.5 units and goes up to 1400002, while 14.000005 above is 1400000.5
    // and goes down to 1400000.
    EXPECT_EQ(hexOf(frequencyFrame(RigModel::Yaesu, {}, 10, 14.000015f).bytes), "01 40 00 02 01");
}

TEST(FrequencyFrames, AFrequencyThatDoesNotFitSendsNothing) {
    using M = RigModel;
    struct Case {
        RigModel model;
        float mhz;
        bool fits;
    };
    // Each limit is the width of the frequency field. Yaesu has eight digits of 10 Hz, so 999.9999
    // fits and 1000 needs a ninth. YaesuFTdx9000 and Icom735 have eight digits of Hz and stop
    // below 100 MHz. Icom has ten and Kenwood eleven. TenTecFrontPanel has 32 bits, which end just
    // under 4294.9673 MHz. Zero fits, but a negative frequency does not.
    for (const Case& c : {
             Case{M::Yaesu, 999.9999f, true},
             Case{M::Yaesu, 1000.0f, false},
             Case{M::Yaesu890, 1296.1f, false},
             Case{M::YaesuFTdx9000, 99.99f, true},
             Case{M::YaesuFTdx9000, 144.2f, false},
             Case{M::Icom735, 144.2f, false},
             Case{M::Icom, 1296.1f, true},
             Case{M::Icom, 12000.0f, false},
             Case{M::Kenwood, 99999.0f, true},
             Case{M::Kenwood, 100000.0f, false},
             Case{M::TenTecFrontPanel, 4294.96f, true},
             Case{M::TenTecFrontPanel, 4300.0f, false},
             Case{M::Kenwood, -14.025f, false},
             Case{M::TenTecOrion, 0.0f, true},
         }) {
        EXPECT_EQ(!frequencyFrame(c.model, defaultCommands(c.model), 10, c.mhz).bytes.isEmpty(), c.fits)
            << rigTypeRow(c.model).name.toStdString() << " " << c.mhz;
    }
}

TEST(ModeFrames, EveryFamily) {
    using M = RigModel;
    struct Case {
        RigModel model;
        const char* mode;
        const char* frame;  // text for the text families, hexadecimal pairs for the others, "" none
    };
    // A mode that the family has no code for gives an empty frame instead of a nearby substitute,
    // and names are matched with their case, so "cw" is not "CW". Some types, such as Icom735 and
    // TenTecOrion, get no mode frame even for "CW".
    for (const Case& c : {
             Case{M::Kenwood, "CW", "MD3;"},
             Case{M::Kenwood2, "LSB", "MD1;"},
             Case{M::Elecraft, "FSK", "MD6;"},
             Case{M::Kenwood, "CW-R", ""},
             Case{M::YaesuFTdx9000, "CW", "MD03;"},
             Case{M::YaesuFTdx9000, "CW-R", "MD07;"},
             Case{M::YaesuFTdx9000, "FSK", ""},
             Case{M::Yaesu, "USB", "01 00 00 00 07"},
             Case{M::Yaesu, "PKT", "0C 00 00 00 07"},
             Case{M::Yaesu, "FSK", ""},
             Case{M::Yaesu890, "FM", "00 00 00 06 0C"},
             Case{M::Yaesu1000D, "CW-R", "00 00 00 03 0C"},
             Case{M::Yaesu890, "DIG", ""},
             Case{M::Icom, "CW", "FE FE 64 E0 06 03 FD"},
             Case{M::TenTecOmniVI, "RTTY-R", "FE FE 04 E0 06 08 FD"},
             Case{M::Icom, "PKT", ""},
             Case{M::Icom735, "CW", ""},
             Case{M::TenTecOrion, "CW", ""},
             Case{M::TenTecFrontPanel, "CW", ""},
             Case{M::Other, "CW", ""},
             Case{M::Kenwood, "cw", ""},
         }) {
        const QByteArray frame = modeFrame(c.model, defaultCommands(c.model), c.mode);
        const auto family = rigTypeRow(c.model).family;
        // The family decides how `frame` is read: literal characters for the two text families,
        // hexadecimal pairs for the rest.
        const bool text = family == RigFamily::KenwoodText || family == RigFamily::YaesuText;
        EXPECT_EQ(hexOf(frame), hexOf(text ? QByteArray(c.frame) : bytesOf(c.frame)))
            << rigTypeRow(c.model).name.toStdString() << " " << c.mode;
    }
}

TEST(PollRequests, WhatARequestTickSends) {
    using M = RigModel;
    // `frequencyTurn` matters for types that ask one question per tick: Icom sends the frequency
    // command when it is true and the mode command when it is false. Kenwood sends both commands
    // together.
    struct Case {
        RigModel model;
        RigReadCommands commands;
        bool frequencyTurn;
        bool hex;
        const char* sent;  // text, or hexadecimal pairs when `hex`
    };
    // Other rules shown here: bytes after the Icom FD are dropped, TenTecOrion gets a carriage
    // return after each command, and Yaesu890 does not use its second command. An incomplete
    // command sends nothing.
    for (const Case& c : {
             Case{M::Kenwood, {"FA;", "MD;"}, true, false, "FA;MD;"},
             Case{M::Kenwood, {"FA;", ""}, true, false, "FA;"},
             Case{M::Kenwood2, {"IF;", ""}, false, false, "IF;"},
             Case{M::Icom, {"FE FE 64 E0 03 FD", "FE FE 64 E0 04 FD"}, true, true, "FE FE 64 E0 03 FD"},
             Case{M::Icom, {"FE FE 64 E0 03 FD", "FE FE 64 E0 04 FD"}, false, true, "FE FE 64 E0 04 FD"},
             Case{M::Icom, {"FE FE 64 E0 03 FD", "FE FE 64 E0 04 F"}, false, true, ""},
             Case{M::Icom, {"FE FE 64 E0 03 FD 00", ""}, true, true, "FE FE 64 E0 03 FD"},
             Case{M::TenTecFrontPanel, {"3F 41 0D", "3F 4D 0D"}, false, true, "3F 4D 0D"},
             Case{M::YaesuFTdx9000, {"FA;", "MD0;"}, false, false, "MD0;"},
             Case{M::YaesuFTdx9000, {"F", "MD0;"}, true, false, ""},
             Case{M::Yaesu890, {"00 00 00 02 10", "ignored"}, true, true, "00 00 00 02 10"},
             Case{M::Yaesu, {"00 00 00 00 0", ""}, true, true, ""},
             Case{M::TenTecOrion, {"?AF", "?RMM"}, true, false, "?AF\r?RMM\r"},
             Case{M::Other, {"FA;", "MD;"}, true, false, "FA;MD;"},
             Case{M::TenTecPegasus, {"FA;", "MD;"}, true, false, ""},
             Case{M::None, {"FA;", "MD;"}, true, false, ""},
         }) {
        const std::optional<QByteArray> sent = pollRequest(c.model, c.commands, false, c.frequencyTurn);
        // A value that is present but empty means the tick is done with nothing to send; no value
        // at all means the tick failed. Cut-off commands belong to the first kind.
        ASSERT_TRUE(sent.has_value()) << rigTypeRow(c.model).name.toStdString();
        EXPECT_EQ(hexOf(*sent), hexOf(c.hex ? bytesOf(c.sent) : QByteArray(c.sent)))
            << rigTypeRow(c.model).name.toStdString();
    }
}

TEST(PollRequests, HexadecimalCommands) {
    // "Other" with "Convert to Hex" sends each command's pairs; a bad pair sends nothing of that command.
    EXPECT_EQ(hexOf(*pollRequest(RigModel::Other, {"46 41 3B", "4D 44 3B"}, true, true)),
              "46 41 3B 4D 44 3B");
    // Each command is converted on its own, so the bad pair 4G costs only the first one and the
    // mode command still goes out.
    EXPECT_EQ(hexOf(*pollRequest(RigModel::Other, {"46 4G 3B", "4D 44 3B"}, true, true)), "4D 44 3B");
    // A type of fixed pairs fails the tick on a bad pair, to be tried again.
    EXPECT_FALSE(pollRequest(RigModel::Icom, {"FE FE 6Z E0 03 FD", ""}, true, true).has_value());
    // Here the bad digit sits in the last pair, so the whole command has to be checked before
    // anything is sent.
    EXPECT_FALSE(pollRequest(RigModel::Yaesu, {"00 00 00 00 0Q", ""}, true, true).has_value());
}
