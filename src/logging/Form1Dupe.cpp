// Duplicate checking.
#include "logging/Form1.h"

void Form1::dupcheck() {}
void Form1::PartialDupeCheck(int&) {}
void Form1::DupeHold() {}
void Form1::cmdDup_Click() {}
