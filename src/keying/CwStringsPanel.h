#pragma once

#include <QWidget>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;

// The CW strings panel. The operator may be typing at it instead of the main window, so its keys go to
// the main window's key handling and the main window's key rules hold here too. A plain window rather
// than a dialog, so Esc and Enter reach that handling instead of closing the panel.
class CwStringsPanel : public QWidget, public Window {
    Q_OBJECT
public:
    explicit CwStringsPanel(App& app);
    void Form_Load() override;

private:
    App& app_;
    TwipForm layout_;
};
