/*
 * Fills a work folder with the files the program needs at a first start and leaves those already
 * there untouched. One Provisioning object carries the run: it tests for each file, calls the
 * writer given for it, and gathers the new paths and the failures. A file that fails does not stop
 * the ones after it, so a later run can supply just what is still missing. Only a folder that
 * cannot be made ends the run early.
 */
#include "provision/Provisioner.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "logging/CountryTable.h"
#include "logging/LogSchema.h"
#include "logging/StationPreferences.h"
#include "platform/TextFiles.h"
#include "provision/CountryFiles.h"
#include "provision/DefaultBandPlan.h"
#include "provision/HelpPage.h"

namespace {

// A station that has not been set up yet; the station dialog at the first start replaces the call
// and the rest. The UTC offset is left at 0 so that the start-up offers the computer's own offset.
StationPreferences defaultPreferences(const QString& workDir) {
    StationPreferences p;
    p.StationCall = QStringLiteral("N0CALL");
    p.UtcOffsetHours = 0;
    p.StationMode = QStringLiteral("CW");
    p.CurrentBand = QStringLiteral("20");
    p.OperatingSeconds = 0;
    p.StationCountry = QStringLiteral("USA");
    p.StationContinent = QStringLiteral("NA");
    p.OwnLongitude = 98;  // the middle of the USA, positive west
    p.OwnLatitude = 39;
    p.FormSizePercent = 100;
    p.LogFilePath = workDir + u'/' + QLatin1StringView(LogSchema::kLogFileName);
    p.TransmitterNumber = QStringLiteral("1");
    p.RefreshInterval = 60000;
    p.NavMode = VoiceNavigation::Off;
    p.RigType = QStringLiteral("None");
    p.TaskbarOption = false;
    return p;
}

// Writes new paths straight into the caller's list, held by reference, so that list must outlive
// the object. Entries already in it are kept.
class Provisioning {
public:
    Provisioning(const QString& workDir, QStringList& added) : dir_(workDir), added_(added) {}

    // Anything of that name counts, even a folder: it is never replaced.
    bool present(const char* name) const { return QFileInfo::exists(pathOf(name)); }

    // Runs `write` for the file `name` unless it is present.
    void provide(const char* name, const std::function<Status(const QString&)>& write) {
        if (present(name)) return;
        const QString path = pathOf(name);
        Status s = write(path);
        if (s)
            added_ << path;
        else
            fail(QStringLiteral("%1: %2").arg(path, s.description()));
    }

    void fail(const QString& description) { failures_ << description; }

    // Joins the failures one to a line, so a single Status names them all; files written before or
    // after a failure remain and stay listed as added.
    Status result() const {
        return failures_.isEmpty() ? Status::ok() : Status::failed(failures_.join(u'\n'));
    }

private:
    QString pathOf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QDir dir_;
    QStringList& added_;
    QStringList failures_;
};

}  // namespace

Status provisionWorkFolder(const QString& workDir, const QString& ctyCsvPath, QStringList& added) {
    // The path is made absolute because it also goes into the saved preferences as part of the log
    // file's path, which must not depend on the current folder of a later run.
    const QString dirPath = QDir::cleanPath(QDir(workDir).absolutePath());
    // mkpath also succeeds when the folder exists already, and makes missing parents.
    if (!QDir().mkpath(dirPath))
        return Status::failed(QStringLiteral("Cannot make the folder %1.").arg(dirPath));

    Provisioning run(dirPath, added);
    run.provide(kStationPreferencesFile, [&](const QString& path) {
        return writeStationPreferences(path, defaultPreferences(dirPath));
    });
    run.provide(LogSchema::kLogFileName, createEmptyLogFile);
    run.provide(kHelpPageFile,
                [](const QString& path) { return TextFiles::writeLines(path, helpPageLines()); });

    // The country file is read only when one of its two tables is missing. Both are then
    // converted, but provide tests again, so with just the DXCC table missing the prefix table on
    // disk stays as it is.
    if (!run.present(CountryTable::kFileName) || !run.present(kDxccTableFile)) {
        QString csv;
        CountryFiles files;
        Status read = TextFiles::readText(ctyCsvPath, csv);
        // A failed read is passed on as the result of the conversion, so either failure is
        // reported once, under the country file's path.
        Status converted = read ? convertCtyCsv(csv, files) : read;
        if (converted) {
            run.provide(CountryTable::kFileName,
                        [&](const QString& path) { return TextFiles::writeBytes(path, files.countryTable); });
            run.provide(kDxccTableFile,
                        [&](const QString& path) { return TextFiles::writeBytes(path, files.dxccTable); });
        } else {
            run.fail(QStringLiteral("%1: %2").arg(ctyCsvPath, converted.description()));
        }
    }
    run.provide(kDefaultBandPlanFile,
                [](const QString& path) { return TextFiles::writeBytes(path, defaultBandPlan()); });
    return run.result();
}
