#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The F1 calling loop of a keyer (the CW window's and the voice keyer's each have one): F1 with a pause
// above 0 turns it on, the end of each send or playback starts the pause, and the pause's end asks for F1
// again. Any key of the main window turns it off.
class MessageRepeat : public QObject {
    Q_OBJECT
public:
    explicit MessageRepeat(QObject* parent = nullptr);

    bool isOn() const { return loopOn_; }
    // The pause runs between two sends.
    bool isPausing() const { return timer_.isActive(); }
    int intervalMs() const { return timer_.interval(); }
    Qt::TimerType timerType() const { return timer_.timerType(); }

    // F1 turns the loop on when the pause box holds a number above 0.
    void startForF1(const QString& pauseText);
    // Leaving the pause box: a number from 0 up to (not including) 60 seconds becomes the pause, and the
    // box keeps it; anything else makes both 0. Returns the box's text.
    QString leavePauseBox(const QString& pauseText);
    // The pause read from the settings file at start.
    void setPauseSeconds(double seconds);

    // A send or playback ended (or CW was handed to the WinKey keyer): the pause starts while the loop is
    // on.
    void sendEnded();
    // Turns the loop off; a pause under way is dropped.
    void stop();

Q_SIGNALS:
    // The pause is over: send F1 again.
    void repeatDue();

private:
    QTimer timer_;
    bool loopOn_ = false;
};
