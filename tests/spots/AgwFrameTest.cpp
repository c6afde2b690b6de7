/*
 * Checks how packet frames are turned into bytes and cut back out of a byte stream. A single valid
 * sample frame is encoded whole, damaged at a known offset or joined to others before it is fed to
 * a reader. The reader collects bytes with append and hands out a frame from next once it is
 * complete.
 */
#include <gtest/gtest.h>

#include "spots/AgwFrame.h"

namespace {

AgwFrame sample() {
    AgwFrame f;
    f.port = 1;
    f.kind = 'D';
    f.pid = 0xF0;
    f.callFrom = "K1ABC";
    f.callTo = "VE7CC-1";
    f.data = "sh/dx\r";
    return f;
}

}  // namespace

TEST(AgwFrame, HeaderLayout) {
    const QByteArray bytes = sample().encode();
    ASSERT_EQ(bytes.size(), 36 + 6);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[4], 'D');
    EXPECT_EQ(quint8(bytes[6]), 0xF0);
    EXPECT_EQ(bytes.mid(8, 10), QByteArray("K1ABC\0\0\0\0\0", 10));
    EXPECT_EQ(bytes.mid(18, 10), QByteArray("VE7CC-1\0\0\0", 10));
    EXPECT_EQ(bytes.mid(28, 4), QByteArray("\x06\0\0\0", 4));  // little-endian length
    EXPECT_EQ(bytes.mid(36), "sh/dx\r");

    AgwFrame longCall;
    // The field has ten bytes and the last has to stay zero, so nine characters of this call fit.
    longCall.callFrom = "VERYLONGCALL";
    EXPECT_EQ(longCall.encode().mid(8, 10), QByteArray("VERYLONGC\0", 10));
}

TEST(AgwFrameReader, FramesAcrossAndWithinReads) {
    const QByteArray one = sample().encode();
    AgwFrame second = sample();
    second.kind = 'U';
    second.data = QByteArray(300, 'x');
    const QByteArray stream = one + second.encode() + one;

    // Every way of cutting the stream in two gives the same three frames.
    for (qsizetype cut = 0; cut <= stream.size(); cut += 7) {
        // Steps of 7 through the 420 bytes hit both frame borders, at 42 and 378, as well as
        // places inside headers and data.
        AgwFrameReader reader;
        QByteArray kinds;
        reader.append(stream.left(cut));
        while (auto f = reader.next()) kinds.append(f->kind);
        reader.append(stream.mid(cut));
        while (auto f = reader.next()) {
            kinds.append(f->kind);
            EXPECT_EQ(f->callFrom, "K1ABC");
        }
        EXPECT_EQ(kinds, "DUD") << cut;
    }
}

TEST(AgwFrameReader, ACallFieldWithoutItsZeroIsNoCall) {
    QByteArray bytes = sample().encode();
    bytes.replace(8, 10, "ABCDEFGHIJ");
    AgwFrameReader reader;
    reader.append(bytes);
    const std::optional<AgwFrame> f = reader.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->callFrom, "");
    EXPECT_EQ(f->callTo, "VE7CC-1");
}

TEST(AgwFrameReader, AnOversizedFrameBreaksTheStream) {
    AgwFrame big = sample();
    big.data = QByteArray(AgwFrameReader::kMaxDataLength, 'x');
    AgwFrameReader reader;
    reader.append(big.encode());
    EXPECT_TRUE(reader.next());  // the limit itself is allowed

    QByteArray header = sample().encode().left(36);
    // The length now reads 2147483647. The reader has to refuse on the header, without waiting for
    // that much data. The next frame border is then unknown, so a valid frame appended later is
    // not read either.
    header.replace(28, 4, QByteArray("\xff\xff\xff\x7f", 4));
    reader.append(header + sample().encode());
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.broken());
    reader.append(sample().encode());
    EXPECT_FALSE(reader.next());
}
