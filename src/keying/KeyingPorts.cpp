/*
 * Passes each port of the closing rule to the device that holds it; only the WinKey keyer is asked
 * first whether it is open.
 */
#include "keying/KeyingPorts.h"

#include "keying/CwKeying.h"
#include "keying/KeyingState.h"
#include "keying/VoiceKeyer.h"
#include "keying/WinkeyKeying.h"

namespace KeyingPorts {

void close(KeyingPort port, CwKeying& cw, VoiceKeyer& voice, WinkeyKeying& winkey) {
    switch (port) {
        case KeyingPort::CwPort:
            cw.closePort();
            break;
        case KeyingPort::VoiceKeyerPort:
            voice.closePort();
            break;
        case KeyingPort::WinKeyKeyer:
            if (winkey.isOpen()) winkey.close();
            break;
    }
}

}  // namespace KeyingPorts
