// The main window's reports and file exchange: Cabrillo, ADIF, append and restore, the rate graph.
#include "logging/Form1.h"

void Form1::wireReports() {}
