/*
 * Loads and stores the keyer settings as a sequential file whose items carry no names, so the
 * reads and writes below must keep the same order and kinds.
 */
#include "keying/WinkeySettings.h"

#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"

Status readWinkeySettings(const QString& path, WinkeySettings& s) {
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        s.WkComPort = in.byte();
        s.speed = in.text();
        s.weight = in.text();
        s.leadIn = in.text();
        s.tail = in.text();
        s.ratio = in.text();
        // A shorter file may end here or after the pin value; what is not read keeps the caller's
        // value, such as pin 6 and mode 0 in a fresh WinkeySettings.
        if (in.atEnd()) return Status::ok();
        s.WkPinConfig = in.byte();
        if (in.atEnd()) return Status::ok();
        s.WkModeByte = in.byte();
    } catch (const SequentialError& e) {
        return Status::failed(QString::fromStdString(e.what()));
    }
    return Status::ok();
}

Status writeWinkeySettings(const QString& path, const WinkeySettings& s) {
    SequentialWriter out;
    out.numberLine(s.WkComPort)
        .textLine(s.speed)
        .textLine(s.weight)
        .textLine(s.leadIn)
        .textLine(s.tail)
        .textLine(s.ratio)
        .numberLine(s.WkPinConfig)
        .numberLine(s.WkModeByte);
    return TextFiles::writeBytes(path, out.bytes());
}
