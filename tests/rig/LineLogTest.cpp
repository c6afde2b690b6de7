/*
 * Feeds short event logs to LineLog::read and checks how many lines count as events, which keyed
 * spans they form and which lines are still keyed at the end. Times come out in milliseconds,
 * counted from the first event.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/LineLog.h"

namespace {

// The temporary folder is deleted on return, so the log has to hold its events in memory by then.
LineLog logOf(const QByteArray& text) {
    QTemporaryDir folder;
    QFile file(folder.filePath("lines.log"));
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    // Closing flushes the text to disk before it is read back.
    file.close();
    return LineLog::read(file.fileName());
}

}  // namespace

TEST(LineLog, SpansRunFromKeyToReleaseInMillisecondsFromTheFirstEvent) {
    const LineLog log = logOf(
        "1000000000 7 RTS 0\n"
        "1010000000 7 RTS 1\n"
        "1070000000 7 RTS 1\n"  // a repeated level changes nothing
        "1080000000 7 DTR 1\n"
        "1130000000 7 RTS 0\n"
        "1190000000 9 PPWCONTROL 3\n"
        "1250000000 9 PPWCONTROL 2\n"
        "1310000000 9 PPWCONTROL 3\n"
        "not an event\n"
        "1320000000 7 CTS 1\n"
        "1330000000 x RTS 1\n");
    // Of eleven lines, three are skipped: the free text, the CTS line and the one with "x" in its
    // second field.
    EXPECT_EQ(log.events().size(), 8u);

    const std::vector<LineSpan> rts = log.spans(LineEvent::Line::Rts);
    ASSERT_EQ(rts.size(), 1u);
    EXPECT_DOUBLE_EQ(rts[0].onMs, 10);
    // (1130000000 - 1000000000) ns is 130 ms.
    EXPECT_DOUBLE_EQ(rts[0].offMs, 130);
    EXPECT_DOUBLE_EQ(rts[0].durationMs(), 120);

    const std::vector<LineSpan> printer = log.spans(LineEvent::Line::PrinterControl);
    ASSERT_EQ(printer.size(), 1u);
    // Keyed by 3 at 190 ms and released by 2 at 250 ms; the later 3 stays open.
    EXPECT_DOUBLE_EQ(printer[0].durationMs(), 60);

    EXPECT_TRUE(log.spans(LineEvent::Line::Dtr).empty()) << "never released, so no completed span";
    EXPECT_TRUE(log.keyedAtEnd(LineEvent::Line::Dtr));
    EXPECT_TRUE(log.keyedAtEnd(LineEvent::Line::PrinterControl));
    EXPECT_FALSE(log.keyedAtEnd(LineEvent::Line::Rts));
}

TEST(LineLog, AMissingFileIsAnEmptyLog) {
    EXPECT_TRUE(LineLog::read("/nonexistent/lines.log").events().empty());
    EXPECT_TRUE(LineLog::read("/nonexistent/lines.log").spans(LineEvent::Line::Rts).empty());
}
