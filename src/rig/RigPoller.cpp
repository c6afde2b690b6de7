#include "rig/RigPoller.h"

#include "platform/Numbers.h"
#include "platform/SerialPort.h"
#include "rig/HexText.h"
#include "rig/ModeFromFreq.h"
#include "rig/PegasusFiles.h"
#include "rig/RigProtocol.h"

namespace {

// "###.####0": five decimals, no zero before the point.
QString frequencyText(float mhz) {
    return withoutLeadingZero(double(mhz), 5);
}

}  // namespace

RigPoller::RigPoller(SerialPort& port, QObject* parent) : QObject(parent), port_(port) {
    timer_.setInterval(1000);
    // A reply is read one tick after its request: the band can follow the rig no sooner than that, so
    // the tick keeps its time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RigPoller::tmrGetData_Timer);
}

void RigPoller::setSettings(const RigPollSettings& settings) {
    settings_ = settings;
    model_ = rigTypeRow(settings.rigType).model;
}

void RigPoller::StartPolling() {
    const QString& rate = settings_.pollRate;
    if (rate == QLatin1String("F"))
        timer_.setInterval(50);
    else if (rate == QLatin1String("M"))
        timer_.setInterval(250);
    else if (rate == QLatin1String("S"))
        timer_.setInterval(1000);
    else if (rate == QLatin1String("R"))
        timer_.setInterval(5000);
    timer_.start();
}

void RigPoller::stop() {
    timer_.stop();
}

void RigPoller::tmrGetData_Timer() {
    if (replyDue_)
        replyTick();
    else
        requestTick();
}

void RigPoller::requestTick() {
    if (model_ != RigModel::TenTecPegasus) {
        const int queued = port_.outBufferCount();
        if (queued < 0) return;  // the port went away: tried again at the next tick
        if (queued > 0) {
            // Requests do not pile up behind a slow line; the next tick shows what came late.
            replyDue_ = true;
            return;
        }
    }
    const bool alternating = alternatesRequests(model_);
    const std::optional<QByteArray> request =
        pollRequest(model_, settings_.commands, settings_.convertToHex, !alternating || !frequencyRequested_);
    if (!request) return;
    const qsizetype answer = unframedReplyLength(model_);
    if (!request->isEmpty() && answer > 0) {
        // The Yaesu binary answers carry no marks: one request at a time, so that an answer that comes
        // late or in parts is not read out of step with the next.
        if (owed_ > 0 && answerClock_.elapsed() < kAnswerWaitMs) {
            replyDue_ = true;
            return;
        }
        port_.input();
        answerSoFar_.clear();
    }
    if (!request->isEmpty() && !port_.output(*request)) return;
    if (!request->isEmpty() && answer > 0) {
        owed_ = answer;
        answerClock_.start();
    }
    if (alternating) frequencyRequested_ = !frequencyRequested_;
    replyDue_ = true;
}

void RigPoller::replyTick() {
    const bool pegasus = model_ == RigModel::TenTecPegasus;
    QByteArray rigReply;
    if (!pegasus) {
        rigReply = port_.input();
        if (rigReply.size() > kReplyLimit) rigReply.remove(0, rigReply.size() - kReplyLimit);
    }
    const bool readable = collectAnswer(rigReply);
    if (pegasus || !rigReply.isEmpty()) {
        if (pegasus)
            PegasusFiles::ReadPegasus(settings_.pegasusFolder, reading_);
        else if (readable)
            parseReply(model_, unframedReplyLength(model_) > 0 ? answerSoFar_ : rigReply, settings_.commands,
                       frequencyRequested_, reading_);
        if (settings_.modeBy == ModeBy::Frequency) ModeFromFreq(reading_);
        RigDisplay display;
        if (reading_.PolledFrequency > 0) display.frequency = frequencyText(reading_.PolledFrequency);
        display.mode = reading_.PolledMode;
        display.unprocessed = settings_.convertFromHex ? BytesToHex(rigReply) : QString::fromLatin1(rigReply);
        Q_EMIT displayChanged(display);
        if (settings_.useFrequency) Q_EMIT frequencyPolled(reading_.PolledFrequency);
        if (settings_.modeBy != ModeBy::DontUse) Q_EMIT modePolled(reading_.PolledMode);
    }
    replyDue_ = false;
}

bool RigPoller::collectAnswer(const QByteArray& received) {
    if (unframedReplyLength(model_) == 0) return true;
    if (received.isEmpty()) return false;
    // What follows the answer is not read; the parser reads the answer as soon as it holds enough.
    const qsizetype taken = std::min(received.size(), owed_);
    answerSoFar_ += received.first(taken);
    owed_ -= taken;
    return !answerSoFar_.isEmpty();
}

void RigPoller::discardInput() {
    if (model_ != RigModel::TenTecPegasus) port_.input();
    owed_ = 0;
    answerSoFar_.clear();
}
