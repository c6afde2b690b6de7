/*
 * Reads pairs of country name and entity number into a hash and answers lookups by name. load
 * chooses the file and hands it to loadFile, which empties the table first. Storing and looking up
 * both go through key, so blanks and letter case are treated alike on both sides.
 */
#include "logging/DxccTable.h"

#include <QFileInfo>

#include "logging/ProgramFolders.h"
#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"

Status DxccTable::load(const ProgramFolders& folders) {
    const QString name = u'/' + QLatin1String(kDxccTableFile);
    for (const QString& folder : {folders.SharedFolder, folders.DataFolder}) {
        if (!folder.isEmpty() && TextFiles::fileExists(folder + name)) return loadFile(folder + name);
    }
    const QString last = folders.workFile(QLatin1String(kDxccTableFile));
    if (!QFileInfo::exists(last))
        return Status::failed(QStringLiteral("File not found: %1 is in none of %2, %3 and %4.")
                                  .arg(QLatin1String(kDxccTableFile), folders.SharedFolder,
                                       folders.DataFolder, folders.WorkDir));
    return loadFile(last);
}

Status DxccTable::loadFile(const QString& path) {
    numbers_.clear();
    count_ = 0;
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        while (!in.atEnd()) {
            if (count_ >= kDxccTableCapacity) throw SequentialError("Subscript out of range");
            const QString name = in.text();
            const int entity = in.integer();
            // Repeated names count too, so the capacity limits the pairs read, not the names
            // stored. After a failed read the pairs before it stay in the table.
            ++count_;
            const QString k = key(name);
            if (!numbers_.contains(k)) numbers_.insert(k, entity);
        }
    } catch (const SequentialError& e) {
        return Status::failed(QString::fromStdString(e.what()));
    }
    return Status::ok();
}

int DxccTable::number(const QString& country) const {
    return numbers_.value(key(country), 0);
}
