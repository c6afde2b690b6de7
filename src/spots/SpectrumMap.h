#pragma once

#include <QDialog>
#include <array>

#include "app/Window.h"
#include "platform/TwipForm.h"
#include "spots/MapScale.h"
#include "spots/SpectrumStrips.h"
#include "spots/SpotTable.h"

class App;
class LineWidget;
class MapSpotLabel;
class QLabel;

// The spectrum map: the spots of every band at a glance, one strip for each band from 160 m to 2 m, filling
// the work area. Opened modally, unloaded on close. A right-click on a spot tunes the rig to it, puts its
// call into the entry line and closes the map; any other click deletes the spot.
class SpectrumMap : public QDialog, public Window {
    Q_OBJECT
public:
    static constexpr int kAxisLabelsPerStrip = 5;

    explicit SpectrumMap(App& app);
    void Form_Load() override;
    // Every activation draws the map afresh; from the first on, the map follows the spots filed while it
    // is shown.
    void Form_Activate();

    // Draws the spots of the spot table on the map.
    void BandMapLabelDisplay();

    std::array<QLabel*, kSpectrumStripCount> stripBackdrops;
    std::array<LineWidget*, kSpectrumStripCount> stripAxes;
    std::array<QLabel*, kSpectrumStripCount * kAxisLabelsPerStrip> axisLabels;  // five under each axis
    std::array<MapSpotLabel*, SpotTable::kUsedSlots> spotLabels;                // label i shows slot i

protected:
    bool event(QEvent* event) override;

private:
    // Each strip's range, narrowed to its spots, on its five axis labels.
    void FreqScaleLabels();
    void spotPressed(int slot, Qt::MouseButton button);
    void spotFiled();

    App& app_;
    TwipForm layout_;
    std::array<MapScale, kSpectrumStripCount> scales_;
};
