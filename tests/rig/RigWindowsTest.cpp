#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "rig/RigControlfrm.h"
#include "rig/frmBandPlan.h"
#include "rig/frmRigTune.h"
#include "support/TestApp.h"

TEST(RigWindows, LoadHiddenWithTheirNamesAndCaptions) {
    struct Case {
        const char* window;
        QWidget& (*reach)(App&);
        const char* caption;
    };
    for (Case c :
         {Case{"RigControlfrm", [](App& a) -> QWidget& { return a.reach<RigControlfrm>(); }, nullptr},
          Case{"frmBandPlan", [](App& a) -> QWidget& { return a.reach<frmBandPlan>(); },
               "Frequency Privileges"},
          Case{"frmRigTune", [](App& a) -> QWidget& { return a.reach<frmRigTune>(); },
               "Change Frequency and Mode"}}) {
        TestApp t;
        QWidget& window = c.reach(*t.app);
        EXPECT_EQ(window.objectName(), c.window);
        if (c.caption) {
            EXPECT_EQ(window.windowTitle(), c.caption);
        }
        EXPECT_FALSE(window.isVisible()) << c.window;
    }
}

TEST(RigControlfrm, HoldsTheChoicesThePollReadsAndFitsTheWorkArea) {
    TestApp t;
    RigControlfrm& rig = t.app->reach<RigControlfrm>();
    EXPECT_EQ(rig.findChild<QCheckBox*>("chkFrequency"), rig.chkFrequency);
    EXPECT_EQ(rig.chkFrequency->text(), "Use Frequency");
    EXPECT_EQ(rig.findChild<QRadioButton*>("OptDont"), rig.OptDont);
    EXPECT_EQ(rig.OptDont->text(), "Don't Use");
    const double rw = QGuiApplication::primaryScreen()->geometry().width() * 15.0 / 9600;
    EXPECT_NEAR(rig.chkFrequency->font().pointSizeF(), 8.25 * std::min(rw, 1.5), 0.01);
}

TEST(frmBandPlan, FillsTheWorkAreaFromTheCorner) {
    TestApp t;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(t.app->reach<frmBandPlan>().geometry(), QRect(QPoint(0, 0), work.size()));
}
