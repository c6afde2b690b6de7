#pragma once

#include <QDialog>
#include <array>

#include "app/Window.h"
#include "platform/TwipForm.h"
#include "shell/RateGraph.h"

class App;
class LineWidget;
class QLabel;
class QPushButton;

// The activity graph: the QSO rate over the whole in-memory log, drawn once at load and again after each
// switch of the background.
class GraphQSO : public QDialog, public Window {
    Q_OBJECT
public:
    explicit GraphQSO(App& app);
    void Form_Load() override;
    void Command1_Click();

    LineWidget *Line1, *Line2, *Line3, *Line4;  // the frame: top, bottom, right, left
    std::array<LineWidget*, 15> gridLines;      // Line5 to Line7 and Line10 to Line21, top to bottom
    LineWidget *Line8, *Line9;                  // bounds of the band strip, hidden
    std::array<QLabel*, 17> lblY;               // rate levels, lblY(0) at the bottom
    std::array<QLabel*, 15> lblTime;
    std::array<QLabel*, 15> lblDate;
    QLabel* Label1;                 // "Band "
    std::array<QLabel*, 7> lblBnd;  // the legend, in band colours
    QPushButton* Command1;

    // The background colour, &HBBGGRR.
    quint32 background() const { return background_; }
    // What the last drawing worked out and drew.
    const RateGraph& graph() const { return graph_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawGraph();
    GraphFrame frame();
    // The colour of the texts and frame lines; the legend keeps its band colours.
    void setInk(quint32 ink);

    App& app_;
    TwipForm layout_;
    quint32 background_ = 0;
    RateGraph graph_;
};
