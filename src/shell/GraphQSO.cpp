/*
 * Draws the contact rate as a curve with a strip of band colours beneath a set of Qt labels and
 * lines. The layout is the source of the graph's bounds: Form_Load scales it, frame() reads the
 * line positions back, and DrawGraph hands them to RateGraph with the log and the legend's
 * colours. The result stays in graph_, from which paintEvent redraws without computing again.
 * Command1_Click swaps the background and ink, then has the graph computed anew.
 */
#include "shell/GraphQSO.h"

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
// Colours here are written blue, green, red from the high byte down, so 0xFF0000 is blue and 0xFF
// is red.
constexpr quint32 kCurveColour = 0xFF0000;
const QString kBlackCaption = QStringLiteral("Black Background");
const QString kWhiteCaption = QStringLiteral("White Background");

struct Legend {
    const char* band;
    quint32 colour;
};
// One row for each lblBnd label, in the same order; the constructor indexes this table with the
// label's number.
constexpr Legend kLegend[] = {{"160", 0xFFFFFF}, {"80", 0xFF0000}, {"40", 0xFF}, {"20", 0xFF00},
                              {"15", 0xFFFF80},  {"10", 0xFF00FF}, {"6", 0xFFFF}};

template <class T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Makes names in control-array style: lblY and 3 give lblY(3).
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

}  // namespace

GraphQSO::GraphQSO(App& app) : QDialog(nullptr), app_(app), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("GraphQSO"));
    setWindowTitle(QStringLiteral(" Activity Graph - QSOs per Hour Rate   (# QSOs over 10 minutes X 6)"));
    // A default GraphFrame supplies the design positions; once the lines are placed, frame() reads
    // the bounds from them instead.
    const GraphFrame design;

    auto line = [this](const char* name, double x1, double y1, double x2, double y2) {
        auto* l = named(new LineWidget(this), QLatin1String(name));
        layout_.placeLine(l, x1, y1, x2, y2);
        return l;
    };
    Line1 = line("Line1", design.left, design.top, design.right, design.top);
    Line2 = line("Line2", design.left, design.bottom, design.right, design.bottom);
    Line4 = line("Line4", design.left, design.top, design.left, design.bottom);
    Line3 = line("Line3", design.right, design.top, design.right, design.bottom);
    const char* gridNames[] = {"Line5",  "Line6",  "Line7",  "Line10", "Line11", "Line12", "Line13", "Line14",
                               "Line15", "Line16", "Line17", "Line18", "Line19", "Line20", "Line21"};
    for (size_t k = 0; k < gridLines.size(); ++k) {
        // The top line is a level of its own, so the grid starts 360 below it. Fifteen grid lines
        // with the top and bottom lines make the 17 levels that lblY labels.
        const double y = design.top + 360.0 * double(k + 1);
        gridLines[k] = line(gridNames[k], design.left, y, design.right, y);
        gridLines[k]->setColor(vbColor(kGrey, palette()));
    }
    // Hidden, but not idle: frame() takes the strip's bounds from these two lines, so they must
    // stay in the layout.
    Line8 = line("Line8", design.left, design.stripTop, design.right, design.stripTop);
    Line9 = line("Line9", design.left, design.stripBottom, design.right, design.stripBottom);
    Line8->hide();
    Line9->hide();

    auto label = [this](const QString& name, const QString& text, Qt::Alignment align, double l, double t,
                        double w) {
        auto* lbl = named(new QLabel(text, this), name);
        lbl->setAlignment(align | Qt::AlignVCenter);
        layout_.place(lbl, ControlKind::Label, l, t, w, 195);
        return lbl;
    };
    // Counts upward from the bottom line, one label every 360 units. The 97 is about half the
    // label height of 195, which centres the text on its level.
    for (int k = 0; k < int(lblY.size()); ++k)
        lblY[size_t(k)] = label(indexed("lblY", k), QStringLiteral("0"), Qt::AlignRight, 0,
                                design.bottom - 360.0 * k - 97, 450);
    // Fifteen labels span fourteen intervals. Taking off 300, half the label width of 600, centres
    // the first label on the left edge and the last on the right.
    const double step = (design.right - design.left) / double(lblTime.size() - 1);
    for (int k = 0; k < int(lblTime.size()); ++k) {
        const double left = design.left + k * step - 300;
        lblTime[size_t(k)] =
            label(indexed("lblTime", k), QStringLiteral("00:00"), Qt::AlignHCenter, left, 6060, 600);
        lblDate[size_t(k)] =
            label(indexed("lblDate", k), QStringLiteral("MM/DD"), Qt::AlignHCenter, left, 6270, 600);
    }
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Band "), Qt::AlignRight, 480, 6660, 600);
    for (int k = 0; k < int(lblBnd.size()); ++k) {
        lblBnd[size_t(k)] = label(indexed("lblBnd", k), QLatin1String(kLegend[k].band), Qt::AlignLeft,
                                  1140 + 540.0 * k, 6660, 480);
        setForeColor(lblBnd[size_t(k)], kLegend[k].colour);
    }
    Command1 = named(new QPushButton(kBlackCaption, this), QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    layout_.place(Command1, ControlKind::Button, 7440, 6600, 1800, 375);
    layout_.apply();

    setBackColor(this, background_);
    // The button keeps its own face whatever the window's background.
    setBackColor(Command1, VbColors::ButtonFace);
    setForeColor(Command1, VbColors::WindowText);
    setInk(VbColors::White);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// The drawing must come after the scaling, since the curve is computed for the line positions
// found at that moment.
void GraphQSO::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
    DrawGraph();
}

// Leaves out the grid lines, which therefore stay grey when the constructor calls this, and the
// legend, whose label colours DrawGraph reads as data.
void GraphQSO::setInk(quint32 ink) {
    for (QLabel* l : lblY) setForeColor(l, ink);
    for (QLabel* l : lblTime) setForeColor(l, ink);
    for (QLabel* l : lblDate) setForeColor(l, ink);
    setForeColor(Label1, ink);
    for (LineWidget* l : {Line1, Line2, Line3, Line4, Line8, Line9}) l->setColor(vbColor(ink, palette()));
}

GraphFrame GraphQSO::frame() {
    GraphFrame f;
    f.left = layout_.geometryOf(Line4).X1;
    f.right = layout_.geometryOf(Line3).X1;
    f.top = layout_.geometryOf(Line1).Y1;
    f.bottom = layout_.geometryOf(Line2).Y1;
    f.stripTop = layout_.geometryOf(Line8).Y1;
    f.stripBottom = layout_.geometryOf(Line9).Y1;
    return f;
}

// The band names and colours are read back from the legend labels, so the strip and the legend
// cannot disagree. With too few contacts it shows a message and returns before any label is
// changed.
void GraphQSO::DrawGraph() {
    std::vector<BandColour> bands;
    for (QLabel* l : lblBnd) bands.push_back({l->text(), foreColor(l)});
    const RateGraph::Outcome outcome = graph_.compute(app_.sharedLog.log, background_, bands, frame());
    if (outcome == RateGraph::Outcome::TooFewContacts) {
        app_.prompter().message(
            QStringLiteral("The graph will not display with less than 7 contacts.  The graph "
                           "becomes more meaningful as several hours of contest logging are "
                           "accumulated."),
            QStringLiteral("Not Enough Contacts to Graph."));
        return;
    }
    // The arrays have fixed sizes, so compute must give at most 15 time labels and 17 rate labels,
    // and a date for each time.
    for (int k = 0; k < graph_.timeLabels.size(); ++k) {
        lblTime[size_t(k)]->setText(graph_.timeLabels[k]);
        lblDate[size_t(k)]->setText(graph_.dateLabels[k]);
    }
    for (int k = 0; k < graph_.rateLabels.size(); ++k) lblY[size_t(k)]->setText(graph_.rateLabels[k]);
    update();
}

void GraphQSO::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The graph's coordinates are in twips, as the layout's are; the scale turns them into pixels.
    painter.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    QPen pen(vbColor(kCurveColour, palette()));
    // A cosmetic pen ignores the painter's scale, so the curve keeps its width on screen.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(graph_.curve.data(), int(graph_.curve.size()));
    painter.setPen(Qt::NoPen);
    for (const RateGraph::Box& box : graph_.strip) painter.fillRect(box.rect, vbColor(box.colour, palette()));
}

// The caption names the present background and also serves as the switch's state: while it reads
// Black Background, a click turns the window white with black ink, and the next click turns it
// back.
void GraphQSO::Command1_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool toWhite = Command1->text() == kBlackCaption;
    Command1->setText(toWhite ? kWhiteCaption : kBlackCaption);
    background_ = toWhite ? VbColors::White : VbColors::Black;
    const quint32 ink = toWhite ? VbColors::Black : VbColors::White;
    setBackColor(this, background_);
    setInk(ink);
    for (LineWidget* l : gridLines) l->setColor(vbColor(ink, palette()));
    DrawGraph();
    // Override cursors stack, so this must run once for each one set; the early return inside
    // DrawGraph still comes back here.
    QApplication::restoreOverrideCursor();
}
