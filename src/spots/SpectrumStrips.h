#pragma once

#include <array>
#include <cstddef>

// The spectrum map's band strips from top to bottom: 160, 80, 40, 30, 20, 17, 15, 12, 10, 6 and 2 m,
// each with its band's edges in MHz. The window shows no band names: the axis labels tell them apart.
struct SpectrumStrip {
    float low, high;
};

inline constexpr std::array<SpectrumStrip, 11> kSpectrumStrips = {{
    {1.8f, 2.f},
    {3.5f, 4.f},
    {7.f, 7.3f},
    {10.1f, 10.15f},
    {14.f, 14.35f},
    {18.068f, 18.168f},
    {21.f, 21.45f},
    {24.89f, 24.99f},
    {28.f, 29.7f},
    {50.f, 54.f},
    {144.f, 148.f},
}};
inline constexpr int kSpectrumStripCount = int(kSpectrumStrips.size());

// The strip whose band holds `mhz` strictly inside its edges (compared in single precision), or -1: a band
// edge itself lies on no strip.
int spectrumStripOf(float mhz);
