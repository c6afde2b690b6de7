#pragma once

#include <QObject>
#include <array>

class App;
class ClickLabel;
class QAction;
class QLabel;
class QString;
class QWidget;
class TwipForm;

// The main window's band selection: the band menu's six items, the label of the current band (a click
// steps to the next band) and the band the rig's frequency falls in. Every road to a band goes through
// selectBand.
class BandSelector : public QObject {
    Q_OBJECT
public:
    BandSelector(App& app, QWidget* client, TwipForm& layout);

    // Makes band `index` of kBands the current band.
    void selectBand(int index);
    // Shows and saves the current band and marks it everywhere.
    void ApplyBand();
    // The next band after the current one, 10 m followed by 160 m.
    void stepBand();
    // A frequency from the rig, in MHz: a contest band other than the current one is selected.
    void BandFreqConversion(float frequencyValue);
    // The rig's mode; the station's mode is set in the station dialog only.
    void ModeSelection(const QString& mode);

    // The last rig frequency in MHz that BandFreqConversion took; 0 before the first and after
    // clearRigFrequency().
    float RigFrequency() const { return rigFrequency_; }
    // Spotting on entry has posted the frequency: the next spot waits for a fresh one from the rig.
    void clearRigFrequency() { rigFrequency_ = 0; }

    QLabel* bandCaption;
    ClickLabel* currentBand;
    std::array<QAction*, 6> bandActions;  // in kBands order

Q_SIGNALS:
    // The current band changed; `index` is its place in kBands, -1 for a band that is none of the six.
    void bandApplied(int index);

private:
    App& app_;
    float rigFrequency_ = 0;
};
