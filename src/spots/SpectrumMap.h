#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;

// The spectrum map: the spots of every band at a glance, filling the work area. Opened modally,
// unloaded on close.
class SpectrumMap : public QDialog, public Window {
    Q_OBJECT
public:
    explicit SpectrumMap(App& app);
    void Form_Load() override;

    // Draws the spots of the spot table on the map.
    void BandMapLabelDisplay();

private:
    TwipForm layout_;
};
