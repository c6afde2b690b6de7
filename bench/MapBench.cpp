#include <benchmark/benchmark.h>

#include <QLabel>

#include "shell/MainWindow.h"
#include "spots/MapSpotLabel.h"
#include "spots/SpectrumMap.h"
#include "spots/SpectrumStrips.h"
#include "support/TestApp.h"

namespace {

// Fifty spots received a minute apart, the newest now, so every age colour is drawn.
void fileFiftySpots(App& app, FakeClock& clock, const std::function<float(int)>& mhzOf) {
    for (int i = 0; i < SpotTable::kUsedSlots; ++i) {
        app.spotArea().BandMapSpots(QStringLiteral("DL%1ABC").arg(i),
                                    QString::number(mhzOf(i) * 1000, 'f', 1), QStringLiteral("de K1ABC:"));
        clock.advance(std::chrono::seconds(60));
    }
}

bool everySpotShown(const std::array<MapSpotLabel*, SpotTable::kUsedSlots>& labels) {
    for (const MapSpotLabel* label : labels)
        if (label->isHidden()) return false;
    return true;
}

}  // namespace

// The main window's band map redrawn with fifty spots on the current band: the scale narrowed to them,
// each label placed, coloured and given its tooltip.
static void BM_BandMapRedraw(benchmark::State& state) {
    TestApp t;
    App& app = *t.app;
    MainWindow& form = app.reach<MainWindow>();
    app.prefs.CurrentBand = QStringLiteral("20");
    form.show();
    SpotArea& area = app.spotArea();
    area.PacketResize(false, SpotSource::Telnet);
    fileFiftySpots(app, t.clock, [](int i) { return 14.001f + 0.007f * float(i); });
    t.clock.advance(std::chrono::seconds(-60));
    for (auto _ : state) area.DisplayBandMapLabels();
    if (!everySpotShown(area.spotLabels)) state.SkipWithError("not every spot was drawn");
}
BENCHMARK(BM_BandMapRedraw)->Unit(benchmark::kMicrosecond);

// The spectrum map shown over the work area and redrawn with fifty spots spread over its eleven strips.
static void BM_SpectrumMapRedraw(benchmark::State& state) {
    TestApp t;
    App& app = *t.app;
    app.reach<MainWindow>();
    fileFiftySpots(app, t.clock, [](int i) {
        const SpectrumStrip& strip = kSpectrumStrips[size_t(i % kSpectrumStripCount)];
        return strip.low + (strip.high - strip.low) * float(1 + i / kSpectrumStripCount) / 6;
    });
    t.clock.advance(std::chrono::seconds(-60));
    SpectrumMap& map = app.reach<SpectrumMap>();
    map.show();
    for (auto _ : state) map.BandMapLabelDisplay();
    if (!everySpotShown(map.spotLabels)) state.SkipWithError("not every spot was drawn");
}
BENCHMARK(BM_SpectrumMapRedraw)->Unit(benchmark::kMicrosecond);
