/*
 * Makes practice text from plain strings without touching a window: random groups sized by two box
 * texts, or clipboard text fit for keying. The box texts go back with the result, corrected where
 * needed, so the caller can show the values used.
 */
#include "keying/CodePractice.h"

#include <algorithm>
#include <cmath>

#include "platform/Numbers.h"

namespace CodePractice {

namespace {

// The count a box stands for, and the box's text after the bound is applied.
int boxCount(QString& text, const char* fallback, int bound) {
    std::optional<double> value = toNumber(text);
    if (!value) {
        text = QString::fromLatin1(fallback);
        value = toNumber(text);
    }
    // Counting runs from 1 while the count does not exceed the box, so 2.5 makes 2.
    const double count = std::floor(*value);
    // Compared as a double, before the cast, because converting a value too large for int is
    // undefined.
    if (count > bound) {
        text = QString::number(bound);
        return bound;
    }
    return count < 1 ? 0 : static_cast<int>(count);
}

}  // namespace

Groups randomGroups(const QString& groupCountText, const QString& groupSizeText, bool lettersOnly,
                    QRandomGenerator& random) {
    Groups result{QString(), groupCountText, groupSizeText};
    const int groups = boxCount(result.groupCountText, "10", kMaxGroups);
    const int size = boxCount(result.groupSizeText, "5", kMaxGroupSize);
    const int drawFrom = lettersOnly ? kLetterCount : kAllCount;
    if (size == 0) {
        // An empty group still keeps its closing space, so 4 groups of 0 give four spaces.
        result.text = QString(groups, u' ');
        return result;
    }
    result.text.reserve(groups * (size + 1));
    for (int g = 0; g < groups; ++g) {
        for (int i = 0; i < size; ++i) {
            // generateDouble stays below 1, so letters give 0 to 25; 0.5 gives 13, an N.
            const int r = static_cast<int>(drawFrom * random.generateDouble());
            result.text += QLatin1Char(kPracticeChars[std::min(r, drawFrom - 1)]);
        }
        result.text += u' ';
    }
    return result;
}

QString cleanPastedText(const QString& clipboard) {
    QString clean;
    clean.reserve(clipboard.size());
    for (qsizetype i = 0; i < clipboard.size(); ++i) {
        const QChar c = clipboard[i];
        // The line feed that follows supplies the space, so a Windows line break makes one space,
        // not two.
        if (c == u'\r' && i + 1 < clipboard.size() && clipboard[i + 1] == u'\n') continue;
        if (c == u'\r' || c == u'\n' || c == u'\t') {
            clean += u' ';
        } else if (c.category() != QChar::Other_Control) {
            clean += c;
        }
    }
    return clean;
}

}  // namespace CodePractice
