#pragma once

#include <QObject>
#include <QString>

#include "platform/SerialPort.h"
#include "platform/Status.h"
#include "rig/RigPoller.h"
#include "rig/RigTuner.h"

// The serial side of the rig window's settings.
struct RigPortSettings {
    int commPort = 1;
    QString settingsText = QStringLiteral("56000,N,8,1");
    QString power = QStringLiteral("N");  // "R" raises RTS and "D" DTR once the port is open
};

// Rig control without its window: the rig's serial port, the poll and the tuning sequence. The rig
// window hands it the chosen settings as plain values and shows what it reports.
class RigControl : public QObject {
    Q_OBJECT
public:
    explicit RigControl(QObject* parent = nullptr);
    ~RigControl() override;

    enum class StartResult {
        NoRig,       // the type is "None": nothing starts
        PortFailed,  // the port did not open: rig control stays stopped
        Polling,
    };
    // Starts rig control with these settings: opens the port (not for "Ten Tec Pegasus"), runs one poll
    // tick at once and switches the poll on. Starting while polling reopens the port in place.
    // `portProblem` gets the description of any failure in opening the port, also of one after the
    // port opened (the initial bytes), after which polling starts all the same.
    StartResult start(const RigPortSettings& port, const RigPollSettings& poll,
                      QString* portProblem = nullptr);
    // Poll off and port closed.
    void stop();
    // At the window's unload: a polled "Yaesu" rig (not the FTdx9000) gets the release bytes 00 00 00 00 80,
    // sent out before the port closes.
    void unload();
    bool isPolling() const { return poller_.isPolling(); }

    // (Re)opens the port for the type: handshaking of the type, settings, both lines low, open, the power
    // line, then the bytes some rigs need first (five zero bytes for the "Yaesu" types, "X" CR for the
    // Orion).
    Status OpenRigPort(const RigPortSettings& port, const QString& rigType);

    // The choices the poll reads at every tick.
    void setUseFrequency(bool on);
    void setConvertFromHex(bool on);
    // The read commands are hexadecimal pairs (only "Other" reads this).
    void setConvertToHex(bool on);
    // A new "Mode by:" choice: the mode is learnt afresh, polling goes on.
    void setModeBy(ModeBy modeBy);

    void setBandPlan(RigBandPlan plan) { tuner_.setBandPlan(std::move(plan)); }
    void ChangeFrequency(float mhz) { tuner_.ChangeFrequency(mhz); }
    void ChangeMode(float mhz, const QString& mode) { tuner_.ChangeMode(mhz, mode); }

    SerialPort& port() { return port_; }
    RigPoller& poller() { return poller_; }
    RigTuner& tuner() { return tuner_; }
    const RigReading& reading() const { return poller_.reading(); }

Q_SIGNALS:
    // A tune failed: its description. Rig control has been stopped.
    void tuneFailed(const QString& description);

private:
    SerialPort port_;
    RigPoller poller_;
    RigTuner tuner_;
};
