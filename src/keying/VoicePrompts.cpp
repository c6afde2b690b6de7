/*
 * Turns words and navigation modes into recordings for the prompt player. Both BlindKeyPhone and
 * hearOut pass through speakModeOnce first, so the mode is announced ahead of the first prompt.
 */
#include "keying/VoicePrompts.h"

#include "logging/ProgramFolders.h"
#include "logging/StationPreferences.h"

VoicePrompts::VoicePrompts(WavePlayer& player, const Clock& clock, const ProgramFolders& folders,
                           const StationPreferences& prefs, QObject* parent)
    : QObject(parent), prompts_(player, clock), folders_(folders), prefs_(prefs) {
}

void VoicePrompts::BlindKeyPhone(QString& word) {
    speakModeOnce();
    speak(word);
}

void VoicePrompts::hearOut() {
    speakModeOnce();
    prompts_.hearOut();
}

void VoicePrompts::speakModeOnce() {
    if (modeSpoken_) return;
    modeSpoken_ = true;
    // The mode is read at this first use, not at construction, so a preference changed in between
    // counts.
    speakMode(prefs_.NavMode);
}

void VoicePrompts::speakMode(VoiceNavigation mode) {
    switch (mode) {
        case VoiceNavigation::Off:
            speak(QStringLiteral("NavDis"));
            break;
        case VoiceNavigation::CallOnly:
            speak(QStringLiteral("NavEn"));
            // Without this, "Call" would cut off "NavEn", since a new word normally replaces the
            // one playing.
            prompts_.hearOut();
            speak(QStringLiteral("Call"));
            break;
        case VoiceNavigation::AllDataFields:
            speak(QStringLiteral("NavEn"));
            break;
    }
}

void VoicePrompts::speak(const QString& word) {
    prompts_.speak(folders_.workFile(word + QStringLiteral(".wav")));
}
