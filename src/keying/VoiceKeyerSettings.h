#pragma once

#include <QString>
#include <array>
#include <optional>

#include "platform/Status.h"

// The line that keys push-to-talk; the numbers are those stored in "wave2.txt".
enum class PushToTalkLine { Rts = 0, Dtr = 1, PrinterPort = 2 };

// The voice keyer's settings as "wave2.txt" holds them, in the file's order. The file is read item by
// item; an item missing or of the wrong kind ends the reading, leaving it and every later item unread
// (nullopt).
struct VoiceKeyerSettings {
    static constexpr char kFileName[] = "wave2.txt";

    std::array<std::optional<QString>, 9> messages;  // the wave files of F1 to F9
    std::optional<QString> portNumber;
    std::optional<PushToTalkLine> pushToTalkLine;  // another number selects no line
    std::optional<QString> repeatPause;            // seconds, as typed
    // The pause in milliseconds. A pause that is no number ends the reading here.
    std::optional<int> repeatIntervalMs;
    std::optional<QString> printerPortAddress;
};

// Nothing when the file cannot be read at all.
std::optional<VoiceKeyerSettings> readVoiceKeyerSettings(const QString& path);
// Rewrites the file whole, thirteen lines: the wave files without blanks at either end, the other boxes as
// typed. An item not given is written empty (the line as RTS).
Status writeVoiceKeyerSettings(const QString& path, const VoiceKeyerSettings& settings);
