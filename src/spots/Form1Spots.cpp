// The main window's spot display.
#include <QLabel>

#include "logging/Form1.h"

void Form1::RefreshBandMap() {}
