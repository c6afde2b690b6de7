#pragma once

#include <QString>

#include "platform/Status.h"

// The eight values of "WK.txt", in file order (the order is the format). The boxes are kept as text.
struct WinkeySettings {
    quint8 WkComPort = 0;
    QString speed;
    QString weight;
    QString leadIn;
    QString tail;
    QString ratio;
    quint8 WkPinConfig = 6;  // "Tone"
    quint8 WkModeByte = 0;   // "Iambic B"
};

inline constexpr char kWinkeySettingsFile[] = "WK.txt";

// Reads the items in order into `settings`. A file of six items keeps the pin and mode values it was given.
// On a failure the items read before the failing one keep their new values.
Status readWinkeySettings(const QString& path, WinkeySettings& settings);
// Rewrites the file whole, one value per line.
Status writeWinkeySettings(const QString& path, const WinkeySettings& settings);
