#pragma once

#include <QString>

#include "platform/Status.h"

// "SharedUserPreferences.xml": station and address values offered to the maker's other programs.
// Loaded once, kept in memory as one text, changed entry by entry and written back whole; the lines
// of other programs stay as they are. The program never reads a value back out of it.
class SharedPreferences {
public:
    static constexpr char kFileName[] = "SharedUserPreferences.xml";
    static const QString kDeclaration;

    // LoadSharedPreferences: a missing document starts from the declaration line alone. A document that is
    // there but cannot be read is never written afterwards: writing it would lose the other programs'
    // entries.
    Status load(const QString& path);
    // SetSharedPreference: replaces the text of the key's first element or appends a new line.
    // The key is upper-cased; the value is escaped (& < >) so the document stays well-formed.
    Status set(const QString& key, const QString& value, bool saveNow);
    // SaveSharedPreferences: writes the document (as UTF-8, as its declaration says) and remembers the path;
    // refused after a failed load.
    Status save(const QString& path);

    const QString& text() const { return text_; }
    const QString& path() const { return path_; }

private:
    QString text_;
    QString path_;
    bool readWhole_ = true;
};

// The file-name stem made from a call sign: its leading capital letters and digits, "YourCall" when none.
QString CallForFileName(const QString& callSign);
