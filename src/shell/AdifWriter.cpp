#include "shell/AdifWriter.h"

#include <QLocale>

#include "logging/DxccTable.h"
#include "logging/LogMoment.h"
#include "platform/TextFiles.h"

namespace {

void tag(QByteArray& out, const char* name, const QString& value, const char* type = nullptr) {
    const QByteArray bytes = TextFiles::encodeLatin1(value);
    out += '<';
    out += name;
    out += ':';
    out += QByteArray::number(bytes.size());
    if (type) {
        out += ':';
        out += type;
    }
    out += '>';
    out += bytes;
}

QString trimmedEnd(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}

// Four characters, hours and minutes. A time that does not read as one keeps the old cut: the hours
// before the first colon, the two characters after it, zeros in front.
QString timeOn(const QString& stored) {
    if (const auto time = parseLogTime(stored)) return time->toString(QStringLiteral("hhmm"));
    QString t = stored.trimmed();
    if (const qsizetype colon = t.indexOf(u':'); colon >= 0) t = t.left(colon) + t.mid(colon + 1, 2);
    t = t.left(4);
    while (t.size() < 4) t.prepend(u'0');
    return t;
}

QString state(const QString& country) {
    const QString c = country.trimmed();
    if (c.compare(QLatin1String("Alaska"), Qt::CaseInsensitive) == 0) return QStringLiteral("AK");
    if (c.compare(QLatin1String("Hawaii"), Qt::CaseInsensitive) == 0) return QStringLiteral("HI");
    return QString();
}

}  // namespace

QByteArray adifFile(const LogArrays& log, const DxccTable& dxcc, const AdifSettings& settings) {
    QByteArray out;
    out.reserve(qsizetype(log.LogCount()) * 200 + 200);
    const QString exported =
        QLocale::c().toString(settings.exportedAt, QStringLiteral("M/d/yyyy h:mm:ss AP"));
    out += TextFiles::encodeLatin1(QStringLiteral("ADIF Export from ") + settings.programTitle);
    out += "\r\n";
    out += TextFiles::encodeLatin1(QStringLiteral("Log exported on: ") + exported);
    out += "\r\n\r\n<EOH>\r\n\r\n";

    const QString mode = settings.stationMode.compare(QLatin1String("PH"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("SSB")
                             : QStringLiteral("CW");
    const QString power = trimmedEnd(settings.power);
    for (const LogRow& row : log.rows) {
        if (!row.calls.isEmpty()) {
            tag(out, "Call", row.calls);
            out += ' ';
        }
        if (const auto date = parseLogDate(row.flddate)) {
            tag(out, "Qso_Date", date->toString(QStringLiteral("yyyyMMdd")), "d");
            out += ' ';
        }
        if (const QString band = row.uband.trimmed(); !band.isEmpty()) {
            tag(out, "Band", band + u'M');
            out += ' ';
        }
        tag(out, "Mode", mode);
        out += "\r\n";

        if (!power.isEmpty()) {
            tag(out, "Tx_Pwr", power);
            out += ' ';
        }
        if (const QString time = timeOn(row.fldtime); time >= QLatin1String("0000")) {
            tag(out, "Time_On", time);
            out += ' ';
        }
        // A country name of two characters or fewer is no name the table could hold.
        if (const int number = row.countryworked.size() > 2 ? dxcc.number(row.countryworked) : 0;
            number > 0) {
            tag(out, "DXCC", QString::number(number));
            out += ' ';
        }
        if (const QString st = state(row.countryworked); !st.isEmpty()) {
            tag(out, "State", st);
            out += ' ';
        }
        if (const QString sent = trimmedEnd(row.rsts); !sent.isEmpty()) {
            tag(out, "RST_Sent", sent);
            out += ' ';
        }
        if (const QString received = trimmedEnd(row.rstr); !received.isEmpty()) {
            tag(out, "RST_Rcvd", received);
            out += ' ';
        }
        if (!settings.comment.isEmpty()) {
            tag(out, "Comment", settings.comment);
            out += "\r\n";
        }
        out += "<eor>\r\n\r\n";
    }
    return out;
}
