#pragma once

#include <QLineEdit>
#include <QSignalBlocker>
#include <array>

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

// A device's setting shown in its box, without being taken back as an edit; a box that shows it already
// is left alone, caret and all.
inline void showInBox(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    const QSignalBlocker quiet(box);
    box->setText(text);
}
