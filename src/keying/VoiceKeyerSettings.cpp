/*
 * Moves the voice keyer's settings between optional items and a text file that holds them one
 * after another in a fixed order. Reader and writer must keep the same order, since an item is
 * known only by its position.
 */
#include "keying/VoiceKeyerSettings.h"

#include <cmath>

#include "platform/Numbers.h"
#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"

std::optional<VoiceKeyerSettings> readVoiceKeyerSettings(const QString& path) {
    std::optional<SequentialReader> in = SequentialReader::fromReadableFile(path);
    if (!in) return std::nullopt;
    VoiceKeyerSettings settings;
    try {
        for (std::optional<QString>& message : settings.messages) message = in->text();
        settings.portNumber = in->text();
        const double line = in->number();
        // Another number, such as 3, leaves the line unset, but reading goes on with the pause.
        if (line == 0)
            settings.pushToTalkLine = PushToTalkLine::Rts;
        else if (line == 1)
            settings.pushToTalkLine = PushToTalkLine::Dtr;
        else if (line == 2)
            settings.pushToTalkLine = PushToTalkLine::PrinterPort;
        settings.repeatPause = in->text();
        const std::optional<double> seconds = toNumber(*settings.repeatPause);
        // The printer address comes after the pause, so it stays unread here.
        if (!seconds) return settings;
        // A pause of "2.5" gives 2500.
        settings.repeatIntervalMs = int(std::lround(*seconds * 1000));
        settings.printerPortAddress = in->text();
    } catch (const SequentialError&) {
        // What was read before the bad item stands.
    }
    return settings;
}

Status writeVoiceKeyerSettings(const QString& path, const VoiceKeyerSettings& s) {
    SequentialWriter out;
    for (const std::optional<QString>& message : s.messages)
        out.textLine(message.value_or(QString()).trimmed());
    // The line is stored as its enum number, so DTR is written as 1.
    out.textLine(s.portNumber.value_or(QString()))
        .numberLine(double(s.pushToTalkLine.value_or(PushToTalkLine::Rts)))
        .textLine(s.repeatPause.value_or(QString()))
        .textLine(s.printerPortAddress.value_or(QString()));
    return TextFiles::writeBytes(path, out.bytes());
}
