#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Colours as Windows colour values: &HBBGGRR with blue in the high byte; values from &H80000000 up
// name system colours, taken from the palette.
QColor vbColor(quint32 value, const QPalette& palette);

// Background and text colour of a label or other control, as BackColor and ForeColor set them on Windows.
void setBackColor(QWidget* widget, quint32 value);
void setForeColor(QWidget* widget, quint32 value);
// The colour values last set through the two functions above (tests read them back).
quint32 backColor(const QWidget* widget);
quint32 foreColor(const QWidget* widget);

namespace VbColors {
constexpr quint32 Red = 0xFF;
constexpr quint32 DarkRed = 0x80;
constexpr quint32 Blue = 0xFF0000;
constexpr quint32 DarkBlue = 0x800000;
constexpr quint32 Teal = 0xC0C000;
constexpr quint32 LightYellow = 0xC0FFFF;
constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Black = 0;
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 WindowBackground = 0x80000005;
constexpr quint32 WindowText = 0x80000008;
}  // namespace VbColors
