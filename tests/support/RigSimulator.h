#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <vector>

#include "rig/RigTypes.h"

// Every rig type that speaks over a serial line, so every type the simulator plays.
inline constexpr RigModel kSerialRigModels[] = {
    RigModel::Kenwood,  RigModel::Kenwood2,     RigModel::Elecraft,         RigModel::Icom,
    RigModel::Icom735,  RigModel::TenTecOmniVI, RigModel::TenTecFrontPanel, RigModel::TenTecOrion,
    RigModel::Yaesu,    RigModel::Yaesu757GXII, RigModel::Yaesu890,         RigModel::Yaesu920,
    RigModel::Yaesu990, RigModel::Yaesu1000D,   RigModel::Yaesu1000,        RigModel::YaesuFTdx9000,
};

// A transceiver of one rig type, as bytes in and bytes out. It holds a frequency and a mode, answers
// each family's read requests in the rig's own reply format, applies the set frames, and records every
// byte with the time it passed. It can be told to answer in two parts, cut short, or with garbage.
class RigSimulator {
public:
    enum class Fault {
        None,
        Split,     // the answer comes in two parts, the second a little later
        Short,     // only the first half of the answer comes
        Garbage,   // bytes of no protocol instead of the answer
        Trailing,  // the answer, then bytes that answer nothing
    };
    struct Traffic {
        std::chrono::steady_clock::time_point time;
        bool fromRig;
        QByteArray bytes;
    };

    explicit RigSimulator(RigModel model);

    // The length of the record a status-record rig answers the read command "00 00 00 02 10" with (the
    // 757 GX II ignores the parameter).
    static qsizetype statusRecordLength(RigModel model);

    RigModel model() const { return model_; }
    qint64 frequencyHz = 14025000;
    // "LSB", "USB", "CW", "CWR", "AM", "FM", "RTTY" or "PKT".
    QString mode = QStringLiteral("CW");
    // The rig's CI-V address.
    quint8 civAddress = 0x64;
    // Icom rigs hear their own frames on the shared bus and so echo every request.
    bool civEcho = false;
    Fault fault = Fault::None;

    // Takes bytes from the controller; returns the answer, in the parts it is sent in.
    std::vector<QByteArray> receive(QByteArrayView bytes);

    // Everything that passed, in order.
    const std::vector<Traffic>& traffic() const { return traffic_; }
    // Every byte the controller sent, joined.
    QByteArray received() const;

private:
    QByteArray answerText(const QByteArray& command);
    QByteArray answerCiv(QByteArrayView frame);
    QByteArray answerYaesu(QByteArrayView command);
    QByteArray answerTenTec(const QByteArray& command);
    QByteArray answerOrion(const QByteArray& command);
    QByteArray statusRecord() const;
    std::vector<QByteArray> shape(QByteArray answer) const;

    RigModel model_;
    RigFamily family_;
    QByteArray pending_;  // a command not yet whole
    std::vector<Traffic> traffic_;
};
