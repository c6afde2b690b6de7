/*
 * Decides by characters alone, without any state, what a key or a given text means for the call
 * field.
 */
#include "logging/EntryKeys.h"
#include "platform/PlainChars.h"

bool digitStartsReport(const QString& call, qsizetype caret, int key) {
    if (call.size() <= 2 || key < '0' || key > '9' || caret != call.size()) return false;
    qsizetype lastDigit = -1;
    for (qsizetype i = 1; i < call.size(); ++i) {
        const QChar c = call[i];
        if (c < u'0') return false;
        if (c <= u'9') lastDigit = i;
    }
    // "DL1ABC" has its last digit at 2, before the final position 5; in "DL1" both are 2, so the
    // digit still belongs to the call.
    return lastDigit > 0 && lastDigit < call.size() - 1;
}

QString typedCall(const QString& text) {
    QString call;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') break;
        if (isControlCharacter(c) || c == u'"') continue;
        call.append(c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c);
    }
    return call;
}
