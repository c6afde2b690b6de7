#include "app/StationDevices.h"

#include "app/App.h"
#include "rig/RigControl.h"

StationDevices::StationDevices(App& app)
    : app_(app), rig_(std::make_unique<RigControl>(app.prefs, app.folders, app.environment().userProfile)) {
    connectRig();
}

StationDevices::~StationDevices() = default;

void StationDevices::shutDown() {
    rig_->release();
}
