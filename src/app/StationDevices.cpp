#include "app/StationDevices.h"

#include "app/App.h"

StationDevices::StationDevices(App& app) : app_(app) {
}

StationDevices::~StationDevices() = default;

void StationDevices::shutDown() {
}
