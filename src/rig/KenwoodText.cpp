/*
 * Reads frequency, mode and VFO out of Kenwood-style text replies and builds the matching set
 * commands. Each parser looks for the first occurrence of its two-letter word and counts fixed
 * offsets from there, so text before the word does no harm. A reply too short or without valid
 * digits leaves the frequency as it was.
 */
#include "rig/KenwoodText.h"

#include "rig/FrameDigits.h"
#include "rig/ReplyFields.h"

namespace {
constexpr qsizetype kFrequencyDigits = 11;
constexpr qsizetype kIfModeOffset = 29;
constexpr qsizetype kIfVfoOffset = 30;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

void ParseKenwoodFreq(QByteArrayView reply, const RigReadCommands& commands, RigReading& reading) {
    // An empty command would give an empty marker, which indexOf finds at 0 in any reply.
    if (commands.frequency.size() < 3) return;
    const QByteArray marker = commands.frequency.left(2).toLatin1();
    // With the marker at 0, "FA00014025000;" has 14 characters and passes; without its last one,
    // 13 are too few.
    const qsizetype at = reply.indexOf(marker);
    // The digits count only with the terminator after them.
    if (at < 0 || reply.size() <= at + 2 + kFrequencyDigits) return;
    if (const auto hz = ReplyFields::decimalDigits(reply.sliced(at + 2, kFrequencyDigits)))
        reading.PolledFrequency = ReplyFields::hzToMhz(*hz);
}

void ParseKenwoodMode(QByteArrayView reply, RigReading& reading) {
    const qsizetype at = reply.indexOf(QByteArrayView("MD"));
    if (at < 0 || reply.size() <= at + 2) return;
    const char code = reply[at + 2];
    reading.PolledMode = (code == '3' || code == '7') ? QStringLiteral("CW") : QStringLiteral("PH");
}

void ParseKenwoodIF(QByteArrayView reply, RigReading& reading) {
    const qsizetype at = reply.indexOf(QByteArrayView("IF"));
    if (at < 0 || reply.size() <= at + 2 + kFrequencyDigits) return;
    const auto hz = ReplyFields::decimalDigits(reply.sliced(at + 2, kFrequencyDigits));
    if (!hz) return;
    reading.PolledFrequency = ReplyFields::hzToMhz(*hz);
    // Set before the mode digit is checked, so a line cut off after the frequency still reports
    // phone, and KenwoodVfo keeps its earlier value.
    reading.PolledMode = QStringLiteral("PH");
    if (reply.size() <= at + kIfModeOffset || !isDigit(reply[at + kIfModeOffset])) return;
    if (reply[at + kIfModeOffset] == '3') reading.PolledMode = QStringLiteral("CW");
    if (reply.size() > at + kIfVfoOffset && isDigit(reply[at + kIfVfoOffset]))
        reading.KenwoodVfo = quint8(reply[at + kIfVfoOffset] - '0');
}

std::optional<QByteArray> kenwoodFrequencyFrame(const QByteArray& commandWord, float mhz) {
    // Shift 6 gives Hz: 14.025 becomes 00014025000.
    const std::optional<QByteArray> digits = frameDigits(mhz, 6, kFrequencyDigits);
    if (!digits) return std::nullopt;
    return commandWord + *digits + ';';
}

QByteArray kenwoodModeFrame(const QString& mode) {
    static const std::pair<const char*, const char*> frames[] = {
        {"CW", "MD3;"}, {"LSB", "MD1;"},  {"USB", "MD2;"}, {"AM", "MD5;"},
        {"FM", "MD4;"}, {"RTTY", "MD6;"}, {"FSK", "MD6;"},
    };
    // Names must match exactly; "PH" or "CW-R" finds no entry and gives an empty frame.
    for (const auto& [name, frame] : frames)
        if (mode == QLatin1String(name)) return frame;
    return {};
}
