/*
 * Prepares text for display: drops control characters other than tab, CR and LF, cuts lines to the
 * shown length, and escapes tooltips so markup appears literally.
 */
#include "spots/PlainText.h"

#include "platform/PlainChars.h"
#include "spots/SpotLine.h"

QString plainText(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, bytes above 127 would otherwise be negative.
        const auto c = static_cast<unsigned char>(byte);
        if (!isControlCharacter(QChar(c)) || c == '\t' || c == '\r' || c == '\n') text.append(QChar(c));
    }
    return text;
}

QString shownLine(const QString& text) {
    return firstLine(text).left(kShownLineLength);
}

QString plainToolTip(const QString& text) {
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
