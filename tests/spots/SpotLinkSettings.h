#pragma once

#include <QString>

#include "spots/PackSpotSettings.h"

// The spot link's settings the tests use: a Telnet cluster on loopback, or a TNC on a serial port at
// 9600,N,8,1 with Ctrl+C as its command character.
constexpr int kTncPort = 5;

inline PackSpotSettings telnetTo(quint16 port) {
    PackSpotSettings s;
    s.source = SpotSource::Telnet;
    s.telnetHost = "127.0.0.1";
    s.telnetPort = QString::number(port);
    return s;
}

inline PackSpotSettings tncOn(int port, TncHandshaking handshaking = TncHandshaking::None,
                              TncPower power = TncPower::None) {
    PackSpotSettings s;
    s.source = SpotSource::Tnc;
    s.TNCBaud = "9600";
    s.TNCParity = "N";
    s.TNCDataBits = "8";
    s.TNCStopBits = "1";
    s.TNCCommPort = quint8(port);
    s.TNCPower = power;
    s.TNCHandshaking = handshaking;
    s.tncCommandHex = "03";
    return s;
}
