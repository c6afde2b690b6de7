/*
 * Draws the band segments of one licence class as child labels of a dialog. The constructor makes
 * the fixed controls and connects the buttons; Form_Load then scales the form, reads the band file
 * into bandPlanRows_ and draws class "E". A class button redraws from those stored rows without
 * reading the file again. drawChart gets the places in twips from PrivilegeLayout::lay and makes a
 * QLabel for each entry, and removeChart finds the old ones by their object names.
 */
#include "rig/PrivilegeChart.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "platform/ControlTable.h"
#include "platform/LineWidget.h"
#include "platform/ScreenScaling.h"
#include "platform/VbColor.h"
#include "rig/PrivilegeLayout.h"

namespace {

// Red sits in the lowest byte and blue in the third, so 0x00FFFF is red plus green, which makes
// yellow.
constexpr quint32 kGreen = 0x00FF00;
constexpr quint32 kYellow = 0x00FFFF;
constexpr double kLineTop = 720;
constexpr double kFontFactorCap = 1.5;
// These must match the names PrivilegeLayout::lay gives its labels: a label with another prefix
// would outlive a redraw. The fixed labels are named "Label1" to "Label4" and so are kept.
const QString kChartPrefixes[] = {QStringLiteral("blbl"), QStringLiteral("priv"), QStringLiteral("bnlb")};

int pixels(double twips) {
    return int(std::lround(twips / kTwipsPerPixel));
}

// The chart's colours by what a label shows: the band bars black, the tags yellow, CW blue, phone green.
void colour(QLabel* label, const ChartLabel& design) {
    switch (design.kind) {
        case ChartLabelKind::Bar:
            setBackColor(label, VbColors::Black);
            setForeColor(label, VbColors::Black);
            break;
        case ChartLabelKind::Tag:
            setBackColor(label, kYellow);
            setForeColor(label, VbColors::Black);
            break;
        case ChartLabelKind::Segment:
            setBackColor(label, design.cw ? VbColors::Blue : kGreen);
            setForeColor(label, design.cw ? VbColors::White : VbColors::Black);
            break;
    }
}

}  // namespace

PrivilegeChart::PrivilegeChart(App& app)
    : QDialog(nullptr), app_(app), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("frmBandPlan"));
    setWindowTitle(QStringLiteral("Frequency Privileges"));

    using enum ControlKind;
    // A row gives the member that receives the control, its object name and kind, then left, top,
    // width and height in twips, the caption and, for the title, a font size. The members are used
    // right below, so this call has to come first.
    placeControls(layout_, this,
                  {
                      {effectiveDate, "Label1", Label, 120, 180, 3600, 255, "Frequencies Effective"},
                      {chartTitle, "Label2", Label, 3840, 90, 3240, 480, "Privelages", 12},
                      {cwLegend, "Label3", Label, 7320, 180, 840, 255, "CW"},
                      {phoneLegend, "Label4", Label, 8280, 180, 1080, 255, "Phone"},
                      {noviceButton, "Command1", Button, 120, 6600, 1200, 375, "Novice"},
                      {technicianButton, "Command2", Button, 1440, 6600, 1200, 375, "Technician"},
                      {technicianPlusButton, "Command3", Button, 2760, 6600, 1200, 375, "Tech +"},
                      {generalButton, "Command4", Button, 4080, 6600, 1200, 375, "General"},
                      {advancedButton, "Command5", Button, 5400, 6600, 1200, 375, "Advanced"},
                      {extraButton, "Command6", Button, 6720, 6600, 1200, 375, "Extra"},
                      {doneButton, "Command7", Button, 8040, 6600, 1200, 375, "Done"},
                  });
    layout_.geometryOf(chartTitle).FontName = QStringLiteral("Arial Narrow");
    headerLine = new LineWidget(this);
    headerLine->setObjectName(QStringLiteral("Line1"));
    layout_.placeLine(headerLine, 120, kLineTop, kGridWidth - 240, kLineTop);
    setForeColor(cwLegend, VbColors::White);
    for (QLabel* legend : {cwLegend, phoneLegend}) legend->setAlignment(Qt::AlignCenter);
    chartTitle->setAlignment(Qt::AlignCenter);
    // The date comes from "BandPlan.txt": what it holds is shown, never rendered as markup.
    effectiveDate->setTextFormat(Qt::PlainText);
    layout_.apply();

    const std::pair<QPushButton*, const char*> classes[] = {
        {noviceButton, "N"},  {technicianButton, "T"}, {technicianPlusButton, "P"},
        {generalButton, "G"}, {advancedButton, "A"},   {extraButton, "E"},
    };
    // Runs parallel to the list above: index i pairs a button with its title, so both must keep
    // the same order and length.
    const QString titles[] = {QStringLiteral("Novice"),          QStringLiteral("Technician"),
                              QStringLiteral("Technician Plus"), QStringLiteral("General"),
                              QStringLiteral("Advanced"),        QStringLiteral("Extra")};
    for (size_t i = 0; i < std::size(classes); ++i) {
        const auto [button, classCode] = classes[i];
        const QString title = titles[i] + QStringLiteral(" Frequency Privileges");
        // classCode is copied as a pointer to a string literal, which lasts as long as the
        // program, so it still holds when the click comes long after the constructor has ended.
        connect(button, &QPushButton::clicked, this, [this, title, classCode] {
            chartTitle->setText(title);
            drawChart(QLatin1String(classCode));
        });
    }
    connect(doneButton, &QPushButton::clicked, this, [this] { hide(); });
}

void PrivilegeChart::Form_Load() {
    // Scaling comes before drawing because drawChart takes the window's size and the height of the
    // header line from layout_.
    ScreenScaling::MapResize(layout_.form(), layout_.screen(), true);
    layout_.apply();
    setBackColor(phoneLegend, kGreen);
    setBackColor(cwLegend, VbColors::Blue);

    BandPlanFile file = BandPlanFile::read(app_.folders.workFile(kBandPlanFile));
    // The records and the date are taken before the status is checked, so after a failed read the
    // class buttons still draw from whatever rows the file gave; with no rows they draw nothing.
    bandPlanRows_ = std::move(file.records);
    if (file.dateRead) effectiveDate->setText(QStringLiteral("Frequencies Effective: ") + file.effectiveDate);
    if (!file.status) {
        app_.prompter().message(QStringLiteral("Band data not available."),
                                QStringLiteral("Band Data Not Available."), MsgButtons::Ok);
        return;
    }
    chartTitle->setText(QStringLiteral("Extra Frequency Privileges"));
    drawChart(QStringLiteral("E"));
}

void PrivilegeChart::removeChart() {
    // findChildren returns a list of its own, so deleting a label, which also removes it from its
    // parent, does not disturb the loop. The delete is immediate, so the old labels are gone
    // before drawChart makes new ones with the same names.
    for (QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = label->objectName();
        if (std::any_of(std::begin(kChartPrefixes), std::end(kChartPrefixes),
                        [&name](const QString& prefix) { return name.startsWith(prefix); }))
            delete label;
    }
}

void PrivilegeChart::drawChart(const QString& classCode) {
    removeChart();
    const ScreenTwips screen = layout_.screen();
    ChartArea area;
    area.width = layout_.form().Width;
    area.height = layout_.form().Height;
    area.lineTop = layout_.geometryOf(headerLine).Y1;
    // Only the upper end is limited: a screen 12000 twips wide gives 12000 / 9600 = 1.25, one of
    // 19200 gives 2 and is held at 1.5, and one narrower than 9600 shrinks the text.
    area.fontFactor = std::min(screen.width / kGridWidth, kFontFactorCap);
    for (const ChartLabel& design : PrivilegeLayout::lay(bandPlanRows_, classCode, area)) {
        auto* label = new QLabel(this);
        label->setObjectName(design.name);
        label->setTextFormat(Qt::PlainText);
        label->setText(design.caption);
        label->setToolTip(design.toolTip);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setGeometry(pixels(design.left), pixels(design.top), pixels(design.width),
                           pixels(design.height));
        colour(label, design);
        // Bars come with size 0 and keep the window's font; QFont does not accept a point size of
        // zero.
        if (design.fontSize > 0) {
            QFont font(design.fontName);
            font.setPointSizeF(design.fontSize);
            font.setBold(design.bold);
            label->setFont(font);
        }
        // A child made after its parent is on screen stays hidden until shown, as happens when a
        // class button is clicked. Raising in list order puts the segments above the bars they lie
        // on.
        label->show();
        label->raise();
    }
}
