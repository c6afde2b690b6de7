/*
 * Loads the spotting window and the spectrum map in a test program and checks their starting
 * place, their hidden state and the Spot Last button, which builds a spot line from the last
 * logged call.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "spots/SpectrumMap.h"
#include "spots/SpottingWindow.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

TEST(SpottingWindow, LoadsHiddenAtTheTopOfTheScreen) {
    TestApp t;
    SpottingWindow& spot = t.app->reach<SpottingWindow>();
    EXPECT_EQ(spot.objectName(), "PacketSpotfrm");
    EXPECT_FALSE(spot.isVisible());
    EXPECT_EQ(spot.findChild<QLineEdit*>("txtSent"), spot.sendLine);
    EXPECT_EQ(spot.findChild<QPushButton*>("Command3"), spot.spotLastButton);
    EXPECT_EQ(spot.spotLastButton->text(), "&Spot Last");
    // At 15 twips to the pixel, 2 twips come to 0.
    EXPECT_EQ(spot.y(), 0);  // 2 twips
}

TEST(SpottingWindow, SpotLastPreparesTheLastCallWithTheFrequencySelected) {
    struct Case {
        std::vector<const char*> calls;
        const char* sent;
    };
    for (const Case& c : {Case{{}, "DX Frequency in kHz "}, Case{{"K1ABC"}, "DX Frequency in kHz K1ABC"},
                          Case{{"K1ABC", "DL1XX "}, "DX Frequency in kHz DL1XX "}}) {
        TestApp t;
        // Logged in the order given.
        std::vector<LogRow> contacts;
        const char* times[] = {"12:00:00", "12:01:00"};
        // The size is read before the row is added, so the first call gets 12:00:00 and the second
        // 12:01:00. A case with a third call would need a third time.
        for (const char* call : c.calls)
            contacts.push_back(LogFixture::row(call, "USA", "20", "2026/02/21", times[contacts.size()]));
        t.loadLog(contacts);
        SpottingWindow& spot = t.app->reach<SpottingWindow>();
        spot.sendLine->setText(QStringLiteral("old text"));
        spot.spotLastButton->click();
        EXPECT_EQ(spot.sendLine->text(), c.sent);
        // Position 3 is just past "DX ", so what the operator types next replaces the placeholder
        // and keeps the rest.
        EXPECT_EQ(spot.sendLine->selectionStart(), 3) << c.sent;
        EXPECT_EQ(spot.sendLine->selectedText(), "Frequency in kHz") << c.sent;
    }
}

TEST(SpectrumMap, LoadsHiddenFillingTheWorkAreaFromTheCorner) {
    TestApp t;
    SpectrumMap& map = t.app->reach<SpectrumMap>();
    EXPECT_EQ(map.objectName(), "SpectrumMap");
    EXPECT_FALSE(map.isVisible());
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Only the size comes from the work area. The corner is 0,0 even where a panel moves the work
    // area's own corner.
    EXPECT_EQ(map.geometry(), QRect(QPoint(0, 0), work.size()));
}
