#include "../shell/MainWindow.h"
#include "platform/SerialPort.h"
#include "rig/Port.h"
#include "spots/Area.h"
