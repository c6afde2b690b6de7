#pragma once

#include <QChar>
#include <optional>
#include <string_view>

// Every character the keying line can send, as unit digits: "1" a unit with the line keyed, "0" a unit
// with it released. A dot is "10", a dash "1110", and "00" closes the character, so elements are parted by
// one released unit and characters by three. The prosigns sit on characters of their own: "[" AR, "]" SK,
// ";" KN, "\" CL, "=" BT. A space is eight released units.
class MorseTable {
public:
    // The units of `c`, looked up in upper case; nothing for a character without a code ("!" included).
    static std::optional<std::string_view> unitsOf(QChar c);
};
