/*
 * Decides, for each kind of link, what the terminal shows and which lines are posted as spots.
 * Each path ends in PostSpot for a spot line, which restarts the redraw count and calls the
 * hand-off. The AGW path also keeps track of the connected station, and that decides how the next
 * frame is read.
 */
#include "spots/SpotLineIntake.h"

#include "platform/PlainChars.h"
#include "spots/PlainText.h"
#include "spots/SpotLine.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
constexpr char kAgwConnected = 'C';
constexpr char kAgwDisconnected = 'd';

// Treats CR and LF separately, so an incoming CR LF pair becomes two line ends; agwPayload takes
// the extra one off the end.
QString withCrLfEnds(const QString& text) {
    QString converted;
    converted.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n')
            converted.append(kLineEnd);
        else
            converted.append(c);
    }
    return converted;
}

}  // namespace

void SpotLineIntake::takeTncLine(const QString& line) {
    const QString shown = line + kLineEnd;
    // Must come before the append, or the line would find itself. A repeated spot is therefore not
    // posted either.
    if (terminal.holdsNearEnd(shown)) return;
    if (SpotLine::isSpot(line)) {
        terminal.append(shown);
        PostSpot(line);
    } else if (!listDxOnly) {
        terminal.append(shown);
    }
}

void SpotLineIntake::takeTelnetText(const QString& text) {
    if (!listDxOnly) terminal.append(text);
}

void SpotLineIntake::takeTelnetLine(const QString& line) {
    if (!SpotLine::isSpot(line)) return;
    PostSpot(line);
    // Otherwise takeTelnetText has already shown this text, and it would appear twice.
    if (listDxOnly) terminal.append(line + kLineEnd);
}

QString SpotLineIntake::agwPayload(const QString& data, bool connected) {
    QString payload = withCrLfEnds(data);
    // With no LF, indexOf gives -1 and mid(0) keeps everything.
    if (!connected) payload = trimSpaces(payload.mid(payload.indexOf(u'\n') + 1));
    if (payload == kLineEnd) payload.clear();
    // "Hello" with CR LF arrives here with two line ends and leaves with one.
    if (payload.size() > 4 && payload.endsWith(kLineEnd + kLineEnd)) payload.chop(kLineEnd.size());
    return payload;
}

SpotLineIntake::AgwEvent SpotLineIntake::takeAgwFrame(const AgwFrame& frame) {
    // Taken once, before the call can change, so one frame is judged by the state it arrived in.
    const bool connected = !AGWConnectedCall.isEmpty();
    const QString data = plainText(frame.data);
    const QString payload = agwPayload(data, connected);
    const bool payloadIsSpot = SpotLine::isSpot(payload);

    // A spot line may follow one stray character; its columns count from its own "DX".
    const qsizetype marker = payload.indexOf(QLatin1String("DX"), 0, Qt::CaseInsensitive);
    if (!terminal.holdsNearEnd(payload) && (marker == 0 || marker == 1)) {
        terminal.append(payload);
        PostSpot(payload.mid(marker));
    }
    if (connected && frame.callFrom.compare(AGWConnectedCall, Qt::CaseInsensitive) == 0 && !listDxOnly &&
        !payloadIsSpot)
        terminal.append(payload);
    if (!connected && !listDxOnly) {
        const QString fullText =
            withCrLfEnds(plainText(QByteArrayView(&frame.kind, 1)) + frame.callFrom + u' ' + data);
        if (!fullText.contains(QLatin1String("DX "), Qt::CaseInsensitive) && !payloadIsSpot)
            terminal.append(fullText);
    }

    if (frame.kind == kAgwDisconnected && connected &&
        frame.callFrom.compare(AGWConnectedCall, Qt::CaseInsensitive) == 0) {
        terminal.append(kLineEnd + QStringLiteral("** Disconnected from ") + frame.callFrom +
                        QStringLiteral(" **") + kLineEnd);
        AGWConnectedCall.clear();
        return AgwEvent::Disconnected;
    }
    if (frame.kind == kAgwConnected && !connected) {
        AGWConnectedCall = frame.callFrom;
        terminal.append(QStringLiteral("** Connected to ") + frame.callFrom + QStringLiteral(" **"));
        return AgwEvent::Connected;
    }
    return AgwEvent::None;
}

bool SpotLineIntake::tick() {
    LabelUpdateTimeCounter += 1;
    // The 361st tick in a row fires: at 333 ms each, about two minutes.
    if (LabelUpdateTimeCounter <= kRedrawAfterTicks) return false;
    LabelUpdateTimeCounter = 0;
    return true;
}

void SpotLineIntake::PostSpot(const QString& line) {
    LabelUpdateTimeCounter = 0;
    const SpotLine spot = SpotLine::of(line);
    // Calling an empty std::function would throw.
    if (handOff_) handOff_(spot.call, spot.frequency, spot.record);
}
