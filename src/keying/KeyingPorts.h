#pragma once

#include "keying/KeyingPortRule.h"

class CwKeying;
class VoiceKeyer;
class WinkeyKeying;

namespace KeyingPorts {

// Closes one keying port, held by its device, for another to open (KeyingPortRule). A port that is closed
// already is left alone.
void close(KeyingPort port, CwKeying& cw, VoiceKeyer& voice, WinkeyKeying& winkey);

}  // namespace KeyingPorts
