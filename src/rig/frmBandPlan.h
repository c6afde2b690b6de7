#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;

// The band plan: which frequencies the station's licence class may use. Opened modally, unloaded on close.
class frmBandPlan : public QDialog, public Window {
    Q_OBJECT
public:
    explicit frmBandPlan(App& app);
    void Form_Load() override;

private:
    TwipForm layout_;
};
