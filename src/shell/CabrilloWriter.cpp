/*
 * Turns the log and the summary answers into the bytes of a Cabrillo file and, in separate
 * functions, judges both. Header lines are built as text and encoded one by one, while QSO lines
 * go field by field through QsoLine, which keeps count of the columns in the same byte array.
 * frequency() decides what counts as a contest band for the QSO lines, the category word, the
 * entry check and the contact count alike. cabrilloFile() itself refuses nothing: a caller that
 * wants bad input stopped has to ask checkCabrilloEntry() and cabrilloContactsNotValid() first.
 */
#include "shell/CabrilloWriter.h"

#include <QStringList>
#include <utility>

#include "logging/LogMoment.h"
#include "platform/TextFiles.h"
#include "shell/ReportBytes.h"

namespace {

// A line break inside a value would start a line the log checker cannot read.
QString oneLine(QString value) {
    if (!value.contains(u'\r') && !value.contains(u'\n')) return value;
    // The pair goes first, so that CR LF becomes one blank and not two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

// The frequency in kHz that a QSO line gives for a band, five characters; empty for any other text.
QStringView frequency(const QString& band) {
    // Entry i here belongs to entry i of the frequencies below: "15" at index 3 gives "21000".
    // Both tables have to be changed together.
    static constexpr std::pair<char16_t, char16_t> kTwoDigitBands[] = {
        {u'8', u'0'}, {u'4', u'0'}, {u'2', u'0'}, {u'1', u'5'}, {u'1', u'0'}};
    static constexpr QStringView kTwoDigitFrequencies[] = {u" 3500", u" 7000", u"14000", u"21000", u"28000"};
    QStringView name(band);
    if (!name.isEmpty() && (name.front() <= u' ' || name.back() <= u' ')) name = name.trimmed();
    // Three characters can only be 160, so "20M" is no band here; contestBandWord() takes the M
    // off before it asks.
    if (name.size() == 3) return name == u"160" ? QStringView(u" 1800") : QStringView();
    if (name.size() != 2) return QStringView();
    for (size_t i = 0; i < std::size(kTwoDigitBands); ++i)
        if (name[0] == kTwoDigitBands[i].first && name[1] == kTwoDigitBands[i].second)
            return kTwoDigitFrequencies[i];
    return QStringView();
}

bool hasLineBreak(QStringView value) {
    for (QChar c : value)
        if (c == u'\r' || c == u'\n') return true;
    return false;
}

// Writes one QSO line field by field into the file's bytes, a line break inside a value written as a blank.
// Columns are counted from 1.
class QsoLine {
public:
    // start_ is taken before "QSO:" is written, so the Q stands at column 1 and the next free
    // column is 5.
    explicit QsoLine(ReportBytes& bytes) : bytes_(bytes), start_(bytes.size()) { bytes_.literal("QSO:"); }
    void end() { bytes_.literal("\r\n"); }

    void at(qsizetype column, QStringView value) { write(column, value); }
    // For a five-character frequency, 10 + 1 - 5 = 6, so it fills columns 6 to 10. An empty value
    // only pads the line through lastColumn.
    void endingAt(qsizetype lastColumn, QStringView value) {
        write(lastColumn + 1 - value.size(), value, true);
    }
    // Numbers of fixed widths, `separator` between them, at `column`: "yyyy-mm-dd", "hhmm".
    void numbersAt(qsizetype column, std::initializer_list<std::pair<int, int>> numbers, char separator) {
        moveTo(column, true);
        bool first = true;
        for (auto [value, width] : numbers) {
            if (!first && separator) bytes_.fill(1, separator);
            first = false;
            bytes_.digits(value, width);
        }
    }

private:
    // The value is written as it stands and taken back in the rare case that it holds a line break.
    void write(qsizetype column, QStringView value, bool endsAtColumn = false) {
        // The mark lies before the padding, so truncate() takes back blanks and value together and
        // moveTo() can pad afresh.
        const qsizetype mark = bytes_.size();
        moveTo(column, !value.isEmpty());
        if (!bytes_.latin1(value) || !hasLineBreak(value)) return;
        bytes_.truncate(mark);
        const QString flat = oneLine(value.toString());
        // Flattening may shorten the value, which moves its start right to keep its end. Five
        // characters with one CR LF, ending at 79, start at 75; the four left start at 76.
        moveTo(endsAtColumn ? column + value.size() - flat.size() : column, !flat.isEmpty());
        bytes_.latin1(flat);
    }
    // A field that does not fit before its column moves right behind a blank instead of touching the
    // field before it.
    void moveTo(qsizetype column, bool hasValue) {
        // The next free column. A 14-character station call from column 31 fills up to 44, so
        // position is 45; the report meant for 45 gets a blank first and starts at 46. An empty
        // value adds no such blank.
        const qsizetype position = bytes_.size() - start_ + 1;
        if (position < column)
            bytes_.fill(column - position, ' ');
        else if (hasValue)
            bytes_.fill(1, ' ');
    }

    ReportBytes& bytes_;
    qsizetype start_;
};

// "yyyy-mm-dd"; a stored date that does not read as one is written as stored.
void writeDate(QsoLine& line, const QString& stored) {
    if (const std::optional<LogDateParts> date = logDateParts(stored))
        line.numbersAt(15, {{date->year, 4}, {date->month, 2}, {date->day, 2}}, '-');
    else
        line.at(15, stored);
}

// Hours and minutes as four digits; a stored time that does not read as one keeps the old cut.
void writeTime(QsoLine& line, const QString& stored) {
    if (const std::optional<LogTimeParts> time = logTimeParts(stored))
        line.numbersAt(26, {{time->hour, 2}, {time->minute, 2}}, 0);
    else
        line.at(26, stored.mid(0, 2) + stored.mid(3, 2));
}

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
    // Reached by a multioperator entry without a number of transmitters, which
    // checkCabrilloEntry() refuses.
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
    // The second trim is for the result: "20 m" becomes "20 M", then "20 ", then "20", and is
    // returned as "20M".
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
    // Each tag is written even when its answer is empty, so the header keeps its sixteen lines;
    // empty operators fall back on the station call.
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
    // An estimate that saves regrowing: a line with a one-character trn at column 81 takes 83
    // bytes with its CR LF.
    out.reserve(qsizetype(log.LogCount()) * 84 + 1024);
    for (const QString& line : header) {
        out += TextFiles::encodeLatin1(oneLine(line));
        out += "\r\n";
    }
    {
        ReportBytes bytes(out);
        for (const LogRow& row : log.rows) {
            QsoLine line(bytes);
            // Fields have to be written from left to right, because moveTo() can pad forward but
            // not go back. A band that is not a contest band leaves columns 6 to 10 blank, and the
            // line is still written.
            line.endingAt(10, frequency(row.uband));
            line.at(12, e.stationMode);
            writeDate(line, row.flddate);
            writeTime(line, row.fldtime);
            line.at(31, e.stationCall);
            line.at(45, row.rsts);
            line.at(49, e.stationSPC);
            line.at(56, row.calls);
            line.at(70, row.rstr);
            line.endingAt(79, row.powers);
            line.at(81, QStringView(row.trn).trimmed());
            line.end();
        }
    }
    out += "END-OF-LOG:\r\n";
    return out;
}

int cabrilloContactsNotValid(const LogArrays& log) {
    int invalid = 0;
    for (const LogRow& row : log.rows) {
        // A contact counts once however many of its fields fail. The texts are trimmed for the
        // test, so one of blanks alone is as bad as an empty one.
        const bool valid = !frequency(row.uband).isEmpty() && !row.calls.trimmed().isEmpty() &&
                           !row.rsts.trimmed().isEmpty() && !row.rstr.trimmed().isEmpty() &&
                           !row.powers.trimmed().isEmpty() && parseLogDate(row.flddate) &&
                           parseLogTime(row.fldtime);
        if (!valid) ++invalid;
    }
    return invalid;
}
