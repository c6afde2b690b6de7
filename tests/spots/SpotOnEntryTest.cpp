#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "MapStation.h"
#include "SpotLinkSettings.h"
#include "app/StationDevices.h"
#include "spots/SpotLink.h"
#include "spots/SpottingWindow.h"
#include "support/EventWait.h"
#include "support/FakeCluster.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"

namespace {

// The program started, the spot list shown and spotting on entry switched on; the spotting window is not
// loaded.
struct SpottingOnEntry : MapStation {
    SpottingOnEntry() {
        area->PacketResize(true, SpotSource::Telnet);
        area->spotOnEntryAction->setChecked(true);
        app.entry.LoggedOn = true;
    }

    void save(const PackSpotSettings& settings) {
        EXPECT_TRUE(writePackSpotSettings(s.work + "/" + PackSpotSettings::kFileName, settings));
    }
    SpotLink& link() { return app.devices().spotLink(); }
    float rigFrequency() { return form->bandSelector().RigFrequency(); }
    // Logs a contact with `call` as Enter does, the rig (when polled) on `rigMHz`, the operator's answer to
    // a frequency question queued.
    void log(const char* call, float rigMHz, const char* answer = nullptr) {
        form->bandSelector().BandFreqConversion(rigMHz);
        if (answer) s.t.prompter.inputs.push_back(QLatin1String(answer));
        EntryLine& line = entry();
        line.callSign->setText(call);
        line.reportReceived->setText("599");
        line.power->setText("100");
        line.reportSent->setText("599");
        line.country->setText("Germany");
        line.Mains();
        EXPECT_TRUE(line.callSign->text().isEmpty()) << call << " was logged";
    }
};

// The spotting window's Telnet link open to a fake cluster that has greeted the operator.
struct EntrySpotting : SpottingOnEntry {
    FakeCluster cluster;

    EntrySpotting() {
        save(telnetTo(cluster.port()));
        SpottingWindow& spotting = app.reach<SpottingWindow>();
        EXPECT_TRUE(cluster.waitForClient());
        cluster.send("login: ");
        EXPECT_TRUE(waitUntil([&] { return spotting.terminal->toPlainText().contains("login: "); }));
        s.t.prompter.clear();
    }

    // What the cluster has received so far: a marker line is sent after it, and once the marker has come
    // through, so has everything the link sent before.
    QByteArray receivedSoFar() {
        app.devices().spotLink().sendLine(QLatin1String(kMarker));
        ++markers;
        EXPECT_TRUE(waitUntil([&] { return cluster.received().count(kMarkerLine) == markers; }));
        QByteArray received = cluster.received();
        return received.replace(kMarkerLine, "");
    }

    static constexpr char kMarker[] = "MARK";
    static constexpr char kMarkerLine[] = "MARK\r\n";
    qsizetype markers = 0;
};

}  // namespace

TEST(SpotOnEntry, PostsTheLastContactOnTheRigsFrequencyOrTheOneTyped) {
    struct Case {
        const char* name;
        float rigMHz;
        const char* answer;  // to the frequency question, asked only without a rig frequency
        const char* sent;
    };
    for (const Case& c : {
             Case{"rig", 14.025f, nullptr, "DX 14025.0 DL1ABC\r\n"},
             Case{"rig on a half kilohertz", 7.0355f, nullptr, "DX 7035.5 DL1ABC\r\n"},
             Case{"typed", 0, "14025.5", "DX 14025.5 DL1ABC\r\n"},
             Case{"typed whole", 0, "21010", "DX 21010.0 DL1ABC\r\n"},
             Case{"typed, not a number", 0, "14O25", "DX 14O25 DL1ABC\r\n"},
             Case{"cancelled", 0, "", ""},
         }) {
        EntrySpotting st;
        st.log("DL1ABC", c.rigMHz, c.answer);
        if (*c.sent) {
            EXPECT_TRUE(st.cluster.waitForReceived(c.sent)) << c.name;
        }
        EXPECT_EQ(st.receivedSoFar(), c.sent) << c.name;
        EXPECT_EQ(st.rigFrequency(), 0.f) << c.name;
        EXPECT_EQ(st.s.t.prompter.titles(),
                  c.answer ? QStringList{"Please enter the spot frequency"} : QStringList{})
            << c.name;
        EXPECT_TRUE(st.area->spotOnEntryAction->isChecked()) << c.name;
    }
}

TEST(SpotOnEntry, TwoSpotsInARowOnTheRigsFrequencyTurnItOff) {
    EntrySpotting st;
    st.log("DL1ABC", 0, "14025");
    st.log("F5XYZ", 14.025f);  // a typed kHz never matches the rig's MHz
    st.log("G3AAA", 14.030f);
    ASSERT_TRUE(st.cluster.waitForReceived("DX 14025.0 DL1ABC\r\nDX 14025.0 F5XYZ\r\nDX 14030.0 G3AAA\r\n"));

    st.s.t.prompter.clear();
    st.log("OH2XX", 14.030f);
    EXPECT_EQ(st.receivedSoFar(), "DX 14025.0 DL1ABC\r\nDX 14025.0 F5XYZ\r\nDX 14030.0 G3AAA\r\n");
    EXPECT_FALSE(st.area->spotOnEntryAction->isChecked());
    EXPECT_EQ(st.s.t.prompter.titles(), QStringList{"Automatic DX Spotting on Entry Disabled."});
    EXPECT_EQ(st.rigFrequency(), 14.030f) << "kept when nothing is spotted";

    st.log("SM5AA", 14.035f);
    EXPECT_EQ(st.receivedSoFar(), "DX 14025.0 DL1ABC\r\nDX 14025.0 F5XYZ\r\nDX 14030.0 G3AAA\r\n")
        << "off now";
}

TEST(SpotOnEntry, TheFirstSpotTakesUpTheSavedLinkWithoutLoadingTheSpottingWindow) {
    Pty tnc;
    ASSERT_TRUE(tnc.isOpen());
    ScopedEnvironment mapping("TARNEL_SERIAL_PORTS",
                              QStringLiteral("%1=%2").arg(kTncPort).arg(tnc.slavePath()));
    SpottingOnEntry st;
    st.save(tncOn(kTncPort));
    st.log("DL1ABC", 14.025f);
    EXPECT_EQ(tnc.readCount(18, 5000), "DX 14025.0 DL1ABC\r");
    EXPECT_EQ(st.app.loaded<SpottingWindow>(), nullptr);
    EXPECT_TRUE(st.link().isListening());

    // The settings were read once: the window shows the link as it runs, whatever the file says now.
    st.save(telnetTo(7300));
    SpottingWindow& w = st.app.reach<SpottingWindow>();
    EXPECT_EQ(w.sourceList->currentItem()->text(), "TNC");
    EXPECT_TRUE(w.commPortOptions[kTncPort - 1]->isChecked());
    EXPECT_FALSE(w.listeningMark->isHidden());
    EXPECT_TRUE(waitUntil([&] { return w.terminal->toPlainText().contains("** TNC Serial Port Open **"); }));

    // What the operator is typing in the send box stays there while a contact is spotted.
    w.sendLine->setText("SH/DX");
    st.log("F5XYZ", 14.030f);
    EXPECT_EQ(tnc.readCount(17, 5000), "DX 14030.0 F5XYZ\r");
    EXPECT_EQ(w.sendLine->text(), "SH/DX");
}

TEST(SpotOnEntry, ATncThatWillNotOpenShowsTheSpottingWindowModally) {
    ScopedEnvironment mapping("TARNEL_SERIAL_PORTS", QStringLiteral("%1=/nonexistent/tnc").arg(kTncPort));
    SpottingOnEntry st;
    st.save(tncOn(kTncPort));
    int showings = 0;
    auto started = st.app.modalDriver;
    st.app.modalDriver = [&](QDialog& dialog) {
        if (qobject_cast<SpottingWindow*>(&dialog)) {
            ++showings;
            EXPECT_TRUE(st.link().isListening()) << "the link closes once the operator is done";
            return;
        }
        started(dialog);
    };
    st.s.t.prompter.clear();
    st.log("DL1ABC", 14.025f);
    // Once for the saved link opened at the first use, once for the spot's own open.
    EXPECT_EQ(showings, 2);
    EXPECT_EQ(st.s.t.prompter.titles(), (QStringList{"Invalid Comm Settings.", "Invalid Comm Settings."}));
    EXPECT_NE(st.app.loaded<SpottingWindow>(), nullptr);
    EXPECT_FALSE(st.link().isListening());
    EXPECT_TRUE(st.link().terminalText().endsWith(
        "** Unable to open TNC Serial Port **\r\n\r\n\r\n\r\n** Port Closed **"));
}
