#pragma once

#include <QString>
#include <array>
#include <optional>

#include "keying/KeyingState.h"
#include "platform/Status.h"

// The CW keyer's settings as "CW.txt" holds them, in the file's order. The file is read item by item; an
// item missing or of the wrong kind ends the reading, leaving it and every later item unread (nullopt).
struct CwSettings {
    static constexpr char kFileName[] = "CW.txt";

    std::array<std::optional<QString>, 9> messages;  // F1 to F9; an empty F9 reads as "VVV DE "
    std::optional<QString> portNumber;
    std::optional<QString> speed;
    std::optional<QString> f10Message, f11Message;
    std::optional<QString> wordSpace;
    std::optional<Keyer> keyer;  // a stored number that names no keyer reads as none
    std::optional<QString> printerPortAddress;
    std::optional<bool> echoOnMainWindow;
    std::optional<QString> repeatPause;  // seconds, as typed
    // The pause in milliseconds. A pause that is no number ends the reading here, and the keyer's option
    // is then not selected.
    std::optional<int> repeatIntervalMs;
};

// Nothing when the file cannot be read at all.
std::optional<CwSettings> readCwSettings(const QString& path);
// Replaces the file with all 18 items; an item never read is written empty (or 0).
Status writeCwSettings(const QString& path, const CwSettings& settings);
