#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/App.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompter.h"

// An application object over a temporary home, work folder and appdata, with a scripted operator and
// a fake clock. The folders are set as the start-up window would set them, unless a test runs the start-up.
struct TestApp {
    QTemporaryDir root;
    ScriptedPrompter prompter;
    FakeClock clock;
    std::unique_ptr<App> app;

    TestApp() {
        QDir r(root.path());
        r.mkpath("home/Documents");
        r.mkpath("appdata");
        r.mkpath("work");
        App::Services services;
        services.prompter = &prompter;
        services.clock = &clock;
        services.environment.userProfile = root.filePath("home");
        services.environment.appData = root.filePath("appdata");
        services.workDir = root.filePath("work");
        app = std::make_unique<App>(services);
        ProgramFolders& f = app->folders;
        f.WorkDir = services.workDir;
        f.DataFolder = root.filePath("folders/Tarnel Network");
        f.SharedFolder = root.filePath("folders/Shared");
        r.mkpath(f.DataFolder + "/BACKUP");
        r.mkpath(f.SharedFolder);
    }

    QString work(const QString& name) const { return app->folders.workFile(name); }
};
