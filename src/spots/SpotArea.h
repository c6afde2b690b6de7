#pragma once

#include <QObject>
#include <array>

#include "spots/MapScale.h"
#include "spots/PackSpotSettings.h"
#include "spots/SpotAreaLayout.h"
#include "spots/SpotTable.h"

class App;
class BandSelector;
class ClickLabel;
class EntryLine;
class LineWidget;
class MapSpotLabel;
class QAction;
class QLabel;
class QTreeWidget;
class QWidget;
class TwipForm;
struct SpotListRow;

// The main window's spot area below the contact list: the spot list or the band map of the current band,
// hidden until spotting shows one of them; the spot intake that files each spot the spot link receives;
// and spotting each logged contact on the cluster while that is switched on.
class SpotArea : public QObject {
    Q_OBJECT
public:
    SpotArea(App& app, QWidget* client, TwipForm& layout, BandSelector& bandSelector, EntryLine& entryLine);

    // The spot list's columns, as wide as the window has become.
    void addColumns(double widthRatio);
    // A spot from the cluster (the call, the frequency in kHz as text, the spot record): the station's own
    // call is announced in the status lines; a spot with a usable frequency is filed in the spot table,
    // the maps shown are redrawn, and it heads the spot list with its country and multiplier status.
    void BandMapSpots(const QString& call, const QString& kHzText, const QString& record);

    // The band map's scale for the current band, narrowed to the spots in it.
    void BandMapScale();
    // Redraws the band map when it is shown: the scale, then the spots on it coloured by age.
    void DisplayBandMapLabels();
    void RefreshBandMap();
    // The current band changed: the scale follows it while the spot area is shown.
    void bandChanged();

    // Shows the spot list or the band map, as chosen in the spotting window, making room for the area
    // under the log the first time; hides the area and gives the room back when the source is "None".
    void PacketResize(bool spotListChosen, SpotSource source);

    // A click on a spot-list row tunes the rig to its frequency when a rig is set, and puts its call into
    // the entry line.
    void txtDX_Click();
    // Spotting on entry on or off; switching it on tells the operator when to use it.
    void mnuSpotDXOnEntry_Click();
    // A contact was logged: it is spotted when spotting on entry is on and the spot area shown.
    void contactStored();

    QTreeWidget* spotList;
    ClickLabel* bandMap;  // the band map's background
    LineWidget* axisLine;
    std::array<MapSpotLabel*, SpotTable::kUsedSlots> spotLabels;  // label i shows slot i
    std::array<QLabel*, 5> scaleLabels;
    QAction* spotOnEntryAction;

Q_SIGNALS:
    // A spot was filed in the spot table; the band map has been redrawn, the spot list is next.
    void spotFiled();
    // The controls of the window are to move up and shrink by `factor` (0.9, less in a window with
    // little room) to make room for the spot area under the log, or to give that room back.
    void roomWanted(double factor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createBandMap(QWidget* client);
    void layOutUnderLog(bool spotListChosen);
    void giveRoomBack();
    void showBandMap();
    void hideBandMap();
    double innerHeight() const;
    // The right button tunes the rig to the spot and puts its call into the entry line; any other
    // deletes the spot.
    void spotPressed(int slot, Qt::MouseButton button);
    void showSpotTooltip(int slot);
    void openSpottingWindow();
    void openSpectrumMap();

    void SpotOnEntry();
    void announceOwnCallSpot(const QString& record);
    void addSpotRow(const SpotListRow& row);

    App& app_;
    QWidget* client_;
    TwipForm& layout_;
    BandSelector& bandSelector_;
    EntryLine& entryLine_;
    MapScale scale_;
    // How much the controls were shrunk to make room for the area, to be given back.
    double roomFactor_ = kRoomFactor;
    // The rig's MHz at the previous automatic spot, or the kHz typed for it.
    float lastSpotFrequency_ = 0;
};
