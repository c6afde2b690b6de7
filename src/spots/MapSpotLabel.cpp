/*
 * Shows a spot as plain text and turns mouse presses and movement into signals.
 */
#include "spots/MapSpotLabel.h"

#include <QMouseEvent>

#include "spots/PlainText.h"

MapSpotLabel::MapSpotLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Without tracking, Qt reports movement only while a button is held, and hovered() would miss
    // a plain hover.
    setMouseTracking(true);
}

void MapSpotLabel::setSpotTooltip(const QString& text) {
    tooltip_ = text;
    setToolTip(plainToolTip(text));
}

void MapSpotLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed(event->button());
}

void MapSpotLabel::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    Q_EMIT hovered();
}
