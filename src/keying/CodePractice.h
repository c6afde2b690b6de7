#pragma once

#include <QRandomGenerator>
#include <QString>

namespace CodePractice {

// The characters drawn for random groups: letters first, so "Letters Only" draws from the first 26.
inline constexpr char kPracticeChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,?/-";
inline constexpr int kLetterCount = 26;
inline constexpr int kAllCount = 41;

// Generous for any practice session, and small enough that making the text never stalls the window.
inline constexpr int kMaxGroups = 999;
inline constexpr int kMaxGroupSize = 99;

struct Groups {
    QString text;            // groups parted by single spaces, a space after the last
    QString groupCountText;  // the boxes as they read afterwards
    QString groupSizeText;
};

// Random groups from the two boxes: a box without a number reads "10" (groups) or "5" (characters),
// a number above its bound is taken at the bound, and 0 or below gives no text.
Groups randomGroups(const QString& groupCountText, const QString& groupSizeText, bool lettersOnly,
                    QRandomGenerator& random);

// Text pasted from the clipboard, made fit for keying: each line break and tab becomes a space, so the
// words of two lines stay apart, and other control characters are dropped.
QString cleanPastedText(const QString& clipboard);

}  // namespace CodePractice
