/*
 * Loads a test log into the application, and freezes and resumes a CW send by holding the fake
 * keying clock.
 */
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "support/EventWait.h"
#include "support/LogFixture.h"

void TestApp::loadLog(const std::vector<LogRow>& rows) {
    const QString path = work(QStringLiteral("TarnelLog.MDB"));
    LogFixture::create(path, rows);
    EXPECT_TRUE(app->sharedLog.open(path, clock));
    EXPECT_TRUE(app->sharedLog.reload());
}

void TestApp::holdCwSend(const QString& text) {
    if (app->keying.KeyerType == Keyer::None) app->keying.KeyerType = Keyer::SerialRts;
    // Held before the text is queued, since otherwise the keyer could run through it before the
    // hold took effect.
    keyingClock.hold();
    app->devices().cwKeying().appendToCWBuffer(text);
    keyingClock.waitUntilHolding();
}

void TestApp::releaseCwSend() {
    keyingClock.release();
    CwKeying& cw = app->devices().cwKeying();
    waitUntil([&] { return !cw.CWSending(); });
}
