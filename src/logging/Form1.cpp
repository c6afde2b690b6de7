#include "logging/Form1.h"

#include "app/App.h"

Form1::Form1(App& app) : QMainWindow(nullptr), app_(app), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kCaption));
    layout_.apply();
}

void Form1::Form_Load() {}

Status Form1::SavePref() {
    return writeStationPreferences(app_.folders.workFile(QLatin1String(kStationPreferencesFile)), app_.prefs);
}
