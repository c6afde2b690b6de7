#include "keying/VoiceKeyerSettings.h"

#include <cmath>

#include "platform/Numbers.h"
#include "platform/SequentialFile.h"

std::optional<VoiceKeyerSettings> readVoiceKeyerSettings(const QString& path) {
    std::optional<SequentialReader> in = SequentialReader::fromReadableFile(path);
    if (!in) return std::nullopt;
    VoiceKeyerSettings settings;
    try {
        for (std::optional<QString>& message : settings.messages) message = in->text();
        settings.portNumber = in->text();
        const double line = in->number();
        if (line == 0)
            settings.pushToTalkLine = PushToTalkLine::Rts;
        else if (line == 1)
            settings.pushToTalkLine = PushToTalkLine::Dtr;
        else if (line == 2)
            settings.pushToTalkLine = PushToTalkLine::PrinterPort;
        settings.repeatPause = in->text();
        const std::optional<double> seconds = toNumber(*settings.repeatPause);
        if (!seconds) return settings;
        settings.repeatIntervalMs = int(std::lround(*seconds * 1000));
        settings.printerPortAddress = in->text();
    } catch (const SequentialError&) {
        // What was read before the bad item stands.
    }
    return settings;
}
