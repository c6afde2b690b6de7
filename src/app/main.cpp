#include <QApplication>
#include <QDir>
#include <QFont>

#include "app/App.h"
#include "platform/Clock.h"
#include "platform/QtPrompter.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The windows were designed around a narrow sans-serif face; Arial's metric twin keeps columns and
    // captions from being cut off.
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    QtPrompter prompter;
    SystemClock clock;
    App app({&prompter, &clock, UserEnvironment::fromProcess(), QDir::currentPath()});
    app.closeOnSignals();
    app.start();
    if (app.ended()) return 0;
    return application.exec();
}
