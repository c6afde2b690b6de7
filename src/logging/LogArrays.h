#pragma once

#include <QString>
#include <vector>

// One contact as the log table holds it: nine text columns in the table's order.
struct LogRow {
    QString calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn;
};

// The in-memory log: rows 1..LogCount in date and time order after each reload, with this station's
// own contacts appended between reloads. Fixed capacity.
struct LogArrays {
    static constexpr int kCapacity = 14000;

    int LogCount() const { return int(rows.size()); }
    bool full() const { return LogCount() >= kCapacity; }
    // Rows are numbered from 1.
    const LogRow& row(int i) const { return rows[size_t(i - 1)]; }
    LogRow& row(int i) { return rows[size_t(i - 1)]; }

    // Empties the log for a reload or a new log. The revision tells readers that keep an index of the
    // rows that everything indexed so far is gone; appending a row leaves it as it is.
    void clear() {
        rows.clear();
        ++revision;
    }

    std::vector<LogRow> rows;
    quint64 revision = 0;
};
