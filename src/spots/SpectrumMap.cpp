#include "spots/SpectrumMap.h"

#include "platform/ScreenScaling.h"

SpectrumMap::SpectrumMap(App&) : QDialog(nullptr), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("SpectrumMap"));
    setWindowTitle(QStringLiteral("Spectrum Map"));
    layout_.apply();
}

void SpectrumMap::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Image, Option, Frame, ListBox, Button, TextBox, Label};
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    // The band labels are laid out at the capped scale; the map then stretches over the work area.
    ScreenScaling::MapResize(layout_.form(), layout_.screen(), false);
    layout_.apply();
}

void SpectrumMap::BandMapLabelDisplay() {
    // The map's drawing arrives with the band map.
}
