#pragma once

#include <QWidget>
#include <array>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class ClickLabel;
class QLabel;
class QPushButton;

// The CW strings panel: the CW messages beside their function keys, each sent by a click as
// its key would send it. The operator may be typing at it instead of the main window, so its keys go to
// the main window's key handling and the main window's key rules hold here too. A plain window rather
// than a dialog, so Esc and Enter reach that handling instead of closing the panel.
class CwStringsPanel : public QWidget, public Window {
    Q_OBJECT
public:
    static constexpr size_t kRows = 12;  // F1 to F12

    explicit CwStringsPanel(App& app);
    void Form_Load() override;

    // The messages as CW keying holds them now; the labels follow at each activation.
    void Form_Activate();
    // Sends the message of row `row` (0 for F1), as its function key does; the F12 row sends nothing.
    void sendRow(size_t row);

    std::array<ClickLabel*, kRows> keyNames;  // "F1" to "F12"
    std::array<ClickLabel*, kRows> messages;  // the message of each key; "Keyboard" for F12
    QPushButton* doneButton;

protected:
    bool event(QEvent* event) override;
    // Closing it unloads it; Ctrl+W loads it again.
    void closeEvent(QCloseEvent* event) override;

private:
    App& app_;
    TwipForm layout_;
};
