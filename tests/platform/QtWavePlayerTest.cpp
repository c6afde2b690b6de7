#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/QtWavePlayer.h"

TEST(QtWavePlayer, WithoutASoundOutputNothingOpensAndTheReasonIsClear) {
    QtWavePlayer player(nullptr, [] { return QList<QAudioDevice>(); });
    const Status opened = player.open(QStringLiteral("CQ.wav"));
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.description().contains(QStringLiteral("No sound output")))
        << opened.description().toStdString();
    EXPECT_TRUE(opened.description().contains(QStringLiteral("CQ.wav")));
    EXPECT_FALSE(player.play());
    EXPECT_EQ(player.mode(), WavePlayer::kStopped);
    player.close();
    player.stop();
    EXPECT_EQ(player.mode(), WavePlayer::kStopped);
}

TEST(QtWavePlayer, AMissingFileIsNamedInTheFailure) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("F1.wav"));
    QtWavePlayer player(nullptr, [] { return QList<QAudioDevice>{QAudioDevice()}; });
    const Status opened = player.open(missing);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.description(), QStringLiteral("The wave file \"%1\" was not found.").arg(missing));
    EXPECT_EQ(player.mode(), WavePlayer::kStopped);
}
