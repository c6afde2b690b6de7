#pragma once

#include <QRadioButton>
#include <QString>
#include <array>
#include <optional>

// The rig window's groups of option buttons, each button standing for one settings value.
struct OptionValue {
    const char* objectName;
    const char* caption;
    const char* value;
};

inline constexpr OptionValue kBaudOptions[] = {
    {"optBaud12", "1.2", "1200"},    {"optBaud24", "2.4", "2400"},    {"optBaud48", "4.8", "4800"},
    {"optBaud96", "9.6", "9600"},    {"optBaud144", "14.4", "14400"}, {"optBaud192", "19.2", "19200"},
    {"optBaud288", "28.8", "28800"}, {"optBaud384", "38.4", "38400"}, {"optBaud560", "56", "56000"},
};
inline constexpr OptionValue kParityOptions[] = {
    {"optParityOdd", "Odd", "O"}, {"optParityNone", "None", "N"}, {"optParityEven", "Even", "E"}};
inline constexpr OptionValue kDataBitsOptions[] = {{"optData7", "7", "7"}, {"optData8", "8", "8"}};
inline constexpr OptionValue kStopBitsOptions[] = {{"optStop1", "1", "1"}, {"optStop2", "2", "2"}};
inline constexpr OptionValue kPowerOptions[] = {
    {"optPowerNone", "None", "N"}, {"optPowerRTS", "RTS", "R"}, {"optPowerDTR", "DTR", "D"}};
inline constexpr OptionValue kPollRateOptions[] = {{"optPollFast", "100 ms", "F"},
                                                   {"optPollMed", "500 ms", "M"},
                                                   {"optPollSlow", "2 Sec", "S"},
                                                   {"optReallySlow", "10 Sec", "R"}};

// Checks or clears one button of an exclusive group; a group may end with none checked, as when the
// settings file names a value that no button has.
inline void setOptionChecked(QRadioButton* option, bool checked) {
    option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(true);
}

// The value of the checked button; nothing when none is.
template <size_t N>
std::optional<QString> chosenValue(const std::array<QRadioButton*, N>& options,
                                   const OptionValue (&values)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked()) return QString::fromLatin1(values[i].value);
    return std::nullopt;
}

// Checks the button of `value` and clears the others.
template <size_t N>
void showValue(const std::array<QRadioButton*, N>& options, const OptionValue (&values)[N],
               const QString& value) {
    for (size_t i = 0; i < N; ++i) setOptionChecked(options[i], value == QLatin1String(values[i].value));
}
