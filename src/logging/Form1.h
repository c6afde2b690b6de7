#pragma once

#include <QMainWindow>

#include "app/Window.h"
#include "platform/Status.h"
#include "platform/TwipForm.h"

class App;

// The main window: entry line, contact list, score, clocks and the menus. Its parts are kept with the
// subsystems that own them.
class Form1 : public QMainWindow, public Window {
    Q_OBJECT
public:
    static constexpr char kCaption[] = "Ravlin's Tarnel Network Log 2.3";

    explicit Form1(App& app);
    void Form_Load() override;

    // Writes the seventeen station preferences to "TarnelPrf.txt"; a failure passes to the caller.
    Status SavePref();

private:
    App& app_;
    TwipForm layout_;
};
