/*
 * Builds the clipboard text line by line through one helper; with no rows the result is the header
 * line alone.
 */
#include "logging/ContactListText.h"

namespace {

void appendLine(QString& out, const QStringList& fields) {
    out += fields.join(u'\t');
    out += QLatin1String("\r\n");
}

}  // namespace

QString contactListText(const QStringList& headers, const std::vector<QStringList>& rows) {
    QString out;
    appendLine(out, headers);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) appendLine(out, *row);
    return out;
}
