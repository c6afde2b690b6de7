#pragma once

#include <QLabel>

// A label or picture that reports clicks and double-clicks, like a Windows label or image control: a
// double-click reports one click and then the double-click.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool releaseEndsDoubleClick_ = false;
};
