#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "rig/RigWindow.h"
#include "support/RigSimulatorRunner.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"

// The whole program with a simulated rig on a pseudo-terminal, set up and polled through the rig window
// as the operator does it.
struct PolledRig {
    static constexpr int kPort = 9;
    static constexpr int kWaitMs = 5000;

    StartedApp s;
    std::unique_ptr<RigSimulatorRunner> rig;
    std::unique_ptr<ScopedEnvironment> mapping;

    // A simulated rig of `model` on the port the tests use, holding 14.025 MHz in CW.
    void plugIn(RigModel model) {
        mapping.reset();  // puts the variable back before it is set anew
        rig.reset();
        rig = std::make_unique<RigSimulatorRunner>(model);
        ASSERT_TRUE(rig->isRunning());
        rig->with([&](RigSimulator& sim) { sim.civEcho = rigTypeRow(model).family == RigFamily::IcomCiv; });
        mapping = std::make_unique<ScopedEnvironment>(
            "TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2").arg(kPort).arg(rig->devicePath()));
    }
    RigWindow& window() { return s.app.reach<RigWindow>(); }
    // What the operator does in the shown rig window: the type, the port, the fastest poll, then Test.
    void setUpAndTest(const QString& type) {
        RigWindow& w = window();
        w.show();
        const QList<QListWidgetItem*> items = w.typeList->findItems(type, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        w.typeList->setCurrentItem(items.first());
        w.commPortOptions[kPort - 1]->click();
        w.pollRateOptions[0]->click();
        w.testButton->click();
        ASSERT_TRUE(w.rigControl().isPolling()) << type.toStdString();
    }
};
