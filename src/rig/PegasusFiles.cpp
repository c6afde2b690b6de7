/*
 * Trades a frequency and a mode with another program through two small files in one folder,
 * keeping no state between calls. Reading fills local values first and touches the caller's
 * reading only after both items have arrived and the frequency has passed its check. A failed read
 * is silent, while a write reports its outcome as a Status.
 */
#include "rig/PegasusFiles.h"

#include <QDir>
#include <QFileInfo>
#include <charconv>

#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"
#include "platform/UserSettings.h"

namespace PegasusFiles {

namespace {
const QString kOutFile = QStringLiteral("PEGASUS.OUT");
const QString kInFile = QStringLiteral("PEGASUS.IN");
// Two short items; anything longer is not the other program's file.
constexpr qint64 kLargestOutFile = 4096;
}  // namespace

QString folder(const QString& homeFolder) {
    return UserSettings::get(QStringLiteral("Pegasus/Folder"),
                             QDir(homeFolder).filePath(QStringLiteral("Pegasus")));
}

void ReadPegasus(const QString& folder, RigReading& reading) {
    float mhz = 0;
    QString mode;
    const QString path = QDir(folder).filePath(kOutFile);
    if (QFileInfo(path).size() > kLargestOutFile) return;
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        mhz = in.single();
        mode = in.text();
    } catch (const SequentialError&) {
        return;
    }
    // No rig tunes to zero or below: such a file is damaged.
    if (!(mhz > 0)) return;
    reading.PolledFrequency = mhz;
    // An empty mode stays empty instead of turning into phone: "CW" and "" pass through, "USB"
    // gives "PH".
    reading.PolledMode = mode.isEmpty() || mode == QLatin1String("CW") ? mode : QStringLiteral("PH");
}

Status WritePegasus(const QString& folder, float mhz, const QString& mode) {
    if (!QDir(folder).exists()) return Status::failed(QStringLiteral("Path not found"));
    char digits[32];
    // std::to_chars ignores the locale and writes no closing zero, so the length is passed on
    // below.
    const auto written = std::to_chars(digits, digits + sizeof digits, mhz, std::chars_format::fixed);
    return TextFiles::writeLines(QDir(folder).filePath(kInFile),
                                 {QString::fromLatin1(digits, written.ptr - digits), mode});
}

}  // namespace PegasusFiles
