#pragma once

#include <QString>

#include "platform/Status.h"

// Copies the log file at `logPath` to `targetPath` as one consistent snapshot of its table, taken through
// SQLite on a read-only connection of its own, so other stations may go on writing meanwhile. The copy is
// made beside the target and replaces an existing file only once it is complete. A target that is the log
// file itself (by any path) is refused.
Status archiveLogFile(const QString& logPath, const QString& targetPath);
