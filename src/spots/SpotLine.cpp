/*
 * Cuts a cluster line into its fields by column position alone, without judging their content.
 */
#include "spots/SpotLine.h"

#include "platform/PlainChars.h"

QString firstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n') return text.left(i);
    return text;
}

QString columns(const QString& text, qsizetype first, qsizetype last) {
    // Columns 16 to 24 become mid(15, 9); a start beyond the end gives an empty string.
    return text.mid(first - 1, last - first + 1);
}

bool SpotLine::isSpot(const QString& line) {
    return line.startsWith(QLatin1String("DX"), Qt::CaseInsensitive);
}

SpotLine SpotLine::of(const QString& line) {
    return SpotLine{trimSpaces(columns(line, 16, 24)), trimSpaces(firstLine(columns(line, 27, 39))),
                    trimSpaces(line.mid(3))};
}
