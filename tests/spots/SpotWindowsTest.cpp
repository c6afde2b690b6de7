#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "spots/PacketSpotfrm.h"
#include "spots/SpectrumMap.h"
#include "support/TestApp.h"

TEST(PacketSpotfrm, LoadsHiddenAtTheTopOfTheScreen) {
    TestApp t;
    PacketSpotfrm& spot = t.app->reach<PacketSpotfrm>();
    EXPECT_EQ(spot.objectName(), "PacketSpotfrm");
    EXPECT_FALSE(spot.isVisible());
    EXPECT_EQ(spot.findChild<QLineEdit*>("txtSent"), spot.txtSent);
    EXPECT_EQ(spot.findChild<QPushButton*>("Command3"), spot.Command3);
    EXPECT_EQ(spot.Command3->text(), "&Spot Last");
    EXPECT_EQ(spot.y(), 0);  // 2 twips
}

TEST(PacketSpotfrm, SpotLastPreparesTheLastCallWithTheFrequencySelected) {
    struct Case {
        std::vector<const char*> calls;
        const char* sent;
    };
    for (const Case& c : {Case{{}, "DX Frequency in kHz "}, Case{{"K1ABC"}, "DX Frequency in kHz K1ABC"},
                          Case{{"K1ABC", "DL1XX "}, "DX Frequency in kHz DL1XX "}}) {
        TestApp t;
        for (const char* call : c.calls) {
            LogRow contact;
            contact.calls = QLatin1String(call);
            t.app->sharedLog.log.rows.push_back(contact);
        }
        PacketSpotfrm& spot = t.app->reach<PacketSpotfrm>();
        spot.txtSent->setText(QStringLiteral("old text"));
        spot.Command3->click();
        EXPECT_EQ(spot.txtSent->text(), c.sent);
        EXPECT_EQ(spot.txtSent->selectionStart(), 3) << c.sent;
        EXPECT_EQ(spot.txtSent->selectedText(), "Frequency in kHz") << c.sent;
    }
}

TEST(SpectrumMap, LoadsHiddenFillingTheWorkAreaFromTheCorner) {
    TestApp t;
    SpectrumMap& map = t.app->reach<SpectrumMap>();
    EXPECT_EQ(map.objectName(), "SpectrumMap");
    EXPECT_FALSE(map.isVisible());
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(map.geometry(), QRect(QPoint(0, 0), work.size()));
}
