/*
 * Feeds recorded or made-up replies to parseReply() and checks what the reading holds afterwards,
 * with no serial line involved. Each case starts from the same known reading, so a damaged reply
 * must leave the old frequency or mode standing while a good one replaces it. The table of a test
 * names the rig model, which decides the parser, and the read commands, which supply the markers
 * that some parsers look for. Text and binary rigs share this path. One test also compares the
 * record lengths of the parser with those of the simulated rig, on which the padded records here
 * depend.
 */
#include <gtest/gtest.h>

#include "rig/RigProtocol.h"
#include "rig/YaesuBinary.h"
#include "support/RigBytes.h"
#include "support/RigSimulator.h"

namespace {

// A reply as the rig sends it: text, or bytes written as hexadecimal pairs.
struct Reply {
    QByteArray bytes;
    // The text ends at its first zero byte, so a reply that contains 00 has to be written with
    // hex().
    static Reply text(const char* t) { return {QByteArray(t)}; }
    static Reply hex(const char* h) { return {bytesOf(h)}; }
};

struct ParseCase {
    const char* name;
    RigModel model;
    Reply reply;
    float frequency;  // what the reading holds afterwards
    const char* mode;
    // Tells the parser which question the reply answers. CI-V and the Ten-Tec front panel need it,
    // as they answer frequency and mode separately.
    bool frequencyRequested = true;
    // 10 is what a reading holds when no reply has named a VFO; the Kenwood status line puts 0 or
    // 1 there.
    int vfo = 10;
};

// Every case starts from a reading the parser must overwrite or keep.
RigReading before() {
    RigReading r;
    r.PolledFrequency = 7.1f;
    r.PolledMode = "AM";
    return r;
}

// Empty commands are filled from the defaults of the case's own model. They are filled into a copy
// made for each case; otherwise the first model's commands would stay in force for the rest of a
// mixed table.
void expectCases(const std::vector<ParseCase>& cases, RigReadCommands commands = {}) {
    for (const ParseCase& c : cases) {
        RigReadCommands cmds = commands;
        if (cmds.frequency.isEmpty()) cmds.frequency = rigTypeRow(c.model).defaults.readFrequencyCommand;
        if (cmds.mode.isEmpty()) cmds.mode = rigTypeRow(c.model).defaults.readModeCommand;
        RigReading r = before();
        parseReply(c.model, c.reply.bytes, cmds, c.frequencyRequested, r);
        EXPECT_FLOAT_EQ(r.PolledFrequency, c.frequency) << c.name;
        EXPECT_EQ(r.PolledMode, c.mode) << c.name;
        EXPECT_EQ(r.KenwoodVfo, c.vfo) << c.name;
    }
}

}  // namespace

TEST(ReplyParsers, KenwoodAndElecraftText) {
    using M = RigModel;
    // The frequency is "FA", eleven digits of Hz and a semicolon: 00014025000 is 14.025 MHz.
    // Without the semicolon the digits may be incomplete, so the old value stays. Frequency and
    // mode are found separately, and either may come alone. "MD" cut off at once keeps the old
    // mode, but "MD;" counts as an answer and reads as phone. 14025006 Hz is rounded to 14025010.
    expectCases({
        {"frequency and mode", M::Kenwood, Reply::text("FA00014025000;MD3;"), 14.025f, "CW"},
        {"Elecraft reads alike", M::Elecraft, Reply::text("FA00007002500;MD2;"), 7.0025f, "PH"},
        {"no terminator after the digits", M::Kenwood, Reply::text("FA00014025000"), 7.1f, "AM"},
        {"MD7 is CW", M::Kenwood, Reply::text("MD7;"), 7.1f, "CW"},
        {"MD with nothing is phone", M::Kenwood, Reply::text("MD;"), 7.1f, "PH"},
        {"MD cut after the marker", M::Kenwood, Reply::text("MD"), 7.1f, "AM"},
        {"the marker anywhere", M::Kenwood, Reply::text("\x13?;FA00021200000;"), 21.2f, "AM"},
        {"rounded to 10 Hz", M::Kenwood, Reply::text("FA00014025006;"), 14.02501f, "AM"},
        {"garbage in the digits", M::Kenwood, Reply::text("FA0001402-500;"), 7.1f, "AM"},
        {"empty reply", M::Kenwood, Reply::text(""), 7.1f, "AM"},
    });
}

TEST(ReplyParsers, KenwoodMarkerFollowsTheReadCommand) {
    // The marker is the read command without its semicolon, so polling with "FB;" looks for "FB"
    // in the reply.
    expectCases({{"FB polled", RigModel::Kenwood, Reply::text("FB00003525000;"), 3.525f, "AM"}},
                {"FB;", "MD;"});
    // A read command too short to hold a marker reads no frequency.
    expectCases({{"short command", RigModel::Kenwood, Reply::text("FA00003525000;"), 7.1f, "AM"}},
                {"FA", "MD;"});
}

TEST(ReplyParsers, KenwoodStatusLine) {
    // IF, 11 digits of Hz, 16 characters of offsets and flags, the mode digit, the VFO digit, and the rest.
    const char* cw = "IF00014025000     +00000000003100000;";
    const char* usbOnA = "IF00021200000     +00000000002000000;";
    // The fields are taken as far as the line reaches. With the frequency whole but no mode digit,
    // the mode becomes phone; with no VFO digit, the VFO keeps its 10. A line cut inside the
    // frequency changes nothing.
    expectCases({
        {"CW on VFO B", RigModel::Kenwood2, Reply::text(cw), 14.025f, "CW", true, 1},
        {"phone on VFO A", RigModel::Kenwood2, Reply::text(usbOnA), 21.2f, "PH", true, 0},
        {"cut after the frequency", RigModel::Kenwood2, Reply::text("IF00014025000;"), 14.025f, "PH"},
        {"no VFO digit", RigModel::Kenwood2, Reply::text("IF00014025000     +00000000003"), 14.025f, "CW"},
        {"cut inside the frequency", RigModel::Kenwood2, Reply::text("IF000140"), 7.1f, "AM"},
    });
}

TEST(ReplyParsers, FTdx9000Text) {
    using M = RigModel;
    // This rig sends eight digits of Hz, not eleven, and a 0 between "MD" and the mode. Seven
    // digits are refused even with a semicolon after them, while a good mode in the same reply
    // still counts.
    expectCases({
        {"frequency and mode", M::YaesuFTdx9000, Reply::text("FA14025000;MD03;"), 14.025f, "CW"},
        {"mode C is phone", M::YaesuFTdx9000, Reply::text("MD0C;"), 7.1f, "PH"},
        {"one digit short", M::YaesuFTdx9000, Reply::text("FA1402500"), 7.1f, "AM"},
        {"mode alone", M::YaesuFTdx9000, Reply::text("MD02;"), 7.1f, "PH"},
        {"bad frequency, good mode", M::YaesuFTdx9000, Reply::text("FA1402500;MD03;"), 7.1f, "CW"},
    });
}

TEST(ReplyParsers, IcomCiv) {
    using M = RigModel;
    const bool mode = false;
    // A frame is FE FE, the receiver, the sender, a command, data and FD. The rig's answers are
    // addressed to E0; the echo of the request is addressed to the rig and is passed over. The
    // frequency is BCD with the lowest pair first: 00 50 02 14 00 read backwards is 0014025000 Hz.
    // The 735 sends four pairs, the others here five, and a wrong count is refused. When two
    // answers are present, the last whole one is taken.
    expectCases({
        {"answer after the echo", M::Icom, Reply::hex("FE FE 64 E0 03 FD FE FE E0 64 03 00 50 02 14 00 FD"),
         14.025f, "AM"},
        {"the 735's four bytes", M::Icom735, Reply::hex("FE FE E0 04 03 00 50 02 14 FD"), 14.025f, "AM"},
        {"the Omni VI reads as Icom", M::TenTecOmniVI, Reply::hex("FE FE E0 04 03 00 50 00 07 00 FD"), 7.005f,
         "AM"},
        {"only the echo", M::Icom, Reply::hex("FE FE 64 E0 03 FD"), 7.1f, "AM"},
        {"the last of two answers", M::Icom,
         Reply::hex("FE FE E0 64 03 00 50 02 14 00 FD FE FE E0 64 03 00 00 00 21 00 FD"), 21.0f, "AM"},
        {"an answer cut short", M::Icom, Reply::hex("FE FE E0 64 03 00 50 02"), 7.1f, "AM"},
        {"an answer cut short by the next", M::Icom,
         Reply::hex("FE FE E0 64 03 00 50 FE FE E0 64 03 00 00 00 21 00 FD"), 21.0f, "AM"},
        {"four bytes where five belong", M::Icom, Reply::hex("FE FE E0 64 03 00 50 02 14 FD"), 7.1f, "AM"},
        {"not BCD", M::Icom, Reply::hex("FE FE E0 64 03 00 5A 02 14 00 FD"), 7.1f, "AM"},
        {"mode CW", M::Icom, Reply::hex("FE FE E0 64 04 03 01 FD"), 7.1f, "CW", mode},
        {"mode 07 is phone", M::Icom, Reply::hex("FE FE E0 64 04 07 01 FD"), 7.1f, "PH", mode},
        {"mode after its echo", M::Icom, Reply::hex("FE FE 64 E0 04 FD FE FE E0 64 04 03 01 FD"), 7.1f, "CW",
         mode},
        {"a mode answer read as a frequency", M::Icom, Reply::hex("FE FE E0 64 04 03 01 FD"), 7.1f, "AM"},
        {"garbage", M::Icom, Reply::hex("00 FE 12 FD FE"), 7.1f, "AM"},
    });
}

TEST(ReplyParsers, YaesuFiveByte) {
    using M = RigModel;
    // Four BCD bytes, highest pair first, count tens of Hz: 01 40 25 00 is 1402500 x 10 = 14.025
    // MHz. The fifth byte is the mode. An unknown code such as 0A keeps the old mode but does not
    // spoil the frequency, whereas a missing byte or a letter among the digits discards the whole
    // reply.
    expectCases({
        {"CW", M::Yaesu, Reply::hex("01 40 25 00 02"), 14.025f, "CW"},
        {"narrow FM is phone", M::Yaesu, Reply::hex("14 42 50 00 88"), 144.25f, "PH"},
        {"code 82 is CW", M::Yaesu, Reply::hex("00 18 25 00 82"), 1.825f, "CW"},
        {"a code with a letter", M::Yaesu, Reply::hex("01 40 25 00 0A"), 14.025f, "AM"},
        {"four bytes", M::Yaesu, Reply::hex("01 40 25 00"), 7.1f, "AM"},
        {"not BCD", M::Yaesu, Reply::hex("01 4E 25 00 02"), 7.1f, "AM"},
        {"below 1 MHz", M::Yaesu, Reply::hex("00 05 00 00 01"), 0.5f, "PH"},
    });
}

TEST(ReplyParsers, YaesuStatusRecords) {
    using M = RigModel;
    // Records as long as each rig sends them, padded with 00 after the bytes that matter.
    auto record = [](const char* start, M model) {
        QByteArray r = bytesOf(start);
        r.append(QByteArray(RigSimulator::statusRecordLength(model) - r.size(), '\0'));
        return Reply{r};
    };
    auto twice = [](Reply r) { return Reply{r.bytes + r.bytes}; };
    auto followedBy = [](Reply r, const char* more) { return Reply{r.bytes + bytesOf(more)}; };
    // The frequency is a binary number whose place and unit vary by model. On the 890, 15 66 84 is
    // 1402500 tens of Hz; on the 920, D6 01 28 is 14025000 Hz directly. The 1000 holds the 890's
    // digits half a byte further on, as 01 56 68 40. The 757's 25 40 01 is BCD, read backwards as
    // 01 40 25. A reply must reach the mode byte before even its frequency counts, and bytes after
    // the record are ignored.
    expectCases({
        {"890", M::Yaesu890, record("00 00 15 66 84 00 00 02", M::Yaesu890), 14.025f, "CW"},
        {"890 phone", M::Yaesu890, record("00 00 15 66 84 00 00 01", M::Yaesu890), 14.025f, "PH"},
        {"890 unknown mode", M::Yaesu890, record("00 00 15 66 84 00 00 08", M::Yaesu890), 14.025f, "AM"},
        {"890 of 5 bytes", M::Yaesu890, Reply::hex("00 00 15 66 84"), 7.1f, "AM"},
        {"890 one byte short of its mode", M::Yaesu890, Reply::hex("00 00 15 66 84 00 00"), 7.1f, "AM"},
        {"890 of the 8 bytes read", M::Yaesu890, Reply::hex("00 00 15 66 84 00 00 02"), 14.025f, "CW"},
        {"890 with a stray byte after its record", M::Yaesu890,
         followedBy(record("00 00 15 66 84 00 00 02", M::Yaesu890), "01"), 14.025f, "CW"},
        {"920 in Hz", M::Yaesu920, record("00 00 D6 01 28 00 00 01", M::Yaesu920), 14.025f, "CW"},
        {"920 other modes are phone", M::Yaesu920, record("00 00 D6 01 28 00 00 04", M::Yaesu920), 14.025f,
         "PH"},
        {"920 of one VFO's 14 bytes", M::Yaesu920, Reply::hex("00 00 D6 01 28 00 00 01 00 00 00 00 00 00"),
         14.025f, "CW"},
        {"990", M::Yaesu990, record("00 15 66 84 00 00 00 02", M::Yaesu990), 14.025f, "CW"},
        {"1000 D reads as the 990", M::Yaesu1000D, record("00 0A AE 60 00 00 00 00", M::Yaesu1000D), 7.0f,
         "PH"},
        {"1000 D two records, first read", M::Yaesu1000D,
         twice(record("00 0A AE 60 00 00 00 00", M::Yaesu1000D)), 7.0f, "PH"},
        {"1000 nibbles", M::Yaesu1000, record("00 01 56 68 40 00 00 02", M::Yaesu1000), 14.025f, "CW"},
        {"757 BCD least significant first", M::Yaesu757GXII,
         record("00 00 00 00 00 00 25 40 01 02", M::Yaesu757GXII), 14.025f, "CW"},
        {"757 mode AM", M::Yaesu757GXII, record("00 00 00 00 00 00 25 40 01 04", M::Yaesu757GXII), 14.025f,
         "AM"},
        {"757 not BCD", M::Yaesu757GXII, record("00 00 00 00 00 00 2A 40 01 04", M::Yaesu757GXII), 7.1f,
         "AM"},
        {"757 of the 10 bytes read", M::Yaesu757GXII, Reply::hex("00 00 00 00 00 00 25 40 01 02"), 14.025f,
         "CW"},
        {"757 one byte short of its mode", M::Yaesu757GXII, Reply::hex("00 00 00 00 00 00 25 40 01"), 7.1f,
         "AM"},
    });
}

TEST(ReplyParsers, EachStatusRecordIsAsLongAsTheRigSendsIt) {
    // The poll waits for the whole record before it asks again, so that the rest of one answer is never
    // read as the start of the next.
    for (RigModel model : kSerialRigModels) {
        if (rigTypeRow(model).family != RigFamily::YaesuStatus) continue;
        EXPECT_EQ(yaesuStatusRecordLength(model), RigSimulator::statusRecordLength(model))
            << rigTypeRow(model).name.toStdString();
    }
}

TEST(ReplyParsers, TenTec) {
    using M = RigModel;
    const bool mode = false;
    // The front panel sends "A" and four binary bytes, highest first: 00 D6 01 28 is 14025000 Hz.
    // Its mode is "M" and digits, where a leading 3 is CW. The Orion sends text ended by a
    // carriage return, with as many digits as the frequency needs. An Orion mode answer cut before
    // its digit reads as phone, unlike the front panel's, which keeps the old mode.
    expectCases({
        {"front panel frequency", M::TenTecFrontPanel, Reply::hex("41 00 D6 01 28 0D"), 14.025f, "AM"},
        {"front panel cut short", M::TenTecFrontPanel, Reply::hex("41 00 D6 01"), 7.1f, "AM"},
        {"front panel mode CW", M::TenTecFrontPanel, Reply::hex("4D 33 33 0D"), 7.1f, "CW", mode},
        {"front panel mode USB", M::TenTecFrontPanel, Reply::hex("4D 31 31 0D"), 7.1f, "PH", mode},
        {"front panel mode cut short", M::TenTecFrontPanel, Reply::hex("4D 33"), 7.1f, "AM", mode},
        {"Orion after stray bytes", M::TenTecOrion, Reply::text("\x01\x02@AF14025000\r"), 14.025f, "AM"},
        {"Orion without CR", M::TenTecOrion, Reply::text("@AF14025000"), 7.1f, "AM"},
        {"Orion mode", M::TenTecOrion, Reply::text("@RMM3\r"), 7.1f, "CW"},
        {"Orion both", M::TenTecOrion, Reply::text("@AF7002000\r@RMM1\r"), 7.002f, "PH"},
        {"Orion mode cut", M::TenTecOrion, Reply::text("@RMM"), 7.1f, "PH"},
    });
}

TEST(ReplyParsers, TypesWithoutSerialParser) {
    // The reply is one a Kenwood would have understood, so an unchanged reading shows that these
    // types do not fall back on another parser.
    for (RigModel m : {RigModel::Other, RigModel::None, RigModel::TenTecPegasus})
        expectCases({{"nothing read", m, Reply::text("FA00014025000;MD3;"), 7.1f, "AM"}});
}
