#pragma once

#include <QString>

#include "platform/Status.h"

// The per-user settings store: organisation "Ravlin_Software", section "Settings". Values are text; a
// value never saved reads as the default.
namespace UserSettings {

QString get(const QString& key, const QString& defaultValue = QString());
// Writes the value through to the store at once, so a failure is reported here and not lost at exit.
Status save(const QString& key, const QString& value);

}  // namespace UserSettings
