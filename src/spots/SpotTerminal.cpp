/*
 * Holds the terminal text within its capacity and searches its tail for repeats.
 */
#include "spots/SpotTerminal.h"

#include <algorithm>

void SpotTerminal::append(const QString& text) {
    text_.append(text);
    TrimPacketDisplay();
}

void SpotTerminal::TrimPacketDisplay() {
    if (text_.size() > kCapacity) text_ = text_.right(kKeptAfterCut);
}

bool SpotTerminal::holdsNearEnd(const QString& text) const {
    // The search starts at character (length - 800), counting from 1.
    const qsizetype from = std::max<qsizetype>(0, text_.size() - kRepeatWindow - 1);
    // With 1000 characters `from` is 199, the 200th character; short texts are searched whole.
    return QStringView(text_).mid(from).contains(text, Qt::CaseInsensitive);
}
