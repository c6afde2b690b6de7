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
class RateGraphWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit RateGraphWindow(App& app);
    void Form_Load() override;
    // Black on white or white on black, drawn again.
    void switchBackground();

    LineWidget *frameTop, *frameBottom, *frameRight, *frameLeft;
    std::array<LineWidget*, 15> gridLines;  // top to bottom
    LineWidget *stripTop, *stripBottom;     // bounds of the band strip, hidden
    std::array<QLabel*, 17> rateLabels;     // the rate of each grid line, the bottom one first
    std::array<QLabel*, 15> timeLabels;
    std::array<QLabel*, 15> dateLabels;
    QLabel* bandLegendCaption;
    std::array<QLabel*, 7> bandLegend;  // in band colours
    QPushButton* backgroundButton;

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
