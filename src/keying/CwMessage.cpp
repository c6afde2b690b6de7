/*
 * Maps a function key to its message box and builds the text to key in one pass over the message.
 */
#include "keying/CwMessage.h"

#include "platform/PlainChars.h"

std::optional<int> cwMessageBoxOfKey(int keyCode) {
    // 112 - 111 gives box 1 and 120 - 111 gives box 9; 121 gets no box.
    if (keyCode >= 112 && keyCode <= 120) return keyCode - 111;
    if (keyCode == 124) return 12;
    if (keyCode == 122) return 13;
    return std::nullopt;
}

QString expandCwMacros(const QString& message, const QString& call, QString& report, const QString& number) {
    QString expanded;
    expanded.reserve(message.size());
    for (QChar c : message) {
        if (c == u'$') {
            expanded += trimSpaces(call);
        } else if (c == u'#') {
            expanded += trimSpaces(number);
        } else if (c == u'*') {
            // Compared before trimming, so "599 " with a space is sent as "599".
            if (report == QLatin1String("599") || report.isEmpty()) report = QStringLiteral("5NN");
            expanded += trimSpaces(report);
        } else {
            expanded += c;
        }
    }
    return expanded;
}
