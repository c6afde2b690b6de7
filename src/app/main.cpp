#include <QApplication>
#include <QDir>

#include "app/App.h"
#include "platform/Clock.h"
#include "platform/QtPrompter.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QtPrompter prompter;
    SystemClock clock;
    App app({&prompter, &clock, UserEnvironment::fromProcess(), QDir::currentPath()});
    app.start();
    if (app.ended()) return 0;
    return application.exec();
}
