#pragma once

#include <QObject>
#include <QString>

#include "keying/PromptPlayer.h"

class Clock;
class WavePlayer;
struct ProgramFolders;
struct StationPreferences;
enum class VoiceNavigation : quint8;

// The voice navigation prompts, for operators who find their way through the log by ear: each word is the
// recording "<word>.wav" in the work folder, spoken on the prompt player. The first use of the prompts
// speaks the navigation mode, as choosing it does. The application holds them for as long as the program
// runs; the voice navigation window sets the mode.
class VoicePrompts : public QObject {
    Q_OBJECT
public:
    VoicePrompts(WavePlayer& player, const Clock& clock, const ProgramFolders& folders,
                 const StationPreferences& prefs, QObject* parent = nullptr);

    // Starts speaking `word` and returns while it plays; a word still playing is cut off, unless it is
    // being heard out.
    void BlindKeyPhone(QString& word);
    // The word playing now is heard to its end before the next prompt starts.
    void hearOut();
    // What choosing `mode` says: "NavDis"; "NavEn", heard out, then "Call"; or "NavEn".
    void speakMode(VoiceNavigation mode);
    // The navigation mode set, spoken at the first use of the prompts; nothing after that.
    void speakModeOnce();
    // The word playing stops and the one waiting is dropped.
    void close() { prompts_.close(); }

private:
    void speak(const QString& word);

    PromptPlayer prompts_;
    const ProgramFolders& folders_;
    const StationPreferences& prefs_;
    bool modeSpoken_ = false;
};
