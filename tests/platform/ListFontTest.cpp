/*
 * Checks that fittedListFontSize finds the largest point size, up to a limit, at which the columns
 * show their widest texts whole. Where the answer depends on font metrics no size is written down;
 * the helper measures the returned size and the one a quarter point larger instead. The test
 * therefore holds whichever font the machine uses for Arial.
 */
#include "platform/ListFont.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QStyle>
#include <QTreeWidget>
#include <cmath>
#include <optional>

#include "platform/TwipForm.h"

namespace {

// Whether each text, in whole pixels, shows whole in its column at `size` points, beside the view's room
// at either side.
bool fits(const QTreeWidget& list, const std::vector<double>& widths, const QStringList& texts, double size) {
    QFont font = list.font();
    font.setPointSizeF(size);
    const QFontMetricsF metrics(font, &list);
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    for (size_t c = 0; c < widths.size(); ++c) {
        // The text is rounded up to whole pixels first, so a fraction of a pixel too much already
        // counts as not fitting.
        if (std::ceil(metrics.horizontalAdvance(texts[qsizetype(c)])) + 2 * margin > toPixels(widths[c]))
            return false;
    }
    return true;
}

}  // namespace

TEST(ListFont, TheLargestSizeAtWhichEveryColumnShowsItsWidestTextWhole) {
    struct Case {
        const char* name;
        std::vector<double> widths;  // twips
        QStringList texts;
        double largest;
        // Set only where the result does not depend on the font's metrics.
        std::optional<double> size;
    };
    for (const Case& c : {
             Case{"room to spare: the size asked for", {1900, 1900}, {"12/31", "599"}, 9, 9},
             Case{"the narrowest column decides",
                  {1900, 900},
                  {"12/31  23:59", "United Arab Emirates"},
                  20,
                  {}},
             Case{"a column narrower than the room beside its text: the smallest size", {60}, {"W"}, 12, 1},
         }) {
        QTreeWidget list;
        list.setFont(QFont(QStringLiteral("Arial")));
        const double size = fittedListFontSize(list, c.widths, c.texts, c.largest);
        if (c.size) {
            EXPECT_EQ(size, *c.size) << c.name;
        }
        EXPECT_LE(size, c.largest) << c.name;
        // Size 1 is the floor and comes back even when the text does not fit, as in the column of
        // 60 twips, which is 4 pixels.
        if (size > 1) {
            EXPECT_TRUE(fits(list, c.widths, c.texts, size)) << c.name;
        }
        if (size < c.largest) {
            EXPECT_FALSE(fits(list, c.widths, c.texts, size + 0.25)) << c.name;
        }
    }
}
