/*
 * Turns the command line into one call of provisionWorkFolder, and the result into output and an
 * exit code. A request for help or the version is answered on standard output and ends with 0
 * before the arguments are counted. A wrong command line ends with 2 and the usage on standard
 * error. Otherwise the folder is filled, and the code is 0 on success or 1 when the returned
 * status is a failure.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "provision/Provisioner.h"

// tarnel-provision <work folder> [cty.csv path]
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt SQL needs an application object
    QCoreApplication::setApplicationName(QStringLiteral("tarnel-provision"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Fills the work folder with the files Tarnel Network Log expects at its first start. Files that are "
        "there already are left as they are."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("work-folder"),
                                 QStringLiteral("The work folder, made when missing."));
    parser.addPositionalArgument(
        QStringLiteral("cty.csv"),
        QStringLiteral("The public country file (default %1).").arg(QLatin1String(kDefaultCtyCsvPath)),
        QStringLiteral("[cty.csv]"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Whatever the command line holds, nothing is made unless it names a work folder and no more.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parsed && parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    if (parsed && parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (!parsed || args.isEmpty() || args.size() > 2) {
        if (!parsed) err << parser.errorText() << '\n';
        err << parser.helpText();
        return 2;
    }

    QStringList added;
    const Status s = provisionWorkFolder(
        args[0], args.size() == 2 ? args[1] : QString::fromLatin1(kDefaultCtyCsvPath), added);
    // Listed before the status is looked at, since some files may have been written even when
    // another failed. The flush puts the list ahead of the error text when both streams go to one
    // terminal.
    for (const QString& path : added) out << "added " << path << '\n';
    out.flush();
    if (!s) {
        err << s.description() << '\n';
        return 1;
    }
    return 0;
}
