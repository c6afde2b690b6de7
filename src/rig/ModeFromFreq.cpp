/*
 * Replaces the polled mode with CW or phone according to the amateur band segment that holds the
 * polled frequency, and leaves it alone outside the table.
 */
#include "rig/ModeFromFreq.h"

namespace {

struct Segment {
    float low, high;
    const char* mode;
};

constexpr Segment kSegments[] = {
    {3.5f, 3.6f, "CW"},      {3.6f, 4.0f, "PH"},     {7.0f, 7.125f, "CW"},   {7.125f, 7.3f, "PH"},
    {10.1f, 10.15f, "CW"},   {14.0f, 14.15f, "CW"},  {14.15f, 14.35f, "PH"}, {18.068f, 18.11f, "CW"},
    {18.11f, 18.168f, "PH"}, {21.0f, 21.2f, "CW"},   {21.2f, 21.45f, "PH"},  {24.89f, 24.93f, "CW"},
    {24.93f, 24.99f, "PH"},  {28.0f, 28.3f, "CW"},   {28.3f, 29.7f, "PH"},   {50.0f, 50.1f, "CW"},
    {50.1f, 54.0f, "PH"},    {144.0f, 144.1f, "CW"}, {144.1f, 148.0f, "PH"},
};

}  // namespace

void ModeFromFreq(RigReading& reading) {
    const float f = reading.PolledFrequency;
    for (const Segment& s : kSegments) {
        // Edges belong to no segment: 14.2 gives "PH", but exactly 14.15 keeps the mode already
        // there.
        if (f > s.low && f < s.high) {
            reading.PolledMode = QString::fromLatin1(s.mode);
            return;
        }
    }
}
