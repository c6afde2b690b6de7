/*
 * Derives the widget's geometry from the line's two end points and paints relative to it.
 */
#include "platform/LineWidget.h"

#include <QPainter>

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineWidget::setPoints(QPoint from, QPoint to) {
    from_ = from;
    to_ = to;
    // From (2, 3) to (10, 3) the inclusive corners give 9 by 1 pixels, and the adjustment makes it
    // 10 by 2.
    const QRect box = QRect(from, to).normalized().adjusted(0, 0, 1, 1);
    setGeometry(box);
    update();
}

void LineWidget::setColor(const QColor& color) {
    color_ = color;
    update();
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    const QPoint origin = geometry().topLeft();
    painter.drawLine(from_ - origin, to_ - origin);
}
