#pragma once

#include <QString>
#include <array>

#include "platform/SerialPort.h"

// The rig types of the rig window's list, numbered in list order.
enum class RigModel {
    None = 1,
    Elecraft,
    Icom,
    Icom735,
    Kenwood,
    Kenwood2,
    TenTecOmniVI,
    TenTecOrion,
    TenTecFrontPanel,
    TenTecPegasus,
    Yaesu,
    Yaesu757GXII,
    Yaesu890,
    Yaesu920,
    Yaesu990,
    Yaesu1000D,
    Yaesu1000,
    YaesuFTdx9000,
    Other,
};

// The protocol a rig type speaks; the models of one family differ only in details of their rows.
enum class RigFamily {
    None,
    KenwoodText,  // "FA;" / "MD;" / "IF;" text commands (Kenwood and Elecraft)
    IcomCiv,      // CI-V frames FE FE ... FD (Icom and the Omni VI)
    TenTecFrontPanel,
    TenTecOrion,
    TenTecPegasus,  // two exchange files with an outside program, no serial line
    YaesuFiveByte,  // the 5-byte frequency-and-mode read
    YaesuStatus,    // 5-byte commands answered by a status record
    YaesuText,      // the FTdx9000's "FA;" / "MD0;" text commands
    Other,          // the operator's own commands, replies only shown
};

// What choosing a type fills in. An empty text leaves that setting as it was.
struct RigDefaults {
    QString baud;  // "1200" ... "56000"
    QString dataBits;
    QString stopBits;
    QString parity;
    QString readFrequencyCommand;
    QString readModeCommand;
    bool convertToHex = false;
    bool convertToHexChangeable = false;  // only "Other" lets the operator choose
    bool showIcomNote = false;
};

struct RigTypeRow {
    RigModel model;
    QString name;  // the text RigType holds and the settings files store
    RigFamily family;
    SerialPort::Handshaking handshaking;  // set on the line each time the type opens it
    RigDefaults defaults;
};

// The 19 rig types in list order.
const std::array<RigTypeRow, 19>& RigTypeTable();

// The row of a type name, compared exactly; a name of no row (a damaged settings file, a type of a later
// version) is handled as "None".
const RigTypeRow& rigTypeRow(const QString& name);
const RigTypeRow& rigTypeRow(RigModel model);

// The "Yaesu" types that take the five zero bytes on opening and the release bytes on unload: every
// type whose name begins with "Yaesu", except the FTdx9000, which speaks text.
bool takesYaesuWakeAndRelease(RigModel model);
