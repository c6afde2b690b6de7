/*
 * Finds the country prefix file in the program's folders and reads it into rows numbered from 1.
 * load picks the file and loadFile replaces the table's contents from it, turning a
 * SequentialError into a failed Status.
 */
#include "logging/CountryTable.h"

#include "logging/ProgramFolders.h"
#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"

Status CountryTable::load(const ProgramFolders& folders) {
    const QString name = u'/' + QLatin1String(kFileName);
    for (const QString& folder : {folders.SharedFolder, folders.DataFolder, folders.WorkDir}) {
        if (!folder.isEmpty() && TextFiles::fileExists(folder + name)) return loadFile(folder + name);
    }
    return Status::ok();
}

Status CountryTable::loadFile(const QString& path) {
    rows_.clear();
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        while (!in.atEnd()) {
            if (CountryCount() >= kCapacity) throw SequentialError("Subscript out of range");
            // The row is added before its fields are read, so a record cut short still counts,
            // with its remaining fields empty or 0.
            CountryRow& r = rows_.emplace_back();
            r.Prefix = in.text();
            r.Country = in.text();
            r.Continent = in.text();
            r.Longitude = in.single();
            r.Latitude = in.single();
            // The last three of a record's eight fields are read and dropped, so that the next
            // read starts at a prefix.
            in.text();
            in.text();
            in.text();
        }
    } catch (const SequentialError& e) {
        return Status::failed(QString::fromStdString(e.what()));
    }
    return Status::ok();
}

CountryTable CountryTable::of(std::vector<CountryRow> rows) {
    CountryTable t;
    t.rows_ = std::move(rows);
    return t;
}
