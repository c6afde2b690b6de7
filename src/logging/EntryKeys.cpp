#include "logging/EntryKeys.h"

bool digitStartsReport(const QString& call, qsizetype caret, int key) {
    if (call.size() <= 2 || key < '0' || key > '9' || caret != call.size()) return false;
    qsizetype lastDigit = -1;
    for (qsizetype i = 1; i < call.size(); ++i) {
        const QChar c = call[i];
        if (c < u'0') return false;
        if (c <= u'9') lastDigit = i;
    }
    return lastDigit > 0 && lastDigit < call.size() - 1;
}
