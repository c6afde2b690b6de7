#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QLabel;

// The start-up window: its load handler does the start-up work (folders, shared preferences, the archive
// folder) before the main window exists, then hands over to the main window and unloads itself.
class StartupWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit StartupWindow(App& app);
    void Form_Load() override;

    QLabel* message;

private:
    App& app_;
    TwipForm layout_;
};
