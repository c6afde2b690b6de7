/*
 * Reads the band plan file in two ways through one record loop, and picks a mode from the rows
 * kept. BandPlanFile::read stores records of every class and reports what stopped it.
 * RigBandPlan::load keeps class "E" alone and passes over failures, so its caller sees fewer rows
 * or none. BandPlanMode then searches those rows in file order.
 */
#include "rig/BandPlanFile.h"

#include "platform/SequentialFile.h"

namespace {

// Calls `onRecord` for each whole record until the end of the file, `onRecord` returning false, or a
// failure, which is returned.
template <class OnRecord>
Status readRecords(SequentialReader& in, OnRecord onRecord) {
    try {
        while (!in.atEnd()) {
            BandPlanRecord r;
            r.Band = in.text();
            r.ClassCode = in.text();
            r.Mode = in.text();
            r.LowMHz = in.single();
            r.HighMHz = in.single();
            // Stopping here still returns ok, so a caller that refuses a record must remember why
            // itself, as read does with `tooMany`.
            if (!onRecord(std::move(r))) break;
        }
    } catch (const SequentialError& e) {
        return Status::failed(QString::fromStdString(e.what()));
    }
    return Status::ok();
}

}  // namespace

BandPlanFile BandPlanFile::read(const QString& path) {
    BandPlanFile file;
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        file.effectiveDate = in.text();
        // Set once text() has returned, so a file without a date can be told from one whose date
        // is blank.
        file.dateRead = true;
        bool tooMany = false;
        file.status = readRecords(in, [&file, &tooMany](BandPlanRecord r) {
            // The limit shows at the record after it: 200 records pass, the 201st is refused and
            // the status becomes a failure.
            tooMany = int(file.records.size()) == kMaxRecords;
            if (!tooMany) file.records.push_back(std::move(r));
            return !tooMany;
        });
        if (tooMany)
            file.status = Status::failed(QStringLiteral("More than %1 band plan records").arg(kMaxRecords));
    } catch (const SequentialError& e) {
        file.status = Status::failed(QString::fromStdString(e.what()));
    }
    return file;
}

RigBandPlan RigBandPlan::load(const QString& path) {
    std::vector<BandPlanRecord> rows;
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        in.text();  // the effective date
        readRecords(in, [&rows](BandPlanRecord r) {
            if (r.ClassCode == QLatin1String("E")) rows.push_back(std::move(r));
            return int(rows.size()) < kMaxRows;
        });
    } catch (const SequentialError&) {
    }
    return RigBandPlan(std::move(rows));
}

void RigBandPlan::BandPlanMode(float mhz, QString& mode) const {
    for (const BandPlanRecord& row : rows_) {
        // Both edges are excluded: with rows 7.0 to 7.125 and 7.125 to 7.3, exactly 7.125 fits
        // neither and `mode` keeps its value.
        if (!(row.LowMHz < mhz && mhz < row.HighMHz)) continue;
        if (row.Band == QLatin1String("160")) {
            mode.clear();
        } else if (row.Mode == QLatin1String("PH")) {
            const bool lowerSideband = row.Band == QLatin1String("80") || row.Band == QLatin1String("60") ||
                                       row.Band == QLatin1String("40");
            mode = lowerSideband ? QStringLiteral("LSB") : QStringLiteral("USB");
        } else {
            mode = row.Mode;
        }
        return;
    }
}
