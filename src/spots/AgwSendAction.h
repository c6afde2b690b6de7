#pragma once

#include <QString>
#include <optional>

// What the AGW send box's text asks for. ":C call" requests a connection to the call in capitals, ":D"
// ends the current one; other text goes to the connected station with a carriage return, and while
// only monitoring nothing is sent.
struct AgwSendAction {
    enum class Kind { Nothing, Connect, Disconnect, SendText, CallRequired };

    static constexpr char kCallRequiredText[] = "You must enter a call sign to connect to such as :C Ravlin";
    static constexpr char kCallRequiredTitle[] = "Call sign Required";

    Kind kind = Kind::Nothing;
    QString call;  // whom to connect to, disconnect from or send to
    QString text;  // for SendText, the text to send

    static AgwSendAction of(const QString& typed, const QString& AGWConnectedCall);

    // Long messages go out in pieces broken at spaces: a send box text of more than 70 characters that
    // ends in a space is due, without that space.
    static std::optional<QString> dueAutomatically(const QString& sendBoxText);
};
