/*
 * Edits a small XML document as plain text, without a parser, so the text around a changed entry
 * stays as it was. load fills the text and remembers the path, set replaces or appends one entry
 * in memory, and save writes the whole document back. load has to come first: it supplies the path
 * that set saves to, and its failure makes save refuse.
 */
#include "logging/SharedPreferences.h"

#include "platform/TextFiles.h"

const QString SharedPreferences::kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");

Status SharedPreferences::load(const QString& path) {
    path_ = path;
    readWhole_ = true;
    if (!TextFiles::fileExists(path)) {
        text_ = kDeclaration;
        return Status::ok();
    }
    QString text;
    Status s = TextFiles::readText(path, text);
    if (!s) {
        readWhole_ = false;
        return s;
    }
    // Every save ends the file with CR LF; a document written by another program may not.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    // Kept without its last line break: set starts a new entry with CR LF and save adds the final
    // one, so repeated loads and saves add no blank lines.
    text_ = text;
    return Status::ok();
}

Status SharedPreferences::set(const QString& key, const QString& value, bool saveNow) {
    const QString upper = key.toUpper();
    if (upper.isEmpty()) return Status::ok();
    QString escaped = value;
    // The ampersand goes first, or the ones brought in by the other two escapes would be escaped
    // again: "A<B" becomes "A&lt;B", not "A&amp;lt;B".
    escaped.replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"));

    const QString open = u'<' + upper + u'>';
    const QString close = QStringLiteral("</") + upper + u'>';
    const qsizetype start = text_.indexOf(open);
    if (start >= 0) {
        const qsizetype valueStart = start + open.size();
        qsizetype end = text_.indexOf(close, valueStart);
        if (end < 0) {
            // An opening tag without its closing tag: the rest of that line is taken as the old value,
            // so nothing of the other lines is lost.
            end = valueStart;
            while (end < text_.size() && text_[end] != u'\r' && text_[end] != u'\n') ++end;
            text_ = text_.left(valueStart) + escaped + close + text_.mid(end);
        } else {
            text_ = text_.left(valueStart) + escaped + text_.mid(end);
        }
    } else {
        text_ += QStringLiteral("\r\n") + open + escaped + close;
    }
    if (saveNow) return save(path_);
    return Status::ok();
}

Status SharedPreferences::save(const QString& path) {
    path_ = path;
    if (!readWhole_)
        return Status::failed(
            QStringLiteral("%1 was not written: it could not be read when the program started, "
                           "and writing it would lose the entries of other programs.")
                .arg(path));
    return TextFiles::writeBytes(path, (text_ + QStringLiteral("\r\n")).toUtf8());
}

// "AB1/P" gives "AB1"; a call in small letters gives "YourCall", since the scan stops at its first
// character.
QString CallForFileName(const QString& callSign) {
    QString stem;
    for (QChar c : callSign) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            stem += c;
        else
            break;
    }
    return stem.isEmpty() ? QStringLiteral("YourCall") : stem;
}
