/*
 * Turns Windows colour values into Qt colours and puts them on widgets through their palettes. The
 * setters keep the value they applied in a dynamic property of the widget itself; a later call
 * with the same value stops there, and the read-back functions return that property.
 */
#include "platform/VbColor.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace {

QPalette::ColorRole systemRole(quint32 index) {
    switch (index) {
        case 0x05:
            return QPalette::Base;  // window background
        case 0x08:
            return QPalette::Text;  // window text
        case 0x0D:
            return QPalette::Highlight;
        case 0x0E:
            return QPalette::HighlightedText;
        case 0x12:
            return QPalette::ButtonText;
        case 0x18:
            return QPalette::ToolTipBase;
        case 0x17:
            return QPalette::ToolTipText;
        case 0x10:
            return QPalette::Dark;  // button shadow
        case 0x14:
            return QPalette::Light;  // button highlight
        default:
            return QPalette::Button;  // button face and the rest
    }
}

// Setting a palette restyles the widget, which the status lines cannot afford on every key.
bool holds(const QWidget* widget, const char* property, quint32 value) {
    // A missing property converts to 0, so without isValid() a first setting to Black would be
    // skipped.
    const QVariant current = widget->property(property);
    return current.isValid() && current.value<quint32>() == value;
}

}  // namespace

QColor vbColor(quint32 value, const QPalette& palette) {
    // The top bit marks a system colour and the low byte its index: ButtonFace, 0x8000000F, gives
    // 0x0F and so falls to the Button role.
    if (value & 0x80000000u) return palette.color(systemRole(value & 0xFFu));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void setBackColor(QWidget* widget, quint32 value) {
    if (holds(widget, "backColor", value)) return;
    QPalette p = widget->palette();
    // System colours come from the application's palette, since the widget's own may already hold
    // an earlier setting: after Red, ButtonFace would resolve to red again.
    const QColor c = vbColor(value, QApplication::palette(widget));
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
    widget->setProperty("backColor", QVariant::fromValue(value));
}

void setForeColor(QWidget* widget, quint32 value) {
    if (holds(widget, "foreColor", value)) return;
    QPalette p = widget->palette();
    const QColor c = vbColor(value, QApplication::palette(widget));
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    widget->setPalette(p);
    widget->setProperty("foreColor", QVariant::fromValue(value));
}

// Reads 0, the same as Black, while no colour has been set.
quint32 backColor(const QWidget* widget) {
    return widget->property("backColor").value<quint32>();
}
quint32 foreColor(const QWidget* widget) {
    return widget->property("foreColor").value<quint32>();
}
