#include "shell/AdifWriter.h"

#include <QLocale>
#include <QRegularExpression>

#include "logging/Bands.h"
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

// The power as ADIF takes it, a number of watts: "KW" is 1000, any other text that is not a plain
// number is left out.
QString powerTag(const QString& answer) {
    const QString power = answer.trimmed();
    if (power.compare(QLatin1String("KW"), Qt::CaseInsensitive) == 0) return QStringLiteral("1000");
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return number.match(power).hasMatch() ? power : QString();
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
    const QString power = powerTag(settings.power);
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

int adifContactsNotValid(const LogArrays& log) {
    int invalid = 0;
    for (const LogRow& row : log.rows) {
        const bool valid = !row.calls.trimmed().isEmpty() && bandIndex(row.uband.trimmed()) >= 0 &&
                           parseLogDate(row.flddate) && parseLogTime(row.fldtime);
        if (!valid) ++invalid;
    }
    return invalid;
}
