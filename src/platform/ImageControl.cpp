/*
 * Emits clicked for each left-button release inside the control, including a double-click's
 * second.
 */
#include "platform/ImageControl.h"

#include <QMouseEvent>

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}
