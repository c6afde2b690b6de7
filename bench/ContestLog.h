#pragma once

#include <QString>

#include "shell/MainWindow.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

// A full contest log for the benchmarks: 14,000 contacts over the six bands and a few hundred countries,
// two days of dates and times in order.
inline void fillContestLog(const QString& path) {
    LogFixture::create(path);
    LogFixture::exec(path,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 14000) "
                     "INSERT INTO tblLog SELECT 'K' || (i % 9) || 'X' || i, '599', '100', '599', "
                     "'Country ' || (i % 340), '2026/02/2' || (1 + i / 7000), printf('%02d:%02d:%02d', "
                     "(i / 3600) % 24, (i / 60) % 60, i % 60), CASE i % 6 WHEN 0 THEN '160' WHEN 1 THEN '80' "
                     "WHEN 2 THEN '40' WHEN 3 THEN '20' WHEN 4 THEN '15' ELSE '10' END, '1' FROM n");
}

// A main window (without its start-up) connected to a full contest log, which it has not yet loaded.
struct FullLogStation {
    TestApp t;
    MainWindow form{*t.app};
    FullLogStation() {
        const QString path = t.work("TarnelLog.MDB");
        fillContestLog(path);
        t.app->sharedLog.LogConnection.open(path);
    }
};
