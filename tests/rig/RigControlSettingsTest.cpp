/*
 * Runs rig control over a temporary work folder to see which settings file it obeys and when. Each
 * test writes the file, triggers rig control and then looks at the preferences, the choices or a
 * newly saved file. The first trigger of any of four kinds reads the settings and the band plan,
 * and later ones keep to what was read. The serial ports are mapped to a path that does not exist,
 * so a start gets as far as taking its settings and then fails in a known way.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "logging/ProgramFolders.h"
#include "logging/StationPreferences.h"
#include "platform/TextFiles.h"
#include "rig/RigControl.h"
#include "support/RigInsides.h"
#include "support/ScopedEnvironment.h"

// The rig's settings without its window: when "RigCntrl.txt" is read, and what a start takes from it.

namespace {

// Ports 1 and 3 lead nowhere: a start takes its settings, then finds the port will not open.
struct RigOnAWorkFolder {
    QTemporaryDir work;
    StationPreferences prefs;
    ProgramFolders folders = [this] {
        ProgramFolders f;
        f.WorkDir = work.path();
        return f;
    }();
    RigControl rig{prefs, folders, work.path()};
    ScopedEnvironment nowhere{"TARNEL_SERIAL_PORTS", "1=/nonexistent/tty;3=/nonexistent/tty"};

    void writeSettings(const RigSettings& s) {
        ASSERT_TRUE(saveRigSettings(folders.workFile(kRigSettingsFile), s));
    }
    void writeBandPlan(const QByteArray& content) {
        ASSERT_TRUE(TextFiles::writeBytes(folders.workFile(kBandPlanFile), content));
    }
    // What the next "RigCntrl.txt" holds.
    RigSettings saved() {
        EXPECT_TRUE(rig.saveSettings());
        RigSettings s;
        loadRigSettings(folders.workFile(kRigSettingsFile), s);
        return s;
    }
};

// The serial values, power and poll rate all differ from the design values expected further down
// (56000,N,8,1, port 1, "N", "M"), so a result shows which of the two sources it came from.
RigSettings yaesu890OnPort3() {
    RigSettings s;
    s.RigBaud = "4800 ";
    s.RigParity = "E";
    s.RigDataBits = "7";
    s.RigStopBits = "2";
    s.readFrequencyCommand = "00 00 00 02 10";
    s.RigSettingsText = "4800,E,7,2";
    s.RigCommPort = 3;
    s.RigPower = "R";
    s.RigPollRate = "S";
    s.RigType = "Yaesu 890";
    s.convertToHex = true;
    return s;
}

}  // namespace

TEST(RigControlSettings, TheFirstStartTuneOrLoadReadsTheFilesAndNoLaterOne) {
    struct Case {
        const char* trigger;
        std::function<void(RigControl&)> act;
    };
    for (const Case& c : {
             Case{"a start", [](RigControl& r) { r.start(); }},
             Case{"a tune", [](RigControl& r) { r.ChangeFrequency(14.025f); }},
             Case{"a mode button", [](RigControl& r) { r.ChangeMode(0, "CW"); }},
             Case{"the window's load", [](RigControl& r) { r.loadSettings(); }},
         }) {
        RigOnAWorkFolder f;
        // The preference starts with another type than the file, so "Yaesu 890" afterwards proves
        // that the file was read and also reached the preferences.
        f.prefs.RigType = "Kenwood";
        f.writeSettings(yaesu890OnPort3());
        f.writeBandPlan("\"2012\"\r\n\"40\",\"E\",\"CW\",7.0,7.125\r\n");
        c.act(f.rig);
        EXPECT_EQ(f.prefs.RigType, "Yaesu 890") << c.trigger;
        EXPECT_EQ(f.rig.choices().readFrequencyCommand, "00 00 00 02 10") << c.trigger;
        EXPECT_EQ(tunerOf(f.rig).bandPlan().rows().size(), 1u) << c.trigger;

        // The second file differs in type and read command. Triggering again and loading
        // explicitly must both leave the first values in force.
        RigSettings later = yaesu890OnPort3();
        later.readFrequencyCommand = "FA;";
        later.RigType = "Kenwood";
        f.writeSettings(later);
        c.act(f.rig);
        f.rig.loadSettings();
        EXPECT_EQ(f.prefs.RigType, "Yaesu 890") << c.trigger;
        EXPECT_EQ(f.rig.choices().readFrequencyCommand, "00 00 00 02 10") << c.trigger;
    }
}

TEST(RigControlSettings, AStartTakesTheDesignValuesWhereTheWindowWouldShowThem) {
    struct Case {
        const char* what;
        std::function<void(RigOnAWorkFolder&)> write;
        const char* settingsText;  // what the start took: the settings text, port, power and poll rate
        int port;
        const char* power;
        const char* pollRate;
    };
    // An incomplete file or a port outside the choices drops the serial settings as a whole: the
    // short file names port 3 and 4800 baud, yet the start uses port 1 and 56000. An unlisted baud
    // rate is kept with the rest. Its result, "1234,E,7,2", differs from the stored text
    // "4800,E,7,2", so the text is put together from the separate fields, without the blank after
    // the rate.
    const Case cases[] = {
        {"a whole file", [](RigOnAWorkFolder& f) { f.writeSettings(yaesu890OnPort3()); }, "4800,E,7,2", 3,
         "R", "S"},
        {"a file that ends after the type",
         [](RigOnAWorkFolder& f) {
             ASSERT_TRUE(
                 TextFiles::writeBytes(f.folders.workFile(kRigSettingsFile),
                                       "\"4800 \"\r\n\"E\"\r\n\"7\"\r\n\"2\"\r\n\"MD;\"\r\n\"FA;\"\r\n"
                                       "\"4800,E,7,2\"\r\n3\r\n\"R\"\r\n\"S\"\r\n\"Kenwood\"\r\n"));
         },
         "56000,N,8,1", 1, "N", "M"},
        {"a port of no button",
         [](RigOnAWorkFolder& f) {
             RigSettings s = yaesu890OnPort3();
             s.RigCommPort = 11;
             f.writeSettings(s);
         },
         "56000,N,8,1", 1, "N", "M"},
        {"a baud rate of no button",
         [](RigOnAWorkFolder& f) {
             RigSettings s = yaesu890OnPort3();
             s.RigBaud = "1234 ";
             f.writeSettings(s);
         },
         "1234,E,7,2", 3, "R", "S"},
    };
    for (const Case& c : cases) {
        RigOnAWorkFolder f;
        c.write(f);
        f.rig.start();
        // Both ports that can come out here, 1 and 3, are mapped to nowhere, so this state shows
        // that the start went past the settings to the port.
        EXPECT_EQ(f.rig.state(), RigControl::State::PortFailed) << c.what;
        const RigSettings took = f.saved();
        EXPECT_EQ(took.RigSettingsText, c.settingsText) << c.what;
        EXPECT_EQ(took.RigCommPort, c.port) << c.what;
        EXPECT_EQ(took.RigPower, c.power) << c.what;
        EXPECT_EQ(took.RigPollRate, c.pollRate) << c.what;
    }
}
