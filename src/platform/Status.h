#pragma once

#include <QString>

// The outcome of an operation that can fail with a description the operator may be shown,
// the way run-time errors carry their own text.
class Status {
public:
    static Status ok() { return Status(); }
    static Status failed(QString description) { return Status(std::move(description), true); }

    explicit operator bool() const { return !failed_; }
    bool isOk() const { return !failed_; }
    const QString& description() const { return description_; }

private:
    Status() = default;
    Status(QString description, bool failed) : description_(std::move(description)), failed_(failed) {}

    QString description_;
    bool failed_ = false;
};
