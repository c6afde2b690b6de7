// Clocks and operating time.
#include <QLabel>

#include "app/App.h"
#include "logging/Form1.h"
#include "logging/OperatingTime.h"

void Form1::ShowTimeTrack() {
    app_.entry.OperatingSecondsNow = app_.prefs.OperatingSeconds;
    lblttrack->setText(operatingTimeText(app_.entry.OperatingSecondsNow));
}

void Form1::wireClocks() {}
void Form1::Timer2_Timer() {}
void Form1::cmdLogOn_Click() {}
