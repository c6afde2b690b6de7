#pragma once

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "logging/EntryLine.h"
#include "rig/RigWindow.h"
#include "shell/MainWindow.h"
#include "spots/SpectrumMap.h"
#include "spots/SpotArea.h"
#include "support/RigSimulatorRunner.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"

// The program started the whole way (W1AW in CT on 20 m, 5 h behind UTC by the fake clock), its main
// window shown and active. The spectrum map, when something opens it modally, is handed to `onSpectrumMap`
// (shown, active and drawn) and hidden afterwards, as the operator's close would.
struct MapStation {
    StartedApp s;
    App& app = s.app;
    MainWindow* form = nullptr;
    SpotArea* area = nullptr;
    int spectrumShowings = 0;
    std::function<void(SpectrumMap&)> onSpectrumMap;

    MapStation() {
        s.start();
        form = &app.reach<MainWindow>();
        area = &form->spotArea();
        auto started = app.modalDriver;
        app.modalDriver = [this, started](QDialog& dialog) {
            auto* map = qobject_cast<SpectrumMap*>(&dialog);
            if (!map) return started(dialog);
            ++spectrumShowings;
            map->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(map));
            if (onSpectrumMap) onSpectrumMap(*map);
            map->hide();
        };
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        s.t.prompter.clear();
    }

    EntryLine& entry() { return form->entryLine(); }
    FakeClock& clock() { return s.t.clock; }
    // A spot from the cluster on `kHz`.
    void spot(const QString& call, const QString& kHz) {
        area->BandMapSpots(call, kHz, QStringLiteral("de K1ABC:     %1  %2").arg(kHz, call));
    }
    ControlGeometry& place(const QWidget* control) { return form->layout().geometryOf(control); }
    // The middle of a control across the window, in twips.
    double centreX(const QWidget* control) {
        const ControlGeometry& g = place(control);
        return g.Left + g.Width / 2;
    }
    // Polls the simulated rig (a Kenwood on COM9) until the band follows it.
    void pollRig() {
        constexpr int kRigPort = 9;
        RigWindow& rigWindow = app.reach<RigWindow>();
        const QList<QListWidgetItem*> kenwood = rigWindow.typeList->findItems("Kenwood", Qt::MatchExactly);
        ASSERT_EQ(kenwood.size(), 1);
        rigWindow.typeList->setCurrentItem(kenwood.first());
        rigWindow.commPortOptions[kRigPort - 1]->click();
        rigWindow.pollRateOptions[0]->click();
        rigWindow.testButton->click();
        ASSERT_TRUE(rigWindow.rigControl().isPolling());
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->bandSelector().RigFrequency() > 0; }, 5000));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
};

// The simulated Kenwood rig mapped to COM9 for the program started after it.
struct SimulatedRig {
    RigSimulatorRunner rig{RigModel::Kenwood};
    ScopedEnvironment mapping{"TARNEL_SERIAL_PORTS", QStringLiteral("9=%1").arg(rig.devicePath())};

    // Whether the rig has received `frame`, waiting for it while the program's timers run.
    bool received(const QByteArray& frame) {
        return QTest::qWaitFor([&] { return rig.received().contains(frame); }, 5000);
    }
};
