#pragma once

#include "platform/SerialPort.h"
#include "rig/RigControl.h"
#include "rig/RigPoller.h"
#include "rig/RigTuner.h"

// The parts inside rig control that a test drives or watches directly: the port, to take it away without
// the device noticing, the tuner's own signals and band plan, and the poll's interval.
inline SerialPort& portOf(RigControl& rig) {
    return *rig.findChild<SerialPort*>();
}
inline RigPoller& pollerOf(RigControl& rig) {
    return *rig.findChild<RigPoller*>();
}
inline RigTuner& tunerOf(RigControl& rig) {
    return *rig.findChild<RigTuner*>();
}
