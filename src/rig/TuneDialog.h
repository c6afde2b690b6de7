#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;

// Sets the rig to a typed frequency and mode. Opened modally, unloaded on close.
class TuneDialog : public QDialog, public Window {
    Q_OBJECT
public:
    explicit TuneDialog(App& app);
    void Form_Load() override;

private:
    TwipForm layout_;
};
