#pragma once

#include <QDialog>
#include <vector>

#include "app/Window.h"
#include "platform/TwipForm.h"
#include "rig/BandPlanFile.h"

class App;
class LineWidget;
class QLabel;
class QPushButton;

// The frequency privileges of one licence class, drawn from "BandPlan.txt": a bar per band, its name on a
// yellow tag, and the class's CW and phone segments on it in proportion to frequency. Opened modally,
// unloaded on close, so each opening reads the file afresh and shows the Extra class first.
class PrivilegeChart : public QDialog, public Window {
    Q_OBJECT
public:
    explicit PrivilegeChart(App& app);
    // Fills the work area, reads the file and draws the Extra class.
    void Form_Load() override;

    // The records read at load, in file order.
    const std::vector<BandPlanRecord>& bandPlanRows() const { return bandPlanRows_; }

    // Controls, each carrying its design name as its object name.
    QPushButton *noviceButton, *technicianButton, *technicianPlusButton, *generalButton, *advancedButton,
        *extraButton, *doneButton;
    QLabel* effectiveDate;
    QLabel* chartTitle;
    QLabel *cwLegend, *phoneLegend;
    LineWidget* headerLine;

private:
    // Replaces the chart with the one of `classCode`.
    void drawChart(const QString& classCode);
    void removeChart();

    App& app_;
    TwipForm layout_;
    std::vector<BandPlanRecord> bandPlanRows_;
};
