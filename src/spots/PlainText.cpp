#include "spots/PlainText.h"

#include "spots/SpotLine.h"

QString plainText(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        if (!control || c == '\t' || c == '\r' || c == '\n') text.append(QChar(c));
    }
    return text;
}

QString shownLine(const QString& text) {
    return firstLine(text).left(kShownLineLength);
}

QString plainToolTip(const QString& text) {
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
