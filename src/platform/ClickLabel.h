#pragma once

#include <QLabel>

// A label or picture that reports clicks, as the original's labels and image controls did.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
