// The default band plan is taken from the public US rules for the amateur radio service, Title 47 of the
// Code of Federal Regulations: the edges of each contest band by licence class from 47 CFR 97.301 (b) to
// (e), and the split of each class's share into a CW and data sub-band and a phone sub-band from the
// emission table of 47 CFR 97.305 (c), as they stand since the Technician class gained its HF privileges on
// February 23, 2007. CW is allowed everywhere, so a "CW" segment is one where phone is not; on 160 m phone
// is allowed on the whole band. Technician Plus licences are renewed as Technician and hold the same
// privileges.
#include "provision/DefaultBandPlan.h"

#include "platform/SequentialFile.h"

namespace {

struct Segment {
    const char* band;
    const char* classCode;  // "O" the whole band
    const char* mode;       // "CW" or "PH"; empty for a whole band
    float lowMHz, highMHz;
};

constexpr char kEffective[] = "February 23, 2007";

// Each band's whole range first, then its segments class by class, as the readers need them.
constexpr Segment kSegments[] = {
    {"160", "O", "", 1.8f, 2.0f},       {"160", "E", "PH", 1.8f, 2.0f},
    {"160", "A", "PH", 1.8f, 2.0f},     {"160", "G", "PH", 1.8f, 2.0f},

    {"80", "O", "", 3.5f, 4.0f},        {"80", "E", "CW", 3.5f, 3.6f},
    {"80", "E", "PH", 3.6f, 4.0f},      {"80", "A", "CW", 3.525f, 3.6f},
    {"80", "A", "PH", 3.7f, 4.0f},      {"80", "G", "CW", 3.525f, 3.6f},
    {"80", "G", "PH", 3.8f, 4.0f},      {"80", "P", "CW", 3.525f, 3.6f},
    {"80", "T", "CW", 3.525f, 3.6f},    {"80", "N", "CW", 3.525f, 3.6f},

    {"40", "O", "", 7.0f, 7.3f},        {"40", "E", "CW", 7.0f, 7.125f},
    {"40", "E", "PH", 7.125f, 7.3f},    {"40", "A", "CW", 7.025f, 7.125f},
    {"40", "A", "PH", 7.125f, 7.3f},    {"40", "G", "CW", 7.025f, 7.125f},
    {"40", "G", "PH", 7.175f, 7.3f},    {"40", "P", "CW", 7.025f, 7.125f},
    {"40", "T", "CW", 7.025f, 7.125f},  {"40", "N", "CW", 7.025f, 7.125f},

    {"20", "O", "", 14.0f, 14.35f},     {"20", "E", "CW", 14.0f, 14.15f},
    {"20", "E", "PH", 14.15f, 14.35f},  {"20", "A", "CW", 14.025f, 14.15f},
    {"20", "A", "PH", 14.175f, 14.35f}, {"20", "G", "CW", 14.025f, 14.15f},
    {"20", "G", "PH", 14.225f, 14.35f},

    {"15", "O", "", 21.0f, 21.45f},     {"15", "E", "CW", 21.0f, 21.2f},
    {"15", "E", "PH", 21.2f, 21.45f},   {"15", "A", "CW", 21.025f, 21.2f},
    {"15", "A", "PH", 21.225f, 21.45f}, {"15", "G", "CW", 21.025f, 21.2f},
    {"15", "G", "PH", 21.275f, 21.45f}, {"15", "P", "CW", 21.025f, 21.2f},
    {"15", "T", "CW", 21.025f, 21.2f},  {"15", "N", "CW", 21.025f, 21.2f},

    {"10", "O", "", 28.0f, 29.7f},      {"10", "E", "CW", 28.0f, 28.3f},
    {"10", "E", "PH", 28.3f, 29.7f},    {"10", "A", "CW", 28.0f, 28.3f},
    {"10", "A", "PH", 28.3f, 29.7f},    {"10", "G", "CW", 28.0f, 28.3f},
    {"10", "G", "PH", 28.3f, 29.7f},    {"10", "P", "CW", 28.0f, 28.3f},
    {"10", "P", "PH", 28.3f, 28.5f},    {"10", "T", "CW", 28.0f, 28.3f},
    {"10", "T", "PH", 28.3f, 28.5f},    {"10", "N", "CW", 28.0f, 28.3f},
    {"10", "N", "PH", 28.3f, 28.5f},
};

}  // namespace

QByteArray defaultBandPlan() {
    SequentialWriter out;
    out.textLine(QLatin1String(kEffective));
    for (const Segment& s : kSegments) {
        out.text(QLatin1String(s.band))
            .text(QLatin1String(s.classCode))
            .text(QLatin1String(s.mode))
            .single(s.lowMHz)
            .single(s.highMHz)
            .endLine();
    }
    return out.bytes();
}
