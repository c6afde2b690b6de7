/*
 * Takes Icom replies apart and builds the frames that set frequency and mode. Both parsers run
 * over forEachFrame, which finds complete frames among echoes and fragments and lets the callback
 * end the search. They change the reading only when a fitting frame turns up. The two builders
 * take the rig's address from the configured read-frequency command, so that text has to be valid
 * before anything can be set.
 */
#include "rig/IcomCiv.h"

#include "rig/FrameDigits.h"
#include "rig/HexText.h"
#include "rig/ReplyFields.h"

namespace {

// Cast to char to compare equal with reply bytes: where char is signed, a byte FE is negative and
// would never equal the integer 0xFE.
constexpr char kPreamble = char(0xFE);
constexpr char kEnd = char(0xFD);

int frequencyBytes(RigModel model) {
    return model == RigModel::Icom735 ? 4 : 5;
}

// Calls `frame` with the command byte and data of every complete frame of the reply. After the two FE
// the two address bytes are passed over unseen; a frame cut short by the end of the reply is dropped.
template <class OnFrame>
void forEachFrame(QByteArrayView reply, OnFrame frame) {
    enum class Seen { Nothing, FirstPreamble, Preamble, Data };
    Seen seen = Seen::Nothing;
    qsizetype commandAt = 0;
    for (qsizetype i = 0; i < reply.size(); ++i) {
        const char b = reply[i];
        switch (seen) {
            case Seen::Nothing:
                if (b == kPreamble) seen = Seen::FirstPreamble;
                break;
            case Seen::FirstPreamble:
                seen = b == kPreamble ? Seen::Preamble : Seen::Nothing;
                break;
            case Seen::Preamble:
                // `i` stands on the first address byte, so this lands on the command. In FE FE 64
                // E0 03 FD it goes from 2 to 4, and the FD at 5 then gives command 03 with no
                // data.
                i += 2;  // the addresses
                if (i >= reply.size()) return;
                commandAt = i;
                seen = Seen::Data;
                break;
            case Seen::Data:
                if (b == kPreamble) {  // a frame cut short by the next one
                    seen = Seen::FirstPreamble;
                } else if (b == kEnd) {
                    if (!frame(reply[commandAt], reply.sliced(commandAt + 1, i - commandAt - 1))) return;
                    seen = Seen::Nothing;
                }
                break;
        }
    }
}

}  // namespace

void ParseIcomFreq(QByteArrayView reply, RigModel model, RigReading& reading) {
    // The pairs least significant first; the last complete frame counts.
    QString digits;
    forEachFrame(reply, [&](char command, QByteArrayView data) {
        // The length test also drops the echoed request, which carries command 03 but no data.
        if (command != 0x03 || data.size() != frequencyBytes(model)) return true;
        for (char b : data)
            if ((static_cast<unsigned char>(b) & 0x0F) > 9 || static_cast<unsigned char>(b) >> 4 > 9)
                return true;
        digits.clear();
        // Data 00 50 02 14 00 is read from the back into "0014025000", which is 14.025 MHz.
        for (qsizetype k = data.size() - 1; k >= 0; --k)
            digits += BytesToHexPacked(data.sliced(k, 1).toByteArray());
        return true;
    });
    if (digits.isEmpty()) return;
    // The 735 has only eight digits: "14025000" comes out as "1402.5000", hence the division by
    // 100 below.
    const std::optional<double> mhz = ReplyFields::megahertzText(FormatIcomFreq(digits));
    if (!mhz) return;
    // The 735's four pairs count Hz from the units of the text's thousands.
    reading.PolledFrequency = static_cast<float>(model == RigModel::Icom735 ? *mhz / 100 : *mhz);
}

void ParseIcomMode(QByteArrayView reply, RigReading& reading) {
    forEachFrame(reply, [&](char command, QByteArrayView data) {
        if (command != 0x04 || data.isEmpty()) return true;
        reading.PolledMode = data[0] == 0x03 ? QStringLiteral("CW") : QStringLiteral("PH");
        // Unlike the frequency, the first frame with data decides, and the search ends.
        return false;
    });
}

std::optional<QByteArray> icomAddress(const RigReadCommands& commands) {
    const QByteArray address = PackedHexToBytes(commands.frequency.mid(6, 2));
    // The length is tested too because a lone digit converts to a byte: "FE FE 6" would otherwise
    // give address 06.
    if (commands.frequency.size() < 8 || address.size() != 1) return std::nullopt;
    return address;
}

std::optional<QByteArray> icomFrequencyFrame(RigModel model, const RigReadCommands& commands, float mhz) {
    const std::optional<QByteArray> address = icomAddress(commands);
    const int pairs = frequencyBytes(model);
    // Ten digits of Hz, or eight for the 735, which therefore cannot be sent 100 MHz or more.
    const std::optional<QByteArray> digits = frameDigits(mhz, 6, 2 * pairs);
    if (!address || !digits) return std::nullopt;
    QByteArray frame = QByteArray(2, kPreamble) + *address + "\xE0\x05";
    for (int k = pairs - 1; k >= 0; --k)
        frame += PackedHexToBytes(QString::fromLatin1(digits->mid(2 * k, 2)));
    return frame + kEnd;
}

QByteArray icomModeFrame(const RigReadCommands& commands, const QString& mode) {
    // The codes are single chars, not strings, because LSB is 00 and a zero byte would end a C
    // string. "PH" has no entry; it must be LSB or USB by now.
    static const std::pair<const char*, char> codes[] = {
        {"CW", 0x03}, {"LSB", 0x00},  {"USB", 0x01},  {"AM", 0x02},
        {"FM", 0x05}, {"RTTY", 0x04}, {"CW-R", 0x07}, {"RTTY-R", 0x08},
    };
    const std::optional<QByteArray> address = icomAddress(commands);
    if (!address) return {};
    for (const auto& [name, code] : codes)
        if (mode == QLatin1String(name))
            return QByteArray(2, kPreamble) + *address + "\xE0\x06" + code + kEnd;
    return {};
}
