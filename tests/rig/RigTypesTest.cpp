/*
 * Pins the rig type table: the order of its names, the defaults of selected types, the
 * handshaking, and which models take the Yaesu wake and release. Rows are reached through
 * rigTypeRow, by name or by model, and are compared with literals or with the table itself. No
 * port is opened and no test depends on another.
 */
#include <gtest/gtest.h>

#include "rig/RigTypes.h"

TEST(RigTypes, ListsTheNineteenTypesInOrder) {
    const auto& table = RigTypeTable();
    EXPECT_EQ(table.front().name, "None");
    EXPECT_EQ(table[3].name, "Icom 735");
    EXPECT_EQ(table[9].name, "Ten Tec Pegasus");
    EXPECT_EQ(table.back().name, "Other");
    // Looks each row up by its own name. Two rows sharing a name but not a model would fail here,
    // since the lookup can return just one of them.
    for (const RigTypeRow& row : table)
        EXPECT_EQ(rigTypeRow(row.name).model, row.model) << row.name.toStdString();
}

TEST(RigTypes, AnUnknownOrMiscasedNameIsNone) {
    // The match is exact: "kenwood" differs from "Kenwood" by case alone, and the last name has a
    // hyphen that "Yaesu FTdx9000" lacks. A failed lookup still yields a usable row, the one for
    // None.
    for (const char* name : {"", "Kenwood 3", "kenwood", "Yaesu FT-DX9000"})
        EXPECT_EQ(rigTypeRow(QString::fromLatin1(name)).model, RigModel::None) << name;
}

TEST(RigTypes, DefaultsOfAChoice) {
    struct Case {
        const char* type;
        const char* baud;
        const char* data;
        const char* stop;
        const char* readFrequency;
        const char* readMode;
        bool hex;
        bool icomNote;
    };
    // The hex flag goes with the form of the commands. The front panel's "3F 41 0D" stands for
    // three bytes, a question mark, an A and a carriage return, while the Orion's "?AF" is plain
    // text.
    for (const Case& c : {
             Case{"Elecraft", "4800", "8", "2", "FA;", "MD;", false, false},
             Case{"Icom", "1200", "8", "1", "FE FE 64 E0 03 FD", "FE FE 64 E0 04 FD", true, true},
             Case{"Kenwood 2", "4800", "8", "2", "IF;", "", false, false},
             Case{"Ten Tec Omni VI", "1200", "8", "1", "FE FE 04 E0 03 FD", "FE FE 04 E0 04 FD", true, false},
             Case{"Ten Tec Orion", "56000", "8", "1", "?AF", "?RMM", false, false},
             Case{"Ten Tec Fnt Pnl", "56000", "8", "1", "3F 41 0D", "3F 4D 0D", true, false},
             Case{"Yaesu", "4800", "8", "2", "00 00 00 00 03", "", true, false},
             Case{"Yaesu 757 GX II", "4800", "8", "2", "00 00 00 00 10", "", true, false},
             Case{"Yaesu 1000 D", "4800", "8", "2", "00 00 00 02 10", "", true, false},
             // The FTdx9000 leaves framing as it was.
             Case{"Yaesu FTdx9000", "4800", "", "", "FA;", "MD0;", false, false},
             Case{"Ten Tec Pegasus", "", "", "", "", "", false, false},
         }) {
        const RigDefaults& d = rigTypeRow(QString::fromLatin1(c.type)).defaults;
        EXPECT_EQ(d.baud, c.baud) << c.type;
        EXPECT_EQ(d.dataBits, c.data) << c.type;
        EXPECT_EQ(d.stopBits, c.stop) << c.type;
        EXPECT_EQ(d.readFrequencyCommand, c.readFrequency) << c.type;
        EXPECT_EQ(d.readModeCommand, c.readMode) << c.type;
        EXPECT_EQ(d.convertToHex, c.hex) << c.type;
        EXPECT_EQ(d.showIcomNote, c.icomNote) << c.type;
    }
    EXPECT_TRUE(rigTypeRow(RigModel::Other).defaults.convertToHexChangeable);
}

TEST(RigTypes, HandshakingComesFromTheTypeChosen) {
    // RTS/CTS for the two Ten-Tec serial protocols only, so a Kenwood opened after an Orion has none.
    for (const RigTypeRow& row : RigTypeTable()) {
        // The expectation is worked out from the model for the whole table, so another row given
        // RTS/CTS fails until it is named here.
        const bool tenTec = row.model == RigModel::TenTecOrion || row.model == RigModel::TenTecFrontPanel;
        EXPECT_EQ(row.handshaking, tenTec ? SerialPort::Handshaking::RtsCts : SerialPort::Handshaking::None)
            << row.name.toStdString();
    }
}

TEST(RigTypes, YaesuWakeAndReleaseSpareTheFTdx9000) {
    EXPECT_TRUE(takesYaesuWakeAndRelease(RigModel::Yaesu));
    EXPECT_TRUE(takesYaesuWakeAndRelease(RigModel::Yaesu890));
    // A test on the "Yaesu" prefix would give the wrong answer for this model, whose read command
    // is the text "FA;" and not five hex bytes.
    EXPECT_FALSE(takesYaesuWakeAndRelease(RigModel::YaesuFTdx9000));
    EXPECT_FALSE(takesYaesuWakeAndRelease(RigModel::Kenwood));
}
