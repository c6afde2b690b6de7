#pragma once

#include <QHash>
#include <QString>

#include "platform/Status.h"

struct ProgramFolders;

inline constexpr char kDxccTableFile[] = "ADIFCnt.txt";
// The most pairs the reader of "ADIFCnt.txt" takes.
inline constexpr int kDxccTableCapacity = 1000;

// The DXCC entity numbers of "ADIFCnt.txt": pairs of country name and number, read afresh for every export.
class DxccTable {
public:
    // Reads the file from the shared folder, else the data folder, else the work folder; found in none,
    // the load fails.
    Status load(const ProgramFolders& folders);
    Status loadFile(const QString& path);

    int count() const { return count_; }
    // The number of the first name equal to `country` (blanks around it ignored, letter case too); 0 when
    // none is.
    int number(const QString& country) const;

private:
    static QString key(const QString& name) { return name.trimmed().toCaseFolded(); }

    // Only the first pair of a name counts, as a scan from the top would find it.
    QHash<QString, int> numbers_;
    int count_ = 0;
};
