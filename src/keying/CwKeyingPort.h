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

// CW keying's serial keying port and the lines the keyer keys on it or on the printer port.
class CwKeyingPort {
public:
    static constexpr char kInvalidPortTitle[] = "Invalid port.";
    static constexpr char kInvalidPortMessage[] =
        "The port you have selected for CW keying is invalid.  Please select another or enter 0 for none.";

    // `closePort` closes another keying port that must give way to this one (KeyingPortRule).
    CwKeyingPort(ParallelPort& printerPort, std::function<void(KeyingPort)> closePort);

    SerialPort& port() { return serialPort_; }
    const SerialPort& port() const { return serialPort_; }

    // (Re)opens the serial port on the port number in `portNumberText`, with both lines low; 0 leaves it
    // closed. Fails with kInvalidPortMessage when the port cannot be opened.
    Status CWSetup(const QString& portNumberText);

    // Where a send keys (the send loop's start hook): a serial line opens the serial port first when it is
    // closed, and a port that will not open is reported while the characters still take their time. No
    // keyer, and WinKey, whose keyer times the Morse itself, key nothing here.
    CwSendHooks::Start startSend(Keyer keyer, const QString& portNumberText,
                                 const QString& printerAddressText);

private:
    SerialPort serialPort_;
    std::function<void(KeyingPort)> closePort_;
    SerialKeyingLine rts_{serialPort_, SerialKeyingLine::Line::Rts};
    SerialKeyingLine dtr_{serialPort_, SerialKeyingLine::Line::Dtr};
    PrinterKeyingLine printer_;
};
