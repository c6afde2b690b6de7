/*
 * Reads and writes the CW settings as one fixed sequence of items. Items are told apart by
 * position alone, so readCwSettings and writeCwSettings must keep the same order: nine messages,
 * port, speed, F10, F11 and so on. Reading fills a CwSettings whose members start as nullopt, and
 * a text item that stays so was not read.
 */
#include "keying/CwSettings.h"

#include <cmath>

#include "platform/Numbers.h"
#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"

namespace {

Keyer keyerOfStoredNumber(quint8 stored) {
    // A byte that matches no enumerator leaves the switch and ends at None below.
    switch (Keyer(stored)) {
        case Keyer::None:
        case Keyer::SerialRts:
        case Keyer::SerialDtr:
        case Keyer::PrinterPort:
        case Keyer::WinKey:
            return Keyer(stored);
    }
    return Keyer::None;
}

}  // namespace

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
        settings.keyer = keyerOfStoredNumber(in->byte());
        settings.printerPortAddress = in->text();
        settings.echoOnMainWindow = std::lround(in->number()) != 0;
        settings.repeatPause = in->text();
        // "1.5" gives 1500 ms. Text that is no number stays in repeatPause with repeatIntervalMs
        // unset, which is how a caller can tell the two apart.
        if (const std::optional<double> seconds = toNumber(*settings.repeatPause))
            settings.repeatIntervalMs = int(std::lround(*seconds * 1000));
    } catch (const SequentialError&) {
        // What was read before the bad item stands.
    }
    return settings;
}

Status writeCwSettings(const QString& path, const CwSettings& s) {
    SequentialWriter out;
    for (const std::optional<QString>& message : s.messages) out.textLine(message.value_or(QString()));
    out.textLine(s.portNumber.value_or(QString()))
        .textLine(s.speed.value_or(QString()))
        .textLine(s.f10Message.value_or(QString()))
        .textLine(s.f11Message.value_or(QString()))
        .textLine(s.wordSpace.value_or(QString()))
        .numberLine(double(s.keyer.value_or(Keyer::None)))
        .textLine(s.printerPortAddress.value_or(QString()))
        .numberLine(s.echoOnMainWindow.value_or(false) ? 1 : 0)
        .textLine(s.repeatPause.value_or(QString()));
    // The items are gathered in memory first, so the file is written in one call.
    return TextFiles::writeBytes(path, out.bytes());
}
