#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/Prompter.h"

class App;
class CwKeying;
class QDialog;
class RigControl;
class SpotLink;
class VoiceKeyer;
class VoicePrompts;
class WinkeyKeying;

// The station's devices: rig control, CW keying, the WinKey keyer, the voice keyer with the spoken prompts,
// and the spot link. The application holds them for as long as the program runs; their windows edit their
// settings and show what they report, and every other part calls them directly. A device knows no widget:
// it reports through signals, which are connected here to the parts of the main window they concern.
class StationDevices {
public:
    explicit StationDevices(App& app);
    ~StationDevices();
    StationDevices(const StationDevices&) = delete;
    StationDevices& operator=(const StationDevices&) = delete;

    // The start-up's last step, once the log is open: the voice keyer and CW keying read their settings
    // files (a missing one leaves their own values), and rig control starts when a rig type is set.
    void startUp();
    // The program closes: every device lets go of its lines and ports. Push-to-talk and the CW keying line
    // go first, so that nothing holds the transmitter keyed while the slower closes run; then the prompts,
    // the rig (a polled Yaesu is sent its release bytes, drained for up to two seconds), the spot link (an
    // AGW station is disconnected) and the WinKey keyer, which is emptied as it closes, so that it stops
    // sending what it holds.
    void shutDown();

    // Each device: a plain object of its folder, created here and never replaced. Its header is included
    // by whoever calls it.
    RigControl& rig() { return *rig_; }
    CwKeying& cwKeying() { return *cwKeying_; }
    WinkeyKeying& winkey() { return *winkey_; }
    VoiceKeyer& voiceKeyer() { return *voiceKeyer_; }
    VoicePrompts& prompts() { return *prompts_; }
    SpotLink& spotLink() { return *spotLink_; }

private:
    // Each device's reports to the main window's parts and to the operator, in a file of its own.
    void connectRig();
    void connectKeying();
    void connectSpotLink();
    // A device's serial port went away: the operator is told once, on red with a beep, in the middle of
    // whatever is typed.
    void tellPortLost(const QString& port, const QString& served, const QString& reason);
    // A device's port would not open: a beep, why, and then the device's window (`window` reaches it),
    // shown modally unless it is up already, so that the operator can put the settings right at once.
    void tellPortFailed(const QString& text, const QString& title, MsgIcon icon,
                        const std::function<QDialog&()>& window);

    App& app_;
    std::unique_ptr<RigControl> rig_;
    std::unique_ptr<WinkeyKeying> winkey_;
    std::unique_ptr<CwKeying> cwKeying_;
    std::unique_ptr<VoiceKeyer> voiceKeyer_;
    std::unique_ptr<VoicePrompts> prompts_;
    std::unique_ptr<SpotLink> spotLink_;
};
