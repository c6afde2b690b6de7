/*
 * Builds the bytes of a poll request and hands the reply to the parser that fits the rig. The
 * request side switches on the rig's family, parseReply on the model. No state is kept here: the
 * poller holds the turn of the alternating types and must pass parseReply the turn of the request
 * it sent last, because the parser is chosen by that flag and not by the reply.
 */
#include "rig/RigProtocol.h"

#include "rig/HexText.h"
#include "rig/IcomCiv.h"
#include "rig/KenwoodText.h"
#include "rig/TenTec.h"
#include "rig/YaesuBinary.h"
#include "rig/YaesuText.h"

namespace {

// The first `pairs` hexadecimal pairs of a spaced command, cut at characters 1, 4, 7, ...; empty when the
// command is too short to hold them, nothing when one is not hexadecimal.
std::optional<QByteArray> fixedPairs(const QString& command, int pairs) {
    // A pair takes two characters and a blank, with no blank after the last: 6 pairs need 3 * 6 -
    // 1 = 17 characters. Anything beyond them is ignored.
    const qsizetype needed = 3 * pairs - 1;
    if (command.size() < needed) return QByteArray();
    const QByteArray bytes = SpacedHexToBytes(command.left(needed));
    // Nothing and an empty array differ for the poller: nothing ends the tick with the turn
    // unchanged, while an empty array sends no bytes but still moves on to the reply tick.
    if (bytes.size() != pairs) return std::nullopt;
    return bytes;
}

// The terminator is added only to a command that has text, so an empty command does not send a
// lone carriage return.
QByteArray textOrEmpty(const QString& command, const char* terminator = "") {
    return command.isEmpty() ? QByteArray() : command.toLatin1() + terminator;
}

}  // namespace

bool alternatesRequests(RigModel model) {
    switch (rigTypeRow(model).family) {
        case RigFamily::IcomCiv:
        case RigFamily::TenTecFrontPanel:
        case RigFamily::YaesuText:
            return true;
        default:
            return false;
    }
}

std::optional<QByteArray> pollRequest(RigModel model, const RigReadCommands& commands, bool convertToHex,
                                      bool frequencyTurn) {
    // For types that do not alternate the poller passes true at each request.
    const QString& turnCommand = frequencyTurn ? commands.frequency : commands.mode;
    switch (rigTypeRow(model).family) {
        case RigFamily::KenwoodText:
            // Both commands go out in one write, frequency first, so one reply can hold both
            // answers.
            return textOrEmpty(commands.frequency) + textOrEmpty(commands.mode);
        case RigFamily::IcomCiv:
            return fixedPairs(turnCommand, 6);
        case RigFamily::TenTecFrontPanel:
            return fixedPairs(turnCommand, 3);
        case RigFamily::YaesuText:
            // A command of fewer than two characters sends nothing.
            return turnCommand.size() >= 2 ? turnCommand.toLatin1() : QByteArray();
        case RigFamily::YaesuFiveByte:
        case RigFamily::YaesuStatus:
            // The mode command is not used for these types.
            return fixedPairs(commands.frequency, 5);
        case RigFamily::TenTecOrion:
            return textOrEmpty(commands.frequency, "\r") + textOrEmpty(commands.mode, "\r");
        case RigFamily::Other:
            if (!convertToHex) return textOrEmpty(commands.frequency) + textOrEmpty(commands.mode);
            return SpacedHexToBytes(commands.frequency) + SpacedHexToBytes(commands.mode);
        case RigFamily::TenTecPegasus:
        case RigFamily::None:
            return QByteArray();
    }
    return QByteArray();
}

// A length above 0 also makes the poller gather the answer over several reply ticks and hand the
// parser what it has so far.
qsizetype unframedReplyLength(RigModel model) {
    switch (rigTypeRow(model).family) {
        case RigFamily::YaesuFiveByte:
            return 5;
        case RigFamily::YaesuStatus:
            return yaesuStatusRecordLength(model);
        default:
            return 0;
    }
}

void parseReply(RigModel model, QByteArrayView reply, const RigReadCommands& commands,
                bool frequencyRequested, RigReading& reading) {
    // Kenwood2 has a parser of its own, so the model decides here. Each parser writes into the
    // same reading, which keeps its earlier values where a reply gives nothing new.
    switch (model) {
        case RigModel::Kenwood:
        case RigModel::Elecraft:
            ParseKenwoodFreq(reply, commands, reading);
            ParseKenwoodMode(reply, reading);
            break;
        case RigModel::Kenwood2:
            ParseKenwoodIF(reply, reading);
            break;
        case RigModel::Icom:
        case RigModel::Icom735:
        case RigModel::TenTecOmniVI:
            if (frequencyRequested)
                ParseIcomFreq(reply, model, reading);
            else
                ParseIcomMode(reply, reading);
            break;
        case RigModel::TenTecFrontPanel:
            if (frequencyRequested)
                ParseTenTecFreq(reply, reading);
            else
                ParseTenTecMode(reply, reading);
            break;
        case RigModel::TenTecOrion:
            ParseOrionFreq(reply, reading);
            ParseOrionMode(reply, reading);
            break;
        case RigModel::Yaesu:
            ParseYaesuFreqMode(reply, reading);
            break;
        case RigModel::Yaesu757GXII:
        case RigModel::Yaesu890:
        case RigModel::Yaesu920:
        case RigModel::Yaesu990:
        case RigModel::Yaesu1000D:
        case RigModel::Yaesu1000:
            ParseYaesuStatus(reply, model, reading);
            break;
        case RigModel::YaesuFTdx9000:
            ParseFTdx9000(reply, commands, reading);
            break;
        // The poller reads the Pegasus file itself and does not come here for that model.
        case RigModel::TenTecPegasus:
        case RigModel::Other:
        case RigModel::None:
            break;
    }
}
