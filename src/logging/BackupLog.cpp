#include "logging/BackupLog.h"

#include "logging/LogArrays.h"
#include "platform/SequentialFile.h"

namespace BackupLog {

QByteArray bytes(const LogArrays& log) {
    SequentialWriter out;
    for (const LogRow& r : log.rows)
        out.text(r.calls)
            .text(r.rstr)
            .text(r.powers)
            .text(r.rsts)
            .text(r.countryworked)
            .text(r.flddate)
            .text(r.fldtime)
            .text(r.uband)
            .text(r.trn)
            .endLine();
    return out.bytes();
}

}  // namespace BackupLog
