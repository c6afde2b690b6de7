/*
 * Picks, by rig type, the bytes that set the frequency or mode and the waits that go before a
 * frequency. The encoding is left to the builders of each protocol. frequencyFrame switches on the
 * model, since pauses differ even between closely related rigs, while modeFrame needs only the
 * family, apart from the 735. Nothing is sent or waited for here: RigTuner turns the result into
 * steps.
 */
#include "rig/RigFrames.h"

#include "rig/IcomCiv.h"
#include "rig/KenwoodText.h"
#include "rig/TenTec.h"
#include "rig/YaesuBinary.h"
#include "rig/YaesuText.h"

namespace {

constexpr int kUsualPauseMs = 205;
constexpr int kIcomPauseMs = 140;
constexpr int kOmniExtraPauseMs = 220;
constexpr int kElecraftSecondPauseMs = 1000;
constexpr int kYaesu1000PauseMs = 10;

}  // namespace

FrequencyFrame frequencyFrame(RigModel model, const RigReadCommands& commands, quint8 kenwoodVfo, float mhz) {
    FrequencyFrame frame;
    frame.pauseMs = kUsualPauseMs;
    std::optional<QByteArray> bytes;
    switch (model) {
        case RigModel::Kenwood:
            // The command word comes from the operator's own read command: "FA;" gives "FA".
            bytes = kenwoodFrequencyFrame(commands.frequency.left(2).toLatin1(), mhz);
            break;
        case RigModel::Kenwood2:
            // Only VFO digit 1 selects "FB"; the 10 that stands before any "IF" reply falls to
            // "FA".
            bytes = kenwoodFrequencyFrame(kenwoodVfo == 1 ? "FB" : "FA", mhz);
            break;
        case RigModel::Elecraft:
            frame.secondPauseMs = kElecraftSecondPauseMs;
            bytes = kenwoodFrequencyFrame("FA", mhz);
            break;
        case RigModel::Icom:
        case RigModel::Icom735:
            frame.pauseMs = kIcomPauseMs;
            bytes = icomFrequencyFrame(model, commands, mhz);
            break;
        case RigModel::TenTecOmniVI:
            // One pause of 140 + 220 = 360 ms.
            frame.pauseMs = kIcomPauseMs + kOmniExtraPauseMs;
            bytes = icomFrequencyFrame(model, commands, mhz);
            break;
        case RigModel::TenTecFrontPanel:
            bytes = tenTecFrequencyFrame(mhz);
            break;
        case RigModel::TenTecOrion:
            bytes = orionFrequencyFrame(mhz);
            break;
        case RigModel::TenTecPegasus:
            // The usual 205 ms pause still applies before the file is written.
            frame.writesPegasusFile = true;
            break;
        case RigModel::Yaesu:
        case RigModel::Yaesu757GXII:
        case RigModel::Yaesu890:
        case RigModel::Yaesu920:
        case RigModel::Yaesu990:
        case RigModel::Yaesu1000D:
            bytes = yaesuFrequencyFrame(model, mhz);
            break;
        case RigModel::Yaesu1000:
            frame.pauseMs = kYaesu1000PauseMs;
            bytes = yaesuFrequencyFrame(model, mhz);
            break;
        case RigModel::YaesuFTdx9000:
            bytes = ftdx9000FrequencyFrame(commands, mhz);
            break;
        case RigModel::Other:
        case RigModel::None:
            frame.pauseMs = 0;
            break;
    }
    // When a builder returns nothing the pauses stay set, so the tuner still waits but writes no
    // bytes.
    if (bytes) frame.bytes = *bytes;
    return frame;
}

QByteArray modeFrame(RigModel model, const RigReadCommands& commands, const QString& mode) {
    switch (rigTypeRow(model).family) {
        case RigFamily::KenwoodText:
            return kenwoodModeFrame(mode);
        case RigFamily::YaesuText:
            return ftdx9000ModeFrame(commands, mode);
        case RigFamily::YaesuFiveByte:
        case RigFamily::YaesuStatus:
            return yaesuModeFrame(model, mode);
        case RigFamily::IcomCiv:
            // The 735 has no mode frame.
            return model == RigModel::Icom735 ? QByteArray() : icomModeFrame(commands, mode);
        default:
            return {};
    }
}
