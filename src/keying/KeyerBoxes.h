#pragma once

#include <QLineEdit>
#include <array>
#include <optional>

#include "platform/ControlTable.h"

// The message boxes of a keyer window, F1 at the top and one below the other every `step` twips.
template <size_t N>
void placeMessageBoxes(TwipForm& layout, QWidget* window, std::array<QLineEdit*, N>& boxes,
                       const std::array<const char*, N>& names, double left, double top, double step,
                       double width) {
    for (size_t i = 0; i < N; ++i)
        placeControls(layout, window,
                      {{boxes[i], names[i], ControlKind::TextBox, left, top + step * double(i), width, 315}});
}

// A setting read from its file shows in its box; one the reading did not come to leaves the box as it is.
inline void showIfRead(QLineEdit* box, const std::optional<QString>& value) {
    if (value) box->setText(*value);
}
