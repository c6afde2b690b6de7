#pragma once

#include <QString>

// Text with the spaces at both ends removed. Only spaces: tabs and line ends stay, since settings files,
// cluster text and typed fields carry them as they are meant.
QString trimSpaces(const QString& text);
QString withoutTrailingSpaces(QString text);

// C0 and C1 control characters and DEL: what no stored value, status line or terminal should show.
inline bool isControlCharacter(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u < 0xA0);
}

// The system's text for an errno value, in the locale's encoding.
QString systemErrorText(int error);
