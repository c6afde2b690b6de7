#include "shell/AdifWriter.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <charconv>

#include "logging/Bands.h"
#include "logging/DxccTable.h"
#include "logging/LogMoment.h"
#include "platform/TextFiles.h"
#include "shell/ReportBytes.h"

namespace {

// A field: its opening ("<Call:"), the length of the value as written, ">" and the value, Latin-1 (other
// characters become "?", one byte each, so the length is the value's own); then what follows it.
template <size_t Opening, size_t After>
void tag(ReportBytes& out, const char (&opening)[Opening], QStringView value, const char (&after)[After]) {
    out.literal(opening);
    out.number(value.size());
    out.literal(">");
    out.latin1(value);
    out.literal(after);
}

QStringView trimmedEnd(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return QStringView(s).left(n);
}

// Four characters, hours and minutes: "hhmm" for a time that reads as one. Any other keeps the old cut:
// the hours before the first colon, the two characters after it, zeros in front; nothing when that is
// below "0000".
void timeOn(ReportBytes& out, const QString& stored) {
    if (const auto time = logTimeParts(stored)) {
        out.literal("<Time_On:4>");
        out.digits(time->hour, 2);
        out.digits(time->minute, 2);
        out.literal(" ");
        return;
    }
    QString t = stored.trimmed();
    if (const qsizetype colon = t.indexOf(u':'); colon >= 0) t = t.left(colon) + t.mid(colon + 1, 2);
    t = t.left(4);
    while (t.size() < 4) t.prepend(u'0');
    if (t >= QLatin1String("0000")) tag(out, "<Time_On:", t, " ");
}

// The power as ADIF takes it, a number of watts: "KW" is 1000, any other text that is not a plain
// number is left out.
QString powerTag(const QString& answer) {
    const QString power = answer.trimmed();
    if (power.compare(QLatin1String("KW"), Qt::CaseInsensitive) == 0) return QStringLiteral("1000");
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return number.match(power).hasMatch() ? power : QString();
}

QStringView state(const QString& country) {
    const QStringView c = QStringView(country).trimmed();
    if (c.compare(QLatin1String("Alaska"), Qt::CaseInsensitive) == 0) return u"AK";
    if (c.compare(QLatin1String("Hawaii"), Qt::CaseInsensitive) == 0) return u"HI";
    return QStringView();
}

// The DXCC numbers of the countries as the log spells them: each spelling is looked up in the table once
// per export.
class DxccNumbers {
public:
    explicit DxccNumbers(const DxccTable& table) : table_(table) {}
    int of(const QString& country) {
        auto it = known_.constFind(country);
        if (it == known_.constEnd()) it = known_.insert(country, table_.number(country));
        return *it;
    }

private:
    const DxccTable& table_;
    QHash<QString, int> known_;
};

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
    {
        DxccNumbers dxccNumbers(dxcc);
        ReportBytes bytes(out);  // takes the bytes' true size back when the loop is done
        for (const LogRow& row : log.rows) {
            if (!row.calls.isEmpty()) tag(bytes, "<Call:", row.calls, " ");
            if (const auto date = logDateParts(row.flddate)) {
                bytes.literal("<Qso_Date:8:d>");
                bytes.digits(date->year, 4);
                bytes.digits(date->month, 2);
                bytes.digits(date->day, 2);
                bytes.literal(" ");
            }
            if (const QStringView band = QStringView(row.uband).trimmed(); !band.isEmpty()) {
                bytes.literal("<Band:");
                bytes.number(band.size() + 1);
                bytes.literal(">");
                bytes.latin1(band);
                bytes.literal("M ");
            }
            tag(bytes, "<Mode:", mode, "\r\n");

            if (!power.isEmpty()) tag(bytes, "<Tx_Pwr:", power, " ");
            timeOn(bytes, row.fldtime);
            // A country name of two characters or fewer is no name the table could hold.
            if (const int number = row.countryworked.size() > 2 ? dxccNumbers.of(row.countryworked) : 0;
                number > 0) {
                char digits[12];
                const auto written = std::to_chars(digits, digits + sizeof digits, number);
                const std::string_view text(digits, size_t(written.ptr - digits));
                bytes.literal("<DXCC:");
                bytes.number(qsizetype(text.size()));
                bytes.literal(">");
                bytes.ascii(text);
                bytes.literal(" ");
            }
            if (const QStringView st = state(row.countryworked); !st.isEmpty())
                tag(bytes, "<State:", st, " ");
            if (const QStringView sent = trimmedEnd(row.rsts); !sent.isEmpty())
                tag(bytes, "<RST_Sent:", sent, " ");
            if (const QStringView received = trimmedEnd(row.rstr); !received.isEmpty())
                tag(bytes, "<RST_Rcvd:", received, " ");
            if (!settings.comment.isEmpty()) tag(bytes, "<Comment:", settings.comment, "\r\n");
            bytes.literal("<eor>\r\n\r\n");
        }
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
