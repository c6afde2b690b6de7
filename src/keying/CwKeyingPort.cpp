#include "keying/CwKeyingPort.h"

#include <cmath>

#include "platform/Numbers.h"

CwKeyingPort::CwKeyingPort(ParallelPort& printerPort, std::function<void()> closeVoiceKeyerPort)
    : closeVoiceKeyerPort_(std::move(closeVoiceKeyerPort)), printer_(printerPort) {
}

Status CwKeyingPort::CWSetup(const QString& portNumberText) {
    comm_.close();
    const std::optional<double> number = toNumber(portNumberText);
    if (!number) return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    if (*number <= 0) return Status::ok();
    closeVoiceKeyerPort_();
    const double port = std::nearbyint(*number);
    if (port > 255) return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    comm_.setCommPort(static_cast<int>(port));
    comm_.setDtr(false);
    comm_.setRts(false);
    if (!comm_.open()) return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    return Status::ok();
}

CwSendHooks::Start CwKeyingPort::startSend(CwKeyingInterface keying, const QString& portNumberText,
                                           const QString& printerAddressText) {
    switch (keying) {
        case CwKeyingInterface::None:
            return {};
        case CwKeyingInterface::PrinterPort:
            printer_.setAddress(printerAddressText);
            return {{true, &printer_}, QString()};
        case CwKeyingInterface::SerialRts:
        case CwKeyingInterface::SerialDtr:
            break;
    }
    if (!comm_.isOpen()) {
        const Status opened = CWSetup(portNumberText);
        if (!opened) return {{true, nullptr}, opened.description()};
        if (!comm_.isOpen()) return {{true, nullptr}, QString()};  // port 0: nothing to key
    }
    return {{true, keying == CwKeyingInterface::SerialRts ? &rts_ : &dtr_}, QString()};
}
