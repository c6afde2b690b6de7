/*
 * Runs the settings writers and the report commands in a child process whose files cannot grow
 * past a few bytes, and checks that each one reports the failure and leaves the earlier file
 * intact. Every case first puts known bytes at the target path, then starts the child, and
 * afterwards reads the target back in the parent. The child's exit code carries the verdict: 0
 * means the failure was reported.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>

#include "logging/SharedPreferences.h"
#include "logging/StationPreferences.h"
#include "platform/TextFiles.h"
#include "rig/RigSettings.h"
#include "shell/MainWindow.h"
#include "shell/ReportFixtures.h"
#include "shell/SummarySheet.h"
#include "spots/PackSpotSettings.h"
#include "support/ChildProcess.h"
#include "support/StartedApp.h"

// A disk that fills up under a write: the file may grow to a few bytes only, so the write fails part way.
// Each writer must say so and leave the file it would replace as it was.

namespace {

// Limit in bytes on the size of a file. kEarlier is 16 bytes long itself, so a new file fails only
// once it needs more than the earlier one held.
constexpr long long kRoomLeft = 16;
const QByteArray kEarlier = "the earlier file";

QByteArray contents(const QString& path) {
    QByteArray bytes;
    TextFiles::readBytes(path, bytes);
    return bytes;
}

}  // namespace

TEST(FullDisk, SettingsWritersKeepTheEarlierFileAndSaySo) {
    TestApp t;
    struct Case {
        const char* what;
        const char* file;
        // Takes the target path and returns the writer's own Status, which the test turns into the
        // exit code.
        std::function<Status(const QString&)> write;
    };
    const Case cases[] = {
        {"station preferences", "TarnelPrf.txt",
         [](const QString& path) { return writeStationPreferences(path, StationPreferences{}); }},
        {"shared preference document", "SharedUserPreferences.xml",
         [](const QString& path) {
             SharedPreferences document;
             document.load(path);
             return document.set("OWN_CALL", "W1AW", true);
         }},
        {"rig settings", "RigCntrl.txt",
         [](const QString& path) { return saveRigSettings(path, RigSettings{}); }},
        {"spot settings", "PackSpot.txt",
         [](const QString& path) { return writePackSpotSettings(path, PackSpotSettings{}); }},
    };
    for (const Case& c : cases) {
        const QString path = t.work(c.file);
        ASSERT_TRUE(TextFiles::writeBytes(path, kEarlier));
        // The limit is given to the child, so the parent can still write the next case's earlier
        // file in full. A writer that claims success gives 1, one that admits failure gives 0.
        const int code = runInChild({.fileSizeLimit = kRoomLeft}, [&] { return c.write(path) ? 1 : 0; });
        EXPECT_EQ(code, 0) << c.what << ": reported as written";
        EXPECT_EQ(contents(path), kEarlier) << c.what;
    }
}

TEST(FullDisk, ReportsAreNotCalledWrittenAndKeepTheEarlierFile) {
    struct Case {
        const char* what;
        const char* file;
        // Menu and button actions return nothing, so the messages they show are the only sign of
        // how the write went.
        std::function<void(App&)> write;
    };
    const Case cases[] = {
        {"ADIF export", "International DX.adi",
         [](App& app) { app.loaded<MainWindow>()->menus().adifExportAction->trigger(); }},
        {"Cabrillo file", "W1AW.log",
         [](App& app) { app.reach<SummarySheet>().writeCabrilloButton->click(); }},
    };
    for (const Case& c : cases) {
        StartedApp s;
        s.logOtherStation(ReportFixtures::contestLog().rows);
        s.start();
        ASSERT_TRUE(
            TextFiles::writeBytes(s.app.folders.SharedFolder + "/ADIFCnt.txt", "\"Germany\",230\r\n"));
        const QString path = s.app.folders.DataFolder + '/' + c.file;
        ASSERT_TRUE(TextFiles::writeBytes(path, kEarlier));
        // Messages from the start-up are dropped here, so the titles checked below come from the
        // report command alone.
        s.t.prompter.clear();
        s.t.prompter.files.push_back(path);
        const int code = runInChild({.fileSizeLimit = kRoomLeft}, [&] {
            c.write(s.app);
            const QStringList titles = s.t.prompter.titles();
            // Both halves are needed: a command that showed the error and then still announced
            // success would pass the first one.
            return titles.contains("Unable to write file.") && !titles.contains("File Written Successfully.")
                       ? 0
                       : 1;
        });
        EXPECT_EQ(code, 0) << c.what << ": reported as written";
        EXPECT_EQ(contents(path), kEarlier) << c.what;
    }
}
