#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <chrono>

#include "platform/Status.h"

// The samples of a PCM wave file (RIFF/WAVE) and the format they play in.
struct WaveFile {
    // Minutes of CD-quality stereo: far beyond any voice message or prompt, far below what would stall.
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

    QAudioFormat format;
    QByteArray samples;  // whole frames only

    std::chrono::milliseconds length() const;

    // Reads the format and the samples of a wave file's bytes. Anything but PCM samples of 8, 16, 24 or
    // 32 bits fails with a text saying what the file holds instead. 24-bit samples come back widened to
    // 32 bits, as the sound output takes no 24-bit samples.
    static Status read(const QByteArray& bytes, WaveFile& wave);
};
