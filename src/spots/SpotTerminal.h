#pragma once

#include <QString>

// The text of the spot link's terminal: link status, help and received text. It is also the
// memory against repeats: a line that already stands near its end is not taken again.
class SpotTerminal {
public:
    static constexpr qsizetype kCapacity = 10000;     // more than this is cut back ...
    static constexpr qsizetype kKeptAfterCut = 9000;  // ... to this many of the last characters
    static constexpr qsizetype kRepeatWindow = 800;   // how far back a repeat is looked for

    const QString& text() const { return text_; }

    // Appends `text` and keeps the terminal within its capacity (TrimPacketDisplay).
    void append(const QString& text);
    // Replaces the whole text, as opening a link or choosing a source does.
    void replace(const QString& text) { text_ = text; }
    // Cuts the text back to its last kKeptAfterCut characters when it holds more than kCapacity.
    void TrimPacketDisplay();

    // Whether `text` stands, letter case ignored, in the last kRepeatWindow characters (an empty text
    // always does).
    bool holdsNearEnd(const QString& text) const;

private:
    QString text_;
};
