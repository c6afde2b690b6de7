/*
 * Turns typed text and the connected call into an AgwSendAction value and performs nothing itself.
 * Text starting with a colon is only ever a command: an unknown letter, or :D without a
 * connection, gives Nothing instead of being sent as text.
 */
#include "spots/AgwSendAction.h"

#include "platform/PlainChars.h"

namespace {

constexpr qsizetype kAutomaticSendLength = 70;

}  // namespace

AgwSendAction AgwSendAction::of(const QString& typed, const QString& AGWConnectedCall) {
    AgwSendAction action;
    if (typed.startsWith(u':')) {
        const QString letter = typed.mid(1, 1).toUpper();
        const QString argument = trimSpaces(typed.mid(2));
        if (letter == u'D' && !AGWConnectedCall.isEmpty()) {
            action.kind = Kind::Disconnect;
            action.call = AGWConnectedCall;
        } else if (letter == u'C') {
            action.call = argument.toUpper();
            action.kind = action.call.isEmpty() ? Kind::CallRequired : Kind::Connect;
        }
        return action;
    }
    if (!AGWConnectedCall.isEmpty()) {
        action.kind = Kind::SendText;
        action.call = AGWConnectedCall;
        action.text = typed + u'\r';
    }
    return action;
}

std::optional<QString> AgwSendAction::dueAutomatically(const QString& sendBoxText) {
    // 71 characters ending in a space give back 70; without a final space the text waits, however
    // long.
    if (sendBoxText.size() > kAutomaticSendLength && sendBoxText.endsWith(u' '))
        return sendBoxText.chopped(1);
    return std::nullopt;
}
