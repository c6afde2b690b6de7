/*
 * Opens the serial keying port and picks the line each send is keyed on; startSend calls CWSetup
 * only when a serial line is wanted and the port is closed, so an open port serves send after
 * send.
 */
#include "keying/CwKeyingPort.h"

#include "platform/Numbers.h"

CwKeyingPort::CwKeyingPort(ParallelPort& printerPort, std::function<void(KeyingPort)> closePort)
    : closePort_(std::move(closePort)), printer_(printerPort) {
}

Status CwKeyingPort::CWSetup(const QString& portNumberText) {
    const std::optional<double> number = toNumber(portNumberText);
    // Runs before the number is judged, so the ports the rule names are closed even when the text
    // then proves invalid.
    for (KeyingPort port : KeyingPortRule::portsToClose(KeyingPort::CwPort, number)) {
        if (port == KeyingPort::CwPort)
            serialPort_.close();
        else
            closePort_(port);
    }
    if (!number) return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    if (*number <= 0) return Status::ok();
    if (!openWithLinesLow(serialPort_, *number))
        return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    return Status::ok();
}

CwSendHooks::Start CwKeyingPort::startSend(Keyer keyer, const QString& portNumberText,
                                           const QString& printerAddressText) {
    switch (keyer) {
        case Keyer::None:
        case Keyer::WinKey:
            return {};
        case Keyer::PrinterPort:
            printer_.setAddress(printerAddressText);
            return {{true, &printer_}, QString()};
        case Keyer::SerialRts:
        case Keyer::SerialDtr:
            break;
    }
    if (!serialPort_.isOpen()) {
        const Status opened = CWSetup(portNumberText);
        if (!opened) return {{true, nullptr}, opened.description()};
        // CWSetup also succeeds for 0 or a negative number without opening anything, so its
        // success alone does not mean an open port.
        if (!serialPort_.isOpen()) return {{true, nullptr}, QString()};  // port 0: nothing to key
    }
    return {{true, keyer == Keyer::SerialRts ? &rts_ : &dtr_}, QString()};
}
