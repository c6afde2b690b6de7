#pragma once

#include <QObject>
#include <QTimer>

class App;
class EntryLine;
class QLabel;
class QPushButton;
class QWidget;
class TwipForm;

// The main window's station panel: the station's call, state or province and mode, the UTC and local
// clocks, and the operating time with the button that logs the operator on and off.
class StationPanel : public QObject {
    Q_OBJECT
public:
    StationPanel(App& app, QWidget* client, TwipForm& layout, EntryLine& entryLine);

    void showMode();
    void showIdentity();
    // The operating time as saved in the preferences.
    void showOperatingTime();
    // The clocks, and the operating time while logged on; every second.
    void tickClocks();
    // Logs the operator on ("Time On") or off, saving the operating time when off.
    void toggleLogOn();

    QLabel *ownCall, *ownStateOrProvince;
    QLabel *modeCaption, *mode;
    QLabel *utcCaption, *utcClock, *localClock, *localClockAmPm;
    QLabel *operatingTimeCaption, *operatingTime;
    QPushButton* logOnButton;
    QTimer clockTimer;

private:
    App& app_;
    EntryLine& entryLine_;
};
