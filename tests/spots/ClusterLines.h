#pragma once

#include <QString>

// A spot line in the usual cluster layout: the spotter from column 7, the frequency ending at column 24,
// the call from column 27, the comment from column 40, the time from column 71 and the origin from
// column 77, spaces between, nothing after the last field.
inline QString clusterLine(const QString& spotter, const QString& kHz, const QString& call,
                           const QString& comment = QStringLiteral("CQ TEST"),
                           const QString& time = QStringLiteral("1230Z"),
                           const QString& origin = QStringLiteral("CT")) {
    QString line(80, u' ');
    auto put = [&line](const QString& text, qsizetype column) {
        line.replace(column - 1, text.size(), text);
    };
    put(QStringLiteral("DX de ") + spotter + u':', 1);
    put(kHz, 25 - kHz.size());
    put(call, 27);
    put(comment, 40);
    put(time, 71);
    put(origin, 77);
    while (line.endsWith(u' ')) line.chop(1);
    return line;
}
