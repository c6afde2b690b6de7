#pragma once

#include <QByteArray>
#include <QString>

// Sets an environment variable (TARNEL_SERIAL_PORTS, TARNEL_PARPORT ...) for as long as it lives and puts
// back what was there before.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value)
        : name_(name), hadPrevious_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment() {
        if (hadPrevious_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool hadPrevious_;
    QByteArray previous_;
};
