/*
 * Reads answers in the two Ten-Tec protocols into a RigReading and builds the frames that set the
 * frequency. The binary parsers check length, first letter and closing CR by position, while the
 * Orion ones search for their marker and so accept bytes in front of it. A reply that fails these
 * checks leaves the earlier reading as it was. Both frame builders take whole Hz from frameUnits
 * and pass on its refusal.
 */
#include "rig/TenTec.h"

#include "rig/FrameDigits.h"
#include "rig/ReplyFields.h"

namespace {
constexpr qsizetype kFrequencyAnswer = 6;     // "A", four bytes, CR
constexpr qsizetype kShortestModeAnswer = 3;  // "M", the mode, CR
}  // namespace

void ParseTenTecFreq(QByteArrayView reply, RigReading& reading) {
    if (reply.size() != kFrequencyAnswer || reply[0] != 'A' || reply.back() != '\r') return;
    quint32 hz = 0;
    // The cast keeps a byte from 0x80 up from being sign-extended over the bytes already shifted
    // in. 00 D6 01 28 gives 0xD60128, or 14025000 Hz.
    for (qsizetype i = 1; i <= 4; ++i) hz = hz << 8 | static_cast<unsigned char>(reply[i]);
    reading.PolledFrequency = ReplyFields::hzToMhz(hz);
}

void ParseTenTecMode(QByteArrayView reply, RigReading& reading) {
    if (reply.size() < kShortestModeAnswer || reply[0] != 'M' || reply.back() != '\r') return;
    switch (static_cast<unsigned char>(reply[1]) & 0x0F) {
        case 0:
        case 1:
        case 2:
        case 4:
            reading.PolledMode = QStringLiteral("PH");
            break;
        case 3:
            reading.PolledMode = QStringLiteral("CW");
            break;
        default:
            break;
    }
}

void ParseOrionFreq(QByteArrayView reply, RigReading& reading) {
    const qsizetype at = reply.indexOf(QByteArrayView("@AF"));
    if (at < 0) return;
    const qsizetype end = reply.indexOf('\r', at);
    if (end < 0) return;
    // The digits lie between the three-character marker and the CR: in "@AF14025000" CR, end is 11
    // and 8 digits are cut out.
    if (const auto hz = ReplyFields::decimalDigits(reply.sliced(at + 3, end - at - 3)))
        reading.PolledFrequency = ReplyFields::hzToMhz(*hz);
}

void ParseOrionMode(QByteArrayView reply, RigReading& reading) {
    const qsizetype at = reply.indexOf(QByteArrayView("@RMM"));
    if (at < 0) return;
    const char code = at + 4 < reply.size() ? reply[at + 4] : ' ';
    reading.PolledMode = (code == '2' || code == '3') ? QStringLiteral("CW") : QStringLiteral("PH");
}

std::optional<QByteArray> tenTecFrequencyFrame(float mhz) {
    const std::optional<qint64> hz = frameUnits(mhz, 6);
    if (!hz || *hz > 0xFFFFFFFFLL) return std::nullopt;
    QByteArray frame("*A");
    for (int shift = 24; shift >= 0; shift -= 8) frame += char((*hz >> shift) & 0xFF);
    return frame + '\r';
}

std::optional<QByteArray> orionFrequencyFrame(float mhz) {
    const std::optional<qint64> hz = frameUnits(mhz, 6);
    if (!hz) return std::nullopt;
    return "*AF" + QByteArray::number(*hz) + '\r';
}
