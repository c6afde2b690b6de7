/*
 * Makes a copy of SQLite's default VFS the new default, differing only in an open that can refuse
 * to create a main journal. Its state is at file scope, so only one StaleJournal may live at a
 * time.
 */
#include "support/StaleJournal.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace {

// SQLite calls the file system from whichever thread runs a statement; the tests change it only between
// statements.
sqlite3_vfs* real = nullptr;
sqlite3_vfs stale{};
int refusalsLeft = 0;
int refusals = 0;

int openStale(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_CREATE) && refusalsLeft != 0) {
        // Only a positive count runs down: 2 refuses two creates, while -1 never reaches 0.
        if (refusalsLeft > 0) --refusalsLeft;
        ++refusals;
        // Null methods tell SQLite that there is no open file to close.
        file->pMethods = nullptr;
        errno = ENOENT;
        return SQLITE_CANTOPEN;
    }
    return real->xOpen(real, name, file, flags, outFlags);
}

}  // namespace

StaleJournal::StaleJournal() {
    real = sqlite3_vfs_find(nullptr);
    stale = *real;
    stale.zName = "stale-journal";
    stale.pNext = nullptr;
    stale.xOpen = openStale;
    refusalsLeft = 0;
    refusals = 0;
    sqlite3_vfs_register(&stale, 1);
}

StaleJournal::~StaleJournal() {
    sqlite3_vfs_unregister(&stale);
    sqlite3_vfs_register(real, 1);
}

void StaleJournal::refuseCreates(int count) {
    refusalsLeft = count;
}

int StaleJournal::refused() const {
    return refusals;
}
