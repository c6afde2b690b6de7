#pragma once

#include <QString>
#include <vector>

#include "platform/Status.h"

struct ProgramFolders;

struct CountryRow {
    QString Prefix, Country, Continent;
    float Longitude = 0;  // degrees, positive west
    float Latitude = 0;
};

// The prefix table from "arrlpre2.txt", rows 1..CountryCount in the file's order, which is sorted by
// prefix without regard to letter case; the lookups rely on that order.
class CountryTable {
public:
    static constexpr int kCapacity = 10000;
    static constexpr char kFileName[] = "arrlpre2.txt";

    // Reads the file from the first of the shared folder, the data folder and the work folder that
    // has it; none is no failure and leaves the table empty. A bad record fails the load, keeping the
    // rows read so far (the failing record counted, as far as it was read).
    Status load(const ProgramFolders& folders);
    // The same from one file.
    Status loadFile(const QString& path);

    int CountryCount() const { return int(rows_.size()); }
    // Rows are numbered from 1.
    const CountryRow& row(int i) const { return rows_[size_t(i - 1)]; }

    // For tests and benchmarks: a table of the given rows, in the order given.
    static CountryTable of(std::vector<CountryRow> rows);

private:
    std::vector<CountryRow> rows_;
};
