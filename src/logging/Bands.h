#pragma once

#include <QString>
#include <array>

// The six contest bands, in the order they appear everywhere: 160, 80, 40, 20, 15, 10 metres.
inline const std::array<QString, 6> kBands = {QStringLiteral("160"), QStringLiteral("80"),
                                              QStringLiteral("40"),  QStringLiteral("20"),
                                              QStringLiteral("15"),  QStringLiteral("10")};

// The position of `band` in kBands (letter case ignored), -1 for any other text.
inline int bandIndex(const QString& band) {
    for (size_t i = 0; i < kBands.size(); ++i)
        if (band.compare(kBands[i], Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}
