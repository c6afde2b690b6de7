// Logging a contact.
#include "logging/Form1.h"

void Form1::Mains() {}
void Form1::frmcmp() {}
