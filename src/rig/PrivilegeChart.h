#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;

// The privilege chart: the segments of the band plan that the station's licence class may use. Opened
// modally, unloaded on close.
class PrivilegeChart : public QDialog, public Window {
    Q_OBJECT
public:
    explicit PrivilegeChart(App& app);
    void Form_Load() override;

private:
    TwipForm layout_;
};
