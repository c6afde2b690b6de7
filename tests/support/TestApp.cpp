#include "support/TestApp.h"

#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "support/EventWait.h"

void TestApp::holdCwSend(const QString& text) {
    if (app->keying.KeyerType == Keyer::None) app->keying.KeyerType = Keyer::SerialRts;
    keyingClock.hold();
    app->devices().cwKeying().appendToCWBuffer(text);
    keyingClock.waitUntilHolding();
}

void TestApp::releaseCwSend() {
    keyingClock.release();
    CwKeying& cw = app->devices().cwKeying();
    waitUntil([&] { return !cw.CWSending(); });
}
