#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "logging/LogArrays.h"

// The contact the operator chose in the contact list: its row and its values at that moment, so a refill
// of the list under a confirmation or the edit window cannot change which contact is deleted or edited.
struct ChosenContact {
    int row = 0;
    LogRow values;
};

// The checks and stored forms of a contact changed in the edit window.
namespace ContactEdit {

// The date in the log's form "yyyy/mm/dd", nothing when the text does not read as a date.
std::optional<QString> storedDate(const QString& typed);
// The time in the log's form "hh:mm:ss", or "hh:mm" when typed without seconds (the form of contacts
// entered after the contest); nothing when the text does not read as a time. Two-digit parts keep the
// log's date and time order right, which compares them as text.
std::optional<QString> storedTime(const QString& typed);

// The rows other than `skipRow` that hold `call` on `band`, both compared exactly.
std::vector<int> duplicateRows(const LogArrays& log, int skipRow, const QString& call, const QString& band);

// The row that now holds the contact with these call, band, time and date: `hint` when it still does,
// else the first such row; 0 when none does.
int currentRow(const LogArrays& log, int hint, const LogRow& contact);

}  // namespace ContactEdit
