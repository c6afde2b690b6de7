// Post-contest entry.
#include "logging/Form1.h"

void Form1::mnuPostContest_Click() {}
void Form1::txtPostConTime_GotFocus() {}
void Form1::txtPostConTime_KeyPress(int&) {}
void Form1::txtPostConDate_GotFocus() {}
void Form1::txtPostConDate_KeyPress(int&) {}
