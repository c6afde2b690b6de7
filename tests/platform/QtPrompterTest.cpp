#include <gtest/gtest.h>

#include "platform/QtPrompter.h"

TEST(QtPrompter, FileFiltersMatchWhateverTheLetterCase) {
    EXPECT_EQ(QtPrompter::nameFilters("(*.MDB)|*.MDB|(All Files)|*.*"),
              "(*.MDB) (*.[mM][dD][bB]);;(All Files) (*.*)");
    EXPECT_EQ(QtPrompter::nameFilters("Backup|BckUpLog.Dat"),
              "Backup ([bB][cC][kK][uU][pP][lL][oO][gG].[dD][aA][tT])");
    EXPECT_EQ(QtPrompter::nameFilters("ADIF Files (*.adi) | *.adi"), "ADIF Files (*.adi) (*.[aA][dD][iI])");
}

TEST(QtPrompter, TranscriptLineKeepsOneLinePerDialog) {
    EXPECT_EQ(QtPrompter::transcriptLine("message", "File Error", "Error opening file."),
              "message\tFile Error\tError opening file.");
    EXPECT_EQ(QtPrompter::transcriptLine("input", "Q", "line one\r\n\r\nline\ttwo\nthree"),
              "input\tQ\tline one\\n\\nline two\\nthree");
}
