/*
 * Spells each character as keyed and released units, worked out once from a dot-and-dash list. The
 * first lookup builds the table, and later ones only index it by the upper-case character. Callers
 * get a view into that table rather than a copy.
 */
#include "keying/MorseTable.h"

#include <array>
#include <string>

namespace {

struct Code {
    char character;
    const char* elements;
};

// International Morse Code, and the prosigns on the characters the keying windows document.
constexpr Code kCodes[] = {
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},      {'D', "-.."},   {'E', "."},      {'F', "..-."},
    {'G', "--."},    {'H', "...."},   {'I', ".."},        {'J', ".---"},  {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},     {'N', "-."},     {'O', "---"},       {'P', ".--."},  {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},    {'T', "-"},      {'U', "..-"},       {'V', "...-"},  {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},   {'Z', "--.."},   {'0', "-----"},     {'1', ".----"}, {'2', "..---"},  {'3', "...--"},
    {'4', "....-"},  {'5', "....."},  {'6', "-...."},     {'7', "--..."}, {'8', "---.."},  {'9', "----."},
    {'.', ".-.-.-"}, {',', "--..--"}, {'?', "..--.."},    {'/', "-..-."}, {'-', "-....-"}, {'[', ".-.-."},
    {']', "...-.-"}, {';', "-.--."},  {'\\', "-.-..-.."}, {'=', "-...-"},
};

struct Tables {
    std::array<std::string, 128> units;
    // Marks the slots that hold a code; the units of the others stay empty.
    std::array<bool, 128> known{};

    Tables() {
        for (const Code& code : kCodes) {
            const auto at = static_cast<unsigned char>(code.character);
            std::string u;
            for (const char* e = code.elements; *e; ++e) u += *e == '.' ? "10" : "1110";
            // "A" becomes "10" + "1110" + "00", that is "10111000".
            units[at] = u + "00";
            known[at] = true;
        }
        // A space has no elements to spell, so its units are written out directly.
        units[' '] = "00000000";
        known[' '] = true;
    }
};

const Tables& tables() {
    // A local static is initialised once even when threads race to the first call, and it lives
    // until the program ends, which keeps the returned views valid.
    static const Tables t;
    return t;
}

std::optional<unsigned char> slotOf(QChar c) {
    const char16_t upper = c.toUpper().unicode();
    // The range test must come first, as `known` has only 128 entries.
    if (upper >= 128 || !tables().known[upper]) return std::nullopt;
    return static_cast<unsigned char>(upper);
}

}  // namespace

std::optional<std::string_view> MorseTable::unitsOf(QChar c) {
    const auto slot = slotOf(c);
    if (!slot) return std::nullopt;
    return std::string_view(tables().units[*slot]);
}
