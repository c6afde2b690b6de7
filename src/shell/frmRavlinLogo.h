#pragma once

#include <QDialog>
#include <QTimer>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class ClickLabel;

// The logo window shown while the program starts: it closes itself after 1.9 s (2.7 s when the station's
// own "splash.jpg" lies in the shared folder), or at once when its picture is clicked.
class frmRavlinLogo : public QDialog, public Window {
    Q_OBJECT
public:
    explicit frmRavlinLogo(App& app);
    void Form_Load() override;

    void Image1_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    ClickLabel* Image1;
    ClickLabel* Image2;
    QTimer Timer1;
    QTimer Timer2;

private:
    App& app_;
    TwipForm layout_;
};
