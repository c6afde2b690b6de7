#include "support/TestApp.h"

#include "keying/CwKeyerWindow.h"
#include "support/EventWait.h"

void TestApp::holdCwSend(const QString& text) {
    if (app->keying.KeyerType == Keyer::None) app->keying.KeyerType = Keyer::SerialRts;
    keyingClock.hold();
    app->reach<CwKeyerWindow>().appendToCWBuffer(text);
    keyingClock.waitUntilHolding();
}

void TestApp::releaseCwSend() {
    keyingClock.release();
    CwKeyerWindow& cw = app->reach<CwKeyerWindow>();
    waitUntil([&] { return !cw.CWSending(); });
}
