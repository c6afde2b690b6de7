#pragma once

#include <QString>

#include "platform/Status.h"

// Where DX spots come from; stored in "PackSpot.txt" as the source list's text.
enum class SpotSource {
    NotChosen,  // no file yet, or a text that names none of the four: no link opens
    None,
    Tnc,
    Telnet,
    Agw,
};
// "None", "TNC", "Telnet", "AGW Packet Engine"; empty for NotChosen.
QString spotSourceText(SpotSource source);
// The source a text names, letter case ignored; NotChosen for any other text.
SpotSource spotSourceOf(const QString& text);
// Whether the source is a link that the spot link opens.
bool opensLink(SpotSource source);

// The line raised to power the TNC from its port; stored as "N", "R" or "D", empty before the TNC was
// ever opened.
enum class TncPower { NotSet, None, Rts, Dtr };
// The TNC port's flow control; the stored numbers, 0 before the TNC was ever opened.
enum class TncHandshaking : quint8 { NotSet = 0, None = 1, XonXoff = 2, Rts = 3, RtsXonXoff = 4 };

// The TNC settings offered for choice, in the order the spotting window shows them.
inline constexpr const char* kTncBaudFigures[] = {"1200", "2400", "4800", "9600", "14400", "19200"};
inline constexpr const char* kTncParityCodes[] = {"O", "N", "E"};
inline constexpr const char* kTncDataBits[] = {"7", "8"};
inline constexpr const char* kTncStopBits[] = {"1", "2"};
inline constexpr TncPower kTncPowerLines[] = {TncPower::None, TncPower::Rts, TncPower::Dtr};
inline constexpr TncHandshaking kTncHandshakings[] = {TncHandshaking::None, TncHandshaking::XonXoff,
                                                      TncHandshaking::Rts, TncHandshaking::RtsXonXoff};

// The fourteen values of "PackSpot.txt", in file order (the order is the format). The TNC values are the
// ones the TNC link last used; while another source is in use they are written back as they were read.
struct PackSpotSettings {
    static constexpr char kFileName[] = "PackSpot.txt";
    static constexpr int kMaxCommPort = 10;

    QString TNCBaud;         // "1200" .. "19200"
    QString TNCParity;       // "O", "N" or "E"
    QString TNCDataBits;     // "7" or "8"
    QString TNCStopBits;     // "1" or "2"
    quint8 TNCCommPort = 0;  // 1..10; 0 before the TNC was ever opened
    TncPower TNCPower = TncPower::NotSet;
    SpotSource source = SpotSource::NotChosen;
    bool convertToHex = false;  // kept for the file's sake; it changes nothing
    TncHandshaking TNCHandshaking = TncHandshaking::NotSet;
    bool listDxOnly = false;    // written, never restored: the filter is off whenever the window loads
    bool showSpotList = false;  // the main window shows the spot list rather than the band map
    QString tncCommandHex;      // the TNC's command character in hexadecimal, "03" for Ctrl+C
    QString telnetPort;         // as typed
    QString telnetHost;

    // The serial settings text of the TNC port, e.g. "9600,N,8,1".
    QString TNCSettings() const;
    // What choosing the TNC as the source selects: 9600 baud, no parity, 8 data bits, 1 stop bit, RTS
    // handshaking and Ctrl+C as the command character. Port and power line stay as they are.
    void selectTncDefaults();
};

// How far a read of "PackSpot.txt" came.
struct PackSpotRead {
    // Failed when the file is missing or broken, or names a TNC port above 10.
    Status status;
    // Every item was read, only the TNC port is above 10: what comes before the port in the window's
    // order of applying the settings still applies.
    bool portOutOfRange = false;

    explicit operator bool() const { return status.isOk(); }
};

// Reads the fourteen items in order straight into `settings`. A missing or ill-typed item fails the read,
// the items before it keeping their new values; so does a TNC port above 10, all items read. A port of 0
// (the TNC never opened) is no failure, so a saved Telnet or AGW link still opens.
PackSpotRead readPackSpotSettings(const QString& path, PackSpotSettings& settings);
// Rewrites the file whole, one value per line.
Status writePackSpotSettings(const QString& path, const PackSpotSettings& settings);
