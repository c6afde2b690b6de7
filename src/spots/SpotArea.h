#pragma once

#include <QObject>

#include "spots/PackSpotSettings.h"

class App;
class BandSelector;
class EntryLine;
class QAction;
class QLabel;
class QTreeWidget;
class QWidget;
class TwipForm;
struct SpotListRow;

// The main window's spot area below the contact list: the spot list and the band map, hidden until
// spotting shows them; the spot intake that files each spot the spotting window receives; and spotting
// each logged contact on the cluster while that is switched on.
class SpotArea : public QObject {
    Q_OBJECT
public:
    SpotArea(App& app, QWidget* client, TwipForm& layout, BandSelector& bandSelector, EntryLine& entryLine);

    // The spot list's columns, as wide as the window has become.
    void addColumns(double widthRatio);
    // Draws the band map afresh.
    void RefreshBandMap();
    // A spot from the cluster (the call, the frequency in kHz as text, the spot record): the station's own
    // call is announced in the status lines; a spot with a usable frequency is filed in the spot table,
    // the maps shown are redrawn, and it heads the spot list with its country and multiplier status.
    void BandMapSpots(const QString& call, const QString& kHzText, const QString& record);
    // Shows the spot list or the band map, as chosen in the spotting window, or hides both when the
    // source is "None".
    void PacketResize(bool spotListChosen, SpotSource source);
    // A click on a spot-list row tunes the rig to its frequency when a rig is set, and puts its call into
    // the entry line.
    void txtDX_Click();
    // Spotting on entry on or off; switching it on tells the operator when to use it.
    void mnuSpotDXOnEntry_Click();
    // A contact was logged: it is spotted when spotting on entry is on and the spot area shown.
    void contactStored();

    QTreeWidget* spotList;
    QLabel* bandMap;
    QAction* spotOnEntryAction;

private:
    void SpotOnEntry();
    void announceOwnCallSpot(const QString& record);
    void addSpotRow(const SpotListRow& row);

    App& app_;
    TwipForm& layout_;
    BandSelector& bandSelector_;
    EntryLine& entryLine_;
    float lastAutoSpotFrequency_ = 0;  // MHz of the previous automatic spot
};
