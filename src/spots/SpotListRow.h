#pragma once

#include <QString>

// One row of the main window's spot list, newest first, as the list shows it.
struct SpotListRow {
    static constexpr int kCapacity = 200;  // rows the list keeps; the oldest leaves first

    QString Call;
    QString Frequency;  // MHz, as many decimals as the value needs: 14025 kHz shows 14.025
    QString QTH;        // the country of the call, or empty
    QString Status;     // "New Multiplier!" or empty
    QString Comments;   // the spotter and the cluster's comment
    QString Prefix;
    QString Time;
    QString From;

    // The row of a spot from its spot record (the spot line less its marker, trimmed). The record's
    // fixed columns give spotter, comment, prefix, time and origin; a record cut short gives shorter or
    // empty pieces.
    static SpotListRow of(const QString& call, double mhz, const QString& record, const QString& country,
                          const QString& status);
};
