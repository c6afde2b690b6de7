// The main window's spot display and spotting on entry.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "logging/Form1.h"
#include "platform/Numbers.h"
#include "spots/PacketSpotfrm.h"

namespace {

// "##########.0": one decimal, no leading zero before the point.
QString spotFrequencyText(double kHz) {
    QString text = QString::number(kHz, 'f', 1);
    // 0.5 becomes ".5", while 10.5 is left alone because only a leading "0." matches.
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    return text;
}

}  // namespace

void Form1::RefreshBandMap() {
}

void Form1::SpotOnEntry() {
    const LogArrays& log = app_.sharedLog.log;
    if (log.LogCount() == 0) return;
    Prompter& prompter = app_.prompter();
    // A rig that has not moved since the last spot means the operator is running, not searching.
    if (RigFrequency > 0 && log.LogCount() > 1 && RigFrequency == lastAutoSpotFrequency_) {
        mnuSpotDXOnEntry->setChecked(false);
        prompter.message(
            QStringLiteral("Disabeling automatic spotting.  The last two contacts were logged on the same "
                           "frequency.  Automatic DX spotting should only be used in 'search and pounce' "
                           "mode."),
            QStringLiteral("Automatic DX Spotting on Entry Disabled."), MsgButtons::Ok);
        return;
    }
    // RigFrequency is in MHz, so 14.025 becomes 14025 kHz.
    double kHz = double(RigFrequency) * 1000;
    // Without a rig frequency the operator is asked; an answer that is not a number leaves with no
    // spot and lastAutoSpotFrequency_ unchanged.
    if (RigFrequency == 0) {
        const std::optional<double> typed =
            toNumber(prompter.input(QStringLiteral("Please enter the spot frequency in KHz."),
                                    QStringLiteral("Please enter the spot frequency"), QString()));
        if (!typed) return;
        kHz = *typed;
    }
    PacketSpotfrm& spotting = app_.reach<PacketSpotfrm>();
    // Rows count from 1, so LogCount() is the last contact; the early return on an empty log keeps
    // this row valid.
    spotting.txtSent->setText(QStringLiteral("DX ") + spotFrequencyText(kHz) + u' ' +
                              log.row(log.LogCount()).calls.trimmed());
    // The handler takes the key code by reference, so Enter needs a variable.
    int enter = 13;
    spotting.txtSent_KeyPress(enter);
    // Kept in MHz even when typed in kHz, so the check at the next entry compares like units.
    lastAutoSpotFrequency_ = float(kHz / 1000);
    // Cleared so the next entry cannot reuse this frequency: unless RigFrequency is set again, the
    // operator is asked.
    RigFrequency = 0;
}
