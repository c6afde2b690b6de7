#include "keying/MessageRepeat.h"

#include <cmath>
#include <limits>

#include "platform/Numbers.h"

MessageRepeat::MessageRepeat(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    // A coarse timer would let the pause drift by up to 5 %, which the operator hears in the calling loop.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &MessageRepeat::repeatDue);
}

void MessageRepeat::startForF1(const QString& pauseText) {
    const std::optional<double> pause = toNumber(pauseText);
    if (pause && *pause > 0) loopOn_ = true;
}

QString MessageRepeat::leavePauseBox(const QString& pauseText) {
    const std::optional<double> pause = toNumber(pauseText);
    if (!pause || *pause < 0 || *pause >= 60) {
        timer_.setInterval(0);
        return QStringLiteral("0");
    }
    timer_.setInterval(static_cast<int>(std::nearbyint(*pause * 1000)));
    return pauseText;
}

void MessageRepeat::setPauseSeconds(double seconds) {
    const double ms = std::nearbyint(seconds * 1000);
    timer_.setInterval(ms > 0 && ms <= std::numeric_limits<int>::max() ? static_cast<int>(ms) : 0);
}

void MessageRepeat::sendEnded() {
    // An interval of 0 means no pause is set; a QTimer would fire at once.
    if (loopOn_ && timer_.interval() > 0) timer_.start();
}

void MessageRepeat::stop() {
    loopOn_ = false;
    timer_.stop();
}
