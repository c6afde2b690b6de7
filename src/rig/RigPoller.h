#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "rig/RigReading.h"
#include "rig/RigSettings.h"
#include "rig/RigTypes.h"

class SerialPort;

// What the rig window hands the poll: the chosen type and the choices of its boxes.
struct RigPollSettings {
    QString rigType = QStringLiteral("None");  // a name of the type list; any other counts as "None"
    RigReadCommands commands;
    bool convertToHex = false;    // the read commands are hexadecimal pairs ("Other")
    bool convertFromHex = false;  // show the raw reply as hexadecimal pairs
    bool useFrequency = true;     // hand each polled frequency on
    ModeBy modeBy = ModeBy::Rig;
    QString pollRate = QStringLiteral("M");  // "F", "M", "S" or "R"
    QString pegasusFolder;                   // where the "Ten Tec Pegasus" exchange files lie
};

// What the rig window shows after a reply.
struct RigDisplay {
    QString frequency;    // "14.02500"; empty: keep what is shown
    QString mode;         // the polled mode, possibly empty
    QString unprocessed;  // the raw reply, as text or as hexadecimal pairs
};

// The poll: one timer whose ticks alternate between sending the type's read request and reading
// whatever has come back, which nothing waits for. Each reply tick that received something reports the
// frequency and mode, the last known values when the reply held nothing new.
class RigPoller : public QObject {
    Q_OBJECT
public:
    // Beyond this a reply is garbage or endless: only its newest bytes are parsed and shown.
    static constexpr qsizetype kReplyLimit = 4096;
    // How long a Yaesu binary answer is waited for before the next request goes out regardless.
    static constexpr int kAnswerWaitMs = 500;

    explicit RigPoller(SerialPort& port, QObject* parent = nullptr);

    void setSettings(const RigPollSettings& settings);
    const RigPollSettings& settings() const { return settings_; }
    RigModel model() const { return model_; }

    // Sets the interval of the poll rate ("F" 50 ms, "M" 250, "S" 1000, "R" 5000; another rate keeps the
    // interval) and switches the timer on: the first tick falls due a whole interval later.
    void StartPolling();
    // Timer off; the phase of the ticks stays where it was.
    void stop();
    bool isPolling() const { return timer_.isActive(); }

    // One tick, a request or a reply tick by turn. Public for the start of rig control, which runs one
    // at once. A tick that fails (a bad hexadecimal pair, a port gone away) changes nothing and is tried
    // again at the next.
    void tmrGetData_Timer();

    // The tuning sequence drops whatever the rig had sent.
    void discardInput();
    // A new "Mode by:" choice: the mode is learnt afresh.
    void clearPolledMode() { reading_.PolledMode.clear(); }

    const RigReading& reading() const { return reading_; }
    int interval() const { return timer_.interval(); }

Q_SIGNALS:
    void displayChanged(const RigDisplay& display);
    // The frequency (MHz) for the main window's band, while "Use Frequency" is ticked.
    void frequencyPolled(float mhz);
    // The mode for the main window, unless "Mode by:" is "Don't Use".
    void modePolled(const QString& mode);

private:
    void requestTick();
    void replyTick();
    // Adds what came to the answer of a Yaesu binary request; true when there is an answer to read.
    bool collectAnswer(const QByteArray& received);

    SerialPort& port_;
    QTimer timer_;
    RigPollSettings settings_;
    RigModel model_ = RigModel::None;
    RigReading reading_;
    // The answer of a Yaesu binary request so far, and the bytes it still lacks.
    QByteArray answerSoFar_;
    qsizetype owed_ = 0;
    QElapsedTimer answerClock_;
    bool replyDue_ = false;
    bool frequencyRequested_ = false;
};
