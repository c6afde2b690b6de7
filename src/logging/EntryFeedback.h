#pragma once

#include <QString>

class App;
class QLabel;

// What the entry line says to the operator besides its ordinary status texts.

// Speaks a prompt word ("Call", "Dupe") through the voice prompts window, loaded hidden on first use.
void speakPrompt(App& app, const QString& word);
// A contact that was not logged, or a check that could not be made: the text on red in the status line,
// with a beep, so it cannot pass unnoticed.
void showAlarm(App& app, QLabel* statusLine, const QString& text);
