/*
 * Speaks prompt words through BlindFrm and shows alarms in the status line; BlindKeyPhone gets its
 * own copy of the word.
 */
#include "logging/EntryFeedback.h"

#include <QLabel>

#include "app/App.h"
#include "keying/BlindFrm.h"
#include "platform/VbColor.h"

void speakPrompt(App& app, const QString& word) {
    QString spoken = word;
    app.reach<BlindFrm>().BlindKeyPhone(spoken);
}

void showAlarm(App& app, QLabel* statusLine, const QString& text) {
    statusLine->setText(text);
    setBackColor(statusLine, VbColors::Red);
    app.prompter().beep();
}
