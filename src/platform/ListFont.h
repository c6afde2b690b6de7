#pragma once

#include <QStringList>
#include <vector>

class QTreeWidget;

// The largest font size, in points and at most `largest`, at which each column of the report list shows
// its widest text whole: `widestTexts[c]` within `columnWidths[c]` twips, less the room the view keeps on
// either side of a cell's text. The list's own font gives the face; the smallest size is 1 point.
double fittedListFontSize(const QTreeWidget& list, const std::vector<double>& columnWidths,
                          const QStringList& widestTexts, double largest);
