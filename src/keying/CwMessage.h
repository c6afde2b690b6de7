#pragma once

#include <QString>
#include <optional>

// The message box of a function key's CW message: 112 to 120 (F1 to F9) are boxes 1 to 9, 124 (F10, as
// callers pass it) box 12 and 122 (F11) box 13. Other keys have no message.
std::optional<int> cwMessageBoxOfKey(int keyCode);

// A message with its macros filled in: "$" the call, "#" the number, "*" the report sent, each value
// trimmed of spaces. A report of "599" or an empty one is sent as "5NN", and `report` keeps "5NN" once a
// "*" has used it. Every macro of the message is replaced once; an inserted value is never scanned for
// macros again, so a call holding "$" or "*" is sent as it stands.
QString expandCwMacros(const QString& message, const QString& call, QString& report, const QString& number);
