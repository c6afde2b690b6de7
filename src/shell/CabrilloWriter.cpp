#include "shell/CabrilloWriter.h"

#include <QStringList>

#include "logging/LogMoment.h"
#include "platform/TextFiles.h"

namespace {

// A line break inside a value would start a line the log checker cannot read.
QString oneLine(QString value) {
    if (!value.contains(u'\r') && !value.contains(u'\n')) return value;
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

QString frequency(const QString& band) {
    static const QStringList bands = {"160", "80", "40", "20", "15", "10"};
    static const QStringList kilohertz = {" 1800", " 3500", " 7000", "14000", "21000", "28000"};
    const qsizetype i = bands.indexOf(band.trimmed());
    return i < 0 ? QString() : kilohertz[i];
}

QString qsoDate(const QString& stored) {
    if (const auto date = parseLogDate(stored)) return date->toString(QStringLiteral("yyyy-MM-dd"));
    return stored;
}

QString qsoTime(const QString& stored) {
    if (const auto time = parseLogTime(stored)) return time->toString(QStringLiteral("hhmm"));
    return stored.mid(0, 2) + stored.mid(3, 2);
}

// Builds a QSO line field by field after its tag, columns counted from 1.
class QsoLine {
public:
    QsoLine() {
        text_.reserve(84);
        text_ = QStringLiteral("QSO:");
    }

    void at(qsizetype column, const QString& value) {
        const qsizetype position = text_.size() + 1;
        if (position < column)
            text_.resize(column - 1, u' ');
        else if (!value.isEmpty())
            text_ += u' ';
        text_ += oneLine(value);
    }
    void endingAt(qsizetype lastColumn, const QString& value) {
        const QString flat = oneLine(value);
        at(lastColumn + 1 - flat.size(), flat);
    }
    const QString& text() const { return text_; }

private:
    QString text_;
};

QString operatorWord(const CabrilloEntry& e) {
    using Op = CabrilloEntry::Operator;
    using Tx = CabrilloEntry::Transmitters;
    switch (e.op) {
        case Op::Single:
            return QStringLiteral("SINGLE-OP");
        case Op::SingleAssisted:
            return QStringLiteral("SINGLE-OP-ASSISTED");
        case Op::Multiple:
            break;
    }
    switch (e.transmitters) {
        case Tx::One:
            return QStringLiteral("MULTI-ONE");
        case Tx::Two:
            return QStringLiteral("MULTI-TWO");
        case Tx::Multiple:
            return QStringLiteral("MULTI-MULTI");
        case Tx::None:
            break;
    }
    return QStringLiteral("MULTI-");
}

QString bandWord(const CabrilloEntry& e) {
    if (e.allBands) return QStringLiteral("ALL");
    return contestBandWord(e.singleBand).value_or(e.singleBand);
}

QString powerWord(CabrilloEntry::Power p) {
    switch (p) {
        case CabrilloEntry::Power::High:
            return QStringLiteral("HIGH");
        case CabrilloEntry::Power::Low:
            return QStringLiteral("LOW");
        case CabrilloEntry::Power::Qrp:
            return QStringLiteral("QRP");
    }
    return QString();
}

}  // namespace

std::optional<QString> contestBandWord(const QString& text) {
    QString band = text.trimmed().toUpper();
    if (band.endsWith(u'M')) band = band.chopped(1).trimmed();
    if (frequency(band).isEmpty()) return std::nullopt;
    return band + u'M';
}

Status checkCabrilloEntry(const CabrilloEntry& e) {
    if (e.stationCall.trimmed().isEmpty())
        return Status::failed(
            QStringLiteral("Your call sign is missing.  Please enter it in the station setup (Setup menu) "
                           "and write the file "
                           "again."));
    if (e.stationSPC.trimmed().isEmpty())
        return Status::failed(
            QStringLiteral("Your state or province is missing.  Please enter it in the station setup (Setup "
                           "menu) and write the "
                           "file again."));
    if (e.op == CabrilloEntry::Operator::Multiple && e.transmitters == CabrilloEntry::Transmitters::None)
        return Status::failed(QStringLiteral(
            "Please choose the number of transmitters (One, Two or Multiple) for a multioperator entry."));
    if (!e.allBands && !contestBandWord(e.singleBand))
        return Status::failed(
            QStringLiteral("The band of a single band entry must be one of 160M, 80M, 40M, 20M, "
                           "15M and 10M."));
    return Status::ok();
}

QByteArray cabrilloFile(const LogArrays& log, const CabrilloEntry& e) {
    const QStringList header = {
        QStringLiteral("START-OF-LOG: 2.0"),
        QStringLiteral("CREATED-BY: ") + e.programTitle,
        QStringLiteral("ARRL-SECTION: ") + e.arrlSection.trimmed(),
        QStringLiteral("CONTEST: ARRL-DX-") +
            (e.stationMode == QLatin1String("CW") ? QStringLiteral("CW") : QStringLiteral("SSB")),
        QStringLiteral("CALLSIGN: ") + e.stationCall,
        QStringLiteral("CATEGORY: ") + operatorWord(e) + u' ' + bandWord(e) + u' ' + powerWord(e.power),
        QStringLiteral("CLAIMED-SCORE: ") + e.claimedScore,
        QStringLiteral("OPERATORS: ") + (e.operators.isEmpty() ? e.stationCall : e.operators),
        QStringLiteral("CLUB: ") + e.club,
        QStringLiteral("NAME: ") + e.name,
        QStringLiteral("ADDRESS: ") + e.address1,
        QStringLiteral("ADDRESS: ") + e.address2,
        QStringLiteral("ADDRESS: (e-mail) ") + e.email,
        QStringLiteral("SOAPBOX: ") + e.soapbox,
        QStringLiteral("SOAPBOX:"),
        QStringLiteral("SOAPBOX:"),
    };
    QByteArray out;
    out.reserve(qsizetype(log.LogCount()) * 84 + 1024);
    for (const QString& line : header) {
        out += TextFiles::encodeLatin1(oneLine(line));
        out += "\r\n";
    }
    for (const LogRow& row : log.rows) {
        QsoLine line;
        line.endingAt(10, frequency(row.uband));
        line.at(12, e.stationMode);
        line.at(15, qsoDate(row.flddate));
        line.at(26, qsoTime(row.fldtime));
        line.at(31, e.stationCall);
        line.at(45, row.rsts);
        line.at(49, e.stationSPC);
        line.at(56, row.calls);
        line.at(70, row.rstr);
        line.endingAt(79, row.powers);
        line.at(81, row.trn.trimmed());
        out += TextFiles::encodeLatin1(line.text());
        out += "\r\n";
    }
    out += "END-OF-LOG:\r\n";
    return out;
}

int cabrilloContactsNotValid(const LogArrays& log) {
    int invalid = 0;
    for (const LogRow& row : log.rows) {
        const bool valid = !frequency(row.uband).isEmpty() && !row.calls.trimmed().isEmpty() &&
                           !row.rsts.trimmed().isEmpty() && !row.rstr.trimmed().isEmpty() &&
                           !row.powers.trimmed().isEmpty() && parseLogDate(row.flddate) &&
                           parseLogTime(row.fldtime);
        if (!valid) ++invalid;
    }
    return invalid;
}
