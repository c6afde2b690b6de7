#pragma once

#include <QString>

#include "platform/Status.h"

// How far the voice prompts guide the operator through the entry line; the numbers are those stored.
enum class VoiceNavigation : quint8 { Off = 0, CallOnly = 1, AllDataFields = 2 };

// The seventeen values of "TarnelPrf.txt", in file order (the order is the format).
struct StationPreferences {
    QString StationCall;
    QString StationSPC;
    float UtcOffsetHours = 0;
    QString StationMode;
    QString CurrentBand;
    float OperatingSeconds = 0;
    QString StationCountry;
    QString StationContinent;
    float OwnLongitude = 0;  // degrees, positive west
    float OwnLatitude = 0;
    quint8 FormSizePercent = 0;
    QString LogFilePath;
    QString TransmitterNumber;
    float RefreshInterval = 0;  // milliseconds
    VoiceNavigation NavMode = VoiceNavigation::Off;
    QString RigType;
    bool TaskbarOption = false;  // stored as 1 or 0
};

inline constexpr char kStationPreferencesFile[] = "TarnelPrf.txt";

// Reads the seventeen items in order straight into `prefs`. On a failure the items read before the
// failing one keep their new values and the rest keep their previous ones.
Status readStationPreferences(const QString& path, StationPreferences& prefs);
// Rewrites the file whole, one value per line.
Status writeStationPreferences(const QString& path, const StationPreferences& prefs);
