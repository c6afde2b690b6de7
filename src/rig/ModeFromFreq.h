#pragma once

#include "rig/RigReading.h"

// With "Mode by:" set to "Frequency" the mode comes from fixed CW and phone segments of the bands from
// 80 m to 2 m (edges excluded); outside them, and on 160 m, the rig's own mode stays.
void ModeFromFreq(RigReading& reading);
