#pragma once

#include "keying/KeyingLine.h"

class SerialPort;

// Opens `port` as serial port `number` (rounded half to even) with both lines low, as the CW and the
// push-to-talk ports open; false for a number above 255 or a port that will not open.
bool openWithLinesLow(SerialPort& port, double number);

// Keys the RTS or the DTR line of a serial port; the port's line changes are safe from the keyer thread.
class SerialKeyingLine final : public KeyingLine {
public:
    enum class Line { Rts, Dtr };

    SerialKeyingLine(SerialPort& port, Line line) : port_(port), line_(line) {}

    Status keyDown() override { return set(true); }
    Status keyUp() override { return set(false); }

private:
    Status set(bool keyed);

    SerialPort& port_;
    Line line_;
};
