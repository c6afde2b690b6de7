/*
 * Runs the code practice dialog, which fills a text box and feeds it to the shared CW keying one
 * character at a time. Sending is a chain driven by signals: send() starts it, sendNext() hands
 * over one character, and the keying's sendEnded calls sendNext() again until the text runs out or
 * stop() breaks the chain. The members sending_, position_ and sendText_ hold its state between
 * signals. Keys typed in the keyboard box bypass the chain and go straight into the keying buffer.
 */
#include "keying/CodePracticeWindow.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CodePractice.h"
#include "keying/CwKeying.h"
#include "keying/CwSettingBoxes.h"
#include "platform/ControlTable.h"
#include "platform/KeyAdapter.h"
#include "platform/ScreenScaling.h"

CodePracticeWindow::CodePracticeWindow(App& app)
    : QDialog(nullptr), app_(app), keying_(app.devices().cwKeying()), layout_(*this, 8400, 6720) {
    setObjectName(QStringLiteral("frmCodePractice"));
    setWindowTitle(QStringLiteral("On the Air Code Practice"));
    placeControlsOnGrid();
    connectControls();
}

void CodePracticeWindow::placeControlsOnGrid() {
    using enum ControlKind;
    // Texts that only explain; nothing changes them.
    QLabel *heading, *generateCaption, *groupsCaption, *charactersCaption, *textToSendCaption,
        *textSentCaption, *keyboardCaption, *wpmCaption;
    placeControls(
        layout_, this,
        {
            {heading, "Label1", Label, 120, 120, 8160, 450,
             "Make the practice text in one of three ways: generate random groups of characters, paste text "
             "from the clipboard, or type it into the Text to Send box.  Send then sends it."},
            {generateCaption, "Label2", Label, 120, 705, 840, 255, "Generate"},
            {groupCount, "Text3", TextBox, 960, 660, 600, 315, "10"},
            {groupsCaption, "Label3", Label, 1680, 705, 960, 255, "groups of"},
            {groupSize, "Text4", TextBox, 2640, 660, 600, 315, "5"},
            {charactersCaption, "Label4", Label, 3360, 705, 1560, 255, "characters each."},
            {characterSetFrame, "Frame1", Frame, 5040, 600, 3240, 900, "Include:"},
            {generateButton, "Command2", Button, 120, 1140, 3000, 375, "&Generate Random Characters"},
            {pasteButton, "Command1", Button, 120, 1620, 3000, 375, "&Paste from Clipboard"},
            {textToSendCaption, "Label5", Label, 120, 2100, 4020, 255, " Text to Send"},
            {textToSend, "Text1", TextBox, 120, 2340, 4020, 2160},
            {clearTextToSendButton, "Command6", Button, 120, 4560, 1200, 375, "&Clear"},
            {textSentCaption, "Label6", Label, 4260, 2100, 4020, 255, " Text Sent"},
            {textSent, "Text2", TextBox, 4260, 2340, 4020, 2160},
            {clearTextSentButton, "Command5", Button, 4260, 4560, 1200, 375, "Cl&ear"},
            {sendButton, "Command3", Button, 1440, 4560, 1200, 375, "&Send"},
            {stopButton, "Command4", Button, 2760, 4560, 1200, 375, "S&top"},
            {keyboardCaption, "Label7", Label, 120, 5160, 8160, 255,
             "Type characters here to send text from keyboard:"},
            {keyboardBox, "Text5", TextBox, 120, 5400, 8160, 315},
            {speedText, "Label8", Label, 120, 6030, 480, 255, "13"},
            {wpmCaption, "Label9", Label, 660, 6030, 600, 255, "WPM"},
            {fasterButton, "Command7", Button, 1440, 5940, 1200, 375, "&Faster"},
            {slowerButton, "Command8", Button, 2760, 5940, 1200, 375, "S&lower"},
        });
    // A second call, because the frame that is the parent of these options exists only once the
    // first table has been placed.
    placeControls(layout_, characterSetFrame,
                  {
                      {lettersOnlyOption, "Option1", Option, 120, 300, 2880, 255, "Letters Only"},
                      {allOption, "Option2", Option, 120, 570, 2880, 255, "All"},
                  });
    heading->setWordWrap(true);
    allOption->setChecked(true);
    const QFont fixedPitch = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QPlainTextEdit* box : {textToSend, textSent}) {
        // The font goes into the layout's record, so it has to be set before the apply() that ends
        // this method.
        layout_.geometryOf(box).FontName = fixedPitch.family();
        box->setTabChangesFocus(true);
    }
    // Enter in a box must not press a button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    layout_.apply();
}

void CodePracticeWindow::connectControls() {
    connect(generateButton, &QPushButton::clicked, this, [this] { generate(); });
    connect(pasteButton, &QPushButton::clicked, this, [this] { paste(); });
    // Clearing during a send also ends it, since sendNext() then finds position_ beyond the end of
    // the box.
    connect(clearTextToSendButton, &QPushButton::clicked, textToSend, &QPlainTextEdit::clear);
    connect(clearTextSentButton, &QPushButton::clicked, textSent, &QPlainTextEdit::clear);
    connect(sendButton, &QPushButton::clicked, this, [this] { send(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { stop(); });
    connect(fasterButton, &QPushButton::clicked, this, [this] { stepSpeed(true); });
    connect(slowerButton, &QPushButton::clicked, this, [this] { stepSpeed(false); });
    KeyAdapter::of(textToSend).onKeyPress(CwSettingBoxes::CapCW);
    KeyAdapter::of(keyboardBox).onKeyPress([this](int& KeyAscii) { keyboardKey(KeyAscii); });
    // The next character goes once the one before has been sent.
    connect(&keying_, &CwKeying::sendEnded, this, [this] {
        // The signal also comes when characters from the keyboard box have been sent; without this
        // check they would set the text to send going.
        if (sending_) sendNext();
    });
}

void CodePracticeWindow::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
    // The caption from the table is only a placeholder; the speed belongs to the keying and may
    // have changed before this window loads.
    speedText->setText(keying_.settings().speed);
}

void CodePracticeWindow::Form_Unload() {
    stop();
}

void CodePracticeWindow::generate() {
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    const CodePractice::Groups groups = CodePractice::randomGroups(groupCount->text(), groupSize->text(),
                                                                   lettersOnlyOption->isChecked(), random);
    // Shows the values really used: 5000 groups reads 999 afterwards, and a box without a number
    // reads its default.
    groupCount->setText(groups.groupCountText);
    groupSize->setText(groups.groupSizeText);
    textToSend->setPlainText(groups.text);
}

void CodePracticeWindow::paste() {
    textToSend->setPlainText(CodePractice::cleanPastedText(QGuiApplication::clipboard()->text()));
}

// Send pressed again while sending starts the text over.
void CodePracticeWindow::send() {
    sendText_ = textToSend->toPlainText();
    textToSend->setFocus();
    position_ = 0;
    // A character is still under way, and its sendEnded will carry on from position 0 with the new
    // text. Calling sendNext() here would hand over a second character before the first was done.
    if (sending_) return;
    sending_ = true;
    sendNext();
}

void CodePracticeWindow::sendNext() {
    // Checked against the text as it stood at the previous character. With "CQ" sent, position_ is
    // 2 and the send ends, even if more has been typed after the Q since then.
    if (position_ >= sendText_.size()) {
        sending_ = false;
        return;
    }
    // Edits made meanwhile count from this character on.
    sendText_ = textToSend->toPlainText();
    // The box may have become shorter in the meantime: cut to 3 characters with position_ at 5,
    // the index below would run past the end.
    if (position_ >= sendText_.size()) {
        sending_ = false;
        return;
    }
    const QChar c = sendText_[position_];
    // Advanced before the character is handed over, so that sendEnded finds the next one whenever
    // it comes. It also puts the caret right after the character just taken: between C and Q once
    // the C of "CQ" goes.
    ++position_;
    showSent(c);
    QTextCursor caret = textToSend->textCursor();
    caret.setPosition(int(position_));
    textToSend->setTextCursor(caret);
    // Only this one character is handed over, which leaves the rest of the box open to edits and
    // to stop().
    keying_.replaceCWBuffer(QString(c));
}

void CodePracticeWindow::showSent(QChar c) {
    // insertPlainText writes at the cursor and replaces a selection, so a click in the middle of
    // the box would otherwise misplace the character.
    textSent->moveCursor(QTextCursor::End);
    textSent->insertPlainText(QString(c));
    textSent->ensureCursorVisible();
}

void CodePracticeWindow::stop() {
    sendText_.clear();
    // Cleared before the buffer, so that a sendEnded brought about by emptying it does not start
    // another character. position_ can stay as it is, because send() sets it back to 0.
    sending_ = false;
    keying_.clearBuffer();
}

void CodePracticeWindow::stepSpeed(bool faster) {
    faster ? keying_.faster() : keying_.slower();
    // Read back from the keying instead of counted here, so the label shows the speed it actually
    // took.
    speedText->setText(keying_.settings().speed);
}

void CodePracticeWindow::keyboardKey(int& KeyAscii) {
    CwSettingBoxes::CapCW(KeyAscii);
    if (KeyAscii == Vk::Back) {
        // Only a character still waiting in the buffer can be withdrawn; one already being keyed
        // is past recall.
        if (!keying_.CWBuffer().isEmpty()) keying_.removeLastFromBuffer();
        QString sent = textSent->toPlainText();
        if (!sent.isEmpty()) {
            sent.chop(1);
            textSent->setPlainText(sent);
            // setPlainText puts the cursor back at the start, which would leave a long text
            // showing its beginning.
            textSent->moveCursor(QTextCursor::End);
        }
    } else if (KeyAscii != 0) {
        const QChar c{char16_t(KeyAscii)};
        showSent(c);
        // Appended, not replaced, so that keys typed faster than they are keyed wait their turn.
        keying_.appendToCWBuffer(QString(c));
    }
    // Every key is handed back as 0, the value treated above as no character; what was typed shows
    // in the Text Sent box.
    KeyAscii = 0;
}

void CodePracticeWindow::reject() {
    // Escape and the title bar's close button both arrive here in Qt. Stopping comes first, so
    // nothing new follows the character under way; if that one is still being keyed, the dialog
    // stays open and closing has to be asked for again.
    stop();
    if (keying_.CWSending()) return;
    QDialog::reject();
}
