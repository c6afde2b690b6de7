#pragma once

#include <QByteArray>
#include <QString>

// Conversions between bytes and the hexadecimal and BCD texts through which binary rig frames are
// built, cut apart and shown. Hexadecimal text is upper case, two digits a byte, high nibble first.

// One hexadecimal digit of 0 to 15.
QChar NibbleToHex(int nibble);
// "03 1B " for the bytes 03 1B: a blank after every byte.
QString BytesToHex(const QByteArray& bytes);
// "031B" for the bytes 03 1B.
QString BytesToHexPacked(const QByteArray& bytes);

// Pairs at characters 1-2, 4-5, 7-8, ... (whatever stands between them is skipped unseen); a lone last
// digit is a byte of its own value. Any pair that is not hexadecimal makes the whole result empty.
QByteArray SpacedHexToBytes(const QString& text);
// The same for pairs written without separators.
QByteArray PackedHexToBytes(const QString& text);

// MHz text of 8 BCD digits in units of 10 Hz, leading zeros of the MHz dropped: "01402500" is "14.02500",
// "00050000" is ".50000".
QString FormatBcdFreq(const QString& digits);
// MHz text of 10 digits in Hz, the first four the MHz: "0014025000" is "14.025000".
QString FormatIcomFreq(const QString& digits);
