/*
 * Draws the spot table as a stack of horizontal band strips and lets the operator act on a spot by
 * clicking it. The constructor creates a fixed set of labels once, and later redraws only move,
 * fill, show or hide them. Each redraw first recomputes the strip scales from the table, then
 * places the spots by those scales. Activation and newly filed spots both lead to the same full
 * redraw. Scaling in Form_Load must come before the first redraw, because label places are derived
 * from the scaled axis geometry.
 */
#include "spots/SpectrumMap.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

#include "app/App.h"
#include "app/StationDevices.h"
#include "logging/EntryLine.h"
#include "platform/ControlTable.h"
#include "platform/LineWidget.h"
#include "platform/ScreenScaling.h"
#include "platform/VbColor.h"
#include "rig/RigControl.h"
#include "spots/MapSpotLabel.h"
#include "spots/MapSpots.h"
#include "spots/SpotArea.h"

namespace {

constexpr double kMapFontSize = 6.75;
constexpr double kStripPitch = 600;  // twips from one strip to the next
// In twips before scaling: an axis is 8760 long, so neighbouring scale labels stand 2190 apart.
constexpr double kAxisLeft = 360, kAxisRight = 9120, kAxisTop = 360;
constexpr double kAxisLabelGapShare = 0.004;  // of the window's height, between an axis and its labels

// The hourglass while the map is drawn, the arrow again however the drawing ends.
class BusyPointer {
public:
    // Lives for one scope. It holds a reference, so the window must outlive it.
    explicit BusyPointer(QWidget& window) : window_(window) { window_.setCursor(Qt::WaitCursor); }
    ~BusyPointer() { window_.setCursor(Qt::ArrowCursor); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QWidget& window_;
};

}  // namespace

// Builds the controls at their design size in twips. Creation order matters: siblings made later
// stand above earlier ones, so backdrops come first, then axes, scale labels and spot labels.
SpectrumMap::SpectrumMap(App& app) : QDialog(nullptr), app_(app), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("SpectrumMap"));
    setWindowTitle(QStringLiteral(" HF Spectrum Map"));
    using enum ControlKind;
    for (int k = 0; k < kSpectrumStripCount; ++k) {
        const QByteArray name = QStringLiteral("lblHFSpots(%1)").arg(k).toLatin1();
        // Strip 1, for example, has its backdrop from 720 to 1215 and its axis at 960.
        placeControls(
            layout_, this,
            {{stripBackdrops[size_t(k)], name.constData(), Label, 120, 120 + kStripPitch * k, 9255, 495}});
        setBackColor(stripBackdrops[size_t(k)], VbColors::DarkBlue);
    }
    for (int k = 0; k < kSpectrumStripCount; ++k) {
        LineWidget* axis = new LineWidget(this);
        axis->setObjectName(QStringLiteral("lineHF(%1)").arg(k));
        axis->setColor(Qt::white);
        const double y = kAxisTop + kStripPitch * k;
        layout_.placeLine(axis, kAxisLeft, y, kAxisRight, y);
        stripAxes[size_t(k)] = axis;
    }
    // The labels lie in one flat array, five to a strip: label 2 of strip 3 is index 17. Their
    // real places come from FreqScaleLabels.
    for (size_t j = 0; j < axisLabels.size(); ++j) {
        const QByteArray name = QStringLiteral("lblFreqSpot(%1)").arg(j).toLatin1();
        placeControls(layout_, this,
                      {{axisLabels[j], name.constData(), Label, 0, 0, 615, 180, {}, kMapFontSize}});
        axisLabels[j]->setTextFormat(Qt::PlainText);
        axisLabels[j]->setAlignment(Qt::AlignCenter);
        setForeColor(axisLabels[j], VbColors::White);
        axisLabels[j]->hide();
    }
    for (size_t i = 0; i < spotLabels.size(); ++i) {
        const QByteArray name = QStringLiteral("lblDXSpot(%1)").arg(i).toLatin1();
        placeControls(layout_, this,
                      {{spotLabels[i], name.constData(), Label, 0, 0, 600, 180, QStringLiteral("DXLBL"),
                        kMapFontSize}});
        spotLabels[i]->setAlignment(Qt::AlignCenter);
        setForeColor(spotLabels[i], VbColors::White);
        spotLabels[i]->hide();
        // Copied into the handler, so each label goes on reporting its own slot after the loop
        // ends.
        const int slot = int(i);
        connect(spotLabels[i], &MapSpotLabel::pressed, this,
                [this, slot](Qt::MouseButton button) { spotPressed(slot, button); });
    }
    layout_.apply();
}

// Scales the design to the screen before anything is placed along the axes. Spot labels stay
// hidden here; the first activation draws them.
void SpectrumMap::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Image, Option, Frame, ListBox, Button, TextBox, Label};
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    // The newest spot stands above everything it overlaps.
    spotLabels[SpotTable::kNewestSlot]->raise();
    FreqScaleLabels();
    for (QLabel* label : axisLabels) label->show();
    ScreenScaling::MapResize(layout_.form(), layout_.screen(), false);
    layout_.apply();
}

bool SpectrumMap::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

void SpectrumMap::Form_Activate() {
    // Shown, the map stands over the main window, whose spot area files the spots; connected no sooner,
    // so that loading the map never loads the main window.
    connect(&app_.spotArea(), &SpotArea::spotFiled, this, &SpectrumMap::spotFiled, Qt::UniqueConnection);
    BandMapLabelDisplay();
}

void SpectrumMap::spotFiled() {
    // The connection outlasts hiding, so a hidden map skips the work; its next activation redraws
    // it anyway.
    if (isVisible()) BandMapLabelDisplay();
}

// Also refreshes scales_, which BandMapLabelDisplay needs before it can place spots.
void SpectrumMap::FreqScaleLabels() {
    const double gap = kAxisLabelGapShare * layout_.form().Height;
    for (int s = 0; s < kSpectrumStripCount; ++s) {
        scales_[size_t(s)] = spectrumStripScale(s, app_.spotTable);
        const ControlGeometry& axis = layout_.geometryOf(stripAxes[size_t(s)]);
        for (int j = 0; j < kAxisLabelsPerStrip; ++j) {
            QLabel* label = axisLabels[size_t(s * kAxisLabelsPerStrip + j)];
            label->setText(scales_[size_t(s)].caption(j));
            ControlGeometry& place = layout_.geometryOf(label);
            place.Top = axis.Y1 + gap;
            // The five labels take the shares 0, 0.25, 0.5, 0.75 and 1 of the axis, end to end.
            place.Left = centredLeft(axis.X1, axis.X2, 0.25 * j, place.Width);
            layout_.applyPlace(label);
        }
    }
}

void SpectrumMap::BandMapLabelDisplay() {
    const BusyPointer busy(*this);
    // Hidden first, so slots that were emptied or fall outside the map keep no stale label.
    for (MapSpotLabel* label : spotLabels) label->hide();
    FreqScaleLabels();
    for (const ShownSpot& spot :
         spectrumMapSpots(app_.spotTable, scales_, app_.clock().now(), app_.prefs.UtcOffsetHours)) {
        MapSpotLabel* label = spotLabels[size_t(spot.slot)];
        label->setSpotTooltip(spot.tooltip);
        label->setText(spot.caption);
        const ControlGeometry& axis = layout_.geometryOf(stripAxes[size_t(spot.strip)]);
        ControlGeometry& place = layout_.geometryOf(label);
        // The label's lower edge rests on the axis: an axis at 360 and a height of 180 give a top
        // of 180.
        place.Top = axis.Y1 - place.Height;
        place.Left = centredLeft(axis.X1, axis.X2, spot.along, place.Width);
        layout_.applyPlace(label);
        setForeColor(label, spot.color);
        label->show();
    }
}

void SpectrumMap::spotPressed(int slot, Qt::MouseButton button) {
    SpotTable& table = app_.spotTable;
    // The middle button therefore deletes too, not just the left one.
    if (button != Qt::RightButton) {
        table.deleteSpot(slot);
        BandMapLabelDisplay();
        return;
    }
    // Tuning may let spots arrive and move the slots: the clicked spot is copied first.
    const float mhz = table.SpotFreq[size_t(slot)];
    const QString call = table.SpotCall[size_t(slot)];
    // From the tuning call on, this window may be destroyed, so the rest works through locals
    // instead of members.
    App& app = app_;
    const QPointer<SpectrumMap> self(this);
    app.devices().rig().ChangeFrequency(mhz);
    EntryLine& entryLine = app.entryLine();
    entryLine.setCall(call);
    // Hiding ends the opener's modal showing, and the opener unloads the map.
    if (self) hide();
    entryLine.focusCall();
}
