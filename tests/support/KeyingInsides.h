#pragma once

#include <QTimer>

#include "keying/MessageRepeat.h"
#include "keying/VoiceKeyer.h"

// The parts inside a keying device that a test drives or watches directly: a keyer's F1 repeat (CW keying
// and the voice keyer have one each) and the voice keyer's watch on the message playing.
inline MessageRepeat& repeatOf(const QObject& device) {
    return *device.findChild<MessageRepeat*>();
}
inline QTimer& playbackWatchOf(VoiceKeyer& keyer) {
    return *keyer.findChild<QTimer*>(QStringLiteral("playbackWatch"));
}
