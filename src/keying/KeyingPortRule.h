#pragma once

#include <optional>
#include <vector>

// The station's keying ports. Only one of them keys at a time, so opening one first closes others.
enum class KeyingPort {
    CwPort,          // the CW window's serial port
    VoiceKeyerPort,  // the voice keyer's push-to-talk serial port
    WinKeyKeyer,     // the WinKey keyer's connection
};

namespace KeyingPortRule {

// The ports to close, in this order, before `opening` opens on the port number its box holds (none when
// the box holds no number). The CW port and the WinKey keyer may be open together; the voice keyer's port
// gives way to both, and takes both down when it opens itself. A port already closed is left alone by
// whoever closes it.
std::vector<KeyingPort> portsToClose(KeyingPort opening, std::optional<double> portNumber);

}  // namespace KeyingPortRule
