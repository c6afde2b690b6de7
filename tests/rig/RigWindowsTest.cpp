/*
 * Checks how three rig windows come up: object names, captions, hidden state, and sizes derived
 * from the screen. Each window is reached through a fresh program instance, and expected sizes are
 * computed from the primary screen at run time, so the tests do not depend on one resolution.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "rig/PrivilegeChart.h"
#include "rig/RigWindow.h"
#include "rig/TuneDialog.h"
#include "support/TestApp.h"

TEST(RigWindows, LoadHiddenWithTheirNamesAndCaptions) {
    struct Case {
        const char* window;
        // A plain function pointer is enough because the lambdas capture nothing; each returns its
        // window as a QWidget.
        QWidget& (*reach)(App&);
        const char* caption;
    };
    for (Case c : {Case{"RigControlfrm", [](App& a) -> QWidget& { return a.reach<RigWindow>(); }, nullptr},
                   Case{"frmBandPlan", [](App& a) -> QWidget& { return a.reach<PrivilegeChart>(); },
                        "Frequency Privileges"},
                   Case{"frmRigTune", [](App& a) -> QWidget& { return a.reach<TuneDialog>(); },
                        " Change Frequency and Mode (Ctrl G (Go))"}}) {
        TestApp t;
        QWidget& window = c.reach(*t.app);
        EXPECT_EQ(window.objectName(), c.window);
        // Null means the caption is not compared here.
        if (c.caption) {
            EXPECT_EQ(window.windowTitle(), c.caption);
        }
        EXPECT_FALSE(window.isVisible()) << c.window;
    }
}

TEST(RigWindow, HoldsTheChoicesThePollReadsAndFitsTheWorkArea) {
    TestApp t;
    RigWindow& rig = t.app->reach<RigWindow>();
    EXPECT_EQ(rig.findChild<QCheckBox*>("chkFrequency"), rig.useFrequencyBox);
    EXPECT_EQ(rig.useFrequencyBox->text(), "Use Frequency");
    EXPECT_EQ(rig.findChild<QRadioButton*>("OptDont"), rig.modeUnusedOption);
    EXPECT_EQ(rig.modeUnusedOption->text(), "Don't Use");
    // The font grows with the screen width up to a factor of 1.5. At 800 pixels the factor is 800
    // * 15 / 9600 = 1.25, giving 10.31 points; from 960 pixels on it stays at 12.375.
    const double rw = QGuiApplication::primaryScreen()->geometry().width() * 15.0 / 9600;
    EXPECT_NEAR(rig.useFrequencyBox->font().pointSizeF(), 8.25 * std::min(rw, 1.5), 0.01);
}

TEST(PrivilegeChart, FillsTheWorkAreaFromTheCorner) {
    TestApp t;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(t.app->reach<PrivilegeChart>().geometry(), QRect(QPoint(0, 0), work.size()));
}
