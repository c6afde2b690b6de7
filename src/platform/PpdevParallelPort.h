#pragma once

#include <QString>
#include <map>
#include <mutex>

#include "platform/ParallelPort.h"

// The printer port through Linux's ppdev driver. A base address is found as a device from the environment
// variable TARNEL_PARPORT ("888=/dev/parport0", entries separated by ";"), else from the parport whose
// base-addr file under the kernel's parport folder begins with that address, else the write fails with a
// description. Each device is opened and claimed once and kept until the object goes.
class PpdevParallelPort : public ParallelPort {
public:
    explicit PpdevParallelPort(QString kernelParportFolder = QStringLiteral("/proc/sys/dev/parport"));
    ~PpdevParallelPort() override;

    Status writeControl(int baseAddress, quint8 value) override;

    // The device for a base address, empty when none is found.
    QString devicePath(int baseAddress) const;

private:
    Status claimedDevice(int baseAddress, int& descriptor);

    QString kernelParportFolder_;
    std::mutex mutex_;
    std::map<int, int> descriptors_;  // base address to the claimed device
};
