#pragma once

#include <QString>

#include "platform/Status.h"

// Where the mode handed to the main window comes from; the numbers are those "RigCntrl.txt" stores.
enum class ModeBy { Rig = 1, Frequency = 2, DontUse = 3 };

// The rig window's settings as "RigCntrl.txt" keeps them, 14 items in this order.
struct RigSettings {
    QString RigBaud = QStringLiteral("56000");  // always 5 characters, blank-padded on the right
    QString RigParity = QStringLiteral("N");
    QString RigDataBits = QStringLiteral("8");
    QString RigStopBits = QStringLiteral("1");
    QString readModeCommand;
    QString readFrequencyCommand;
    QString RigSettingsText;  // "9600,N,8,1": rebuilt whenever rig control starts
    quint8 RigCommPort = 1;
    QString RigPower = QStringLiteral("N");     // "N" none, "R" raise RTS, "D" raise DTR
    QString RigPollRate = QStringLiteral("M");  // "F", "M", "S" or "R"
    QString RigType = QStringLiteral("None");
    bool convertToHex = false;
    bool useFrequency = true;
    ModeBy modeBy = ModeBy::Rig;

    // The rate as the buttons and the settings text name it, without the padding.
    QString baudRate() const;
    // A rate as "RigCntrl.txt" keeps it: five characters, blank-padded or cut.
    static QString paddedBaud(const QString& rate);
    // The serial settings text of the current values.
    QString serialSettingsText() const;
};

inline const QString kRigSettingsFile = QStringLiteral("RigCntrl.txt");

struct RigSettingsLoad {
    Status status = Status::ok();  // why the file could not be read to its end
    int itemsRead = 0;             // the items taken before the file ended or failed
    bool complete() const { return itemsRead == 14; }
};

// Reads the file into `settings` item by item. A file that is missing, ends early or holds an unreadable
// item stops there: the items read so far are kept, the rest keep their values. A "Mode by:" number
// other than 1, 2 or 3 leaves the choice as it was.
RigSettingsLoad loadRigSettings(const QString& path, RigSettings& settings);
// Replaces the file whole.
Status saveRigSettings(const QString& path, const RigSettings& settings);
