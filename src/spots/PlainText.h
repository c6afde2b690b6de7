#pragma once

#include <QByteArrayView>
#include <QString>

// Text from a link as it may be shown: the bytes read as Latin-1, control characters other than tab,
// carriage return and line feed dropped, so that neither binary noise nor terminal controls reach the
// terminal, the spot list or the log.
QString plainText(QByteArrayView bytes);

// Link text as a label or a caption shows it: its first line, at most kShownLineLength characters.
inline constexpr qsizetype kShownLineLength = 256;
QString shownLine(const QString& text);

// A tooltip that shows `text` exactly as it stands. Qt takes a tooltip that looks like markup for rich
// text, so the text is always handed over escaped, as rich text that keeps its runs of spaces.
QString plainToolTip(const QString& text);
