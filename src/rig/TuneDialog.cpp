/*
 * Builds the tuning window, and turns its buttons, keys and scan timer into calls on the rig
 * control. The text of the frequency box is the shared state: bands, steps and scan ticks first
 * write the new frequency there, then goToFrequency reads it back and tunes. The Scan box alone
 * decides whether a tick acts, since the timer keeps running once Form_Load has started it. A key
 * press, a stopped rig control or hiding the window all end a scan through stopScan.
 */
#include "rig/TuneDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/App.h"
#include "app/StationDevices.h"
#include "platform/ControlTable.h"
#include "platform/KeyAdapter.h"
#include "platform/LineWidget.h"
#include "platform/Numbers.h"
#include "platform/PasteAsTyping.h"
#include "platform/ScreenScaling.h"
#include "rig/FrequencyText.h"
#include "rig/RigControl.h"
#include "rig/TuneSteps.h"

namespace {

constexpr double kButtonHeight = 375;
// Each pitch is the button width plus a gap, and the rows must stay inside the form's width of
// 6720: the eighth band button ends at 120 + 7 * 810 + 780 = 6570.
constexpr double kBandLeft = 120, kBandPitch = 810, kBandWidth = 780;
constexpr double kStepLeft = 900, kStepPitch = 1140, kStepWidth = 1080;
constexpr double kModeLeft = 120, kModePitch = 1080, kModeWidth = 1020;
// The step buttons of each row from left to right: 1 MHz, 5 KHz, 1 KHz, 100 Hz, 10 Hz.
constexpr int kUpRow[] = {2, 4, 6, 8, 0};
// The entries are indexes into stepButtons and kStepChoices, not positions. Together the two rows
// must name each index from 0 to 9 once, or a button pointer stays unset. Column 0 holds 2 above
// 3, +1 MHz above -1 MHz.
constexpr int kDownRow[] = {3, 5, 7, 9, 1};

// The frequency boxes take Backspace, "." "/" and the digits; anything else is not typed.
bool passesFrequencyFilter(int keyAscii) {
    return keyAscii == 8 || (keyAscii >= 46 && keyAscii <= 57);
}

}  // namespace

TuneDialog::TuneDialog(App& app) : QDialog(nullptr), app_(app), layout_(*this, 6720, 4560) {
    setObjectName(QStringLiteral("frmRigTune"));
    setWindowTitle(QStringLiteral(" Change Frequency and Mode (Ctrl G (Go))"));
    // The controls must be placed before the last two calls, which connect signals through the
    // control pointers and search the dialog's children.
    placeControlsOnGrid();
    layout_.apply();
    connectControls();
    filterKeys();
}

void TuneDialog::placeControlsOnGrid() {
    using enum ControlKind;
    placeControls(layout_, this,
                  {
                      {frequencyCaption, "Label1", Label, 120, 180, 1560, 255, "Frequency in MHz:"},
                      {frequencyMhz, "txtFreq", TextBox, 1740, 120, 1680, 315},
                      {goButton, "Command1", Button, 3540, 90, 960, kButtonHeight, "&Go"},
                      {doneButton, "cmdDone", Button, 5640, 90, 960, kButtonHeight, "&Done"},
                  });
    // Eight buttons to a row: index 9, the "10" band, falls in column 1 of the second row, at left
    // 930 and top 1140.
    for (size_t i = 0; i < bandButtons.size(); ++i) {
        const QByteArray name = QStringLiteral("cmdBand(%1)").arg(i).toLatin1();
        placeControls(layout_, this,
                      {{bandButtons[i], name.constData(), Button, kBandLeft + kBandPitch * double(i % 8),
                        720 + 420.0 * double(i / 8), kBandWidth, kButtonHeight,
                        QLatin1String(kBandChoices[i].caption)}});
    }
    placeControls(layout_, this,
                  {
                      {upCaption, "Label2", Label, 120, 1800, 720, 255, " UP"},
                      {downCaption, "Label3", Label, 120, 2220, 720, 255, " Down"},
                  });
    for (size_t column = 0; column < std::size(kUpRow); ++column) {
        // Inside the pair each row is a bare pointer without its length. The column count comes
        // from kUpRow, so kDownRow must not be shorter.
        for (const auto& [row, top] : {std::pair{kUpRow, 1740.0}, std::pair{kDownRow, 2160.0}}) {
            const int i = row[column];
            const QByteArray name = QStringLiteral("cmdTune(%1)").arg(i).toLatin1();
            placeControls(
                layout_, this,
                {{stepButtons[size_t(i)], name.constData(), Button, kStepLeft + kStepPitch * double(column),
                  top, kStepWidth, kButtonHeight, QLatin1String(kStepChoices[size_t(i)].caption)}});
        }
    }
    auto modeLeft = [](int i) { return kModeLeft + kModePitch * i; };
    placeControls(layout_, this,
                  {
                      {cwButton, "cmdCW", Button, modeLeft(0), 2760, kModeWidth, kButtonHeight, "&CW"},
                      {usbButton, "cmdUSB", Button, modeLeft(1), 2760, kModeWidth, kButtonHeight, "&USB"},
                      {lsbButton, "cmdLSB", Button, modeLeft(2), 2760, kModeWidth, kButtonHeight, "&LSB"},
                      {amButton, "cmdAM", Button, modeLeft(3), 2760, kModeWidth, kButtonHeight, "&AM"},
                      {fmButton, "cmdFM", Button, modeLeft(4), 2760, kModeWidth, kButtonHeight, "&FM"},
                      {rttyButton, "cmdRTTY", Button, modeLeft(5), 2760, kModeWidth, kButtonHeight, "&RTTY"},
                      {scanStepFrame, "Frame1", Frame, 120, 3360, 3720, 1020, "Scan Steps"},
                      {scanBox, "chkScan", CheckBox, 4080, 3420, 1200, 255, "Scan"},
                      {fromCaption, "Label4", Label, 4080, 3840, 600, 255, "From:"},
                      {scanFrom, "txtFrom", TextBox, 4740, 3780, 720, 315, "1.8"},
                      {toCaption, "Label5", Label, 5580, 3840, 360, 255, "To:"},
                      {scanTo, "txtTo", TextBox, 5940, 3780, 660, 315, "54"},
                  });
    // The frame is the parent here, so positions count from its corner and Qt keeps just one of
    // these radio buttons checked. Index 3 starts the second row, at left 120 and top 660.
    for (size_t i = 0; i < scanStepOptions.size(); ++i) {
        const QByteArray name = QStringLiteral("Option%1").arg(i + 1).toLatin1();
        placeControls(layout_, scanStepFrame,
                      {{scanStepOptions[i], name.constData(), Option, 120 + 1180.0 * double(i % 3),
                        300 + 360.0 * double(i / 3), 1080, 255, QLatin1String(kScanStepChoices[i].caption)}});
    }
    const double separatorTops[] = {600, 1620, 2640, 3240};
    for (size_t i = 0; i < separators.size(); ++i) {
        separators[i] = new LineWidget(this);
        separators[i]->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        layout_.placeLine(separators[i], 120, separatorTops[i], 6600, separatorTops[i]);
    }

    // Enter belongs to the frequency box, never to a default button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    // The frequency box starts empty, so there is nothing to step from until the textChanged
    // handler sees a number.
    for (QPushButton* button : stepButtons) button->setEnabled(false);
    // Index 3 is the 10 Hz step in kScanStepChoices.
    scanStepOptions[3]->setChecked(true);
    scanTimer.setObjectName(QStringLiteral("Timer1"));
    scanTimer.setInterval(kScanIntervalMs);
}

void TuneDialog::connectControls() {
    connect(goButton, &QPushButton::clicked, this, [this] { goToFrequency(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { hide(); });
    for (size_t i = 0; i < bandButtons.size(); ++i)
        connect(bandButtons[i], &QPushButton::clicked, this, [this, i] { jumpToBand(int(i)); });
    for (size_t i = 0; i < stepButtons.size(); ++i)
        connect(stepButtons[i], &QPushButton::clicked, this, [this, i] { stepFrequency(int(i)); });
    // The lambdas below keep only the pointer to the mode name, which stays valid after this
    // method returns because it points to a string literal.
    const std::pair<QPushButton*, const char*> modes[] = {{cwButton, "CW"},   {usbButton, "USB"},
                                                          {lsbButton, "LSB"}, {amButton, "AM"},
                                                          {fmButton, "FM"},   {rttyButton, "RTTY"}};
    for (const auto& [button, mode] : modes)
        connect(button, &QPushButton::clicked, this, [this, mode] { setMode(QLatin1String(mode)); });
    // textChanged fires for setText as well as for typing, so a band button or the start of a scan
    // also enables the step buttons.
    connect(frequencyMhz, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (QPushButton* button : stepButtons) button->setEnabled(isNumeric(text));
    });
    connect(scanBox, &QCheckBox::toggled, this, &TuneDialog::scanToggled);
    connect(&scanTimer, &QTimer::timeout, this, &TuneDialog::scanStep);
    // A tune that fails stops rig control: the scan ends before the operator is told.
    connect(&app_.devices().rig(), &RigControl::stateChanged, this, [this](RigControl::State state) {
        if (state == RigControl::State::Stopped) stopScan();
    });
}

void TuneDialog::filterKeys() {
    for (QLineEdit* box : {frequencyMhz, scanFrom, scanTo}) PasteAsTyping::install(box);
    // Every key typed anywhere in the dialog ends a scan, keys without a character too.
    for (QWidget* control : findChildren<QWidget*>()) {
        // A control that takes no focus, such as a caption, gets no keys of its own. The search
        // also reaches the scan step options nested in the frame.
        if (control->focusPolicy() == Qt::NoFocus) continue;
        KeyAdapter::of(control).preview([this](int&, int&) { stopScan(); }, [this](int&) { stopScan(); });
    }
    KeyAdapter::of(frequencyMhz).onKeyPress([this](int& keyAscii) {
        // 13 is Enter. Zeroing the code drops the key, then the focus returns to the box with the
        // cursor at the end and nothing selected, ready for more typing.
        if (keyAscii == 13) {
            keyAscii = 0;
            goToFrequency();
            frequencyMhz->setFocus();
            frequencyMhz->end(false);
        } else if (!passesFrequencyFilter(keyAscii)) {
            keyAscii = 0;
        }
    });
    for (QLineEdit* edge : {scanFrom, scanTo}) {
        KeyAdapter::of(edge).onKeyPress([](int& keyAscii) {
            if (!passesFrequencyFilter(keyAscii)) keyAscii = 0;
        });
    }
}

void TuneDialog::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Label, TextBox, Button, ListBox, Image, CheckBox, Frame, Option, ListView};
    settings.windowFont = ScreenScaling::WindowFontRatio::WidthRatio;
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    // The constructor applied the layout at its design size. The scaling works on the layout's
    // form, so it has to be applied again to reach the controls.
    layout_.apply();
    scanTimer.start();
}

void TuneDialog::goToFrequency() {
    const std::optional<float> mhz = frequencyOf(frequencyMhz->text());
    if (!mhz) return;
    // With rig type "None" nothing is sent, but the box keeps its new text, so the band and step
    // buttons still work on the displayed number.
    if (app_.prefs.RigType != QLatin1String("None")) app_.devices().rig().ChangeFrequency(*mhz);
}

void TuneDialog::jumpToBand(int band) {
    frequencyMhz->setText(decimalText(kBandChoices[size_t(band)].mhz));
    goToFrequency();
}

void TuneDialog::stepFrequency(int step) {
    // The step starts from the text in the box, not from the frequency last polled: "14.025" with
    // step 4, +0.005, leads to 14.03 MHz.
    const std::optional<QString> stepped =
        steppedText(frequencyMhz->text(), kStepChoices[size_t(step)].changeMhz);
    if (!stepped) return;
    frequencyMhz->setText(*stepped);
    goToFrequency();
    doneButton->setFocus();
}

void TuneDialog::setMode(const QString& mode) {
    app_.devices().rig().ChangeMode(0, mode);
    doneButton->setFocus();
}

void TuneDialog::scanToggled(bool on) {
    // A scan needs a number to count from. With none in the box it starts from the From text, and
    // as the first tick adds a step before tuning, 1.8 with the 10 Hz step is first tuned as
    // 1.80001. A number already there is kept, and the scan goes on from it.
    if (on && !isNumeric(frequencyMhz->text())) frequencyMhz->setText(scanFrom->text());
    goButton->setFocus();
}

void TuneDialog::scanStep() {
    // The timer ticks whether or not a scan is on, so this test is what keeps the rig from being
    // retuned while Scan is unticked.
    if (!scanBox->isChecked()) return;
    const std::optional<QString> next =
        nextScanText(frequencyMhz->text(), scanFrom->text(), scanTo->text(), chosenScanStep());
    // A box that holds no number skips this tick only. Scan stays ticked, and the next tick tries
    // again.
    if (!next) return;
    frequencyMhz->setText(*next);
    goToFrequency();
}

void TuneDialog::stopScan() {
    // Unticking emits toggled, so scanToggled runs at once and moves the focus to Go. With Scan
    // already off, nothing happens and the focus stays where it is.
    if (scanBox->isChecked()) scanBox->setChecked(false);
}

float TuneDialog::chosenScanStep() const {
    // Options and kScanStepChoices share their indexes, so both must keep the same order. The 0
    // after the loop would leave the scan on its frequency.
    for (size_t i = 0; i < scanStepOptions.size(); ++i)
        if (scanStepOptions[i]->isChecked()) return kScanStepChoices[i].stepMhz;
    return 0;
}

void TuneDialog::hideEvent(QHideEvent* event) {
    // Done only hides the window, so the scan is ended here, which covers other ways of hiding it
    // too.
    stopScan();
    QDialog::hideEvent(event);
}
