#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "logging/LogDatabase.h"
#include "logging/StationDialog.h"
#include "platform/TextFiles.h"
#include "provision/Provisioner.h"
#include "shell/LogoWindow.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

// A program started the way an operator starts it: a provisioned work folder (with a small country file),
// the logo closing on its timer and the station dialog completed with W1AW / CT. start() runs the whole
// start-up; the operator's answers to the UTC offset and continue questions are the defaults (accept the
// offered offset, continue the log) unless a test queues others in t.prompter.
struct StartedApp {
    static constexpr char kCty[] =
        "DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DB DC DL;\n"
        "K,United States,291,NA,5,8,37.53,91.67,5.0,AA K N W;\n"
        "VE,Canada,1,NA,5,9,44.35,78.75,5.0,VE VA;\n";

    TestApp t;
    App& app = *t.app;
    QString work = t.root.filePath("work");
    std::function<void(StationDialog&)> station = [](StationDialog& d) {
        d.callSign->setText("W1AW");
        d.stateOrProvince->setText("CT");
        d.doneButton->click();
    };

    // `messages` plays the voice messages in place of the fake player.
    explicit StartedApp(const char* cty = kCty, TestApp::KeyingTime keyingTime = TestApp::KeyingTime::Fake,
                        WavePlayer* messages = nullptr)
        : t(keyingTime, messages) {
        app.folders = ProgramFolders();
        TextFiles::writeBytes(t.root.filePath("cty.csv"), cty);
        QStringList added;
        EXPECT_TRUE(provisionWorkFolder(work, t.root.filePath("cty.csv"), added));
        app.modalDriver = [this](QDialog& d) {
            if (auto* logo = qobject_cast<LogoWindow*>(&d)) logo->closeLogo();
            if (auto* dialog = qobject_cast<StationDialog*>(&d)) station(*dialog);
        };
    }
    void start() { app.start(); }
    // Contacts logged by another station of the network, straight into the shared table.
    void logOtherStation(const std::vector<LogRow>& rows) {
        LogDatabase db;
        ASSERT_TRUE(db.open(work + "/TarnelLog.MDB"));
        for (const LogRow& r : rows) ASSERT_TRUE(db.InsertContact(r));
    }
};
