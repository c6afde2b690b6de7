/*
 * Runs the main window's spot area: it files incoming spots, shows them as a list or a band map,
 * and posts logged contacts as spots. An incoming spot passes through the intake into the shared
 * spot table, then to the band map, then by signal to other views, and last to the list. List and
 * map occupy the same rectangle, and their hidden flags are the record of which one is open.
 * PacketResize opens, swaps and closes them, asking the window by signal to shrink or regrow its
 * other controls. Clicks on either view tune the rig and fill the entry line.
 */
#include "spots/SpotArea.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include "app/App.h"
#include "app/StationDevices.h"
#include "logging/BandSelector.h"
#include "logging/EntryLine.h"
#include "platform/ClickLabel.h"
#include "platform/ControlTable.h"
#include "platform/KeyAdapter.h"
#include "platform/LineWidget.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/VbColor.h"
#include "rig/RigControl.h"
#include "spots/MapSpotLabel.h"
#include "spots/MapSpots.h"
#include "spots/PlainText.h"
#include "spots/SpectrumMap.h"
#include "spots/SpotAreaLayout.h"
#include "spots/SpotIntake.h"
#include "spots/SpotLink.h"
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
    // These values serve as column indexes, so their order must match both the headings in
    // addColumns and the texts in addSpotRow.
    CallColumn,
    FrequencyColumn,
    QthColumn,
    StatusColumn,
    CommentsColumn,
    PrefixColumn,
    TimeColumn,
    FromColumn
};

constexpr double kMapFontSize = 6.75;
constexpr double kParkedTop = 1000;

// "##########.0": one decimal, no leading zero before the point.
QString spotFrequencyText(double kHz) {
    return withoutLeadingZero(kHz, 1);
}

// The spot list as its style draws it at `place`, in twips.
SpotListMeasures measuresOf(const QTreeWidget& list, const ControlGeometry& place) {
    // A row's height is asked of the style with a one-character sample, so it can be measured
    // while the list is still empty.
    QStyleOptionViewItem row;
    row.initFrom(&list);
    row.font = list.font();
    row.features = QStyleOptionViewItem::HasDisplay;
    row.text = QStringLiteral("0");
    const QStyle* style = list.style();
    SpotListMeasures m;
    m.frame = list.frameWidth() * kTwipsPerPixel;
    m.header = list.header()->sizeHint().height() * kTwipsPerPixel;
    m.scrollBar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list) * kTwipsPerPixel;
    // The columns as set: the header stretches the last one over whatever room the list has now.
    for (double width : place.ColumnWidths) m.columns += toPixels(width) * kTwipsPerPixel;
    m.row = style->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), &list).height() * kTwipsPerPixel;
    return m;
}

}  // namespace

SpotArea::SpotArea(App& app, QWidget* client, TwipForm& layout, BandSelector& bandSelector,
                   EntryLine& entryLine)
    : app_(app), client_(client), layout_(layout), bandSelector_(bandSelector), entryLine_(entryLine) {
    using enum ControlKind;
    placeControls(layout, client, {{spotList, "txtDX", ListView, 120, 6150, 5580, 750}});
    spotList->setRootIsDecorated(false);
    spotList->hide();
    connect(spotList, &QTreeWidget::itemClicked, this, [this] { txtDX_Click(); });
    // An item view gets its mouse events on the viewport, so a filter on the list itself would
    // miss the double click.
    spotList->viewport()->installEventFilter(this);
    createBandMap(client);

    spotOnEntryAction = new QAction(QStringLiteral("&Spot DX On Entry"), client);
    spotOnEntryAction->setObjectName(QStringLiteral("mnuSpotDXOnEntry"));
    spotOnEntryAction->setCheckable(true);
    // The item ticks itself when chosen; the handler decides the mark from the state before.
    connect(spotOnEntryAction, &QAction::triggered, this, [this](bool checked) {
        // Choosing an unticked item arrives here with `checked` true, so the tick is taken back
        // and the handler sees the item as off. setChecked doesn't emit triggered, so this can't
        // call itself.
        spotOnEntryAction->setChecked(!checked);
        mnuSpotDXOnEntry_Click();
    });
}

// The band map covers the same place as the spot list: a navy background with a white axis across its
// middle, the spot labels above it and the scale under it. All stay hidden until the map is shown.
void SpotArea::createBandMap(QWidget* client) {
    using enum ControlKind;
    placeControls(layout_, client, {{bandMap, "lblDX", Label, 120, 6150, 5580, 750}});
    setBackColor(bandMap, VbColors::DarkBlue);
    bandMap->hide();
    connect(bandMap, &ClickLabel::clicked, this, [this] { openSpottingWindow(); });
    connect(bandMap, &ClickLabel::doubleClicked, this, [this] { openSpectrumMap(); });

    axisLine = new LineWidget(client);
    axisLine->setObjectName(QStringLiteral("LineDX"));
    axisLine->setColor(Qt::white);
    layout_.placeLine(axisLine, 420, 6525, 5400, 6525);
    axisLine->hide();

    for (size_t j = 0; j < scaleLabels.size(); ++j) {
        const QByteArray name = QStringLiteral("lblFreqSpot(%1)").arg(j).toLatin1();
        // The axis runs from 420 to 5400, so a quarter is 1245, and 307.5 is half a label. For j =
        // 2 the left edge is 2602.5 and the centre 2910, the middle of the axis.
        const double left = 420 + 1245.0 * double(j) - 307.5;  // centred under its quarter of the axis
        placeControls(layout_, client,
                      {{scaleLabels[j], name.constData(), Label, left, 6560, 615, 255, {}, kMapFontSize}});
        scaleLabels[j]->setTextFormat(Qt::PlainText);
        scaleLabels[j]->setAlignment(Qt::AlignCenter);
        setForeColor(scaleLabels[j], VbColors::White);
        scaleLabels[j]->hide();
    }
    for (size_t i = 0; i < spotLabels.size(); ++i) {
        const QByteArray name = QStringLiteral("lblDXSpot(%1)").arg(i).toLatin1();
        placeControls(layout_, client,
                      {{spotLabels[i], name.constData(), Label, 120, 6150, 600, 255, QStringLiteral("DXLBL"),
                        kMapFontSize}});
        MapSpotLabel* label = spotLabels[i];
        label->setAlignment(Qt::AlignCenter);
        setForeColor(label, VbColors::White);
        label->hide();
        const int slot = int(i);
        connect(label, &MapSpotLabel::pressed, this,
                [this, slot](Qt::MouseButton button) { spotPressed(slot, button); });
        // Hovering writes the spot's tooltip into the entry line's second status line as well.
        connect(label, &MapSpotLabel::hovered, this, [this, slot] { showSpotTooltip(slot); });
    }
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

// The own-call announcement comes before filing, so it is made even when the intake returns no
// row. Without a row nothing is redrawn, signalled or listed. Otherwise the table is already up to
// date when the map and the listeners of spotFiled read it.
void SpotArea::BandMapSpots(const QString& call, const QString& kHzText, const QString& record) {
    if (isOwnCallSpot(call, app_.prefs.StationCall)) announceOwnCallSpot(record);
    SpotIntake intake(app_.spotTable, app_.countries, app_.sharedLog.scores());
    const std::optional<SpotListRow> row = intake.file(call, kHzText, record, app_.clock().now());
    if (!row) return;
    DisplayBandMapLabels();
    Q_EMIT spotFiled();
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
    // Rows leave from the bottom, where the oldest stand, until there is room for one more.
    // takeTopLevelItem hands the row over to the caller, hence the delete.
    while (spotList->topLevelItemCount() >= SpotListRow::kCapacity)
        delete spotList->takeTopLevelItem(spotList->topLevelItemCount() - 1);
    auto* item = new QTreeWidgetItem(
        {row.Call, row.Frequency, row.QTH, row.Status, row.Comments, row.Prefix, row.Time, row.From});
    item->setTextAlignment(FrequencyColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(StatusColumn, Qt::AlignHCenter | Qt::AlignVCenter);
    // From here the list owns the item. Index 0 keeps the newest spot on top.
    spotList->insertTopLevelItem(0, item);
}

// Takes the band from the preferences, and must run before spots are placed, because their
// positions along the axis depend on scale_.
void SpotArea::BandMapScale() {
    scale_ = bandMapScale(app_.prefs.CurrentBand, app_.spotTable);
    for (size_t j = 0; j < scaleLabels.size(); ++j) scaleLabels[j]->setText(scale_.caption(int(j)));
}

void SpotArea::DisplayBandMapLabels() {
    // isHidden tells whether the map itself was hidden, not whether it can be seen now, so the map
    // stays current while its window is minimised.
    if (bandMap->isHidden()) return;
    // Only spots returned for the present scale are shown again. Labels of deleted spots, or of
    // those on another band, stay hidden.
    for (MapSpotLabel* label : spotLabels) label->hide();
    BandMapScale();
    const ControlGeometry& axis = layout_.geometryOf(axisLine);
    const double gap = kAxisGapShare * layout_.form().Height;
    const SpotTable& table = app_.spotTable;
    for (const ShownSpot& spot : bandMapSpots(table, scale_, app_.clock().now(), app_.prefs.UtcOffsetHours)) {
        MapSpotLabel* label = spotLabels[size_t(spot.slot)];
        label->setSpotTooltip(spot.tooltip);
        label->setText(spot.caption);
        ControlGeometry& place = layout_.geometryOf(label);
        // Unlike on the spectrum map, the label floats a small gap above the axis. The gap is a
        // share of the form's height, so it grows with the window.
        place.Top = axis.Y1 - place.Height - gap;
        place.Left = centredLeft(axis.X1, axis.X2, spot.along, place.Width);
        layout_.applyPlace(label);
        setForeColor(label, spot.color);
        label->show();
    }
    // The newest spot stands above any it overlaps.
    spotLabels[SpotTable::kNewestSlot]->raise();
}

void SpotArea::RefreshBandMap() {
    DisplayBandMapLabels();
}

void SpotArea::bandChanged() {
    // Needed for the list's sake: DisplayBandMapLabels returns early while the map is hidden, and
    // the scale would otherwise stay on the former band.
    if (!spotList->isHidden() || !bandMap->isHidden()) BandMapScale();
    DisplayBandMapLabels();
}

// The swap comes first and needs no new layout, as both views already have the same place. Opening
// and closing are decided from the state after the swap. Repeating a call with the same arguments
// changes nothing: an open area isn't laid out twice, and a closed one isn't closed again, so the
// window is never shrunk twice in a row.
void SpotArea::PacketResize(bool spotListChosen, SpotSource source) {
    if (!spotList->isHidden() && !spotListChosen) {
        spotList->hide();
        showBandMap();
        // Drawn at once, so no label shows a spot of before.
        DisplayBandMapLabels();
    } else if (spotListChosen && !bandMap->isHidden()) {
        spotList->show();
        spotList->raise();
        hideBandMap();
    }
    // Hidden flags start out set by the constructor, so the first call with a source takes the
    // opening path.
    const bool areaHidden = spotList->isHidden() && bandMap->isHidden();
    if (areaHidden && source != SpotSource::None) layOutUnderLog(spotListChosen);
    if (source == SpotSource::None && !areaHidden) giveRoomBack();
}

// Works in two rounds. The first measures the window as it stands to find how far its controls
// must shrink; the second measures again and computes the area's place from the room gained. Call
// it only while the area is closed, since each run asks for another shrinking.
void SpotArea::layOutUnderLog(bool spotListChosen) {
    const FormGeometry& form = layout_.form();
    const ControlGeometry& entryBottom = layout_.geometryOf(entryLine_.secondStatusLine);
    const ControlGeometry& spotLabel = layout_.geometryOf(spotLabels[0]);
    SpotAreaRoom room;
    room.lowestBottom = lowestControlBottom(form);
    room.innerHeight = innerHeight();
    room.outerWidth = form.Width;
    room.outerHeight = form.Height;
    room.topLimit = entryBottom.Top + entryBottom.Height;
    room.spotLabelWidth = spotLabel.Width;
    room.spotLabelHeight = spotLabel.Height;
    room.scaleLabelHeight = layout_.geometryOf(scaleLabels[0]).Height;
    room.list = measuresOf(*spotList, layout_.geometryOf(spotList));
    roomFactor_ = roomFactor(room);
    // The receivers must have moved the controls by the time this returns, because the next line
    // measures their new lowest edge. A queued connection would give the old one.
    Q_EMIT roomWanted(roomFactor_);
    room.lowestBottom = lowestControlBottom(form);
    const SpotAreaPlace place = spotAreaPlace(room);

    // Both views get the rectangle, whichever is shown, so that PacketResize can swap them later
    // by showing and hiding alone.
    for (QWidget* area : {static_cast<QWidget*>(spotList), static_cast<QWidget*>(bandMap)}) {
        ControlGeometry& g = layout_.geometryOf(area);
        g.Top = place.top;
        g.Height = place.height;
        g.Left = place.left;
        g.Width = place.width;
    }
    ControlGeometry& axis = layout_.geometryOf(axisLine);
    axis.X1 = place.axisX1;
    axis.X2 = place.axisX2;
    axis.Y1 = axis.Y2 = place.axisY;
    BandMapScale();
    for (size_t j = 0; j < scaleLabels.size(); ++j) {
        ControlGeometry& g = layout_.geometryOf(scaleLabels[j]);
        g.Top = place.scaleTop;
        g.Left = centredLeft(axis.X1, axis.X2, 0.25 * double(j), g.Width);
    }
    // The changed geometry is applied before anything is shown, so the area doesn't appear at its
    // former place.
    layout_.apply();

    if (spotListChosen) {
        spotList->show();
        spotList->raise();
        hideBandMap();
    } else {
        spotList->hide();
        showBandMap();
    }
}

// Undoes layOutUnderLog. It relies on roomFactor_ still holding the factor of that opening, so the
// two must alternate, which PacketResize ensures by checking whether the area is open.
void SpotArea::giveRoomBack() {
    Q_EMIT roomWanted(growBackFactor(roomFactor_));
    spotList->hide();
    hideBandMap();
    // Only the tops change. Heights and widths are computed anew for the list, the map and the
    // axis at the next opening.
    for (QWidget* parked : {static_cast<QWidget*>(spotList), static_cast<QWidget*>(bandMap)})
        layout_.geometryOf(parked).Top = kParkedTop;
    ControlGeometry& axis = layout_.geometryOf(axisLine);
    axis.Y1 = axis.Y2 = kParkedTop;
    for (MapSpotLabel* label : spotLabels) layout_.geometryOf(label).Top = kParkedTop;
    for (QLabel* label : scaleLabels) layout_.geometryOf(label).Top = kParkedTop;
    layout_.apply();
}

// The spot labels wait for the next redraw.
void SpotArea::showBandMap() {
    // Each raise puts its widget above all its siblings, so the navy background has to come first;
    // raised later, it would cover the axis, the scale and the spots.
    bandMap->show();
    bandMap->raise();
    axisLine->show();
    axisLine->raise();
    for (QLabel* label : scaleLabels) {
        label->show();
        label->raise();
    }
    for (MapSpotLabel* label : spotLabels) label->raise();
}

void SpotArea::hideBandMap() {
    bandMap->hide();
    axisLine->hide();
    for (QLabel* label : scaleLabels) label->hide();
    for (MapSpotLabel* label : spotLabels) label->hide();
}

// The client area's height in twips, with the menu bar taken off as the window now stands.
double SpotArea::innerHeight() const {
    // Activating the layout carries out any pending change at once. Otherwise the height could
    // still be that of before the menu bar or window changed.
    if (QLayout* frame = client_->window()->layout()) frame->activate();
    return client_->height() * kTwipsPerPixel;
}

// Clicks on the list and on the map end alike, with the rig tuned and the call entered, but here
// the tuning isn't conditional on the rig type.
void SpotArea::spotPressed(int slot, Qt::MouseButton button) {
    SpotTable& table = app_.spotTable;
    if (button != Qt::RightButton) {
        table.deleteSpot(slot);
        DisplayBandMapLabels();
        return;
    }
    // Tuning may let spots arrive and move the slots: the clicked spot is copied first.
    const float mhz = table.SpotFreq[size_t(slot)];
    const QString call = table.SpotCall[size_t(slot)];
    app_.devices().rig().ChangeFrequency(mhz);
    entryLine_.focusCall();
    entryLine_.setCall(call);
    // The Tab goes to whichever widget has the focus at this moment, so focusCall must come first.
    KeyAdapter::sendTab(client_->window()->focusWidget());
}

void SpotArea::showSpotTooltip(int slot) {
    entryLine_.showSecondStatus(spotLabels[size_t(slot)]->spotTooltip());
}

void SpotArea::openSpottingWindow() {
    SpottingWindow& spotting = app_.reach<SpottingWindow>();
    spotting.show();
    spotting.raise();
    spotting.activateWindow();
}

void SpotArea::openSpectrumMap() {
    app_.showModalOnce<SpectrumMap>();
}

bool SpotArea::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: the base class returns false, so the list still handles the
    // double click itself.
    if (watched == spotList->viewport() && event->type() == QEvent::MouseButtonDblClick) openSpectrumMap();
    return QObject::eventFilter(watched, event);
}

// The focus returns to the entry line even when nothing else happens, as with no current row or a
// frequency that can't be read as a number. With the rig type "None" in any letter case the tuning
// is skipped, but the call is still entered.
void SpotArea::txtDX_Click() {
    entryLine_.focusCall();
    const QTreeWidgetItem* row = spotList->currentItem();
    if (!row) return;
    const std::optional<double> mhz = toNumber(row->text(FrequencyColumn));
    if (!mhz) return;
    if (app_.prefs.RigType.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0)
        app_.devices().rig().ChangeFrequency(float(*mhz));
    entryLine_.focusCall();
    // The call of the row selected once the rig is tuned: spots that arrived meanwhile move rows, not the
    // selection.
    if (const QTreeWidgetItem* selected = spotList->currentItem())
        entryLine_.setCall(selected->text(CallColumn));
}

// Spotting on entry is never saved: it is off at every start.
void SpotArea::mnuSpotDXOnEntry_Click() {
    // The tick is the only record of the setting; contactStored and SpotOnEntry read it directly.
    if (spotOnEntryAction->isChecked()) {
        spotOnEntryAction->setChecked(false);
        return;
    }
    // Ticked only after the message is closed, so a contact stored while it is open isn't spotted.
    app_.prompter().message(kSpotOnEntryText, kSpotOnEntryTitle);
    spotOnEntryAction->setChecked(true);
}

void SpotArea::contactStored() {
    if (spotOnEntryAction->isChecked() && (!bandMap->isHidden() || !spotList->isHidden())) SpotOnEntry();
}

// Posts the latest logged contact. The frequency comes from the rig, or from the operator when the
// rig reports 0. An unchanged rig frequency switches the feature off instead of posting.
void SpotArea::SpotOnEntry() {
    const LogArrays& log = app_.sharedLog.contacts();
    // Log rows count from 1, so the row numbered LogCount is the latest one.
    const QString call = log.LogCount() > 0 ? log.row(log.LogCount()).calls.trimmed() : QString();
    Prompter& prompter = app_.prompter();
    // Read afresh at each step: polls go on storing the rig's frequency while a question is open.
    const auto rigFrequency = [this] { return bandSelector_.RigFrequency(); };
    QString frequency;
    // The rig reports MHz and the cluster is sent kHz: 14.025 becomes 14025.
    std::optional<double> kHz = double(rigFrequency() * 1000.f);
    if (rigFrequency() == 0) {
        frequency = prompter.input(QStringLiteral("Please enter the spot frequency in KHz."),
                                   QStringLiteral("Please enter the spot frequency"), QString());
        // Cancel spots nothing: a spot without a frequency tells the cluster nothing.
        if (frequency.isEmpty()) return;
        // Input that isn't a number leaves kHz empty. The block below is then skipped, the text is
        // posted as typed, and lastSpotFrequency_ keeps its value.
        kHz = toNumber(frequency);
    }
    if (kHz) {
        // A rig that has not moved since the last spot means the operator is running, not searching.
        if (rigFrequency() > 0 && log.LogCount() > 1 && rigFrequency() == lastSpotFrequency_) {
            // Switched off before the message opens, so a contact stored meanwhile doesn't start
            // another spot.
            spotOnEntryAction->setChecked(false);
            prompter.message(
                QStringLiteral(
                    "Disabeling automatic spotting.  The last two contacts were logged on the same "
                    "frequency.  Automatic DX spotting should only be used in 'search and pounce' "
                    "mode."),
                QStringLiteral("Automatic DX Spotting on Entry Disabled."), MsgButtons::Ok);
            return;
        }
        frequency = spotFrequencyText(*kHz);
        // A typed spot is remembered in kHz, so it never matches the rig's MHz of the next one.
        lastSpotFrequency_ = rigFrequency() > 0 ? rigFrequency() : float(toNumber(frequency).value_or(0));
    }
    // For 14025 kHz the command reads "DX 14025.0 " followed by the call.
    app_.devices().spotLink().postSpot(QStringLiteral("DX ") + frequency + u' ' + call);
    // Reached only after a post; cancelling or switching off leaves the reading alone.
    bandSelector_.clearRigFrequency();
}
