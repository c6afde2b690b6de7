/*
 * Feeds WAVE files built in memory to WaveFile::read and checks the format and samples it gives,
 * or the reason it refuses. The builders from WaveBytes fill in a plain format by default, and
 * each case changes only the fields it is about. Accepted samples come out as 8-bit unsigned,
 * 16-bit or 32-bit; a refused file must give an exact message and no samples.
 */
#include <gtest/gtest.h>

#include "platform/WaveFile.h"
#include "support/WaveBytes.h"

using namespace WaveBytes;

namespace {

// The length is given explicitly, as elsewhere in these tables where the bytes may hold zeros that
// would end a C string. Six bytes make three 16-bit samples or two 24-bit ones.
const QByteArray kSixBytes("\x01\x02\x03\x04\x05\x06", 6);

}  // namespace

TEST(WaveFile, PcmSamplesAreReadWithTheirFormat) {
    struct Case {
        const char* what;
        QByteArray file;
        QAudioFormat::SampleFormat sampleFormat;
        int channels;
        int rate;
        QByteArray samples;
    };
    QByteArray extensible = formatBody({.channels = 2, .rate = 48000, .bits = 16});
    extensible.replace(0, 2, le16(0xFFFE));
    // The extension is 22 bytes long: 2 for the valid bits, 4 for the speaker mask and 16 for the
    // sub-format. The sub-format's first two bytes hold the real sample code, here 1; the other 14
    // are filler, so the reader must not depend on them.
    extensible += le16(22) + le16(16) + le32(3) + le16(1) + QByteArray(14, 'g');  // PCM sub-format
    for (const Case& c : {
             // In the 24-bit case each little-endian sample gets a zero byte below it: 01 02 03
             // becomes 00 01 02 03, which keeps its level relative to full scale. The three-byte
             // LIST chunk is followed by a pad byte in RIFF, and a reader that did not skip it
             // would miss the format chunk. In the cut-off case the data chunk claims 4000 bytes
             // but holds six; a frame is 2 channels of 2 bytes, so one whole frame of four bytes
             // remains.
             Case{"16-bit mono", pcmWave({.rate = 22050}, kSixBytes), QAudioFormat::Int16, 1, 22050,
                  kSixBytes},
             Case{"8-bit stereo, unsigned", pcmWave({.channels = 2, .bits = 8}, kSixBytes),
                  QAudioFormat::UInt8, 2, 8000, kSixBytes},
             Case{"24-bit, widened to 32", pcmWave({.bits = 24}, kSixBytes), QAudioFormat::Int32, 1, 8000,
                  QByteArray("\0\x01\x02\x03\0\x04\x05\x06", 8)},
             Case{"32-bit", pcmWave({.bits = 32}, kSixBytes + "\x07\x08"), QAudioFormat::Int32, 1, 8000,
                  kSixBytes + "\x07\x08"},
             Case{"extensible, PCM inside",
                  riffWave(chunk("fmt ", extensible) + chunk("data", kSixBytes + "78")), QAudioFormat::Int16,
                  2, 48000, kSixBytes + "78"},
             Case{"other chunks, one of odd length, before and between",
                  riffWave(chunk("LIST", "odd") + chunk("fmt ", formatBody({})) + chunk("fact", "1234") +
                           chunk("data", kSixBytes)),
                  QAudioFormat::Int16, 1, 8000, kSixBytes},
             Case{"a recording cut off: the samples there are, whole frames only",
                  riffWave(chunk("fmt ", formatBody({.channels = 2})) + chunk("data", kSixBytes, 4000)),
                  QAudioFormat::Int16, 2, 8000, kSixBytes.first(4)},
         }) {
        WaveFile wave;
        const Status read = WaveFile::read(c.file, wave);
        ASSERT_TRUE(read) << c.what << ": " << read.description().toStdString();
        EXPECT_EQ(wave.format.sampleFormat(), c.sampleFormat) << c.what;
        EXPECT_EQ(wave.format.channelCount(), c.channels) << c.what;
        EXPECT_EQ(wave.format.sampleRate(), c.rate) << c.what;
        EXPECT_EQ(wave.samples, c.samples) << c.what;
    }
}

TEST(WaveFile, TellsItsLength) {
    WaveFile wave;
    // 24000 frames of 2 channels with 2 bytes each, at 16000 frames a second, last 1.5 seconds.
    ASSERT_TRUE(
        WaveFile::read(pcmWave({.channels = 2, .rate = 16000}, QByteArray(2 * 2 * 24000, '\0')), wave));
    EXPECT_EQ(wave.length(), std::chrono::milliseconds(1500));
    // A wave that was never read has no rate to divide by, and its length must still be zero.
    EXPECT_EQ(WaveFile().length(), std::chrono::milliseconds(0));
}

TEST(WaveFile, WhatCannotBePlayedIsRefusedSayingWhy) {
    struct Case {
        const char* what;
        QByteArray file;
        const char* why;
    };
    QByteArray extensibleFloat = formatBody({.bits = 32});
    extensibleFloat.replace(0, 2, le16(0xFFFE));
    // The same extension with sub-format code 3: the message must name this inner code, not the
    // outer 0xFFFE.
    extensibleFloat += le16(22) + le16(32) + le32(4) + le16(3) + QByteArray(14, 'g');
    for (const Case& c : {
             // A format chunk of 12 bytes is too short for the 16 of the basic fields and counts
             // as none. Code 0x55 appears in decimal, as 85. Two channels of 16 bits need frames
             // of 4 bytes, so a frame size of 2 contradicts them.
             Case{"an MP3 file", QByteArray("ID3\x04\0\0\0\0\0\0", 10) + kSixBytes,
                  "it is not a RIFF/WAVE file"},
             Case{"a RIFF file of another kind", "RIFF" + le32(4) + "AVI ", "it is not a RIFF/WAVE file"},
             Case{"nothing but the RIFF header", riffWave(""), "it has no format chunk"},
             Case{"a format chunk cut short", riffWave(chunk("fmt ", formatBody({}).first(12))),
                  "it has no format chunk"},
             Case{"floating-point samples", pcmWave({.code = 3, .bits = 32}, kSixBytes + "78"),
                  "its samples are of format 3, not PCM"},
             Case{"floating-point samples in an extensible format",
                  riffWave(chunk("fmt ", extensibleFloat) + chunk("data", kSixBytes + "78")),
                  "its samples are of format 3, not PCM"},
             Case{"compressed samples", pcmWave({.code = 0x55, .bits = 0, .blockAlign = 1}, kSixBytes),
                  "its samples are of format 85, not PCM"},
             Case{"no channels", pcmWave({.channels = 0}, kSixBytes), "it gives 0 channels at 8000 Hz"},
             Case{"no rate", pcmWave({.rate = 0}, kSixBytes), "it gives 1 channels at 0 Hz"},
             Case{"12-bit samples", pcmWave({.bits = 12, .blockAlign = 2}, kSixBytes),
                  "its samples have 12 bits, not 8, 16, 24 or 32"},
             Case{"frames that do not fit the channels", pcmWave({.channels = 2, .blockAlign = 2}, kSixBytes),
                  "its frames of 2 bytes do not hold 2 channels of 16 bits"},
             Case{"no data chunk", riffWave(chunk("fmt ", formatBody({}))), "it holds no samples"},
             Case{"an empty data chunk", pcmWave({}, ""), "it holds no samples"},
         }) {
        WaveFile wave;
        const Status read = WaveFile::read(c.file, wave);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.description(), c.why) << c.what;
        EXPECT_TRUE(wave.samples.isEmpty()) << c.what;
    }
}
