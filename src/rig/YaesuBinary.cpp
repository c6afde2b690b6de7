/*
 * Decodes the binary answers of Yaesu rigs and builds their five-byte command frames. Replies are
 * first turned into packed hexadecimal text, two characters a byte, so that fields can be cut out
 * by digit, even where one starts in the middle of a byte. The model picks the positions, the unit
 * and the mode codes. The frequency is stored before the mode is looked at, so an unknown mode
 * code still leaves a new frequency with the earlier mode.
 */
#include "rig/YaesuBinary.h"

#include "rig/FrameDigits.h"
#include "rig/HexText.h"
#include "rig/ReplyFields.h"

namespace {

constexpr qsizetype kFiveByteReply = 5;

// An empty result means the code is neither phone nor CW, and the caller then keeps the mode it
// had.
QString phoneOrCw(QChar code) {
    // The low nibble of the record's mode byte.
    if (code == u'2') return QStringLiteral("CW");
    if (code >= u'0' && code <= u'7') return QStringLiteral("PH");
    return {};
}

// The leading decimal digits of a hexadecimal pair, 0 when there are none.
int leadingDecimal(QStringView pair) {
    int value = 0;
    for (QChar c : pair) {
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

void parse757(const QString& hex, RigReading& reading) {
    // Bytes 6 to 9 hold BCD digits least significant first.
    const QString digits = hex.mid(16, 2) + hex.mid(14, 2) + hex.mid(12, 2) + hex.mid(10, 2);
    const auto tenHz = ReplyFields::decimalDigits(digits.toLatin1());
    if (!tenHz) return;
    reading.PolledFrequency = ReplyFields::tenHzToMhz(*tenHz);
    switch (leadingDecimal(QStringView(hex).mid(18, 2))) {
        case 0:
        case 1:
            reading.PolledMode = QStringLiteral("PH");
            break;
        case 2:
        case 3:
            reading.PolledMode = QStringLiteral("CW");
            break;
        case 4:
            reading.PolledMode = QStringLiteral("AM");
            break;
        case 5:
            reading.PolledMode = QStringLiteral("FM");
            break;
        default:
            break;
    }
}

}  // namespace

void ParseYaesuFreqMode(QByteArrayView reply, RigReading& reading) {
    if (reply.size() < kFiveByteReply) return;
    const QString hex = BytesToHexPacked(reply.first(kFiveByteReply).toByteArray());
    if (!ReplyFields::decimalDigits(hex.left(8).toLatin1())) return;  // BCD digits only
    const std::optional<double> mhz = ReplyFields::megahertzText(FormatBcdFreq(hex.left(8)));
    if (!mhz) return;
    reading.PolledFrequency = static_cast<float>(*mhz);
    // The code's two hexadecimal digits read as a decimal number; one holding a letter is no known mode.
    const auto code = ReplyFields::decimalDigits(hex.mid(8, 2).toLatin1());
    if (!code) return;
    // The cases are the hexadecimal digits as written: byte 0x82 arrives as 82, not as 130.
    switch (*code) {
        case 0:
        case 1:
        case 4:
        case 8:
        case 84:
        case 88:
            reading.PolledMode = QStringLiteral("PH");
            break;
        case 2:
        case 3:
        case 82:
        case 83:
            reading.PolledMode = QStringLiteral("CW");
            break;
        default:
            break;
    }
}

qsizetype yaesuStatusRecordLength(RigModel model) {
    // Each length covers the 8 or 10 bytes that ParseYaesuStatus reads.
    switch (model) {
        case RigModel::Yaesu757GXII:
            return 75;
        case RigModel::Yaesu890:
            return 19;
        case RigModel::Yaesu920:
            return 28;  // VFO A and B
        default:
            return 16;
    }
}

void ParseYaesuStatus(QByteArrayView reply, RigModel model, RigReading& reading) {
    // The 757 GX II's frequency and mode end at byte 10, the others' mode at byte 8.
    const qsizetype read = model == RigModel::Yaesu757GXII ? 10 : 8;
    if (reply.size() < read) return;
    const QString hex = BytesToHexPacked(reply.first(read).toByteArray());
    if (model == RigModel::Yaesu757GXII) {
        parse757(hex, reading);
        return;
    }
    // Where the binary frequency stands in the record's hexadecimal image, and its unit.
    struct Field {
        qsizetype from, digits;
        bool hz;
    };
    // Positions count hexadecimal digits, not bytes. The 1000 starts at 3, the low half of byte 2.
    // For the default, "156684" at characters 2 to 7 is 1402500 units of 10 Hz, or 14.025 MHz.
    const Field field = model == RigModel::Yaesu890    ? Field{4, 6, false}
                        : model == RigModel::Yaesu1000 ? Field{3, 6, false}
                        : model == RigModel::Yaesu920  ? Field{2, 8, true}
                                                       : Field{2, 6, false};
    const auto value = ReplyFields::hexDigits(QStringView(hex).mid(field.from, field.digits));
    if (!value) return;
    reading.PolledFrequency = field.hz ? ReplyFields::hzToMhz(*value) : ReplyFields::tenHzToMhz(*value);
    // Eight bytes give 16 characters, so index 15 is the last one, the low half of byte 8.
    const QChar modeCode = hex[15];
    if (model == RigModel::Yaesu920) {
        reading.PolledMode = modeCode == u'1' ? QStringLiteral("CW") : QStringLiteral("PH");
    } else if (const QString mode = phoneOrCw(modeCode); !mode.isEmpty()) {
        reading.PolledMode = mode;
    }
}

std::optional<QByteArray> yaesuFrequencyFrame(RigModel model, float mhz) {
    const std::optional<QByteArray> digits = frameDigits(mhz, 5, 8);
    if (!digits) return std::nullopt;
    if (model == RigModel::Yaesu) return PackedHexToBytes(QString::fromLatin1(*digits + "01"));
    QByteArray reversed;
    // For 14.025 MHz the digits are "01402500". The "Yaesu" type sends 01 40 25 00 01, and the
    // others get the pairs turned round: 00 25 40 01 0A.
    for (int k = 3; k >= 0; --k) reversed += digits->mid(2 * k, 2);
    return PackedHexToBytes(QString::fromLatin1(reversed + "0A"));
}

QByteArray yaesuModeFrame(RigModel model, const QString& mode) {
    struct Code {
        const char* mode;
        const char* fiveByte;  // the "Yaesu" type's frame
        const char* status;    // the status types' frame
    };
    // Each frame is ten hexadecimal digits, five bytes. The mode stands in the first byte of a
    // fiveByte frame and in the fourth of a status frame, and a null marks a mode that family has
    // no code for.
    static const Code codes[] = {
        {"CW", "0200000007", "000000020C"},  {"LSB", "0000000007", "000000000C"},
        {"USB", "0100000007", "000000010C"}, {"AM", "0400000007", "000000040C"},
        {"FM", "0800000007", "000000060C"},  {"RTTY", "0A00000007", "000000080C"},
        {"CW-R", nullptr, "000000030C"},     {"DIG", "0A00000007", nullptr},
        {"PKT", "0C00000007", "0000000A0C"},
    };
    for (const Code& c : codes) {
        if (mode != QLatin1String(c.mode)) continue;
        const char* frame = model == RigModel::Yaesu ? c.fiveByte : c.status;
        return frame ? PackedHexToBytes(QString::fromLatin1(frame)) : QByteArray();
    }
    return {};
}
