#pragma once

#include <QByteArray>
#include <QString>

#include "rig/HexText.h"

// Bytes written the way the protocol documents write them: "FE FE 64 E0 03 FD".
inline QByteArray bytesOf(const char* spacedHex) {
    return QByteArray::fromHex(QByteArray(spacedHex).replace(' ', ""));
}
inline std::string hexOf(const QByteArray& bytes) {
    return BytesToHex(bytes).trimmed().toStdString();
}
