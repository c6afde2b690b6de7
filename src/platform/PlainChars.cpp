/*
 * Strips spaces from the ends of a text and turns errno values into readable text.
 */
#include "platform/PlainChars.h"

#include <cstring>

QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    // In an all-space text `begin` reaches `end`, which gives an empty result.
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    return text.mid(begin, end - begin);
}

QString withoutTrailingSpaces(QString text) {
    while (text.endsWith(u' ')) text.chop(1);
    return text;
}

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
