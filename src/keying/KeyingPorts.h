#pragma once

#include "keying/KeyingPortRule.h"

class App;

namespace KeyingPorts {

// Closes one keying port through the window that owns it, loading that window hidden first when it is not
// loaded yet. A port that is closed already is left alone.
void close(App& app, KeyingPort port);

}  // namespace KeyingPorts
