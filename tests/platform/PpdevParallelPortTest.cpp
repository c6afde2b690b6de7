/*
 * Checks how PpdevParallelPort finds the device for a base address and what it writes to the
 * control register. An entry in the TARNEL_PARPORT variable wins; otherwise the base addresses in
 * a folder laid out like the kernel's decide. The writing tests record the port traffic, which
 * needs the line recorder loaded into the process, and read the log after the writes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/PpdevParallelPort.h"
#include "support/LineLog.h"
#include "support/ScopedEnvironment.h"

namespace {

// A stand-in for the kernel's parport folder: one parportN folder per base address given.
class KernelParports {
public:
    // Takes pairs of folder name and base-addr content. A file that cannot be opened is skipped,
    // and its port is then simply not found.
    explicit KernelParports(std::initializer_list<std::pair<const char*, const char*>> baseAddresses) {
        for (const auto& [port, addresses] : baseAddresses) {
            QDir(folder.path()).mkpath(port);
            QFile file(folder.filePath(QString::fromLatin1(port) + "/base-addr"));
            if (file.open(QIODevice::WriteOnly)) file.write(addresses);
        }
    }
    QString path() const { return folder.path(); }

private:
    // Deleted with the object, so the object must outlive the lookups that use its path.
    QTemporaryDir folder;
};

std::vector<int> controlWrites(const LineLog& log) {
    std::vector<int> values;
    for (const LineEvent& event : log.events())
        if (event.line == LineEvent::Line::PrinterControl) values.push_back(event.value);
    return values;
}

}  // namespace

TEST(PpdevParallelPort, FindsTheDeviceByTheVariableThenByTheKernelsBaseAddresses) {
    // A base-addr file holds the low and the high base address in decimal, parted by a tab; the
    // cases look ports up by the low one.
    const KernelParports kernel({{"parport0", "632\t1656\n"}, {"parport1", "888\t1912\n"}});
    struct Case {
        const char* variable;
        int baseAddress;
        const char* device;
    };
    // The variable lists address=device entries parted by semicolons. In the last case x is no
    // address and 888 has no device, so the lookup falls back to the kernel's folder and finds
    // parport1. 956 is in neither place and gives an empty path.
    for (Case c : {Case{"", 888, "/dev/parport1"}, Case{"", 632, "/dev/parport0"}, Case{"", 956, ""},
                   Case{"888=/dev/parport3", 888, "/dev/parport3"},
                   Case{"632=/dev/parport5;888=/dev/parport4", 888, "/dev/parport4"},
                   Case{"x=/dev/parport9;888=", 888, "/dev/parport1"}}) {
        const ScopedEnvironment variable("TARNEL_PARPORT", c.variable);
        EXPECT_EQ(PpdevParallelPort(kernel.path()).devicePath(c.baseAddress), c.device)
            << c.variable << " " << c.baseAddress;
    }
}

TEST(PpdevParallelPort, WritesTheControlRegisterOfTheMappedPort) {
    ASSERT_TRUE(LineRecording::recorderLoaded()) << "run through ctest, which preloads the line recorder";
    const ScopedEnvironment variable("TARNEL_PARPORT", "888=/dev/parport0");
    const LineRecording recording;
    // With no such folder, the variable is the only way to a device.
    PpdevParallelPort printerPort(QStringLiteral("/nonexistent"));
    for (quint8 value : {3, 2, 3, 2}) {
        const Status written = printerPort.writeControl(888, value);
        ASSERT_TRUE(written) << written.description().toStdString();
    }
    const LineLog log = recording.log();
    EXPECT_EQ(controlWrites(log), (std::vector<int>{3, 2, 3, 2}));
    // A 3 followed by a 2 makes one span, so four writes give two.
    EXPECT_EQ(log.spans(LineEvent::Line::PrinterControl).size(), 2u);
    for (const LineEvent& event : log.events())
        EXPECT_EQ(event.descriptor, log.events().front().descriptor) << "the device is opened once and kept";
}

TEST(PpdevParallelPort, AnAddressWithNoPortFailsWithADescription) {
    const KernelParports kernel({{"parport0", "632\t1656\n"}});
    // The variable names only 956 and the folder only 632, so 888 is found in neither.
    const ScopedEnvironment variable("TARNEL_PARPORT", "956=/dev/parport2");
    const LineRecording recording;
    PpdevParallelPort printerPort(kernel.path());
    const Status written = printerPort.writeControl(888, 3);
    EXPECT_FALSE(written);
    // The address is given in both notations: 3 * 256 + 7 * 16 + 8 = 888.
    EXPECT_TRUE(written.description().contains("888 (&H378)")) << written.description().toStdString();
    EXPECT_TRUE(written.description().contains("TARNEL_PARPORT")) << written.description().toStdString();
    EXPECT_TRUE(recording.log().events().empty());
}
