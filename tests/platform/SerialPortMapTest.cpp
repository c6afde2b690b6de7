/*
 * Checks how a COM port number becomes a device path: an entry in the environment variable comes
 * first, then the user's saved setting, then the on-board port. Both tests set the variable for
 * their own scope and compare paths without opening a device.
 */
#include <gtest/gtest.h>

#include "platform/SerialPortMap.h"
#include "platform/UserSettings.h"
#include "support/ScopedEnvironment.h"

namespace {

// Clears the per-user mapping keys a test wrote.
struct SavedMappings {
    ~SavedMappings() {
        for (int port : {1, 3, 5})
            UserSettings::save(QStringLiteral("SerialPorts/COM%1").arg(port), QString());
    }
};

}  // namespace

TEST(SerialDevicePath, VariableThenSettingThenOnBoardPort) {
    // Declared before the first save, so its destructor also runs when an ASSERT leaves the test
    // early.
    SavedMappings cleanup;
    ASSERT_TRUE(UserSettings::save("SerialPorts/COM3", "/dev/ttyUSB3"));
    ASSERT_TRUE(UserSettings::save("SerialPorts/COM5", "/dev/ttyACM0"));
    const ScopedEnvironment variable("TARNEL_SERIAL_PORTS", "1=/dev/ttyUSB0;5=/tmp/ttyRig");
    struct Case {
        int port;
        const char* path;
    };
    // COM5 is in both places and takes the variable's path. COM2 is in neither and gets
    // /dev/ttyS1, one below its number. Numbers outside 1 to 255 give an empty path.
    for (Case c :
         {Case{1, "/dev/ttyUSB0"}, Case{5, "/tmp/ttyRig"}, Case{3, "/dev/ttyUSB3"}, Case{2, "/dev/ttyS1"},
          Case{255, "/dev/ttyS254"}, Case{0, ""}, Case{-1, ""}, Case{256, ""}})
        EXPECT_EQ(serialDevicePath(c.port), c.path) << "COM" << c.port;
}

TEST(SerialDevicePath, MalformedEntriesOfTheVariableAreSkipped) {
    // Spaces around a number and its path are dropped, so COM2 is mapped. "3", "4=" and "+5=" are
    // skipped, and those ports fall back to ttyS2, ttyS3 and ttyS4.
    const ScopedEnvironment variable(
        "TARNEL_SERIAL_PORTS",
        " 2 = /dev/ttyUSB2 ;garbage;3;=/dev/x;4=;+5=/dev/plus;x6=/dev/y;7=/dev/seven;");
    struct Case {
        int port;
        const char* path;
    };
    for (Case c : {Case{2, "/dev/ttyUSB2"}, Case{3, "/dev/ttyS2"}, Case{4, "/dev/ttyS3"},
                   Case{5, "/dev/ttyS4"}, Case{6, "/dev/ttyS5"}, Case{7, "/dev/seven"}})
        EXPECT_EQ(serialDevicePath(c.port), c.path) << "COM" << c.port;
}
