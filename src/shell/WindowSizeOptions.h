#pragma once

#include <QObject>

class App;
class ContactList;
class QAction;
class QWidget;
class ScorePanel;
class SpotArea;
class TwipForm;

// The main window's size options: the share of the screen it covers (taken at the next start) and, at
// full size, whether it leaves the taskbar free. Both scale every control of the window.
class WindowSizeOptions : public QObject {
    Q_OBJECT
public:
    WindowSizeOptions(App& app, QWidget& window, TwipForm& layout, ScorePanel& scorePanel,
                      ContactList& contactList, SpotArea& spotArea);

    // At full size: the window to the work area or the whole screen, as the taskbar option says.
    void TaskbarResize();
    // Below full size: the window to its share of the screen, centred.
    void FormSizeScale();
    // Room under the log for the spot area: every control's height and then its top times `factor`, a
    // line's ends likewise, lefts, widths and fonts as they are; then the band lists fitted again. 0.9
    // (less in a window with little room) makes the room, 1.1111111 (or the inverse) gives it back.
    void makeRoom(double factor);
    void askFormSize();
    void toggleTaskbar();

    QAction *formSizeAction, *taskbarAction;

private:
    App& app_;
    QWidget& window_;
    TwipForm& layout_;
    ScorePanel& scorePanel_;
    ContactList& contactList_;
    SpotArea& spotArea_;
};
