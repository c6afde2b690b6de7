#pragma once

#include <QString>
#include <functional>

#include "spots/AgwFrame.h"
#include "spots/SpotTerminal.h"

// Where the text of the open spot link goes: into the terminal, and every spot line, through PostSpot,
// into the main window's spot intake. One path per link: TNC lines, Telnet text and lines, AGW frames.
// The spot link's poll timer drives tick().
class SpotLineIntake {
public:
    static constexpr int kPollIntervalMs = 333;
    // Ticks without a spot after which the band map is redrawn, so its colours follow the spots' ages.
    static constexpr float kRedrawAfterTicks = 360;

    // What the main window's BandMapSpots receives: the call, the frequency in kHz as text, the record.
    using SpotHandOff =
        std::function<void(const QString& call, const QString& kHzText, const QString& record)>;

    explicit SpotLineIntake(SpotHandOff handOff) : handOff_(std::move(handOff)) {}

    SpotTerminal terminal;
    // "List DX Only": the terminal shows only spot lines. Spots are posted either way.
    bool listDxOnly = false;
    // Poll ticks since the last spot.
    float LabelUpdateTimeCounter = 0;
    // The station the AGW engine is connected to; empty while only monitoring.
    QString AGWConnectedCall;

    // A complete line from the TNC, without its line end. A line that repeats text near the terminal's
    // end is dropped; a spot line is shown and posted; any other line is shown unless listDxOnly.
    void takeTncLine(const QString& line);

    // Text from the Telnet cluster as it arrived (prompts included), and each complete line of it. The
    // text is shown unless listDxOnly; a spot line is posted, and shown when listDxOnly.
    void takeTelnetText(const QString& text);
    void takeTelnetLine(const QString& line);

    // What a frame from the AGW engine changed about the connected station.
    enum class AgwEvent { None, Connected, Disconnected };
    // One frame from the AGW engine: its payload is shown and posted as the TNC's lines are; with no
    // station connected the engine's header line is dropped first, and other frames show with their kind
    // and sender. A connect notice while monitoring makes its sender the connected station; a
    // disconnect from the connected station ends the connection; each appends its notice.
    AgwEvent takeAgwFrame(const AgwFrame& frame);

    // One tick of the poll timer: true when the band map is due a redraw, after kRedrawAfterTicks + 1
    // ticks without a spot.
    bool tick();

    // The payload of an AGW frame's data as the terminal takes it: every CR and every LF made a CR LF;
    // with no station connected the first line (the engine's header) removed and spaces trimmed; a lone
    // line end made empty, a doubled one at the end made single.
    static QString agwPayload(const QString& data, bool connected);

private:
    void PostSpot(const QString& line);

    SpotHandOff handOff_;
};
