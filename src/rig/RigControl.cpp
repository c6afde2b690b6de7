#include "rig/RigControl.h"

namespace {
const QByteArray kYaesuWake(5, '\0');
const QByteArray kYaesuRelease("\x00\x00\x00\x00\x80", 5);
const QByteArray kOrionWake("X\r");
}  // namespace

RigControl::RigControl(QObject* parent) : QObject(parent), poller_(port_), tuner_(port_, poller_) {
    connect(&tuner_, &RigTuner::tuneFailed, this, [this](const QString& description) {
        stop();
        Q_EMIT tuneFailed(description);
    });
}

RigControl::~RigControl() {
    poller_.stop();
}

RigControl::StartResult RigControl::start(const RigPortSettings& port, const RigPollSettings& poll,
                                          QString* portProblem) {
    poller_.setSettings(poll);
    if (poller_.model() == RigModel::None) return StartResult::NoRig;
    poller_.clearPolledMode();
    if (poller_.model() != RigModel::TenTecPegasus) {
        const Status opened = OpenRigPort(port, poll.rigType);
        if (!opened && portProblem) *portProblem = opened.description();
        if (!port_.isOpen()) {
            poller_.stop();
            return StartResult::PortFailed;
        }
    }
    poller_.tmrGetData_Timer();
    poller_.StartPolling();
    return StartResult::Polling;
}

void RigControl::stop() {
    poller_.stop();
    port_.close();
}

void RigControl::unload() {
    if (takesYaesuWakeAndRelease(poller_.model()) && poller_.isPolling()) port_.output(kYaesuRelease);
    stop();
}

Status RigControl::OpenRigPort(const RigPortSettings& port, const QString& rigType) {
    const RigTypeRow& row = rigTypeRow(rigType);
    port_.close();
    port_.setCommPort(port.commPort);
    port_.setHandshaking(row.handshaking);
    if (!port_.setSettings(port.settingsText))
        return Status::failed(QStringLiteral("Invalid settings \"%1\".").arg(port.settingsText));
    port_.setDtr(false);
    port_.setRts(false);
    if (Status opened = port_.open(); !opened) return opened;
    Status status = Status::ok();
    if (port.power == QLatin1String("R"))
        status = port_.setRts(true);
    else if (port.power == QLatin1String("D"))
        status = port_.setDtr(true);
    if (!status) return status;
    if (takesYaesuWakeAndRelease(row.model)) return port_.output(kYaesuWake);
    if (row.model == RigModel::TenTecOrion) return port_.output(kOrionWake);
    return Status::ok();
}

void RigControl::setUseFrequency(bool on) {
    RigPollSettings s = poller_.settings();
    s.useFrequency = on;
    poller_.setSettings(s);
}

void RigControl::setConvertFromHex(bool on) {
    RigPollSettings s = poller_.settings();
    s.convertFromHex = on;
    poller_.setSettings(s);
}

void RigControl::setConvertToHex(bool on) {
    RigPollSettings s = poller_.settings();
    s.convertToHex = on;
    poller_.setSettings(s);
}

void RigControl::setModeBy(ModeBy modeBy) {
    RigPollSettings s = poller_.settings();
    s.modeBy = modeBy;
    poller_.setSettings(s);
    poller_.clearPolledMode();
}
