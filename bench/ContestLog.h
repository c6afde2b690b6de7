#pragma once

#include <QString>
#include <QTreeWidget>

#include "shell/MainWindow.h"
#include "support/RealisticContest.h"
#include "support/TestApp.h"

// A main window (without its start-up) over the realistic contest: the log file holds its contacts and
// the country table is the provisioned one. The station is on 20 m in CW, logged on; the log is loaded
// as the program loads it.
struct ContestStation {
    TestApp t;
    App& app = *t.app;
    const RealisticContest& contest = RealisticContest::get();
    MainWindow form{app};
    QString logPath = t.work("TarnelLog.MDB");

    ContestStation() {
        writeLogFile(logPath, contest.log);
        app.sharedLog.open(logPath, app.clock());
        app.countries = contest.countries;
        StationPreferences& p = app.prefs;
        p.StationCall = "W1AW";
        p.StationSPC = "CT";
        p.CurrentBand = "20";
        p.StationMode = "CW";
        p.OwnLatitude = 41.71f;
        p.OwnLongitude = 72.73f;
        p.FormSizePercent = 100;
        p.TransmitterNumber = "1";
        // Late in the contest, a minute after its last contact; the clock is UTC.
        p.UtcOffsetHours = 0;
        const LogRow& last = contest.log.rows.back();
        t.clock.set(QDateTime(QDate::fromString(last.flddate, "yyyy/MM/dd"),
                              QTime::fromString(last.fldtime, "HH:mm:ss"), Qt::UTC)
                        .addSecs(60));
        app.entry.LoggedOn = true;
        app.entry.PartialDupeOn = true;
        form.contactList().contacts->setColumnCount(9);
        form.mnuopen2();
    }
};
