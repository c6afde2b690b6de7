#pragma once

#include <QObject>

class App;
class BandSelector;
class QAction;
class QLabel;
class QTreeWidget;
class QWidget;
class TwipForm;

// The main window's spot area below the contact list: the spot list and the band map, hidden until
// spotting shows them, and spotting each logged contact on the cluster while that is switched on.
class SpotArea : public QObject {
    Q_OBJECT
public:
    SpotArea(App& app, QWidget* client, TwipForm& layout, BandSelector& bandSelector);

    // The spot list's columns, as wide as the window has become.
    void addColumns(double widthRatio);
    // Draws the band map afresh.
    void RefreshBandMap();
    // Spotting on entry on or off; switching it on tells the operator when to use it.
    void mnuSpotDXOnEntry_Click();
    // A contact was logged: it is spotted when spotting on entry is on and the spot area shown.
    void contactStored();

    QTreeWidget* spotList;
    QLabel* bandMap;
    QAction* spotOnEntryAction;

private:
    void SpotOnEntry();

    App& app_;
    TwipForm& layout_;
    BandSelector& bandSelector_;
    float lastAutoSpotFrequency_ = 0;  // MHz of the previous automatic spot
};
