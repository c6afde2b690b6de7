#pragma once

#include <QString>
#include <optional>

// A TCP port as typed or configured: a whole number from 1 to 65535, blanks around it aside; nothing
// for any other text.
inline std::optional<quint16> tcpPortOf(const QString& text) {
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535) return std::nullopt;
    return quint16(port);
}
