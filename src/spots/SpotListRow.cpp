/*
 * Builds a spot list row by cutting the fixed columns out of a spot record and writing the
 * frequency as a plain decimal.
 */
#include "spots/SpotListRow.h"

#include "platform/PlainChars.h"
#include "spots/SpotLine.h"

namespace {

// Fifteen significant digits at most, trailing zeros dropped, never in exponent form.
QString plainDecimal(double mhz) {
    // 'g' drops trailing zeros but turns to exponent form below 0.0001: 0.00001 comes out as
    // "1e-05", is rewritten with 15 decimals and stripped back to "0.00001".
    QString text = QString::number(mhz, 'g', 15);
    if (!text.contains(u'e')) return text;
    text = QString::number(mhz, 'f', 15);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

}  // namespace

SpotListRow SpotListRow::of(const QString& call, double mhz, const QString& record, const QString& country,
                            const QString& status) {
    SpotListRow row;
    row.Call = call;
    row.Frequency = plainDecimal(mhz);
    row.QTH = country;
    row.Status = status;
    row.Comments =
        trimSpaces(columns(record, 1, 11)) + QStringLiteral("  ") + trimSpaces(columns(record, 35, 59));
    row.Prefix = trimSpaces(columns(record, 62, 66));
    row.Time = columns(record, 68, 71);
    row.From = trimSpaces(columns(record, 73, 76));
    return row;
}
