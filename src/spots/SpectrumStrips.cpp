/*
 * Scans the strip table from top to bottom for a frequency.
 */
#include "spots/SpectrumStrips.h"

int spectrumStripOf(float mhz) {
    for (int s = 0; s < kSpectrumStripCount; ++s) {
        if (mhz > kSpectrumStrips[std::size_t(s)].low && mhz < kSpectrumStrips[std::size_t(s)].high) return s;
    }
    return -1;
}
