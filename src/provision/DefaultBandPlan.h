#pragma once

#include <QByteArray>

inline constexpr char kDefaultBandPlanFile[] = "BandPlan.txt";

// The bytes of our own "BandPlan.txt": the US amateur allocations by licence class on the contest bands,
// 160 to 10 m, so that the privilege chart and the band-plan mode work at a first start.
QByteArray defaultBandPlan();
