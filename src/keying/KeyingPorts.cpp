#include "keying/KeyingPorts.h"

#include "app/App.h"
#include "keying/CwKeyerWindow.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/WinKeyWindow.h"

namespace KeyingPorts {

void close(App& app, KeyingPort port) {
    switch (port) {
        case KeyingPort::CwPort:
            app.reach<CwKeyerWindow>().Comm().close();
            break;
        case KeyingPort::VoiceKeyerPort:
            app.reach<VoiceKeyerWindow>().closePushToTalkPort();
            break;
        case KeyingPort::WinKeyKeyer:
            if (app.keying.WinkeyOpen != 0) app.reach<WinKeyWindow>().cmdCloseWinkey_Click();
            break;
    }
}

}  // namespace KeyingPorts
