/*
 * Turns the contacts of a log into the data of a rate graph: a rate and a band colour for each
 * time slot, the axis labels, and the curve and strip in frame coordinates. compute() runs the
 * steps in order, and each reads the tables the one before it left: RawRate is filled from the
 * contacts, gaps are bridged, PlotRate is smoothed, and then colours, labels and shapes follow.
 * The results stay in the object until the next clear(), so the Outcome tells the caller how far
 * they were filled.
 */
#include "shell/RateGraph.h"

#include <cmath>

#include "logging/LogMoment.h"

namespace {

// Ten minutes, so a count within the window times 6 is a rate per hour. The two constants below
// count slots, not seconds.
constexpr qint64 kRateWindowSeconds = 600;
constexpr int kLongestBridge = 15;
constexpr int kMeanSlots = 7;

// The band points into the log's rows, so a Contact is valid only while the log is left unchanged.
struct Contact {
    qint64 moment;  // seconds
    const QString* band;
};

}  // namespace

void RateGraph::clear(quint32 background) {
    RawRate.fill(0);
    PlotRate.fill(0);
    SlotColor.fill(background);
    // Start values on the wrong side of real rates, so that the scan in compute() replaces both.
    RateMin = 100000;
    RateMax = -1;
    timeLabels.clear();
    dateLabels.clear();
    rateLabels.clear();
    curve.clear();
    strip.clear();
}

RateGraph::Outcome RateGraph::compute(const LogArrays& log, quint32 background,
                                      const std::vector<BandColour>& bands, const GraphFrame& frame) {
    // Returns before clear(), so what an earlier call computed is still in place after this
    // outcome.
    if (log.LogCount() < kFewestContacts) return Outcome::TooFewContacts;
    clear(background);

    // A row whose date and time do not read as a moment has no place on the time axis.
    std::vector<Contact> contacts;
    contacts.reserve(log.rows.size());
    for (const LogRow& row : log.rows) {
        if (const auto moment = logMoment(row.flddate, row.fldtime))
            contacts.push_back({moment->toSecsSinceEpoch(), &row.uband});
    }
    if (contacts.empty()) return Outcome::NoSpan;

    const qint64 t1 = contacts.front().moment;
    const qint64 span = contacts.back().moment - t1;
    for (int k = 0; k < kTimeLabels; ++k) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(
            t1 + qint64(std::nearbyint(double(k) * double(span) / (kTimeLabels - 1))), Qt::UTC);
        timeLabels << at.toString(QStringLiteral("hh:mm"));
        dateLabels << at.toString(QStringLiteral("MM/dd"));
    }
    // A span of 0 would make the slot width 0 and the division below meaningless. The time and
    // date labels are already filled at this point.
    if (span <= 0) return Outcome::NoSpan;

    const double slotWidth = double(span) / kSlots;
    // One contact in ten minutes is 6 an hour. PlotRate[1] has to be set here because bridgeGaps()
    // starts at slot 2 and smooth() at slot 7.
    RawRate[1] = 6;
    PlotRate[1] = 6;
    for (size_t i = 0; i < contacts.size(); ++i) {
        int count = 0;
        // Walks back from contact i, which counts itself, to the first one 600 or more seconds
        // older. With contacts at 0, 300, 599 and 600 seconds, the last counts 3 and gets a rate
        // of 18.
        for (size_t j = i + 1; j-- > 0;) {
            if (contacts[i].moment - contacts[j].moment >= kRateWindowSeconds) break;
            ++count;
        }
        const double slot = i == 0 ? 1.0 : std::nearbyint(double(contacts[i].moment - t1) / slotWidth);
        // A contact out of time order may fall before the first or after the last: it is left off the graph.
        if (slot < 0 || slot >= kTableSize) continue;
        const auto s = size_t(slot);
        // When several contacts share a slot the last one sets the rate; its count already looks
        // back over the earlier ones.
        RawRate[s] = float(6 * count);
        for (const BandColour& b : bands) {
            if (*contacts[i].band == b.band) {
                SlotColor[s] = b.colour;
                break;
            }
        }
    }

    bridgeGaps();
    smooth();
    for (int s = 1; s <= kSlots; ++s) {
        RateMin = std::min(RateMin, PlotRate[s]);
        RateMax = std::max(RateMax, PlotRate[s]);
    }
    colourStrip(background);

    for (int k = 0; k < kRateLabels; ++k) {
        const double level =
            k == kRateLabels - 1 ? RateMax : RateMin + k * (RateMax - RateMin) / (kRateLabels - 1);
        rateLabels << QString::number(level, 'f', 1);
    }
    // Equal limits would make plot() divide by 0.
    if (RateMax <= RateMin) return Outcome::FlatRate;
    plot(frame);
    return Outcome::Drawn;
}

// An empty slot within 15 of the next recorded one lies on the straight line from the slot before it to
// that one; a longer silence stays 0 until its last 15 slots.
void RateGraph::bridgeGaps() {
    for (int s = 2; s <= kSlots; ++s) {
        if (RawRate[s] != 0) {
            PlotRate[s] = RawRate[s];
            continue;
        }
        // The search reads as far as index kSlots + 15, so the table must reach beyond kSlots by
        // that much.
        int k = s + 1;
        while (k <= s + kLongestBridge && !(RawRate[k] > 0)) ++k;
        if (k > s + kLongestBridge) continue;
        const double from = RawRate[s - 1];
        const double to = RawRate[k];
        for (int m = s; m < k; ++m) {
            // With 12 before the gap, three empty slots and then 36, the gap becomes 12, 20, 28.
            // Writing RawRate too lets smooth() average these values and spares the next slots a
            // search.
            const auto v = float(from + (m - s) * (to - from) / (k - s));
            PlotRate[m] = v;
            RawRate[m] = v;
        }
    }
}

// A mean of the slot and the six before it, over positive rates only: 12, five zeros and 24 give
// 18. It reads RawRate and writes PlotRate, so smoothed values never feed the next mean. The curve
// therefore stays above 0 for six slots into a long silence.
void RateGraph::smooth() {
    for (int s = kMeanSlots; s <= kSlots; ++s) {
        double sum = 0;
        int n = 0;
        for (int m = s - kMeanSlots + 1; m <= s; ++m) {
            if (RawRate[m] > 0) {
                sum += RawRate[m];
                ++n;
            }
        }
        if (n > 0) PlotRate[s] = float(sum / n);
    }
}

// A stretch of positive rate keeps the band colour of the contact that began it until the curve drops to 0.
void RateGraph::colourStrip(quint32 background) {
    quint32 carried = 0;
    for (int s = 1; s <= kSlots; ++s) {
        if (PlotRate[s] > 0) {
            // A slot with a colour of its own becomes the carried one, so the strip changes colour
            // at a band change even if the rate never drops to 0.
            if (SlotColor[s] == background)
                SlotColor[s] = carried;
            else
                carried = SlotColor[s];
        } else {
            carried = background;
        }
    }
}

void RateGraph::plot(const GraphFrame& frame) {
    const double height = frame.bottom - frame.top;
    const double xStep = (frame.right - frame.left) / kSlots;
    // Leaves a quarter of a percent free at both edges: in a frame from 0 to 1000, RateMin lies at
    // 997.5 and RateMax at 2.5.
    const double yScale = height / (RateMax - RateMin) * 0.995;
    auto x = [&](int s) { return frame.left + (s - 2) * xStep + 10; };
    auto y = [&](float v) { return frame.bottom - (v - RateMin) * yScale - 0.0025 * height; };
    curve.reserve(kSlots);
    strip.reserve(kSlots);
    for (int s = 1; s <= kSlots; ++s) {
        curve.emplace_back(x(s), y(PlotRate[s]), x(s - 1), y(PlotRate[s - 1]));
        // Either end being positive is enough, so the strip also covers the rise from 0 and the
        // fall back to it.
        if (PlotRate[s] > 0 || PlotRate[s - 1] > 0)
            strip.push_back(
                {QRectF(QPointF(x(s - 1), frame.stripTop), QPointF(x(s), frame.stripBottom)), SlotColor[s]});
    }
}
