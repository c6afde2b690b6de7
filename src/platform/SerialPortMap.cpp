/*
 * Maps a port number to a device path by trying each source in turn and returning the first
 * non-empty text. The variable is read and parsed anew at each call, and the path is not checked
 * to exist.
 */
#include "platform/SerialPortMap.h"

#include <QStringList>
#include <algorithm>

#include "platform/UserSettings.h"

namespace {

constexpr int kHighestPortNumber = 255;

// The path the variable gives for `portNumber`, empty when it names none.
QString pathFromEnvironment(int portNumber) {
    const QString mapping = qEnvironmentVariable("TARNEL_SERIAL_PORTS");
    QString path;
    for (const QString& entry : mapping.split(u';', Qt::SkipEmptyParts)) {
        // Splits at the first "=", so a device path may itself contain one.
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0) continue;
        const QString number = entry.left(equals).trimmed();
        const QString device = entry.mid(equals + 1).trimmed();
        // toInt() alone would also accept a signed number such as "+5".
        const bool digitsOnly = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        if (!digitsOnly || device.isEmpty()) continue;
        // A number too large for int gives 0, which matches no port, since the caller has already
        // refused numbers below 1.
        const int entryPort = number.toInt();
        if (entryPort == portNumber) path = device;  // a later entry for the same port wins
    }
    return path;
}

}  // namespace

QString serialDevicePath(int portNumber) {
    if (portNumber < 1 || portNumber > kHighestPortNumber) return QString();
    if (QString path = pathFromEnvironment(portNumber); !path.isEmpty()) return path;
    const QString fromSettings =
        UserSettings::get(QStringLiteral("SerialPorts/COM%1").arg(portNumber)).trimmed();
    if (!fromSettings.isEmpty()) return fromSettings;
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}
