#pragma once

#include <QString>

// The four folders every file access uses; set once by the start-up window.
struct ProgramFolders {
    QString WorkDir;       // the current folder when the program started
    QString WorkDrive;     // always empty: Linux has no drive letters
    QString DataFolder;    // <maker folder>/Tarnel Network
    QString SharedFolder;  // <maker folder>/Shared

    // A file named without a folder lives in WorkDir. The program never changes its current folder.
    QString workFile(const QString& name) const { return WorkDir + u'/' + name; }
    QString dataFile(const QString& name) const { return DataFolder + u'/' + name; }
};
