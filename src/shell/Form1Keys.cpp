// The main window's key preview and close request.
#include "app/App.h"
#include "logging/Form1.h"

void Form1::Form_KeyDown(int&, int&) {}

void Form1::Form_KeyPress(int&) {}

void Form1::Form_QueryUnload(int& Cancel, int) {
    // A close while CW is still being keyed is refused; the waiting text is dropped either way.
    app_.keying.CWBuffer.clear();
    if (app_.keying.CWSending == 1) Cancel = 1;
}
