/*
 * Stores the station preferences as a bare sequence of values without names, so only its position
 * tells what a value is. The reader and the writer must therefore list the same fields in the same
 * order and with matching kinds: text, single or whole number. A field added or moved in one needs
 * the same change in the other.
 */
#include "logging/StationPreferences.h"

#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"

Status readStationPreferences(const QString& path, StationPreferences& p) {
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        // Each call takes the next item, so two swapped lines of the same kind would fill the
        // wrong fields without an error.
        p.StationCall = in.text();
        p.StationSPC = in.text();
        p.UtcOffsetHours = in.single();
        p.StationMode = in.text();
        p.CurrentBand = in.text();
        p.OperatingSeconds = in.single();
        p.StationCountry = in.text();
        p.StationContinent = in.text();
        p.OwnLongitude = in.single();
        p.OwnLatitude = in.single();
        p.FormSizePercent = in.byte();
        p.LogFilePath = in.text();
        p.TransmitterNumber = in.text();
        p.RefreshInterval = in.single();
        p.NavMode = VoiceNavigation(in.byte());
        p.RigType = in.text();
        // Any stored byte but 0 is on, as the option menu shows it.
        p.TaskbarOption = in.byte() != 0;
    } catch (const SequentialError& e) {
        return Status::failed(QString::fromStdString(e.what()));
    }
    return Status::ok();
}

Status writeStationPreferences(const QString& path, const StationPreferences& p) {
    // All values are gathered in memory first; the file is touched only by the final call.
    SequentialWriter out;
    out.textLine(p.StationCall)
        .textLine(p.StationSPC)
        .singleLine(p.UtcOffsetHours)
        .textLine(p.StationMode)
        .textLine(p.CurrentBand)
        .singleLine(p.OperatingSeconds)
        .textLine(p.StationCountry)
        .textLine(p.StationContinent)
        .singleLine(p.OwnLongitude)
        .singleLine(p.OwnLatitude)
        .numberLine(p.FormSizePercent)
        .textLine(p.LogFilePath)
        .textLine(p.TransmitterNumber)
        .singleLine(p.RefreshInterval)
        .numberLine(quint8(p.NavMode))
        .textLine(p.RigType)
        .numberLine(p.TaskbarOption ? 1 : 0);
    return TextFiles::writeBytes(path, out.bytes());
}
