/*
 * Opens a port with both keying lines low, and turns key-down and key-up into changes of one line.
 */
#include "keying/SerialKeyingLine.h"

#include <cmath>

#include "platform/SerialPort.h"

bool openWithLinesLow(SerialPort& port, double number) {
    // 255.4 rounds to 255 and is tried; 255.5 rounds to 256 and is refused.
    const double rounded = std::nearbyint(number);
    if (rounded > 255) return false;
    port.setCommPort(static_cast<int>(rounded));
    port.setDtr(false);
    port.setRts(false);
    return bool(port.open());
}

Status SerialKeyingLine::set(bool keyed) {
    return line_ == Line::Rts ? port_.setRts(keyed) : port_.setDtr(keyed);
}
