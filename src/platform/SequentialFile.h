#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// The sequential settings format shared by every settings and data file of the program: text items in
// double quotes, numbers bare with "." as the decimal point, Booleans as #TRUE# and #FALSE#, items
// separated by commas or line ends (CR LF, LF or CR) and read back one after the other in a fixed order.

// A read that cannot go on; what() is the description the operator may be shown.
class SequentialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings item read from its file replaces `value`; one the reading did not come to leaves it as it is.
inline void takeIfRead(QString& value, const std::optional<QString>& read) {
    if (read) value = *read;
}

class SequentialReader {
public:
    explicit SequentialReader(QString content);
    // Reads the file whole; throws SequentialError when it cannot be read.
    static SequentialReader fromFile(const QString& path);
    // Reads the file whole; nothing when it cannot be read.
    static std::optional<SequentialReader> fromReadableFile(const QString& path);

    // True when nothing but blanks and line ends is left.
    bool atEnd() const;

    // Each read takes the next item and throws SequentialError when there is none or it is of the
    // wrong kind. A quoted item is taken whole, commas included.
    QString text();
    double number();
    float single();
    quint8 byte();
    qint16 integer();
    bool boolean();

private:
    struct Item {
        QString value;
        bool quoted = false;
    };
    Item next();
    double numberFrom(const Item& item);
    void skipBlanks();
    void skipDelimiter();

    QString content_;
    qsizetype pos_ = 0;
};

class SequentialWriter {
public:
    // Items written between two line ends are separated by commas.
    SequentialWriter& text(const QString& value);  // double quotes inside are dropped
    SequentialWriter& number(double value);
    SequentialWriter& single(float value);
    SequentialWriter& boolean(bool value);
    SequentialWriter& endLine();

    // One item on a line of its own, the form of the settings files.
    SequentialWriter& textLine(const QString& value) { return text(value).endLine(); }
    SequentialWriter& singleLine(float value) { return single(value).endLine(); }
    SequentialWriter& numberLine(double value) { return number(value).endLine(); }
    SequentialWriter& booleanLine(bool value) { return boolean(value).endLine(); }

    // The file's bytes: Latin-1, lines ended by CR LF.
    QByteArray bytes() const;

private:
    void separate();
    QString out_;
    bool lineHasItem_ = false;
};

// Numbers in their shortest text form that reads back to the same value, "." as the decimal point
// whatever the locale: -5.5, 0.5, 60000.
QString shortestText(float value);
QString shortestText(double value);
