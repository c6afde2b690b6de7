/*
 * Asks the operator through Qt's dialogs, each blocking until it is answered. message() and
 * input() first write a transcript line through record(), then build their box with messageBox()
 * or inputBox() and run it. The file dialogs translate their filter with nameFilters() and leave
 * no transcript line. The only state is the log path.
 */
#include "platform/QtPrompter.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextLayout>

namespace {

// The text in lines no wider than `width` pixels: broken at spaces where it can, and inside a word (a long
// path) that is wider than a line by itself.
QString wrapped(const QString& text, const QFont& font, int width) {
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Windows line ends are reduced to "\n" first, so no stray "\r" is left at the end of a
    // paragraph.
    for (const QString& paragraph :
         QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n')) {
        if (paragraph.isEmpty()) {
            // Added directly, so blank lines between paragraphs survive the wrapping.
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line's start and length are read, since it decides
            // how much text the line takes. createLine() returns an invalid line once the
            // paragraph is used up.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines.join(u'\n');
}

}  // namespace

// The variable is read once, so a later change to it has no effect on this object.
QtPrompter::QtPrompter() : logPath_(qEnvironmentVariable("TARNEL_DIALOG_LOG")) {
}

QString QtPrompter::transcriptLine(const QString& kind, const QString& title, const QString& text) {
    auto flat = [](QString s) {
        // The pair goes first; otherwise one Windows line end would be written as two breaks.
        s.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
        s.replace(u'\n', QLatin1String("\\n"));
        s.replace(u'\r', QLatin1String("\\n"));
        // Tabs separate the three fields, so a tab inside the title or text would shift them.
        s.replace(u'\t', u' ');
        return s;
    };
    return kind + u'\t' + flat(title) + u'\t' + flat(text);
}

void QtPrompter::record(const QString& kind, const QString& title, const QString& text) {
    if (logPath_.isEmpty()) return;
    QFile log(logPath_);
    // A log that cannot be opened is passed over, so the dialog still appears. Opening it for each
    // line means the line is written out and the file closed before the dialog blocks.
    if (!log.open(QIODevice::Append)) return;
    log.write(transcriptLine(kind, title, text).toUtf8() + '\n');
}

std::unique_ptr<QMessageBox> QtPrompter::messageBox(const QString& text, const QString& title,
                                                    MsgButtons buttons, MsgIcon icon) {
    // With no active window the parent is null and the box stands by itself. The caller owns the
    // box either way.
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    box->setWindowTitle(title);
    box->setText(text);
    switch (icon) {
        case MsgIcon::None:
            box->setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Information:
            box->setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Warning:
            box->setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Critical:
            box->setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box->setIcon(QMessageBox::Question);
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    return box;
}

MsgAnswer QtPrompter::message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) {
    // Recorded before exec() blocks, so whoever follows the log can read the text while the box is
    // still waiting.
    record(QStringLiteral("message"), title, text);
    switch (messageBox(text, title, buttons, icon)->exec()) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        default:
            return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
}

std::unique_ptr<QInputDialog> QtPrompter::inputBox(const QString& prompt, const QString& title,
                                                   const QString& defaultAnswer) {
    auto box = std::make_unique<QInputDialog>(QApplication::activeWindow());
    box->setWindowTitle(title);
    // An input box shows its prompt on one line however long, so the prompt is wrapped here, as wide as a
    // message box's text.
    const int width = std::min(box->screen()->availableGeometry().width() / 2, 500);
    box->setLabelText(wrapped(prompt, box->font(), width));
    box->setTextValue(defaultAnswer);
    return box;
}

QString QtPrompter::input(const QString& prompt, const QString& title, const QString& defaultAnswer) {
    // The log gets the prompt as passed in, without the line breaks that inputBox() adds for
    // display.
    record(QStringLiteral("input"), title, prompt);
    const std::unique_ptr<QInputDialog> box = inputBox(prompt, title, defaultAnswer);
    // An empty answer that was accepted looks the same to the caller as Cancel.
    return box->exec() == QDialog::Accepted ? box->textValue() : QString();
}

// Takes the parts in pairs of caption and patterns. "(*.MDB)|*.MDB|(All Files)|*.*" becomes
// "(*.MDB) (*.[mM][dD][bB]);;(All Files) (*.*)".
QString QtPrompter::nameFilters(const QString& vbFilter) {
    const QStringList parts = vbFilter.split(u'|');
    QStringList filters;
    // A last caption without a pattern is dropped, and an empty filter gives an empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            QString glob;
            for (QChar c : pattern.trimmed()) {
                // Only letters with two cases become a bracket pair; digits, dots and wildcards
                // are copied, so "*" keeps its meaning.
                if (c.isLetter() && c.toLower() != c.toUpper())
                    glob += u'[' + c.toLower() + c.toUpper() + u']';
                else
                    glob += c;
            }
            patterns << glob;
        }
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtPrompter::openFile(const FileDialogRequest& request) {
    QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title,
                                                request.initialPath, nameFilters(request.filter));
    // Qt returns an empty path on cancel, which becomes "nothing" for the caller.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtPrompter::saveFile(const FileDialogRequest& request) {
    QFileDialog::Options options;
    // Qt asks before replacing a file by default, so only the wish not to be asked needs an
    // option.
    if (!request.confirmOverwrite) options |= QFileDialog::DontConfirmOverwrite;
    QString path =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, request.initialPath,
                                     nameFilters(request.filter), nullptr, options);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

void QtPrompter::beep() {
    // Title and text are empty, so the line is "beep" followed by two tabs.
    record(QStringLiteral("beep"), QString(), QString());
    QApplication::beep();
}
