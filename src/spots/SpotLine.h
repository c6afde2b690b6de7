#pragma once

#include <QString>

// The text up to its first line end, a CR or an LF.
QString firstLine(const QString& text);

// Characters `first` to `last` of `text`, counting from 1; what lies beyond its end is simply missing.
QString columns(const QString& text, qsizetype first, qsizetype last);

// A DX-cluster spot line, "DX de K1ABC:     14025.0  DL1ABC       CQ TEST   1230Z CT", taken apart by
// its fixed columns. A short line is no error: fields beyond its end come out shorter or empty. Nothing
// is checked here; the spot intake judges the frequency.
struct SpotLine {
    QString frequency;  // kHz as text, columns 16-24
    QString call;       // columns 27-39, up to a line end that runs into them
    QString record;     // the line from column 4 on

    // Whether a line is a spot line: it begins with "DX", letter case ignored.
    static bool isSpot(const QString& line);
    static SpotLine of(const QString& line);
};
