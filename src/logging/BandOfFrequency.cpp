/*
 * Finds the interval that strictly contains the frequency and returns its index. The bounds lie
 * slightly outside the band edges, so 14.0 gives 3 and 7.3 gives 2, while 10.1, in no interval,
 * gives -1.
 */
#include "logging/BandOfFrequency.h"

#include <array>
#include <cstddef>

namespace {

struct Interval {
    float lower, upper;
};

// In kBands order; the intervals do not overlap.
constexpr std::array<Interval, 6> kIntervals = {{{1.7999f, 2.0001f},
                                                 {3.4999f, 4.0001f},
                                                 {6.9999f, 7.3001f},
                                                 {13.9999f, 14.3501f},
                                                 {20.9999f, 21.4501f},
                                                 {27.9999f, 29.7001f}}};

}  // namespace

int bandOfFrequency(float mhz) {
    for (std::size_t i = 0; i < kIntervals.size(); ++i)
        if (kIntervals[i].lower < mhz && mhz < kIntervals[i].upper) return int(i);
    return -1;
}
