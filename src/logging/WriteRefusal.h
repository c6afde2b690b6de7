#pragma once

#include <QString>

// Why nothing may be written to the shared log: a short reason, which every refused write reports, and
// what the operator can do about it, told once in a message box under the title.
struct WriteRefusal {
    QString title;
    QString reason;
    QString advice;

    QString message() const { return reason + QStringLiteral("\r\n\r\n") + advice; }
};
