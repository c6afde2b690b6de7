#include "spots/Area.h"
#include "platform/SerialPort.h"
#include "rig/Port.h"
