/*
 * Checks the help text and the send box caption that go with each spot source. The help text is
 * cut at its blank lines and each paragraph is matched by its first words, so a changed sentence
 * further in passes, while an added, dropped or reordered paragraph fails. The captions are
 * compared in full, with an empty result meaning that the box keeps the caption it has.
 */
#include <gtest/gtest.h>

#include "spots/SpotHelp.h"

TEST(SpotHelp, EachSourceShowsItsParagraphs) {
    struct Case {
        SpotSource source;
        std::vector<const char*> starts;  // the first words of each paragraph, in order
    };
    // These eight paragraphs are expected twice, at the head of the Agw text and in the middle of
    // the None text. None thus comes to 7 + 8 + 3 = 18 paragraphs and Agw to 8 + 3 = 11.
    const char* agw[] = {"This program will also",
                         "- Download the freely available software from https://www.sv2agw.com/downloads/",
                         "The file to download",
                         "- Run the Packet",
                         "- Click Open",
                         "To send a connect",
                         ":C Ravlin",
                         "and press enter"};
    std::vector<const char*> none = {"Use this form",    "The list will show",      "The program keeps",
                                     "If you are using", "If you have an Internet", "To use a Packet TNC",
                                     "One nice feature"};
    none.insert(none.end(), std::begin(agw), std::end(agw));
    none.insert(none.end(), {"When you have configured", "If the list is being", "This code was developed"});
    std::vector<const char*> agwOnly(std::begin(agw), std::end(agw));
    agwOnly.insert(agwOnly.end(),
                   {"When you have configured", "If the list is being", "This code was developed"});

    for (const Case& c : {
             Case{SpotSource::None, none},
             Case{SpotSource::Tnc,
                  {"To use a Packet TNC", "One nice feature", "When you have configured",
                   "If the list is being", "This code was developed"}},
             Case{SpotSource::Telnet,
                  {"If you have an Internet", "When you have configured", "If the list is being"}},
             Case{SpotSource::Agw, agwOnly},
         }) {
        const QString text = spotHelpText(c.source);
        // Must hold before chopped(4) cuts the closing blank line off unseen. Left in place, that
        // blank line would make split() return one more, empty paragraph.
        ASSERT_TRUE(text.endsWith("\r\n\r\n"));
        const QStringList paragraphs = text.chopped(4).split("\r\n\r\n");
        // Stops the test on a wrong count, because the loop below indexes the paragraphs by the
        // number of expected starts.
        ASSERT_EQ(paragraphs.size(), qsizetype(c.starts.size())) << spotSourceText(c.source).toStdString();
        for (size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_TRUE(paragraphs[qsizetype(i)].startsWith(QLatin1String(c.starts[i])))
                << paragraphs[qsizetype(i)].toStdString();
    }
    EXPECT_EQ(spotHelpText(SpotSource::NotChosen), "");
}

TEST(SpotHelp, TheSendBoxCaptionSaysHowToTypeToTheLink) {
    struct Case {
        SpotSource source;
        const char* caption;  // null: the caption stays as it was
    };
    for (const Case& c : {Case{SpotSource::Tnc, "Send text  (Ctrl C or Esc for TNC Command mode):"},
                          Case{SpotSource::Agw, "Send text (use : to send cmds such as :C Ravlin or :D)"},
                          Case{SpotSource::Telnet, "Type text to send and press enter:"},
                          Case{SpotSource::None, nullptr}, Case{SpotSource::NotChosen, nullptr}}) {
        const std::optional<QString> caption = sendBoxCaption(c.source);
        EXPECT_EQ(caption.has_value(), c.caption != nullptr) << int(c.source);
        // Both sides are tested so that a mismatch, already reported above, does not dereference
        // an empty optional or a null caption.
        if (caption && c.caption) {
            EXPECT_EQ(*caption, QLatin1String(c.caption));
        }
    }
}
