#include "keying/SerialKeyingLine.h"

#include "rig/SerialPort.h"

Status SerialKeyingLine::set(bool keyed) {
    return line_ == Line::Rts ? port_.setRts(keyed) : port_.setDtr(keyed);
}
