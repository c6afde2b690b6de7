#include "spots/CallPrefix.h"

#include "platform/Numbers.h"

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString CallPrefix(const QString& call) {
    const qsizetype n = call.size();
    if (n < 3) return QString();

    // Positions count from 1; 0 means none.
    qsizetype lastDigit = 0, lastSlash = 0, firstDigit = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (isDigit(call[i])) {
            lastDigit = i + 1;
            if (firstDigit == 0) firstDigit = i + 1;
        }
        if (call[i] == u'/') lastSlash = i + 1;
    }
    const qsizetype prefixEnd = lastDigit ? lastDigit : n;

    if (lastSlash == 0) return call.left(prefixEnd);
    if (double(lastSlash) < double(n) / 2 + 1) return call.left(lastSlash - 1);

    // What follows the "/" is at most as long as the home prefix would have been.
    const QString suffix = call.mid(lastSlash, prefixEnd);
    if (isNumeric(suffix)) return call.left(firstDigit ? firstDigit - 1 : n) + suffix;
    return suffix;
}
