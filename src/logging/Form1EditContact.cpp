// Editing a contact of the list.
#include "logging/Form1.h"

void Form1::cmdEdit_Click() {}
