#pragma once

#include <QString>

// The environment values the folder search uses: USERPROFILE (else HOME) for the user's own folder,
// APPDATA (else the XDG data home) for the fall-back.
struct UserEnvironment {
    QString userProfile;
    QString appData;

    static UserEnvironment fromProcess();
};
