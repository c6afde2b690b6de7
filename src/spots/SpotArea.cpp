#include "spots/SpotArea.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

#include "app/App.h"
#include "logging/BandSelector.h"
#include "logging/EntryLine.h"
#include "platform/ControlTable.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/VbColor.h"
#include "rig/RigWindow.h"
#include "spots/PlainText.h"
#include "spots/SpectrumMap.h"
#include "spots/SpotIntake.h"
#include "spots/SpotListRow.h"
#include "spots/SpottingWindow.h"

namespace {

const QString kSpotOnEntryTitle = QStringLiteral("Automatic DX Spotting Enabled!");
const QString kSpotOnEntryText = QStringLiteral(
    "Automatic DX spotting when entering a contact has been enabled.  Please be sure to use this feature "
    "only in 'search and pounce' mode and then turn it off when 'running' a frequency.\r\n\r\nTo make "
    "sure that this function is disabled when 'running' a frequency, it will turn off automatically if two "
    "consecutive contacts are spotted with the same frequency.");

// The spot list's columns, in order.
enum SpotColumn {
    CallColumn,
    FrequencyColumn,
    QthColumn,
    StatusColumn,
    CommentsColumn,
    PrefixColumn,
    TimeColumn,
    FromColumn
};

// "##########.0": one decimal, no leading zero before the point.
QString spotFrequencyText(double kHz) {
    QString text = QString::number(kHz, 'f', 1);
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    return text;
}

}  // namespace

SpotArea::SpotArea(App& app, QWidget* client, TwipForm& layout, BandSelector& bandSelector,
                   EntryLine& entryLine)
    : app_(app), layout_(layout), bandSelector_(bandSelector), entryLine_(entryLine) {
    using enum ControlKind;
    placeControls(layout, client,
                  {
                      {spotList, "txtDX", ListView, 120, 6150, 5580, 900},
                      {bandMap, "lblDX", Label, 120, 6150, 5580, 900},
                  });
    spotList->setRootIsDecorated(false);
    spotList->hide();
    connect(spotList, &QTreeWidget::itemClicked, this, [this] { txtDX_Click(); });
    setBackColor(bandMap, VbColors::White);
    bandMap->hide();

    spotOnEntryAction = new QAction(QStringLiteral("&Spot DX On Entry"), client);
    spotOnEntryAction->setObjectName(QStringLiteral("mnuSpotDXOnEntry"));
    spotOnEntryAction->setCheckable(true);
    // The item ticks itself when chosen; the handler decides the mark from the state before.
    connect(spotOnEntryAction, &QAction::triggered, this, [this](bool checked) {
        spotOnEntryAction->setChecked(!checked);
        mnuSpotDXOnEntry_Click();
    });
}

void SpotArea::addColumns(double widthRatio) {
    setListColumns(layout_, spotList,
                   {{"Call", 1040},
                    {"Frequency", 880},
                    {"QTH", 1500},
                    {"Status", 1500},
                    {"Comments", 2400},
                    {"Prefix", 520},
                    {"Time", 600},
                    {"From", 520}},
                   widthRatio);
    spotList->headerItem()->setTextAlignment(FrequencyColumn, Qt::AlignRight | Qt::AlignVCenter);
    spotList->headerItem()->setTextAlignment(StatusColumn, Qt::AlignHCenter | Qt::AlignVCenter);
}

void SpotArea::RefreshBandMap() {
}

void SpotArea::BandMapSpots(const QString& call, const QString& kHzText, const QString& record) {
    if (isOwnCallSpot(call, app_.prefs.StationCall)) announceOwnCallSpot(record);
    SpotIntake intake(app_.spotTable, app_.countries, app_.sharedLog.scores);
    const std::optional<SpotListRow> row = intake.file(call, kHzText, record, app_.clock().now());
    if (!row) return;
    RefreshBandMap();
    if (SpectrumMap* map = app_.loaded<SpectrumMap>(); map && map->isVisible()) map->BandMapLabelDisplay();
    addSpotRow(*row);
}

void SpotArea::announceOwnCallSpot(const QString& record) {
    app_.prompter().beep();
    entryLine_.showStatus(QStringLiteral("You've been spotted! "));
    entryLine_.setStatusColor(VbColors::White);
    entryLine_.showSecondStatus(QStringLiteral("You've been spotted!  ") + shownLine(record),
                                VbColors::White);
}

void SpotArea::addSpotRow(const SpotListRow& row) {
    while (spotList->topLevelItemCount() >= SpotListRow::kCapacity)
        delete spotList->takeTopLevelItem(spotList->topLevelItemCount() - 1);
    auto* item = new QTreeWidgetItem(
        {row.Call, row.Frequency, row.QTH, row.Status, row.Comments, row.Prefix, row.Time, row.From});
    item->setTextAlignment(FrequencyColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(StatusColumn, Qt::AlignHCenter | Qt::AlignVCenter);
    spotList->insertTopLevelItem(0, item);
}

// Making room under the log for the spot area arrives with the band map; until then the area shows in
// its design place.
void SpotArea::PacketResize(bool spotListChosen, SpotSource source) {
    const bool shown = source != SpotSource::None;
    spotList->setVisible(shown && spotListChosen);
    bandMap->setVisible(shown && !spotListChosen);
}

void SpotArea::txtDX_Click() {
    entryLine_.focusCall();
    const QTreeWidgetItem* row = spotList->currentItem();
    if (!row) return;
    const std::optional<double> mhz = toNumber(row->text(FrequencyColumn));
    if (!mhz) return;
    if (app_.prefs.RigType.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0)
        app_.reach<RigWindow>().ChangeFrequency(float(*mhz));
    entryLine_.focusCall();
    // The call of the row selected once the rig is tuned: spots that arrived meanwhile move rows, not the
    // selection.
    if (const QTreeWidgetItem* selected = spotList->currentItem())
        entryLine_.setCall(selected->text(CallColumn));
}

// Spotting on entry is never saved: it is off at every start.
void SpotArea::mnuSpotDXOnEntry_Click() {
    if (spotOnEntryAction->isChecked()) {
        spotOnEntryAction->setChecked(false);
        return;
    }
    app_.prompter().message(kSpotOnEntryText, kSpotOnEntryTitle);
    spotOnEntryAction->setChecked(true);
}

void SpotArea::contactStored() {
    if (spotOnEntryAction->isChecked() && (!bandMap->isHidden() || !spotList->isHidden())) SpotOnEntry();
}

void SpotArea::SpotOnEntry() {
    const LogArrays& log = app_.sharedLog.log;
    if (log.LogCount() == 0) return;
    Prompter& prompter = app_.prompter();
    float& rigFrequency = bandSelector_.RigFrequency;
    // A rig that has not moved since the last spot means the operator is running, not searching.
    if (rigFrequency > 0 && log.LogCount() > 1 && rigFrequency == lastAutoSpotFrequency_) {
        spotOnEntryAction->setChecked(false);
        prompter.message(
            QStringLiteral("Disabeling automatic spotting.  The last two contacts were logged on the same "
                           "frequency.  Automatic DX spotting should only be used in 'search and pounce' "
                           "mode."),
            QStringLiteral("Automatic DX Spotting on Entry Disabled."), MsgButtons::Ok);
        return;
    }
    double kHz = double(rigFrequency) * 1000;
    if (rigFrequency == 0) {
        const std::optional<double> typed =
            toNumber(prompter.input(QStringLiteral("Please enter the spot frequency in KHz."),
                                    QStringLiteral("Please enter the spot frequency"), QString()));
        if (!typed) return;
        kHz = *typed;
    }
    app_.reach<SpottingWindow>().postSpot(QStringLiteral("DX ") + spotFrequencyText(kHz) + u' ' +
                                          log.row(log.LogCount()).calls.trimmed());
    lastAutoSpotFrequency_ = float(kHz / 1000);
    rigFrequency = 0;
}
