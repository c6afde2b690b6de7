/*
 * Reads the printer port's address from text and writes key-down and key-up values to its control
 * register. The address is worked out once, when the text is set, so keying does no parsing. Until
 * a valid one is set, each write returns a failed status without reaching the port.
 */
#include "keying/PrinterKeyingLine.h"

#include <cmath>

#include "platform/Numbers.h"
#include "platform/ParallelPort.h"

std::optional<int> printerBaseAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    std::optional<double> value;
    if (trimmed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const QStringView digits = QStringView(trimmed).mid(2);
        const uint hex = digits.toUInt(&ok, 16);
        // toUInt() accepts a leading plus, so signs are refused here: "&H378" gives 888, "&H+378"
        // nothing.
        if (ok && !digits.startsWith(u'+') && !digits.startsWith(u'-')) value = hex;
    } else {
        value = toNumber(trimmed);
    }
    if (!value) return std::nullopt;
    const double address = std::nearbyint(*value);
    // The control register lies two above the base, and both are 16-bit port addresses.
    if (address < 0 || address > 0xFFFF - 2) return std::nullopt;
    return static_cast<int>(address);
}

Status notAPortAddress(const QString& text) {
    return Status::failed(QStringLiteral("The printer port address \"%1\" is not a port address.").arg(text));
}

void PrinterKeyingLine::setAddress(const QString& addressText) {
    // Kept as typed, for the failure message.
    addressText_ = addressText;
    baseAddress_ = printerBaseAddress(addressText);
}

Status PrinterKeyingLine::write(quint8 value) {
    if (!baseAddress_) return notAPortAddress(addressText_);
    return port_.writeControl(*baseAddress_, value);
}
