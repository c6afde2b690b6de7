#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

// The bytes of wave files, as recorders write them, for tests.
namespace WaveBytes {

inline QByteArray le16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}
inline QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A chunk: its name, the size it states (its body's unless given) and its body, padded to an even length.
inline QByteArray chunk(const char* id, const QByteArray& body, qint64 statedSize = -1) {
    QByteArray bytes = QByteArray(id, 4) + le32(quint32(statedSize < 0 ? body.size() : statedSize)) + body;
    if (body.size() % 2) bytes += '\0';
    return bytes;
}

struct Format {
    quint16 code = 1;  // PCM
    quint16 channels = 1;
    quint32 rate = 8000;
    quint16 bits = 16;
    int blockAlign = -1;  // channels x bits / 8 unless given
};

// The 16 bytes of a format chunk's body.
inline QByteArray formatBody(const Format& f) {
    const quint16 blockAlign = f.blockAlign < 0 ? quint16(f.channels * f.bits / 8) : quint16(f.blockAlign);
    return le16(f.code) + le16(f.channels) + le32(f.rate) + le32(f.rate * blockAlign) + le16(blockAlign) +
           le16(f.bits);
}

inline QByteArray riffWave(const QByteArray& chunks) {
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

inline QByteArray pcmWave(const Format& format, const QByteArray& samples) {
    return riffWave(chunk("fmt ", formatBody(format)) + chunk("data", samples));
}

struct Tone {
    int hertz;
    int milliseconds;
};

// Sine tones one after another, as 16-bit mono samples at `rate`, at half the full scale.
inline QByteArray toneSamples(int rate, std::initializer_list<Tone> tones) {
    QByteArray samples;
    for (const Tone& tone : tones) {
        const int count = rate * tone.milliseconds / 1000;
        for (int i = 0; i < count; ++i)
            samples += le16(quint16(qint16(16384 * std::sin(2 * std::numbers::pi * tone.hertz * i / rate))));
    }
    return samples;
}

}  // namespace WaveBytes
