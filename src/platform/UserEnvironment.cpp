#include "platform/UserEnvironment.h"

#include <QDir>

UserEnvironment UserEnvironment::fromProcess() {
    UserEnvironment env;
    env.userProfile = qEnvironmentVariable("USERPROFILE");
    if (env.userProfile.isEmpty()) env.userProfile = qEnvironmentVariable("HOME");
    env.appData = qEnvironmentVariable("APPDATA");
    if (env.appData.isEmpty()) env.appData = qEnvironmentVariable("XDG_DATA_HOME");
    if (env.appData.isEmpty() && !qEnvironmentVariable("HOME").isEmpty())
        env.appData = qEnvironmentVariable("HOME") + QStringLiteral("/.local/share");
    // The XDG data home is made by whoever first needs it; the folder search expects it to exist.
    if (qEnvironmentVariableIsEmpty("APPDATA") && !env.appData.isEmpty()) QDir().mkpath(env.appData);
    return env;
}
