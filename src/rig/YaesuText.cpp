/*
 * Reads and writes the FTdx9000's text frames, taking the command words from the configured read
 * commands instead of fixed strings. The same prefix finds an answer in the reply and opens the
 * frame that sets the value, so changing a read command changes both.
 */
#include "rig/YaesuText.h"

#include "rig/FrameDigits.h"
#include "rig/ReplyFields.h"

namespace {
constexpr qsizetype kFrequencyDigits = 8;
}

void ParseFTdx9000(QByteArrayView reply, const RigReadCommands& commands, RigReading& reading) {
    const QByteArray frequencyMarker = commands.frequency.left(2).toLatin1();
    if (frequencyMarker.size() == 2) {
        const qsizetype at = reply.indexOf(frequencyMarker);
        // The marker and all eight digits must be present: "FA14025000;" needs 10 characters from
        // the marker on, and the ";" is not checked.
        if (at >= 0 && reply.size() >= at + 2 + kFrequencyDigits) {
            if (const auto hz = ReplyFields::decimalDigits(reply.sliced(at + 2, kFrequencyDigits)))
                reading.PolledFrequency = ReplyFields::hzToMhz(*hz);
        }
    }
    const QByteArray modeMarker = commands.mode.left(3).toLatin1();
    if (modeMarker.size() == 3) {
        const qsizetype at = reply.indexOf(modeMarker);
        if (at >= 0 && reply.size() > at + 3)
            reading.PolledMode = reply[at + 3] == '3' ? QStringLiteral("CW") : QStringLiteral("PH");
    }
}

std::optional<QByteArray> ftdx9000FrequencyFrame(const RigReadCommands& commands, float mhz) {
    // Six decimals give whole Hz, padded to the width the parser reads: 14.025 becomes "14025000".
    const std::optional<QByteArray> digits = frameDigits(mhz, 6, kFrequencyDigits);
    if (!digits) return std::nullopt;
    return commands.frequency.left(2).toLatin1() + *digits + ';';
}

QByteArray ftdx9000ModeFrame(const RigReadCommands& commands, const QString& mode) {
    static const std::pair<const char*, char> digits[] = {
        {"CW", '3'}, {"LSB", '1'}, {"USB", '2'}, {"AM", '5'}, {"FM", '4'}, {"RTTY", '6'}, {"CW-R", '7'},
    };
    for (const auto& [name, digit] : digits)
        if (mode == QLatin1String(name)) return commands.mode.left(3).toLatin1() + digit + ';';
    return {};
}
