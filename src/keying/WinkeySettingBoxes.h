#pragma once

#include <QString>
#include <optional>

// What leaving each box of the WinKey settings does: the text the box keeps and the value, if any, that
// goes to the keyer. Values are rounded half to even before they are sent; a value out of its range
// stays in the box and is not sent.
namespace WinkeySettingBoxes {

struct Leave {
    QString text;
    std::optional<quint8> send;
};

// 0 to 99 words per minute; a text that is not a number becomes "18".
Leave speed(const QString& text);
// 0 to 99; a text that is not a number becomes "50".
Leave weight(const QString& text);
// 32 to 67 (the box's label says 33 to 66); a text that is not a number becomes "50".
Leave ratio(const QString& text);

struct LeaveLeadTail {
    QString leftText;                               // the box being left
    std::optional<std::pair<quint8, quint8>> send;  // lead-in, tail
};
// Both boxes (10 ms units) go together once both hold numbers that fit a byte; otherwise the box being
// left becomes "0" and nothing is sent.
LeaveLeadTail leadTail(const QString& leadInText, const QString& tailText, bool leavingLeadIn);

struct LeavePort {
    QString text;
    quint8 WkComPort = 0;
};
// A text that is not a number becomes "0"; a number that is no byte gives port 0.
LeavePort port(const QString& text);

// A change of the CW window's speed box that goes to an open keyer: a number above 4 and below 100.
std::optional<quint8> forwardedCwSpeed(const QString& cwSpeedText);

}  // namespace WinkeySettingBoxes
