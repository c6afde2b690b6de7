/*
 * Keeps text values in the platform's per-user settings by way of QSettings. Both functions open
 * their own QSettings on the same organisation and section, so a read finds what a save wrote and
 * no object is held between calls.
 */
#include "platform/UserSettings.h"

#include <QSettings>

namespace UserSettings {

namespace {

const QString kOrganisation = QStringLiteral("Ravlin_Software");
const QString kSection = QStringLiteral("Settings");

}  // namespace

QString get(const QString& key, const QString& defaultValue) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation);
    settings.beginGroup(kSection);
    return settings.value(key, defaultValue).toString();
}

Status save(const QString& key, const QString& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation);
    settings.beginGroup(kSection);
    settings.setValue(key, value);
    // setValue may keep the value in memory; sync writes it out, so the status read next covers
    // the write.
    settings.sync();
    switch (settings.status()) {
        case QSettings::NoError:
            return Status::ok();
        case QSettings::AccessError:
            return Status::failed(
                QStringLiteral("The settings file %1 could not be written.").arg(settings.fileName()));
        case QSettings::FormatError:
            return Status::failed(
                QStringLiteral("The settings file %1 is damaged.").arg(settings.fileName()));
    }
    return Status::ok();
}

}  // namespace UserSettings
