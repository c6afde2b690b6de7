#include "app/App.h"

#include <QCoreApplication>
#include <QDialog>
#include <QThread>

#include "logging/Form1.h"
#include "logging/frmSplash.h"

App::App(Services services) : services_(std::move(services)) {
}

App::~App() {
    for (auto& [type, slot] : windows_) delete slot.widget.data();
}

void App::unloadSlot(std::type_index type) {
    auto it = windows_.find(type);
    if (it == windows_.end() || !it->second.widget || it->second.unloading) return;
    it->second.unloading = true;
    it->second.window->Form_Unload();
    it = windows_.find(type);
    if (it == windows_.end()) return;
    QPointer<QWidget> widget = it->second.widget;
    windows_.erase(it);
    if (!widget) return;
    widget->hide();
    // The window may be unloading itself from one of its own handlers, so it goes when control returns
    // to the event loop.
    widget->deleteLater();
}

void App::showModal(QDialog& dialog) {
    if (modalDriver) {
        modalDriver(dialog);
        return;
    }
    dialog.exec();
}

void App::start() {
    reach<frmSplash>();
}

void App::closeProgram() {
    if (Form1* main = loaded<Form1>()) main->closeDown();
    end();
}

void App::end() {
    ended_ = true;
    for (auto& [type, slot] : windows_) {
        if (slot.widget) slot.widget->hide();
    }
    // Before the event loop runs (a start-up cancelled in the station dialog) main() sees ended() instead;
    // asking a loop that is not running to exit would make the next one return at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}
