#pragma once

#include <QString>
#include <functional>

#include "keying/CwSendLoop.h"
#include "keying/KeyingPortRule.h"
#include "keying/KeyingState.h"
#include "keying/PrinterKeyingLine.h"
#include "keying/SerialKeyingLine.h"
#include "platform/SerialPort.h"

class ParallelPort;

// The CW window's keying port `Comm` and the lines the keyer keys on it or on the printer port.
class CwKeyingPort {
public:
    static constexpr char kInvalidPortTitle[] = "Invalid port.";
    static constexpr char kInvalidPortMessage[] =
        "The port you have selected for CW keying is invalid.  Please select another or enter 0 for none.";

    // `closePort` closes another keying port that must give way to this one (KeyingPortRule).
    CwKeyingPort(ParallelPort& printerPort, std::function<void(KeyingPort)> closePort);

    SerialPort& Comm() { return comm_; }

    // (Re)opens Comm on the port number in `portNumberText`, with both lines low; 0 leaves it closed.
    // Fails with kInvalidPortMessage when the port cannot be opened.
    Status CWSetup(const QString& portNumberText);

    // Where a send keys (the send loop's start hook): a serial line opens Comm first when it is closed,
    // and a port that will not open is reported while the characters still take their time. No keyer,
    // and WinKey, which keys through its own window, key nothing here.
    CwSendHooks::Start startSend(Keyer keyer, const QString& portNumberText,
                                 const QString& printerAddressText);

private:
    SerialPort comm_;
    std::function<void(KeyingPort)> closePort_;
    SerialKeyingLine rts_{comm_, SerialKeyingLine::Line::Rts};
    SerialKeyingLine dtr_{comm_, SerialKeyingLine::Line::Dtr};
    PrinterKeyingLine printer_;
};
