#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <chrono>
#include <stdexcept>

// What the benchmarked work costs at the bottom, timed in the same run: the same database work through
// SQLite's own interface, or the same bytes written. The ratio of the work to its floor shows the share
// the program adds.
class PairedTimes {
public:
    // Times `work` as the iteration's time.
    template <class Work>
    void work(benchmark::State& state, Work&& run) {
        const double seconds = time(run);
        work_ += seconds;
        state.SetIterationTime(seconds);
    }
    // Times the floor of the same iteration.
    template <class Floor>
    void floor(Floor&& run) {
        floor_ += time(run);
    }
    // The floor's mean time per iteration in `unit`s of a second, and the ratio.
    void report(benchmark::State& state, double unit) const {
        const double n = double(state.iterations());
        state.counters["floor"] = floor_ / n / unit;
        state.counters["ratio"] = floor_ > 0 ? work_ / floor_ : 0;
    }

private:
    template <class Run>
    static double time(Run& run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double work_ = 0, floor_ = 0;
};

inline constexpr double kMicroseconds = 1e-6;
inline constexpr double kMilliseconds = 1e-3;

// The log file read straight through SQLite: one prepared lookup of a call, and a bare select of every
// row in date and time order, each column read as text.
class SqliteLogFloor {
public:
    explicit SqliteLogFloor(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the log");
        prepare(
            "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog "
            "WHERE calls = ? COLLATE NOCASE",
            &byCall_);
        prepare(
            "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog "
            "ORDER BY flddate, fldtime",
            &all_);
    }
    ~SqliteLogFloor() {
        sqlite3_finalize(byCall_);
        sqlite3_finalize(all_);
        sqlite3_close(db_);
    }
    SqliteLogFloor(const SqliteLogFloor&) = delete;
    SqliteLogFloor& operator=(const SqliteLogFloor&) = delete;

    int lookup(const QString& call) {
        sqlite3_bind_text16(byCall_, 1, call.utf16(), int(call.size() * 2), SQLITE_TRANSIENT);
        const int rows = readRows(byCall_);
        sqlite3_reset(byCall_);
        return rows;
    }
    int selectAll() {
        const int rows = readRows(all_);
        sqlite3_reset(all_);
        return rows;
    }

private:
    void prepare(const char* sql, sqlite3_stmt** statement) {
        if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    static int readRows(sqlite3_stmt* statement) {
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < 9; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text16(statement, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes16(statement, c));
            }
            ++rows;
        }
        return rows;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* byCall_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};
