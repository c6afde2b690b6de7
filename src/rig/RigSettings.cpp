/*
 * Loads and saves the rig settings as a plain list of values, and formats the baud rate and serial
 * settings text. The file carries no item names, so loadRigSettings and saveRigSettings must keep
 * the same order; an item added to one needs its place in the other and in the count that
 * complete() tests.
 */
#include "rig/RigSettings.h"

#include "platform/PlainChars.h"
#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"

namespace {
constexpr int kBaudWidth = 5;

// One value a line: a line break typed or pasted into a command would split its item.
QString oneLine(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}
}  // namespace

QString RigSettings::baudRate() const {
    return withoutTrailingSpaces(RigBaud);
}

QString RigSettings::paddedBaud(const QString& rate) {
    // "9600" becomes "9600 "; the last argument cuts a longer text to its first five characters.
    return rate.leftJustified(kBaudWidth, u' ', true);
}

QString RigSettings::serialSettingsText() const {
    return baudRate() + u',' + RigParity + u',' + RigDataBits + u',' + RigStopBits;
}

RigSettingsLoad loadRigSettings(const QString& path, RigSettings& s) {
    RigSettingsLoad load;
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        // The value is read before this runs, so a read that throws leaves both the setting and
        // the count untouched.
        const auto take = [&load](auto value, auto& into) {
            into = value;
            ++load.itemsRead;
        };
        take(RigSettings::paddedBaud(in.text()), s.RigBaud);
        take(in.text().left(1), s.RigParity);
        take(in.text().left(1), s.RigDataBits);
        take(in.text().left(1), s.RigStopBits);
        take(in.text(), s.readModeCommand);
        take(in.text(), s.readFrequencyCommand);
        take(in.text(), s.RigSettingsText);
        take(in.byte(), s.RigCommPort);
        take(in.text(), s.RigPower);
        take(in.text(), s.RigPollRate);
        take(in.text(), s.RigType);
        take(in.number() != 0, s.convertToHex);
        take(in.number() != 0, s.useFrequency);
        const double modeBy = in.number();
        // Checked as a double before the cast, so 2.5 is refused rather than turned into 2. A
        // refused number still counts as an item read.
        if (modeBy == 1 || modeBy == 2 || modeBy == 3) s.modeBy = static_cast<ModeBy>(int(modeBy));
        ++load.itemsRead;
    } catch (const SequentialError& e) {
        load.status = Status::failed(QString::fromStdString(e.what()));
    }
    return load;
}

Status saveRigSettings(const QString& path, const RigSettings& s) {
    SequentialWriter out;
    out.textLine(s.RigBaud)
        .textLine(s.RigParity)
        .textLine(s.RigDataBits)
        .textLine(s.RigStopBits)
        .textLine(oneLine(s.readModeCommand))
        .textLine(oneLine(s.readFrequencyCommand))
        .textLine(s.RigSettingsText)
        .numberLine(s.RigCommPort)
        .textLine(s.RigPower)
        .textLine(s.RigPollRate)
        .textLine(s.RigType)
        .numberLine(s.convertToHex ? 1 : 0)
        .numberLine(s.useFrequency ? 1 : 0)
        .numberLine(static_cast<int>(s.modeBy));
    // The text is gathered in memory first and written in one call.
    return TextFiles::writeBytes(path, out.bytes());
}
