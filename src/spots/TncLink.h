#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/SerialPort.h"
#include "platform/Status.h"
#include "spots/LineAssembler.h"
#include "spots/PackSpotSettings.h"

// The link to a packet TNC on a serial port. The spot link's poll reads it every tick; the operator's
// lines and the TNC's command character go out through it. A line the TNC has half sent when the link
// closes is completed by the first text after the next open.
class TncLink {
public:
    static constexpr char kOpenedText[] = "** TNC Serial Port Open **\r\n\r\n";
    static constexpr char kUnableText[] = "** Unable to open TNC Serial Port **\r\n\r\n";
    static constexpr char kInvalidSettingsText[] =
        "The comm port that you selected for DX Spotting is either in use, invalid or the settings that you "
        "have selected are invalid.  Please select another combination or choose None for your DX Spot "
        "selection.";
    static constexpr char kInvalidSettingsTitle[] = "Invalid Comm Settings.";

    // Opens the TNC's port afresh with the settings' port, serial settings, handshaking and power line:
    // both lines low before the open, RTS raised first under RTS handshaking, the power line raised after
    // it. Fails (the port closed) when the port is missing or busy or the settings are refused; a power
    // line the port cannot raise leaves it open, and powerLineFailure() says why.
    Status open(const PackSpotSettings& settings);
    // Why the last open left its power line down; empty when it was raised or none was chosen.
    const QString& powerLineFailure() const { return powerLineFailure_; }
    // Sends what is still queued and closes; nothing when closed.
    void close() { port_.close(); }
    bool isOpen() const { return port_.isOpen(); }
    // For its lost() signal.
    SerialPort& port() { return port_; }

    // The complete lines received since the last read, without their line ends; nothing when closed.
    QStringList readLines();
    // Sends the text followed by a carriage return.
    Status sendLine(const QString& text);
    // Sends the command character that puts the TNC into command mode, given as one or two hexadecimal
    // digits ("03" is Ctrl+C); anything else sends nothing and fails.
    Status sendCommandCharacter(const QString& hexDigits);
    static std::optional<char> commandCharacter(const QString& hexDigits);

private:
    SerialPort port_;
    LineAssembler lines_;
    QString powerLineFailure_;
};
