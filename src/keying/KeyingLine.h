#pragma once

#include "platform/Status.h"

// A line that keys the transmitter: a serial port's RTS or DTR, or the printer port. The keyer thread
// calls it, so an implementation must be safe to call from a thread other than the one that opened it.
class KeyingLine {
public:
    virtual ~KeyingLine() = default;
    virtual Status keyDown() = 0;
    virtual Status keyUp() = 0;
};
