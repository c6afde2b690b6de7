#pragma once

#include <QString>

#include "platform/Status.h"
#include "rig/RigReading.h"

// The "Ten Tec Pegasus" type talks to an outside control program through two files in one folder: the
// program writes the rig's frequency and mode to "PEGASUS.OUT", and we write the frequency to tune to
// into "PEGASUS.IN".
namespace PegasusFiles {

// The folder: the per-user setting Pegasus/Folder, else "Pegasus" in the home folder.
QString folder(const QString& homeFolder);

// Reads "PEGASUS.OUT": the frequency in MHz and the mode, as two items. A mode other than "CW" counts as
// phone. A file the other program is still writing (fewer than two items), one whose frequency is not a
// positive number, or one that cannot be read leaves the reading as it was.
void ReadPegasus(const QString& folder, RigReading& reading);

// Replaces "PEGASUS.IN" whole with the frequency in MHz ("." as the point) and the mode, one a line.
// The folder is never created.
Status WritePegasus(const QString& folder, float mhz, const QString& mode);

}  // namespace PegasusFiles
