#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QLineEdit;
class QPushButton;

// The DX spotting window: the link to the spot source and the send line for posting spots.
class SpottingWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit SpottingWindow(App& app);
    void Form_Load() override;

    // Enter (13) sends the send line.
    void txtSent_KeyPress(int& KeyAscii);
    // Sends a spot command as if typed into the send line.
    void postSpot(const QString& command);
    // Prepares a spot of the last logged call, with the frequency left for the operator to type.
    void spotLast();

    QLineEdit* sendLine;
    QPushButton* spotLastButton;

private:
    App& app_;
    TwipForm layout_;
};
