#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Small readers of reply fields shared by the protocol parsers. A field is taken only when it is whole
// and well formed; anything else gives nothing, and the parser leaves its values alone.
namespace ReplyFields {

// A run of decimal digits only (no sign, blank or point), as the rigs send their frequencies.
std::optional<qint64> decimalDigits(QByteArrayView field);
// Hexadecimal digits only.
std::optional<qint64> hexDigits(QStringView field);
// A MHz text of digits and one point, as the BCD helpers make it ("14.025000", ".50000").
std::optional<double> megahertzText(const QString& text);
// A frequency in Hz as MHz, rounded to 10 Hz.
float hzToMhz(qint64 hz);
// A count of 10 Hz steps as MHz.
float tenHzToMhz(qint64 tenHz);

}  // namespace ReplyFields
