/*
 * Checks how a line from the send box, taken together with the call now connected, becomes an
 * action with a kind, a call and a text. A second test covers text that goes out by itself while
 * it is still being typed.
 */
#include <gtest/gtest.h>

#include "spots/AgwSendAction.h"

TEST(AgwSendAction, CommandsAndTextFromTheSendBox) {
    using Kind = AgwSendAction::Kind;
    struct Case {
        const char* typed;
        const char* connected;
        Kind kind;
        const char* call;
        const char* text;
    };
    for (const Case& c : {
             // Commands work in either letter case, and the call is trimmed and upper-cased. Plain
             // text needs a connection and gains a carriage return, so an empty line still sends
             // "\r".
             Case{":c ve7cc", "", Kind::Connect, "VE7CC", ""},
             Case{":C   VE7CC  ", "", Kind::Connect, "VE7CC", ""},
             Case{":C", "", Kind::CallRequired, "", ""},
             Case{":C   ", "", Kind::CallRequired, "", ""},
             Case{":D", "", Kind::Nothing, "", ""},
             Case{":d", "VE7CC", Kind::Disconnect, "VE7CC", ""},
             Case{":X foo", "VE7CC", Kind::Nothing, "", ""},
             Case{":", "VE7CC", Kind::Nothing, "", ""},
             Case{"sh/dx", "", Kind::Nothing, "", ""},
             Case{"sh/dx", "VE7CC", Kind::SendText, "VE7CC", "sh/dx\r"},
             Case{"", "VE7CC", Kind::SendText, "VE7CC", "\r"},
         }) {
        const AgwSendAction action = AgwSendAction::of(QLatin1String(c.typed), QLatin1String(c.connected));
        EXPECT_EQ(action.kind, c.kind) << c.typed;
        EXPECT_EQ(action.call, QLatin1String(c.call)) << c.typed;
        EXPECT_EQ(action.text, QLatin1String(c.text)) << c.typed;
    }
}

TEST(AgwSendAction, LongTextGoesOutAtTheNextSpace) {
    // With "b" this makes 71 characters before the space, which is dropped from the result;
    // without a closing space even 72 characters wait.
    const QString seventy(70, u'a');
    EXPECT_EQ(AgwSendAction::dueAutomatically(seventy + "b "), seventy + "b");
    EXPECT_FALSE(AgwSendAction::dueAutomatically(QString(69, u'a') + " "));  // 70 characters wait
    EXPECT_FALSE(AgwSendAction::dueAutomatically(seventy + "bc"));
}
