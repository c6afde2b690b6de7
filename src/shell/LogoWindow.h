#pragma once

#include <QDialog>
#include <QTimer>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class ClickLabel;

// The logo window shown while the program starts: it closes itself after 1.9 s (2.7 s when the station's
// own "splash.jpg" lies in the shared folder), or at once when its picture is clicked.
class LogoWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit LogoWindow(App& app);
    void Form_Load() override;
    // Stops both times: the window is deleted only when control returns to the event loop.
    void Form_Unload() override;

    // Unloads the window (its close timer, a click on the picture).
    void closeLogo();
    // The signature below the picture (its timer).
    void showSignature();

    ClickLabel* picture;
    ClickLabel* signature;  // shown a little after the picture, unless the station's own picture is shown
    QTimer closeTimer;
    QTimer signatureTimer;

private:
    App& app_;
    TwipForm layout_;
};
