#pragma once

#include <QString>

// Serial ports are named by number, COM1 to COM255. The device behind a number comes from the environment
// variable TARNEL_SERIAL_PORTS ("1=/dev/ttyUSB0;5=/tmp/ttyRig"), then the per-user setting
// "SerialPorts/COM<n>", else the first on-board ports /dev/ttyS0, /dev/ttyS1 ... Entries of the variable
// that do not read as "<number>=<path>" are skipped. Empty for a number outside 1..255.
QString serialDevicePath(int portNumber);
