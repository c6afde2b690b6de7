/*
 * Picks the ports to close from the opening port and its number alone, touching no device; a
 * missing number, 0 or a negative one does not count as a real port.
 */
#include "keying/KeyingPortRule.h"

namespace KeyingPortRule {

std::vector<KeyingPort> portsToClose(KeyingPort opening, std::optional<double> portNumber) {
    const bool realPort = portNumber && *portNumber > 0;
    switch (opening) {
        case KeyingPort::CwPort:
            // Without one, the voice keyer's port is not on the list.
            if (realPort) return {KeyingPort::CwPort, KeyingPort::VoiceKeyerPort};
            return {KeyingPort::CwPort};
        case KeyingPort::VoiceKeyerPort:
            if (realPort) return {KeyingPort::WinKeyKeyer, KeyingPort::CwPort, KeyingPort::VoiceKeyerPort};
            return {};
        case KeyingPort::WinKeyKeyer:
            return {KeyingPort::VoiceKeyerPort, KeyingPort::CwPort};
    }
    return {};
}

}  // namespace KeyingPortRule
