#pragma once

#include <QDateTime>
#include <QString>
#include <array>

// The latest fifty DX spots, read by the band map and the spectrum map. Slot 49 holds the newest spot and
// slot 0 the oldest; each new spot moves the others one slot down and the spot in slot 0 drops out.
// Slots 50 and 51 exist and are never used.
struct SpotTable {
    static constexpr int kSlotCount = 52;
    static constexpr int kUsedSlots = 50;
    static constexpr int kNewestSlot = 49;
    // The reception time of a slot that never held a spot, far enough back to be older than any age
    // the maps show.
    static const QDateTime kNeverReceived;

    SpotTable();

    std::array<QString, kSlotCount> SpotCall;
    // MHz; 0 marks a slot that never held a spot or whose spot was deleted.
    std::array<float, kSlotCount> SpotFreq{};
    // Local date and time of reception.
    std::array<QDateTime, kSlotCount> SpotTime;
    // The band-map label, always the CallPrefix of the slot's call.
    std::array<QString, kSlotCount> SpotLabel;
    // Only the newest slot's entry is used: "New Multiplier!" or empty. It does not move with the spots.
    std::array<QString, kSlotCount> SpotStatus;

    // Moves every spot one slot down, puts the new one into the newest slot and deletes the most recent
    // older spot of the same call (letter case ignored), if any, by setting its frequency to 0.
    void file(const QString& call, float mhz, const QDateTime& receivedAt);

    // Deletes a spot as a click on a map does: its frequency becomes 0, call, time and label stay.
    void deleteSpot(int slot) { SpotFreq[size_t(slot)] = 0; }

    // Whole seconds from the slot's reception to `now` on the local clock; negative when the clock was
    // set back since.
    qint64 ageSeconds(int slot, const QDateTime& now) const;
};
