#pragma once

#include <QString>
#include <optional>

#include "keying/KeyingLine.h"

class ParallelPort;

// A printer port's base address as the keying windows take it: "&H378" in hexadecimal after "&H",
// otherwise decimal ("888"). Nothing for a text that gives no port address.
std::optional<int> printerBaseAddress(const QString& text);
// What keying says of an address box whose text gives no port address.
Status notAPortAddress(const QString& text);

// Keys the printer port: its control register takes 3 for key down and 2 for key up.
class PrinterKeyingLine final : public KeyingLine {
public:
    static constexpr quint8 kKeyed = 3;
    static constexpr quint8 kReleased = 2;

    explicit PrinterKeyingLine(ParallelPort& port) : port_(port) {}

    // Takes the address box's text; a text that gives no address makes every key-down fail.
    void setAddress(const QString& addressText);

    Status keyDown() override { return write(kKeyed); }
    Status keyUp() override { return write(kReleased); }

private:
    Status write(quint8 value);

    ParallelPort& port_;
    QString addressText_;
    std::optional<int> baseAddress_;
};
