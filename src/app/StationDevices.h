#pragma once

#include <memory>

class App;
class SpotLink;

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

    // The program closes: every device lets go of its lines and ports, in the order the main window once
    // unloaded the windows that held them: voice keyer, CW keying, prompts, rig, spot link, WinKey keyer.
    void shutDown();

    // Each device: a plain object of its folder, created here and never replaced. Its header is included
    // by whoever calls it.
    SpotLink& spotLink() { return *spotLink_; }

private:
    void connectSpotLink();

    App& app_;
    std::unique_ptr<SpotLink> spotLink_;
};
