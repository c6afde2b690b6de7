#pragma once

#include <QDateTime>

// The entry fields a typed key can be carried to: a key that belongs in the next field starts it.
enum class EntryField : quint8 { None = 0, Country = 2, Power = 3, ReportReceived = 4 };

// The state of the main window's entry line, shared by logging, the dupe check, the clocks, the contact
// list and the edit window.
struct EntryState {
    bool LoggedOn = false;
    QDateTime TimeOnStamp;  // local wall clock of the last Time On
    float OperatingSecondsNow = 0;
    bool DupeFound = false;
    QDateTime DupeTime;  // local wall clock of the last duplicate found
    bool EntryIncomplete = false;
    bool PartialDupeOn = false;
    bool ListAllContacts = false;
    int ForwardedKey = 0;  // the character code of a key carried to another field
    EntryField ForwardTarget = EntryField::None;
    int EditIndex = 0;  // the LogArrays row open in the edit window
};
