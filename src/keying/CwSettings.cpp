#include "keying/CwSettings.h"

#include <cmath>

#include "platform/Numbers.h"
#include "platform/SequentialFile.h"

std::optional<CwSettings> readCwSettings(const QString& path) {
    std::optional<SequentialReader> in = SequentialReader::fromReadableFile(path);
    if (!in) return std::nullopt;
    CwSettings settings;
    try {
        for (size_t i = 0; i < 8; ++i) settings.messages[i] = in->text();
        const QString f9 = in->text();
        settings.messages[8] = f9.isEmpty() ? QStringLiteral("VVV DE ") : f9;
        settings.portNumber = in->text();
        settings.speed = in->text();
        settings.f10Message = in->text();
        settings.f11Message = in->text();
        settings.wordSpace = in->text();
        settings.keyer = Keyer(in->byte());
        settings.printerPortAddress = in->text();
        settings.echoOnMainWindow = std::lround(in->number()) != 0;
        settings.repeatPause = in->text();
        if (const std::optional<double> seconds = toNumber(*settings.repeatPause))
            settings.repeatIntervalMs = int(std::lround(*seconds * 1000));
    } catch (const SequentialError&) {
        // What was read before the bad item stands.
    }
    return settings;
}
