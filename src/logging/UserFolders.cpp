#include "logging/UserFolders.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "platform/PlainChars.h"
#include "platform/Prompter.h"
#include "platform/UserEnvironment.h"

namespace UserFolders {

namespace {

QString lastPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return QStringLiteral(".");
    if (slash == 0) return QStringLiteral("/");
    return path.left(slash);
}

// Ensures one folder and returns its path as found (or as made).
QString ensure(const QString& path, Prompter& prompter) {
    const QString found = presentAs(path);
    if (!found.isEmpty()) return found;
    MakeFolder(path, true, prompter);
    return path;
}

}  // namespace

QString presentAs(const QString& path) {
    const QString name = lastPart(path);
    if (name.isEmpty()) return QString();
    const QDir parent(parentOf(path));
    const QStringList entries = parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (entries.contains(name)) return parent.filePath(name);  // the exact spelling wins where both exist
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return parent.filePath(entry);
    }
    return QString();
}

QString asFound(const QString& path) {
    const QString found = presentAs(path);
    return found.isEmpty() ? path : found;
}

void MakeFolder(const QString& path, bool showError, Prompter& prompter) {
    if (path.isEmpty()) {
        prompter.message(QStringLiteral("Invalid Path"), QStringLiteral("Unable to Create Directory"));
        return;
    }
    if (!presentAs(path).isEmpty()) return;
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0) return;
    if (showError) {
        prompter.message(systemErrorText(errno) + QStringLiteral("  ") + path,
                         QStringLiteral("Unable to create directory."));
    }
}

QString FindUserFolder(const QString& makerFolder, const QString& productFolder, const UserEnvironment& env,
                       Prompter& prompter) {
    auto makerUnder = [&](const QString& base) {
        const QString maker = ensure(base + makerFolder, prompter);
        ensure(maker + productFolder, prompter);
        return maker;
    };

    if (env.userProfile.isEmpty()) {
        // Folders made at the root of the file system would be shared by every user, if they could be made
        // at all.
        prompter.message(QStringLiteral("Neither USERPROFILE nor HOME is set, so there is no folder of yours "
                                        "to keep the program's files in.  Please set HOME and start the "
                                        "program again."),
                         QStringLiteral("User Access Directory Error"));
        return QString();
    }
    // The silent attempt to make "My Documents" is not made here: on Linux it would always succeed
    // and leave a stray folder in the user's home.
    const QString myDocuments = presentAs(env.userProfile + QStringLiteral("/My Documents"));
    if (!myDocuments.isEmpty()) return makerUnder(myDocuments);
    const QString documents = presentAs(env.userProfile + QStringLiteral("/Documents"));
    if (!documents.isEmpty()) return makerUnder(documents);

    makerUnder(env.userProfile);
    return makerUnder(env.appData);
}

}  // namespace UserFolders
