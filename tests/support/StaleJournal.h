#pragma once

// A share that caches names, as sshfs does: for a moment after another computer removed a log's journal,
// this computer's view of the folder still holds the name, and making the journal anew fails as if the
// folder had no such file (SQLite: "unable to open database file"). While the object lives, SQLite's
// default file system is one whose creates of a journal fail that way when told to; connections opened
// meanwhile use it.
class StaleJournal {
public:
    StaleJournal();
    ~StaleJournal();
    StaleJournal(const StaleJournal&) = delete;
    StaleJournal& operator=(const StaleJournal&) = delete;

    // The next `count` creates of a journal fail; -1 makes every one fail.
    void refuseCreates(int count);
    // How many creates failed so far.
    int refused() const;
};
