/*
 * Checks the bytes of a wave file held in memory and takes from them the play format and the
 * samples. The reader walks the chunks, keeping views of the first format and data chunk, then
 * checks the format fields before it cuts the samples to whole frames. The result is written after
 * the last check, so a failed read leaves the caller's wave as it was. The playing time is worked
 * out from the stored format and samples alone.
 */
#include "platform/WaveFile.h"

#include <QByteArrayView>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace {

constexpr quint16 kPcm = 1;
constexpr quint16 kExtensible = 0xFFFE;
constexpr qsizetype kFormatSize = 16;
// In an extensible format chunk, the sub-format's identifier begins with the format code.
constexpr qsizetype kSubFormatAt = 24;
constexpr quint32 kMaxRate = 384000;

quint16 u16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}
quint32 u32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// Puts the three bytes above a zero low byte, in little-endian order: 01 02 03 becomes 00 01 02
// 03. The value is multiplied by 256, which keeps its sign and its share of full scale.
QByteArray widen24To32(QByteArrayView samples) {
    QByteArray wide(samples.size() / 3 * 4, '\0');
    for (qsizetype in = 0, out = 0; in + 3 <= samples.size(); in += 3, out += 4)
        std::copy_n(samples.data() + in, 3, wide.data() + out + 1);
    return wide;
}

Status failed(const char* why) {
    return Status::failed(QString::fromLatin1(why));
}

}  // namespace

std::chrono::milliseconds WaveFile::length() const {
    // Parts of a millisecond are dropped; 176400 bytes of 16-bit stereo at 44100 Hz give 1000 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::microseconds(format.durationForBytes(samples.size())));
}

Status WaveFile::read(const QByteArray& bytes, WaveFile& wave) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || QByteArrayView(bytes).sliced(8, 4) != "WAVE")
        return failed("it is not a RIFF/WAVE file");
    std::optional<QByteArrayView> format;
    std::optional<QByteArrayView> data;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArrayView id = QByteArrayView(bytes).sliced(at, 4);
        // A recording cut off before its end keeps the samples it has.
        const qsizetype size = std::min<qint64>(u32(bytes, at + 4), bytes.size() - at - 8);
        const QByteArrayView body = QByteArrayView(bytes).sliced(at + 8, size);
        if (id == "fmt " && !format) format = body;
        if (id == "data" && !data) data = body;
        // Chunks start at even offsets, so an odd body is followed by a pad byte: a size of 5
        // moves on by 14.
        at += 8 + size + (size & 1);
    }
    if (!format || format->size() < kFormatSize) return failed("it has no format chunk");

    quint16 code = u16(*format, 0);
    if (code == kExtensible && format->size() >= kSubFormatAt + 2) code = u16(*format, kSubFormatAt);
    if (code != kPcm)
        return Status::failed(QStringLiteral("its samples are of format %1, not PCM").arg(code));
    const quint16 channels = u16(*format, 2);
    const quint32 rate = u32(*format, 4);
    const quint16 blockAlign = u16(*format, 12);
    const quint16 bits = u16(*format, 14);
    if (channels == 0 || rate == 0 || rate > kMaxRate)
        return Status::failed(QStringLiteral("it gives %1 channels at %2 Hz").arg(channels).arg(rate));
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Status::failed(QStringLiteral("its samples have %1 bits, not 8, 16, 24 or 32").arg(bits));
    // Two channels of 24 bits need 6 bytes. As channels and bits are not zero here, passing this
    // check also means blockAlign is at least 1, which the remainder taken below needs.
    if (blockAlign != channels * bits / 8)
        return Status::failed(QStringLiteral("its frames of %1 bytes do not hold %2 channels of %3 bits")
                                  .arg(blockAlign)
                                  .arg(channels)
                                  .arg(bits));
    if (!data || data->size() < blockAlign) return failed("it holds no samples");

    // Drops a frame cut short at the end: 1003 bytes in frames of 4 leave 1000.
    const QByteArrayView frames = data->first(data->size() - data->size() % blockAlign);
    wave.format.setSampleRate(int(rate));
    wave.format.setChannelCount(channels);
    // 8-bit samples are unsigned in wave files, the wider ones signed.
    wave.format.setSampleFormat(bits == 8    ? QAudioFormat::UInt8
                                : bits == 16 ? QAudioFormat::Int16
                                             : QAudioFormat::Int32);
    wave.samples = bits == 24 ? widen24To32(frames) : frames.toByteArray();
    return Status::ok();
}
