/*
 * Builds the rate graph's window, fits it to the work area and paints the curve and the band
 * strip. The constructor lays the controls out in twips from the design frame. The load handler
 * scales them and only then has the graph worked out, because the frame handed to the calculation
 * is read back from the placed lines. The results stay in graph_, from which DrawGraph fills the
 * labels and paintEvent draws without calculating anything again. Switching the background
 * recolours the controls and goes through the same drawing path.
 */
#include "shell/RateGraphWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/App.h"
#include "platform/LineWidget.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/VbColor.h"

namespace {

constexpr quint32 kGrey = 0x808080;
// Colours are written 0xBBGGRR with blue in the high byte, so this is pure blue, not red.
constexpr quint32 kCurveColour = 0xFF0000;
const QString kBlackCaption = QStringLiteral("Black Background");
const QString kWhiteCaption = QStringLiteral("White Background");

struct Legend {
    const char* band;
    quint32 colour;
};
// One entry for each label of bandLegend, which reads this table by index. DrawGraph passes the
// same texts and colours on for the strip, so a text has to be spelt as the log spells its bands.
// With red in the low byte, 0xFF for 40 is red and 0xFFFF for 6 is yellow.
constexpr Legend kLegend[] = {{"160", 0xFFFFFF}, {"80", 0xFF0000}, {"40", 0xFF}, {"20", 0xFF00},
                              {"15", 0xFFFF80},  {"10", 0xFF00FF}, {"6", 0xFFFF}};

// Hands the widget back with its own type, so a control can be created, named and assigned in one
// expression.
template <class T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The name lblY with index 3 gives "lblY(3)".
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

}  // namespace

RateGraphWindow::RateGraphWindow(App& app)
    : QDialog(nullptr), app_(app), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("GraphQSO"));
    setWindowTitle(QStringLiteral(" Activity Graph - QSOs per Hour Rate   (# QSOs over 10 minutes X 6)"));
    const GraphFrame design;

    auto line = [this](const char* name, double x1, double y1, double x2, double y2) {
        auto* l = named(new LineWidget(this), QLatin1String(name));
        layout_.placeLine(l, x1, y1, x2, y2);
        return l;
    };
    frameTop = line("Line1", design.left, design.top, design.right, design.top);
    frameBottom = line("Line2", design.left, design.bottom, design.right, design.bottom);
    frameLeft = line("Line4", design.left, design.top, design.left, design.bottom);
    frameRight = line("Line3", design.right, design.top, design.right, design.bottom);
    // Taken by index, one name for each grid line; Line8 and Line9 are left out because the
    // strip's bounds carry them.
    const char* gridNames[] = {"Line5",  "Line6",  "Line7",  "Line10", "Line11", "Line12", "Line13", "Line14",
                               "Line15", "Line16", "Line17", "Line18", "Line19", "Line20", "Line21"};
    for (size_t k = 0; k < gridLines.size(); ++k) {
        // The frame is 5760 twips high, sixteen steps of 360. The grid lines lie from 480 down to
        // 5520 and, with the frame's top and bottom, mark the seventeen rate levels.
        const double y = design.top + 360.0 * double(k + 1);
        gridLines[k] = line(gridNames[k], design.left, y, design.right, y);
        gridLines[k]->setColor(vbColor(kGrey, palette()));
    }
    stripTop = line("Line8", design.left, design.stripTop, design.right, design.stripTop);
    stripBottom = line("Line9", design.left, design.stripBottom, design.right, design.stripBottom);
    // Though hidden, the two lines hold the strip's place in the layout, and frame() reads their
    // positions from there.
    stripTop->hide();
    stripBottom->hide();

    auto label = [this](const QString& name, const QString& text, Qt::Alignment align, double l, double t,
                        double w) {
        auto* lbl = named(new QLabel(text, this), name);
        lbl->setAlignment(align | Qt::AlignVCenter);
        layout_.place(lbl, ControlKind::Label, l, t, w, 195);
        return lbl;
    };
    // Label 0 belongs to the bottom line and starts at 5783, label 16 to the top line and starts
    // at 23. The 97 twips are about half the label height of 195, which centres the text on its
    // line.
    for (int k = 0; k < int(rateLabels.size()); ++k)
        rateLabels[size_t(k)] = label(indexed("lblY", k), QStringLiteral("0"), Qt::AlignRight, 0,
                                      design.bottom - 360.0 * k - 97, 450);
    // Fifteen axis times bound fourteen steps of 8760 / 14, about 625.7 twips. Taking off 300,
    // half a label's width, centres each label on its moment.
    const double step = (design.right - design.left) / double(timeLabels.size() - 1);
    for (int k = 0; k < int(timeLabels.size()); ++k) {
        const double left = design.left + k * step - 300;
        timeLabels[size_t(k)] =
            label(indexed("lblTime", k), QStringLiteral("00:00"), Qt::AlignHCenter, left, 6060, 600);
        dateLabels[size_t(k)] =
            label(indexed("lblDate", k), QStringLiteral("MM/DD"), Qt::AlignHCenter, left, 6270, 600);
    }
    bandLegendCaption =
        label(QStringLiteral("Label1"), QStringLiteral("Band "), Qt::AlignRight, 480, 6660, 600);
    for (int k = 0; k < int(bandLegend.size()); ++k) {
        bandLegend[size_t(k)] = label(indexed("lblBnd", k), QLatin1String(kLegend[k].band), Qt::AlignLeft,
                                      1140 + 540.0 * k, 6660, 480);
        setForeColor(bandLegend[size_t(k)], kLegend[k].colour);
    }
    backgroundButton = named(new QPushButton(kBlackCaption, this), QStringLiteral("Command1"));
    // Keeps Enter in the dialog from pressing the button.
    backgroundButton->setAutoDefault(false);
    layout_.place(backgroundButton, ControlKind::Button, 7440, 6600, 1800, 375);
    layout_.apply();

    setBackColor(this, background_);
    // The button keeps its own face whatever the window's background.
    setBackColor(backgroundButton, VbColors::ButtonFace);
    setForeColor(backgroundButton, VbColors::WindowText);
    setInk(VbColors::White);

    connect(backgroundButton, &QPushButton::clicked, this, [this] { switchBackground(); });
}

// The drawing comes last because it takes its coordinates from the scaled lines; done earlier, the
// curve would stay at the design positions.
void RateGraphWindow::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
    DrawGraph();
}

// The grid lines are not included; they start grey and are recoloured in switchBackground.
void RateGraphWindow::setInk(quint32 ink) {
    for (QLabel* l : rateLabels) setForeColor(l, ink);
    for (QLabel* l : timeLabels) setForeColor(l, ink);
    for (QLabel* l : dateLabels) setForeColor(l, ink);
    setForeColor(bandLegendCaption, ink);
    for (LineWidget* l : {frameTop, frameBottom, frameRight, frameLeft, stripTop, stripBottom})
        l->setColor(vbColor(ink, palette()));
}

// Upright lines have a single X and level ones a single Y, so one end point of each is enough.
GraphFrame RateGraphWindow::frame() {
    GraphFrame f;
    f.left = layout_.geometryOf(frameLeft).X1;
    f.right = layout_.geometryOf(frameRight).X1;
    f.top = layout_.geometryOf(frameTop).Y1;
    f.bottom = layout_.geometryOf(frameBottom).Y1;
    f.stripTop = layout_.geometryOf(stripTop).Y1;
    f.stripBottom = layout_.geometryOf(stripBottom).Y1;
    return f;
}

void RateGraphWindow::DrawGraph() {
    std::vector<BandColour> bands;
    // Reading the legend's own labels keeps the colours of the strip and the legend the same.
    for (QLabel* l : bandLegend) bands.push_back({l->text(), foreColor(l)});
    const RateGraph::Outcome outcome = graph_.compute(app_.sharedLog.contacts(), background_, bands, frame());
    if (outcome == RateGraph::Outcome::TooFewContacts) {
        app_.prompter().message(
            QStringLiteral("The graph will not display with less than 7 contacts.  The graph "
                           "becomes more meaningful as several hours of contest logging are "
                           "accumulated."),
            QStringLiteral("Not Enough Contacts to Graph."));
        return;
    }
    // The lists reach only as far as the outcome, so they set the loop bounds. When first and last
    // contact fall at one moment, the rate labels keep the text they had.
    for (int k = 0; k < graph_.timeLabels.size(); ++k) {
        timeLabels[size_t(k)]->setText(graph_.timeLabels[k]);
        dateLabels[size_t(k)]->setText(graph_.dateLabels[k]);
    }
    for (int k = 0; k < graph_.rateLabels.size(); ++k) rateLabels[size_t(k)]->setText(graph_.rateLabels[k]);
    update();
}

void RateGraphWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Curve and strip are stored in twips, which this scale turns into pixels.
    painter.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    QPen pen(vbColor(kCurveColour, palette()));
    // A cosmetic pen ignores the painter's scale, so the curve stays one pixel wide.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(graph_.curve.data(), int(graph_.curve.size()));
    painter.setPen(Qt::NoPen);
    for (const RateGraph::Box& box : graph_.strip) painter.fillRect(box.rect, vbColor(box.colour, palette()));
}

void RateGraphWindow::switchBackground() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The caption names the background now showing and serves as the state: "Black Background"
    // means the switch goes to white.
    const bool toWhite = backgroundButton->text() == kBlackCaption;
    backgroundButton->setText(toWhite ? kWhiteCaption : kBlackCaption);
    background_ = toWhite ? VbColors::White : VbColors::Black;
    const quint32 ink = toWhite ? VbColors::Black : VbColors::White;
    setBackColor(this, background_);
    setInk(ink);
    for (LineWidget* l : gridLines) l->setColor(vbColor(ink, palette()));
    // The background is an input of the calculation, so the graph is worked out again and not
    // merely repainted.
    DrawGraph();
    QApplication::restoreOverrideCursor();
}
