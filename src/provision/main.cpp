#include <QCoreApplication>
#include <QTextStream>

#include "provision/Provisioner.h"

// tarnel-provision <work folder> [cty.csv path]
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt SQL needs an application object
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: tarnel-provision <work folder> [cty.csv path]\n";
        return 2;
    }

    QStringList added;
    const Status s = provisionWorkFolder(
        args[1], args.size() == 3 ? args[2] : QString::fromLatin1(kDefaultCtyCsvPath), added);
    QTextStream out(stdout);
    for (const QString& path : added) out << "added " << path << '\n';
    out.flush();
    if (!s) {
        err << s.description() << '\n';
        return 1;
    }
    return 0;
}
