#pragma once

#include <QString>
#include <vector>

#include "platform/Status.h"

// One band segment of "BandPlan.txt".
struct BandPlanRecord {
    QString Band;       // "160", "80", ... "1.25"
    QString ClassCode;  // "O" the whole band; "N", "T", "P", "G", "A", "E" the licence classes
    QString Mode;       // "CW", else phone
    float LowMHz = 0;
    float HighMHz = 0;
};

inline const QString kBandPlanFile = QStringLiteral("BandPlan.txt");

struct BandPlanFile {
    static constexpr int kMaxRecords = 200;

    QString effectiveDate;
    bool dateRead = false;
    std::vector<BandPlanRecord> records;  // in file order, at most kMaxRecords
    Status status = Status::ok();         // no file, an empty file, a record cut short or unreadable,
                                          // more than kMaxRecords records

    // Reads the effective date and every record; on a failure the records read before it stay.
    static BandPlanFile read(const QString& path);
};

// The class "E" rows the rig uses to choose a mode for a frequency.
class RigBandPlan {
public:
    static constexpr int kMaxRows = 200;

    // Keeps the first kMaxRows class "E" records of the file, wherever they stand in it, and the whole
    // records before a damaged one; a file that cannot be read leaves the plan empty.
    static RigBandPlan load(const QString& path);
    explicit RigBandPlan(std::vector<BandPlanRecord> rows = {}) : rows_(std::move(rows)) {}

    // The mode of the first row whose open range holds `mhz`: "CW", or for phone "LSB" on 80, 60 and
    // 40 m and "USB" elsewhere; empty on 160 m. `mode` is left alone when no row holds the frequency.
    void BandPlanMode(float mhz, QString& mode) const;

    const std::vector<BandPlanRecord>& rows() const { return rows_; }

private:
    std::vector<BandPlanRecord> rows_;
};
