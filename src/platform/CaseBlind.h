#pragma once

#include <QString>

// Text comparisons that ignore letter case, as the main window's are, fast for the plain ASCII that calls,
// prefixes and bands nearly always are: the lookups and the dupe scan run them over thousands of rows on
// every key. Other characters are compared by their case folding, as QString's case-insensitive
// comparisons do.
namespace CaseBlind {

inline char16_t folded(char16_t c) {
    if (c < 128) return (c >= 'A' && c <= 'Z') ? char16_t(c | 0x20) : c;
    return QChar::toCaseFolded(c);
}

inline bool sameLetter(char16_t a, char16_t b) {
    return a == b || folded(a) == folded(b);
}

inline bool startsWith(const QString& text, const QString& start) {
    if (text.size() < start.size()) return false;
    const QChar* t = text.constData();
    const QChar* s = start.constData();
    for (qsizetype i = 0; i < start.size(); ++i)
        if (!sameLetter(t[i].unicode(), s[i].unicode())) return false;
    return true;
}

inline bool equals(const QString& a, const QString& b) {
    return a.size() == b.size() && startsWith(a, b);
}

}  // namespace CaseBlind
