#pragma once

#include <QLabel>

// A picture that reports clicks, the stand-in for the original's image control.
class ImageControl : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
