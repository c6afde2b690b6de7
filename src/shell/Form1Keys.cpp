// The main window's key preview.
#include "logging/Form1.h"

void Form1::Form_KeyDown(int&, int&) {}

void Form1::Form_KeyPress(int&) {}
