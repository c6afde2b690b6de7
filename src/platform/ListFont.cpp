/*
 * Steps the font size down from the largest until each column's text fits, measuring with the
 * list's own font.
 */
#include "platform/ListFont.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "platform/TwipForm.h"

namespace {

// A quarter is exact in binary, so the repeated subtraction adds no drift.
constexpr double kStep = 0.25;
constexpr double kSmallest = 1;

}  // namespace

double fittedListFontSize(const QTreeWidget& list, const std::vector<double>& columnWidths,
                          const QStringList& widestTexts, double largest) {
    // The view elides a text wider than its cell less this on either side.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    // Surplus widths or texts are ignored, so the index below stays within both lists.
    const size_t columns = std::min(columnWidths.size(), size_t(widestTexts.size()));
    QFont font = list.font();
    double size = largest;
    for (; size > kSmallest; size -= kStep) {
        font.setPointSizeF(size);
        const QFontMetricsF metrics(font, &list);
        bool fits = true;
        for (size_t c = 0; c < columns && fits; ++c)
            fits = std::ceil(metrics.horizontalAdvance(widestTexts[qsizetype(c)])) + 2 * margin <=
                   toPixels(columnWidths[c]);
        if (fits) return size;
    }
    // Returned unmeasured: also when `largest` is already 1 or less.
    return kSmallest;
}
