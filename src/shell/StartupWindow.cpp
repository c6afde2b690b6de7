/*
 * Shows a short starting message while the start-up steps run in a fixed order. The load handler
 * sets the work folder, shows the logo window, finds the user's folders, reads the shared
 * preferences and makes the backup folder before it opens the main window. Later steps use the
 * paths set by earlier ones, and the sequence stops early when the program has ended or no folder
 * was found.
 */
#include "shell/StartupWindow.h"

#include <QLabel>

#include "app/App.h"
#include "logging/UserFolders.h"
#include "platform/ControlTable.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "shell/LogoWindow.h"
#include "shell/MainWindow.h"

namespace {
const QString kMakerFolder = QStringLiteral("/Ravlin Software");
const QString kDataProduct = QStringLiteral("/Tarnel Network");
const QString kSharedProduct = QStringLiteral("/Shared");
}  // namespace

StartupWindow::StartupWindow(App& app) : QDialog(nullptr), app_(app), layout_(*this, 4800, 1800) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Ravlin's Tarnel Network Log 2.3"));
    placeControls(layout_, this,
                  {{message, "Label1", ControlKind::Label, 240, 600, 4320, 480,
                    "Starting Ravlin's Tarnel Network Log...", 12}});
    message->setAlignment(Qt::AlignCenter);
    layout_.apply();
}

void StartupWindow::Form_Load() {
    ProgramFolders& folders = app_.folders;
    folders.WorkDir = app_.startFolder();
    folders.WorkDrive.clear();

    app_.showModalOnce<LogoWindow>();
    // The program may have ended while the modal logo window was open; no folders are set up then.
    if (app_.ended()) return;

    ScreenScaling::ScaleFormToScreen(layout_, app_.prompter());

    const QString maker =
        UserFolders::FindUserFolder(kMakerFolder, kDataProduct, app_.environment(), app_.prompter());
    if (maker.isEmpty()) {
        // The message has been shown; without its folders the program would write at the root.
        app_.end();
        app_.unload<StartupWindow>();
        return;
    }
    // The result is not needed, since both paths below are built on the folder already found.
    UserFolders::FindUserFolder(kMakerFolder, kSharedProduct, app_.environment(), app_.prompter());
    folders.SharedFolder = UserFolders::asFound(maker + kSharedProduct);
    folders.DataFolder = UserFolders::asFound(maker + kDataProduct);

    const QString sharedDocument = folders.SharedFolder + u'/' + QLatin1String(SharedPreferences::kFileName);
    if (Status s = app_.sharedPrefs.load(sharedDocument); !s) {
        // The document is only offered to other programs; the start-up goes on without its old entries.
        app_.prompter().message(s.description() + QStringLiteral("  ") + sharedDocument,
                                QStringLiteral("Unable to read shared preferences."));
    }

    UserFolders::MakeFolder(folders.DataFolder + QStringLiteral("/BACKUP"), false, app_.prompter());

    hide();
    MainWindow& main = app_.reach<MainWindow>();
    // Reaching the main window can itself end the program, in which case it is not shown.
    if (!app_.ended()) main.show();
    app_.unload<StartupWindow>();
}
