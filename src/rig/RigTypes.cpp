/*
 * Holds the fixed table that turns a rig's name or model into its protocol family, handshaking and
 * default settings. The table is built once, on first use, and both lookups read it: one scans the
 * names, the other uses the model's number as an index. The rows must therefore stay in the order
 * of RigModel, since nothing here checks that they match.
 */
#include "rig/RigTypes.h"

namespace {

// Fills the first seven fields of RigDefaults by position, so the arguments must keep the order of
// the struct; the two flags after them stay false unless the caller sets them.
RigDefaults serial(const char* baud, const char* data, const char* stop, const char* parity,
                   const char* readFrequency, const char* readMode, bool hex) {
    return RigDefaults{QString::fromLatin1(baud),
                       QString::fromLatin1(data),
                       QString::fromLatin1(stop),
                       QString::fromLatin1(parity),
                       QString::fromLatin1(readFrequency),
                       QString::fromLatin1(readMode),
                       hex};
}

const char kYaesuStatusRead[] = "00 00 00 02 10";

}  // namespace

const std::array<RigTypeRow, 19>& RigTypeTable() {
    using F = RigFamily;
    using M = RigModel;
    using H = SerialPort::Handshaking;
    // Being local to the function, the table is built at the first call, and the references handed
    // out stay valid for the rest of the run.
    static const std::array<RigTypeRow, 19> table = [] {
        // Both Icom rows share these commands, whose third byte, 64, is the part the operator may
        // have to replace; hence the note. The Omni VI row has 04 in that place and shows no note.
        RigDefaults icom = serial("1200", "8", "1", "N", "FE FE 64 E0 03 FD", "FE FE 64 E0 04 FD", true);
        icom.showIcomNote = true;
        // With every text empty, choosing "Other" keeps the settings in force and just unlocks the
        // hex choice.
        RigDefaults other;
        other.convertToHexChangeable = true;
        const RigDefaults yaesuStatus = serial("4800", "8", "2", "N", kYaesuStatusRead, "", true);
        return std::array<RigTypeRow, 19>{{
            {M::None, "None", F::None, H::None, {}},
            {M::Elecraft, "Elecraft", F::KenwoodText, H::None,
             serial("4800", "8", "2", "N", "FA;", "MD;", false)},
            {M::Icom, "Icom", F::IcomCiv, H::None, icom},
            {M::Icom735, "Icom 735", F::IcomCiv, H::None, icom},
            {M::Kenwood, "Kenwood", F::KenwoodText, H::None,
             serial("4800", "8", "2", "N", "FA;", "MD;", false)},
            {M::Kenwood2, "Kenwood 2", F::KenwoodText, H::None,
             serial("4800", "8", "2", "N", "IF;", "", false)},
            {M::TenTecOmniVI, "Ten Tec Omni VI", F::IcomCiv, H::None,
             serial("1200", "8", "1", "N", "FE FE 04 E0 03 FD", "FE FE 04 E0 04 FD", true)},
            {M::TenTecOrion, "Ten Tec Orion", F::TenTecOrion, H::RtsCts,
             serial("56000", "8", "1", "N", "?AF", "?RMM", false)},
            {M::TenTecFrontPanel, "Ten Tec Fnt Pnl", F::TenTecFrontPanel, H::RtsCts,
             serial("56000", "8", "1", "N", "3F 41 0D", "3F 4D 0D", true)},
            {M::TenTecPegasus, "Ten Tec Pegasus", F::TenTecPegasus, H::None, {}},
            {M::Yaesu, "Yaesu", F::YaesuFiveByte, H::None,
             serial("4800", "8", "2", "N", "00 00 00 00 03", "", true)},
            {M::Yaesu757GXII, "Yaesu 757 GX II", F::YaesuStatus, H::None,
             serial("4800", "8", "2", "N", "00 00 00 00 10", "", true)},
            {M::Yaesu890, "Yaesu 890", F::YaesuStatus, H::None, yaesuStatus},
            {M::Yaesu920, "Yaesu 920", F::YaesuStatus, H::None, yaesuStatus},
            {M::Yaesu990, "Yaesu 990", F::YaesuStatus, H::None, yaesuStatus},
            {M::Yaesu1000D, "Yaesu 1000 D", F::YaesuStatus, H::None, yaesuStatus},
            {M::Yaesu1000, "Yaesu 1000", F::YaesuStatus, H::None, yaesuStatus},
            // The FTdx9000 keeps the line's framing and parity as they were.
            {M::YaesuFTdx9000, "Yaesu FTdx9000", F::YaesuText, H::None,
             serial("4800", "", "", "", "FA;", "MD0;", false)},
            {M::Other, "Other", F::Other, H::None, other},
        }};
    }();
    return table;
}

const RigTypeRow& rigTypeRow(const QString& name) {
    for (const RigTypeRow& row : RigTypeTable())
        if (row.name == name) return row;
    // Relies on None being the first row.
    return RigTypeTable().front();
}

// The enum counts from 1 and the array from 0: Yaesu is 11 and sits at index 10. The index is not
// checked, so pass nothing but the named models.
const RigTypeRow& rigTypeRow(RigModel model) {
    return RigTypeTable()[static_cast<size_t>(model) - 1];
}

// Decided by family, so a new row in either family is included without a change here.
bool takesYaesuWakeAndRelease(RigModel model) {
    const RigFamily family = rigTypeRow(model).family;
    return family == RigFamily::YaesuFiveByte || family == RigFamily::YaesuStatus;
}
