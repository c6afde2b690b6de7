/*
 * Checks what QtWavePlayer reports when a file cannot be opened and when one can. The list of
 * output devices is handed in as a function, so no sound hardware is needed: an empty list means
 * no output, and a default QAudioDevice is enough to open a file. None of the tests gets as far as
 * playing.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/QtWavePlayer.h"
#include "platform/TextFiles.h"
#include "support/WaveBytes.h"

TEST(QtWavePlayer, WithoutASoundOutputNothingOpensAndTheReasonIsClear) {
    QtWavePlayer player(nullptr, [] { return QList<QAudioDevice>(); });
    const Status opened = player.open(QStringLiteral("CQ.wav"));
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.description().contains(QStringLiteral("No sound output")))
        << opened.description().toStdString();
    EXPECT_TRUE(opened.description().contains(QStringLiteral("CQ.wav")));
    EXPECT_FALSE(player.play());
    EXPECT_EQ(player.mode(), WavePlayer::kStopped);
    // Closing and stopping with nothing open must leave the mode at stopped.
    player.close();
    player.stop();
    EXPECT_EQ(player.mode(), WavePlayer::kStopped);
}

TEST(QtWavePlayer, AMissingFileIsNamedInTheFailure) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("F1.wav"));
    // One device is listed so that opening gets past the check for an output and fails on the
    // file.
    QtWavePlayer player(nullptr, [] { return QList<QAudioDevice>{QAudioDevice()}; });
    const Status opened = player.open(missing);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.description(), QStringLiteral("The wave file \"%1\" was not found.").arg(missing));
    EXPECT_EQ(player.mode(), WavePlayer::kStopped);
}

TEST(QtWavePlayer, AFileItCannotPlayIsRefusedSayingWhyAndTheOpenedOneTellsItsLength) {
    QTemporaryDir dir;
    const QString notAWave = dir.filePath(QStringLiteral("F2.wav"));
    const QString message = dir.filePath(QStringLiteral("F1.wav"));
    // The name ends in .wav, so the refusal has to come from the content, which does not begin
    // with RIFF.
    ASSERT_TRUE(TextFiles::writeBytes(notAWave, "ID3 and then an MP3 file"));
    // The tone lasts 1500 ms, the length expected below.
    ASSERT_TRUE(TextFiles::writeBytes(
        message, WaveBytes::pcmWave({.rate = 22050}, WaveBytes::toneSamples(22050, {{500, 1500}}))));
    QtWavePlayer player(nullptr, [] { return QList<QAudioDevice>{QAudioDevice()}; });

    const Status refused = player.open(notAWave);
    ASSERT_FALSE(refused);
    EXPECT_EQ(
        refused.description(),
        QStringLiteral("The wave file \"%1\" cannot be played: it is not a RIFF/WAVE file.").arg(notAWave));
    EXPECT_EQ(player.length(), std::chrono::milliseconds(0));
    EXPECT_FALSE(player.play());

    // The same player is used again: a refused file must not keep it from opening a good one.
    ASSERT_TRUE(player.open(message));
    EXPECT_EQ(player.length(), std::chrono::milliseconds(1500));
    EXPECT_EQ(player.mode(), WavePlayer::kStopped) << "opened, not yet played";
    player.close();
    EXPECT_EQ(player.length(), std::chrono::milliseconds(0));
}
