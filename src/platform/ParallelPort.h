#pragma once

#include <QtGlobal>

#include "platform/Status.h"

// The printer port as the keying lines use it: a byte written to its control register, which lies at the
// port's base address + 2 (888, hexadecimal 378, for the first port). Implementations may be called from
// the keyer thread.
class ParallelPort {
public:
    virtual ~ParallelPort() = default;
    // Puts `value` on the control register of the port whose base address is `baseAddress`.
    virtual Status writeControl(int baseAddress, quint8 value) = 0;
};
