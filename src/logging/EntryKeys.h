#pragma once

#include <QString>

// A digit typed at the end of a complete call is the first digit of the received report: the call has
// its digit and letters after it ("DL1ABC" + "5"), while "DL1" + "5" or "W1ABC/P" + "5" still spell a call.
// The first character is not looked at, so a call that begins with its only digit takes more digits.
bool digitStartsReport(const QString& call, qsizetype caret, int key);

// A call from elsewhere (a clicked spot) as the call field's keys would let it be typed: up to its first
// blank, where Space would move on to the next field; a..z as capitals; no quotes, no control characters.
QString typedCall(const QString& text);
