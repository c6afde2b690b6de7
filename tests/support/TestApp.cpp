#include "support/TestApp.h"

#include <gtest/gtest.h>

#include "keying/CwKeyerWindow.h"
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
    keyingClock.hold();
    app->reach<CwKeyerWindow>().appendToCWBuffer(text);
    keyingClock.waitUntilHolding();
}

void TestApp::releaseCwSend() {
    keyingClock.release();
    CwKeyerWindow& cw = app->reach<CwKeyerWindow>();
    waitUntil([&] { return !cw.CWSending(); });
}
