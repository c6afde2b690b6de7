/*
 * Checks how QtPrompter prepares what it shows and records: file filters rewritten for Qt, a
 * dialog condensed to one transcript line, and boxes laid out to fit the screen. The first two are
 * plain text conversions with fixed results. The last shows real dialogs and measures them.
 */
#include <gtest/gtest.h>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>

#include "platform/QtPrompter.h"

TEST(QtPrompter, FileFiltersMatchWhateverTheLetterCase) {
    // The input alternates descriptions and patterns parted by bars; the output joins the pairs
    // with two semicolons. Each letter of a pattern becomes a bracket with both cases, while *.*
    // has no letters and stays as it is.
    EXPECT_EQ(QtPrompter::nameFilters("(*.MDB)|*.MDB|(All Files)|*.*"),
              "(*.MDB) (*.[mM][dD][bB]);;(All Files) (*.*)");
    EXPECT_EQ(QtPrompter::nameFilters("Backup|BckUpLog.Dat"),
              "Backup ([bB][cC][kK][uU][pP][lL][oO][gG].[dD][aA][tT])");
    // Spaces round the bar are trimmed, and the pattern inside the description stays as plain
    // text.
    EXPECT_EQ(QtPrompter::nameFilters("ADIF Files (*.adi) | *.adi"), "ADIF Files (*.adi) (*.[aA][dD][iI])");
}

TEST(QtPrompter, TranscriptLineKeepsOneLinePerDialog) {
    EXPECT_EQ(QtPrompter::transcriptLine("message", "File Error", "Error opening file."),
              "message\tFile Error\tError opening file.");
    // Both kinds of line break become a backslash and an n, and a tab in the text becomes a space
    // because tabs part the fields.
    EXPECT_EQ(QtPrompter::transcriptLine("input", "Q", "line one\r\n\r\nline\ttwo\nthree"),
              "input\tQ\tline one\\n\\nline two\\nthree");
}

// Each box is measured as shown, on whatever screen the run configures (the offscreen platform's own, or
// one of the screens operators have).
TEST(QtPrompter, EveryBoxFitsTheScreenWithItsLongLinesWrapped) {
    const QString warning = QStringLiteral(
        "The station on pc2 (process 17) has not answered since 2024/02/17 12:00:00 UTC.\r\n\r\nIf that "
        "computer is switched off, or the program on it has ended, this station can take over writing the "
        "log.  A computer that is only asleep or cut off from the network writes to the log again when it "
        "comes back, and this station writing beside it would damage the log.\r\n\r\nTo take over, please "
        "type: OFF");
    // Without spaces to wrap at, and with 12 * 13 = 156 characters in the repeated part alone.
    const QString path = QStringLiteral("/home/operator/") +
                         QString(QStringLiteral("contest-logs/")).repeated(12) +
                         QStringLiteral("TarnelLog.MDB");
    struct Case {
        const char* what;
        bool question;
        QString text;
    };
    for (const Case& c :
         {Case{"a long question", true, warning}, Case{"a long message", false, warning},
          Case{"a path longer than the screen", false, QStringLiteral("Could not find file '%1'.").arg(path)},
          Case{"a question naming such a path", true, QStringLiteral("Open %1?").arg(path)}}) {
        std::unique_ptr<QDialog> box;
        if (c.question)
            box = QtPrompter::inputBox(c.text, QStringLiteral("Station Not Answering"), QString());
        else
            box =
                QtPrompter::messageBox(c.text, QStringLiteral("Log File"), MsgButtons::Ok, MsgIcon::Warning);
        // Unlike exec(), show() returns at once, so the box can be measured without anybody
        // closing it.
        box->show();
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->frameGeometry().width(), screen.width()) << c.what;
        // The whole text shows, every line of it within the label that holds it.
        const auto letters = [](QString text) {
            return text.remove(QRegularExpression(QStringLiteral("\\s")));
        };
        const QLabel* label = nullptr;
        // A box may hold other labels, such as the one for its icon, so the right one is found by
        // its text.
        for (const QLabel* l : box->findChildren<QLabel*>()) {
            if (letters(l->text()) == letters(c.text)) label = l;
        }
        ASSERT_TRUE(label) << c.what;
        // A wrapping label needs the height that goes with its actual width; one that does not
        // wrap needs its size hint, in width as well.
        EXPECT_GE(label->height(),
                  label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height())
            << c.what;
        if (!label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << c.what;
        }
    }
}
