#pragma once

#include <QDateTime>
#include <QString>

// The state of the main window's entry line, shared by logging, the dupe check, the clocks, the contact
// list and the edit window. Flags hold 0 or 1.
struct EntryState {
    quint8 LoggedOn = 0;
    QDateTime TimeOnStamp;  // local wall clock of the last Time On
    float OperatingSecondsNow = 0;
    quint8 DupeFound = 0;
    QDateTime DupeTime;  // local wall clock of the last duplicate found
    quint8 EntryIncomplete = 0;
    quint8 PartialDupeOn = 0;
    quint8 ListAllContacts = 0;
    QString ForwardedKey;      // a key carried from one entry field to another, as decimal text
    quint8 ForwardTarget = 0;  // 0 none, 2 txtCntry, 3 txtSec, 4 txtRSTR
    QString LookupCall;
    int EditIndex = 0;  // the LogArrays row open in the edit window
};
