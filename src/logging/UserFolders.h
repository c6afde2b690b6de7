#pragma once

#include <QString>

class Prompter;
struct UserEnvironment;

// The user-folder routines: where the maker folder lies and how a missing folder is made.
namespace UserFolders {

// A folder is present when its parent lists an entry (folder or plain file, not hidden) whose name
// equals the last part of `path` without regard to letter case. Returns the path with the name as
// found on disk, or an empty text when absent.
QString presentAs(const QString& path);
// `path` with its last part spelled as on disk when present in another letter case, else unchanged.
QString asFound(const QString& path);

// Makes the last folder of `path` when it is not present (one level only). With showError a failure
// is reported in a message box; either way the routine returns normally.
void MakeFolder(const QString& path, bool showError, Prompter& prompter);

// Makes sure the maker folder and the product folder inside it exist under the user's documents
// folder (or the fall-backs) and returns the maker folder. Both names begin with "/". Without a user
// folder (no USERPROFILE or HOME) it says so, makes nothing and returns an empty text.
QString FindUserFolder(const QString& makerFolder, const QString& productFolder, const UserEnvironment& env,
                       Prompter& prompter);

}  // namespace UserFolders
